#pragma once
// Where a row goes: before or behind the current one.
#include "shell/MessageTable.h"
#include "ui_TFormInsTR.h"

#include <QDialog>
#include <functional>

class TFormInsTR : public QDialog {
    Q_OBJECT
public:
    explicit TFormInsTR(QWidget *parent = nullptr);

    Language InterfaceLanguage = Language::German;
    std::function<void(int)> ShowHelp;

    // -1 none, 0 before, 1 behind. Closing the window by its frame leaves -1 and does
    // not set Cancelled.
    int Choice = -1;
    // Set by the cancel button and by Esc.
    bool Cancelled = false;

    // No choice yet, not cancelled, texts for the language.
    void FormShow();
    void BitBtn3Click();

    Ui::TFormInsTR ui;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
