#pragma once
// The inline-frame dialog: one iframe element with a plain link as its fallback.
#include "DialogWithHelp.h"
#include "IFrameText.h"
#include "common/Language.h"
#include "ui_TFormIFrame.h"

class Prompter;

class TFormIFrame : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormIFrame(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;

    // The inline frame of the last use; empty after Cancel.
    QString ResultText;

    // Run right before the dialog is shown: no result yet, texts for the language.
    void FormShow();
    IFrameFields Fields() const;
    void BitBtn1Click();
    // Picks the source file; its name without the folder goes into the source field.
    void BitBtn3Click();

    Ui::TFormIFrame ui;
};
