#pragma once
// The attributes of an existing table: width, height, cell padding and spacing,
// alignment, border and background colour.
#include "common/Language.h"
#include "dialogs/DialogWithHelp.h"
#include "ui_TFormTable2.h"

class Prompter;

// The seven texts the dialog edits, as the table's attributes name them.
struct TableAttributes {
    QString align, width, height, border, cellPadding, cellSpacing, bgColor;
};

class TFormTable2 : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormTable2(QWidget *parent = nullptr);

    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;

    // True after OK, false after Cancel or any other close.
    bool Accepted = false;

    // The fields, filled by the caller before FormShow and read back after OK.
    TableAttributes Attributes() const;
    void SetAttributes(const TableAttributes &attributes);

    // Not accepted yet, texts for the language, the preview from the colour field.
    void FormShow();

    Ui::TFormTable2 ui;
};
