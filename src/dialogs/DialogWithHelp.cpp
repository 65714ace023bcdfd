/*
 * Answers F1 with the owner's ShowHelp; other keys, and F1 while ShowHelp is unset, go on to
 * QDialog, which handles Escape and Enter.
 */
#include "DialogWithHelp.h"

#include <QKeyEvent>

DialogWithHelp::DialogWithHelp(int helpContext, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), helpContext_(helpContext)
{
}

void DialogWithHelp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && ShowHelp) {
        ShowHelp(helpContext_);
        return;
    }
    QDialog::keyPressEvent(event);
}
