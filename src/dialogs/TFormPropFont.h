#pragma once
// The font properties dialog: face, size and colour of a FONT element, filled and read
// back by the caller.
#include "DialogWithHelp.h"
#include "common/Language.h"
#include "ui_TFormPropFont.h"

class Prompter;

struct FontProperties {
    QString face, size, color;
    friend bool operator==(const FontProperties &, const FontProperties &) = default;
};

class TFormPropFont : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormPropFont(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;

    void SetFields(const FontProperties &fields);
    FontProperties Fields() const;
    // Right before showing: the texts of the language and the swatch of the colour field.
    void FormShow();
    // Chooses the colour: its HTML text goes into Edit3, the swatch follows.
    void BitBtn3Click();

    Ui::TFormPropFont ui;
};
