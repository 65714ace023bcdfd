#pragma once
// Where a cell goes: before or behind the current one. Cancel is the modal result.
#include "shell/MessageTable.h"
#include "ui_TFormSelTd.h"

#include <QDialog>
#include <functional>

class TFormSelTd : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelTd(QWidget *parent = nullptr);

    Language InterfaceLanguage = Language::German;
    std::function<void(int)> ShowHelp;

    // 0 before, 1 behind; meaningful when the dialog was accepted.
    int Choice = 0;

    // Choice back to 0, texts for the language.
    void FormShow();

    Ui::TFormSelTd ui;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
