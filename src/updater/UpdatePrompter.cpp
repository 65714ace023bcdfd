/*
 * Shows each question as a modal message box over the given window and returns only when it is
 * answered, so callers can act on the result at once.
 */
#include "UpdatePrompter.h"

#include <QMessageBox>

UpdatePrompter::Answer QtUpdatePrompter::Ask(Kind kind, const QString &text, Buttons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QStringLiteral("Online Updater"));
    box.setText(text);
    switch (kind) {
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Kind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setStandardButtons(buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                     : QMessageBox::Ok);
    const int result = box.exec();
    // Escape or closing a Yes/No box counts as No, because Qt uses its only No button as the
    // escape button.
    return result == QMessageBox::Yes  ? Answer::Yes
           : result == QMessageBox::No ? Answer::No
                                       : Answer::Ok;
}
