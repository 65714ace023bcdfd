#pragma once
// The form dialog: name, action, method and encoding of a new form, and which sample
// fields it gets.
#include "DialogWithHelp.h"
#include "FormText.h"
#include "common/Language.h"
#include "ui_TFormFormular.h"

class TFormFormular : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormFormular(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    // The form built by OK; empty otherwise.
    QString FormText;

    // Before each showing: forgets the last form and sets the texts of the language.
    void FormShow();
    FormFields Fields() const;
    void SetFields(const FormFields &fields);
    // For the properties of an existing form: no submit script, the sample fields locked.
    void SetEditingExisting(bool on);

    void BitBtn1Click();
    void CheckUploadClick(bool checked);

    Ui::TFormFormular ui;
};
