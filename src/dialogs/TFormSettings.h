#pragma once
// The link dialog: a web address, an e-mail address, an anchor in the current page or an
// address as typed, with its description, title and target.
#include "DialogWithHelp.h"
#include "LinkText.h"
#include "ui_TFormSettings.h"

class Prompter;

class TFormSettings : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormSettings(QWidget *parent = nullptr);

    // Set by the caller before showing.
    int LinkKind = 0; // 0 or 1 web address, 2 e-mail, 3 anchor
    Language InterfaceLanguage = Language::German;
    // Set while an existing link is edited: the caller has chosen the protocol and filled
    // address, description and target, and the show keeps them.
    bool ExistingLink = false;
    Prompter *Prompt = nullptr;

    // The result of the last use: the link (empty when none was built) and the address,
    // description and target as they stood when it was built.
    QString ResultLink;
    QString ResultAddress, ResultDescription, ResultTarget;

    // Run right before the dialog is shown.
    void FormShow();
    void RadioButton1Click(); // http
    void RadioButton2Click(); // mailto
    void RadioButton3Click(); // anchor
    void RadioButton4Click(); // as typed
    void BitBtn1Click();      // build and close
    // Cancel, Escape and the window's close button: no result, address and description
    // emptied.
    void reject() override;

    LinkProtocol Protocol() const;

    Ui::TFormSettings ui;

private:
    void SetLanguageTexts();
    void EmptyTarget();
    const LinkLanguageTexts *texts_;
    QString anchorText_; // the anchor link's text when the description is blank
};
