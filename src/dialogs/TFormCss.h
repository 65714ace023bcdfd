#pragma once
// The CSS dialog: a style element for the page head, or the declarations of a style
// attribute, from about twenty style properties and five rules for the link states.
#include "CssText.h"
#include "DialogWithHelp.h"
#include "common/Language.h"
#include "ui_TFormCss.h"

class Prompter;

class TFormCss : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormCss(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    bool InlineMode = false;
    Prompter *Prompt = nullptr;

    // The result; empty after Cancel.
    QString StyleText;

    // Before each show: link styles off, no result, the colour fields emptied, the
    // captions of the language. The other entries stay from the last use.
    void FormShow();
    CssFields Fields() const;
    // OK: builds the text in the chosen mode and closes.
    void BitBtn1Click();
    // The three colour buttons share this handler; the button that fired picks the field.
    void ColorButtonClick();

    Ui::TFormCss ui;

private:
    void UpdateSwatch(QLineEdit *field);
    QFrame *SwatchOf(QLineEdit *field) const;
};
