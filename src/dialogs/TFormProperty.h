#pragma once
// The information dialog for an element without an editor of its own: its first tag and
// its parent's, read-only.
#include "DialogWithHelp.h"
#include "common/Language.h"
#include "ui_TFormProperty.h"

class TFormProperty : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormProperty(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;

    void SetTags(const QString &elementTag, const QString &parentTag);
    // Right before showing: the texts of the language.
    void FormShow();

    Ui::TFormProperty ui;
};
