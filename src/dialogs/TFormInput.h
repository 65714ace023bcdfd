#pragma once
// The input dialog: one form field of a chosen type.
#include "DialogWithHelp.h"
#include "InputText.h"
#include "common/Language.h"
#include "ui_TFormInput.h"

class Prompter;

class TFormInput : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormInput(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    int Kind = InputKindText;   // index of the type shown first
    bool ImageButton = false;   // a "button" gets a picture; stays as the last command left it
    Prompter *Prompt = nullptr; // asks for the picture file
    // The field built by OK; empty otherwise.
    QString FieldText;

    // Before each showing: texts of the language, the preset type and its defaults.
    void FormShow();
    // Name, labels and length for the type in the type box.
    void TypeChanged();
    InputFields Fields() const;

    void BitBtn1Click();
    void BitBtn2Click();
    void reject() override;

    Ui::TFormInput ui;
};
