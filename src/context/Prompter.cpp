#include "context/Prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

std::optional<QColor> QtPrompter::Color(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QString> QtPrompter::Text(const QString &title, const QString &label,
                                        const QString &initial)
{
    bool ok = false;
    const QString t = QInputDialog::getText(parent_, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

int QtPrompter::Exec(QDialog *dialog)
{
    return dialog->exec();
}

QString QtFileFilter(const QString &platformFilter)
{
    const QStringList parts = platformFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the parentheses; "*.*" would hide names without a dot.
        const QString name = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        out << name + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}
