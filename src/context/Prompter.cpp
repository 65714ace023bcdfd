/*
 * Puts the editor's questions to the user as modal Qt dialogs over one parent window and reduces
 * each reply to a plain value. A cancelled picker or input box comes back as an empty string, list
 * or optional, and a message box as an Answer. The file pickers first pass their filter through
 * the converter at the end, because callers write it in the platform's form with bars. Nothing is
 * kept between calls except the parent pointer.
 */
#include "context/Prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

Answer QtPrompter::Message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QApplication::applicationName());
    box.setText(text);
    switch (kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Escape counts as the button Qt picks for it: Cancel where there is one, No in a Yes/No box,
    // the sole Ok otherwise. A Yes/No question closed that way is therefore answered No, not
    // Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QString QtPrompter::OpenFileName(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent_, title, folder, QtFileFilter(filter));
}

QString QtPrompter::SaveFileName(const QString &title, const QString &folder, const QString &filter)
{
    // The editor asks its own overwrite question.
    return QFileDialog::getSaveFileName(parent_, title, folder, QtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QStringList QtPrompter::OpenFileNames(const QString &title, const QString &folder,
                                      const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent_, title, folder, QtFileFilter(filter));
}

Answer QtPrompter::Question(const QString &title, const QString &text)
{
    // Closing the box without choosing counts as No, so callers need to handle two answers only.
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

std::optional<QColor> QtPrompter::Color(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    // QColorDialog reports a cancel as an invalid colour, which becomes an empty optional here.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QString> QtPrompter::Text(const QString &title, const QString &label,
                                        const QString &initial)
{
    bool ok = false;
    const QString t = QInputDialog::getText(parent_, title, label, QLineEdit::Normal, initial, &ok);
    // The flag tells a cancel from an empty text confirmed with OK; the latter is returned as a
    // present but empty string.
    if (!ok)
        return std::nullopt;
    return t;
}

int QtPrompter::Exec(QDialog *dialog)
{
    return dialog->exec();
}

void QtPrompter::Report(MessageKind kind, const QString &title, const QString &text)
{
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("ReportWindow"));
    dialog.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    dialog.setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    // Confirmation has no picture of its own here and gets the information one.
    QStyle::StandardPixmap picture = QStyle::SP_MessageBoxInformation;
    if (kind == MessageKind::Error)
        picture = QStyle::SP_MessageBoxCritical;
    else if (kind == MessageKind::Warning)
        picture = QStyle::SP_MessageBoxWarning;
    auto *icon = new QLabel(&dialog);
    const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog.style()->standardIcon(picture).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    // A plain text view shows HTML tags in a report literally, where a message box might render
    // them as rich text.
    auto *view = new QPlainTextEdit(text, &dialog);
    view->setObjectName(QStringLiteral("ReportText"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    top->addWidget(view, 1);
    layout->addLayout(top, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // As tall as the text needs, but never taller than most of the screen.
    const QScreen *screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // Counts line breaks only, so long lines that wrap are left to the scroll bar. With 10 breaks
    // and a line spacing of 16 pixels, 12 * 16 + 120 gives 312. On a screen 600 high the limit is
    // 400, so 312 stands, while 40 breaks ask for 792 and get 400.
    const int lines = int(text.count(QLatin1Char('\n'))) + 2;
    const int wanted = lines * view->fontMetrics().lineSpacing() + 120;
    dialog.resize(qMin(640, avail.width() * 9 / 10), qBound(200, wanted, avail.height() * 2 / 3));
    dialog.exec();
}

QString QtFileFilter(const QString &platformFilter)
{
    const QStringList parts = platformFilter.split(QLatin1Char('|'));
    QStringList out;
    // Captions and patterns alternate, so the loop takes two parts at a time; a last caption
    // without patterns is dropped, and an empty filter gives an empty result. For "Web
    // (*.htm)|*.htm;*.css" the name is cut to "Web", the patterns become "*.htm *.css", and the
    // entry reads "Web (*.htm *.css)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the parentheses; "*.*" would hide names without a dot.
        const QString name = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        out << name + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}
