#pragma once
// The element list: the caller offers element names, the user picks one.
#include "DialogWithHelp.h"
#include "ElementListText.h"
#include "ui_TFormSelect.h"

class TFormSelect : public DialogWithHelp {
    Q_OBJECT
public:
    // The result of the action button; the callers take it as the user's confirmation.
    static constexpr int AbortResult = 3;

    explicit TFormSelect(QWidget *parent = nullptr);

    // Set by the caller before showing, with the entries of ListBox1.
    Language InterfaceLanguage = Language::German;
    QString ActionCaption = kElementListDelete; // "Delete" for removal, else properties
    // The entry picked by the action button; -1 when none.
    int ChosenIndex = -1;

    void FormShow();
    void BitBtn2Click();

    Ui::TFormSelect ui;
};
