#pragma once
// The input dialog: one form field of a chosen type.
#include "InputText.h"
#include "common/Language.h"
#include "ui_TFormInput.h"

#include <QDialog>
#include <functional>

class Prompter;

class TFormInput : public QDialog {
    Q_OBJECT
public:
    explicit TFormInput(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    int Kind = InputKindText;   // index of the type shown first
    bool ImageButton = false;   // a "button" gets a picture; stays as the last command left it
    Prompter *Prompt = nullptr; // asks for the picture file
    std::function<void(int)> ShowHelp;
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
