/*
 * Asks whether a table cell goes before (Choice 0) or behind (Choice 1) the current selection.
 * Both answers end in accept, and cancelling ends in reject without touching Choice.
 */
#include "TFormSelTd.h"

#include <QKeyEvent>

TFormSelTd::TFormSelTd(QWidget *parent) : QDialog(parent)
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
    connect(ui.BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TFormSelTd::FormShow()
{
    // This is also the value for "before", so Choice means something only after the dialog was
    // accepted.
    Choice = 0;
    const bool en = InterfaceLanguage == Language::English;
    const auto tr = [en](const char *german, const char *english) {
        return QString::fromUtf8(en ? english : german);
    };
    ui.Label1->setText(tr("Zelle einfügen...", "Insert TD..."));
    ui.BitBtn2->setToolTip(tr("Vor aktueller Auswahl", "Before current selection"));
    ui.BitBtn1->setToolTip(tr("Nach aktueller Auswahl", "Behind current selection"));
    ui.BitBtn3->setText(tr("Abbrechen", "Cancel"));
}

void TFormSelTd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && ShowHelp) {
        ShowHelp(150);
        return;
    }
    // Escape ends up here, and QDialog turns it into reject, just as the cancel button does.
    QDialog::keyPressEvent(event);
}
