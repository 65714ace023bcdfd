/*
 * Stands in for the user: calls note what they were asked, then take the next planned reply from
 * the front of a queue, or a cautious default once it is empty. Replies must be queued in the
 * order the code under test asks for them, since some queues serve two methods.
 */
#include "ScriptedPrompter.h"

#include <QDialog>

namespace {
// The front element is moved out before pop_front destroys it; an empty queue is left alone.
template <typename T> T Take(std::deque<T> &q, T fallback)
{
    if (q.empty())
        return fallback;
    T v = std::move(q.front());
    q.pop_front();
    return v;
}
} // namespace

Answer ScriptedPrompter::Message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    messages.push_back({kind, text, buttons});
    // Runs after the message is recorded, so the hook can already read it in messages.
    if (onMessage)
        onMessage();
    const Answer fallback = buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                                ? Answer::Ok
                                : Answer::Cancel;
    return Take(answers, fallback);
}

QString ScriptedPrompter::OpenFileName(const QString &, const QString &folder, const QString &)
{
    folders << folder;
    return Take(fileNames, QString());
}

QString ScriptedPrompter::SaveFileName(const QString &, const QString &folder, const QString &)
{
    folders << folder;
    return Take(fileNames, QString());
}

QStringList ScriptedPrompter::OpenFileNames(const QString &, const QString &folder, const QString &)
{
    folders << folder;
    return Take(fileLists, QStringList());
}

Answer ScriptedPrompter::Question(const QString &title, const QString &text)
{
    questions.emplace_back(title, text);
    // Draws on the same queue as Message, so mixed calls share one order.
    return Take(answers, Answer::No);
}

std::optional<QColor> ScriptedPrompter::Color(const QColor &)
{
    return Take(colors, std::optional<QColor>());
}

std::optional<QString> ScriptedPrompter::Text(const QString &, const QString &, const QString &)
{
    return Take(texts, std::optional<QString>());
}

int ScriptedPrompter::Exec(QDialog *dialog)
{
    dialogsRun << dialog->objectName();
    // With the hook set, dialogResults is not consumed.
    if (onExec)
        return onExec(dialog);
    return Take(dialogResults, int(QDialog::Rejected));
}

void ScriptedPrompter::Report(MessageKind kind, const QString &, const QString &text)
{
    // Takes no answer and does not run onMessage.
    messages.push_back({kind, text, MessageButtons::Ok, true});
}
