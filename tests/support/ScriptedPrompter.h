#pragma once
// A prompter for tests: records every question and gives planned answers in order.
#include "context/Prompter.h"

#include <QStringList>
#include <deque>
#include <functional>

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
        bool report = false; // shown in the scrollable report window
    };

    std::vector<Shown> messages;
    std::deque<Answer> answers;        // for Message; Ok/Yes-less default when empty
    std::deque<QString> fileNames;     // for OpenFileName and SaveFileName
    std::deque<QStringList> fileLists; // for OpenFileNames
    QStringList folders;               // the folder each file chooser started in
    std::vector<std::pair<QString, QString>> questions; // title and text of Question
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QString>> texts;
    std::deque<int> dialogResults; // for Exec
    QStringList dialogsRun;        // objectName of each dialog run
    // When set, runs in place of a dialog's modal loop (to fill it and press its buttons).
    std::function<int(QDialog *)> onExec;
    // When set, runs as each message is shown (to look at the window the user sees then).
    std::function<void()> onMessage;

    Answer Message(MessageKind kind, const QString &text, MessageButtons buttons) override;
    QString OpenFileName(const QString &title, const QString &folder,
                         const QString &filter) override;
    QString SaveFileName(const QString &title, const QString &folder,
                         const QString &filter) override;
    QStringList OpenFileNames(const QString &title, const QString &folder,
                              const QString &filter) override;
    Answer Question(const QString &title, const QString &text) override;
    std::optional<QColor> Color(const QColor &initial) override;
    std::optional<QString> Text(const QString &title, const QString &label,
                                const QString &initial) override;
    int Exec(QDialog *dialog) override;
    // Recorded like a message (OK), marked as a report.
    void Report(MessageKind kind, const QString &title, const QString &text) override;
};
