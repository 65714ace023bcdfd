/*
 * Asks on which side of the current position something is inserted and leaves the answer in
 * Choice, 0 for before and 1 for behind. Both choices end in accept, cancelling ends in reject,
 * and Cancelled is set as well when the user cancels by button or Escape. FormShow resets both
 * fields, so it has to run again before the dialog is reused.
 */
#include "TFormInsTR.h"

#include <QKeyEvent>

TFormInsTR::TFormInsTR(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn2, &QPushButton::clicked, this, [this] {
        Choice = 0;
        accept();
    });
    connect(ui.BitBtn1, &QPushButton::clicked, this, [this] {
        Choice = 1;
        accept();
    });
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormInsTR::BitBtn3Click);
    FormShow();
}

void TFormInsTR::FormShow()
{
    // Neither button gives -1, so a window closed by its frame leaves no valid choice behind.
    Choice = -1;
    Cancelled = false;
    const bool en = InterfaceLanguage == Language::English;
    const auto tr = [en](const char *german, const char *english) {
        return QString::fromUtf8(en ? english : german);
    };
    ui.Label1->setText(tr("TR/TD einfügen...", "Insert TR/TD ..."));
    ui.BitBtn2->setText(tr("Vor akt. Position", "Before current position"));
    ui.BitBtn1->setText(tr("Nach akt. Position", "Behind current position"));
    ui.BitBtn3->setText(tr("Abbrechen", "Cancel"));
}

void TFormInsTR::BitBtn3Click()
{
    Cancelled = true;
    reject();
}

void TFormInsTR::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && ShowHelp) {
        ShowHelp(150);
        return;
    }
    // Esc is the cancel button; only the window frame closes without a word.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own Escape handling would reject without setting Cancelled.
        BitBtn3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
