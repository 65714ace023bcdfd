#pragma once
// Every question the editor asks a person goes through a Prompter, so that tests can
// script the answers.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer Message(MessageKind kind, const QString &text, MessageButtons buttons) = 0;
    // Empty when the user cancels.
    virtual QString OpenFileName(const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString SaveFileName(const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    // Several existing files; empty when the user cancels.
    virtual QStringList OpenFileNames(const QString &title, const QString &folder,
                                      const QString &filter) = 0;
    // A question box with its own title and the buttons Yes and No.
    virtual Answer Question(const QString &title, const QString &text) = 0;
    virtual std::optional<QColor> Color(const QColor &initial) = 0;
    virtual std::optional<QString> Text(const QString &title, const QString &label,
                                        const QString &initial) = 0;
    // Runs a modal dialog; returns its result code.
    virtual int Exec(QDialog *dialog) = 0;
    // A text that may run to hundreds of lines (check reports, lists of files), shown in a
    // scrollable window with OK; an empty title means the program's name.
    virtual void Report(MessageKind kind, const QString &title, const QString &text)
    {
        Q_UNUSED(title);
        Message(kind, text, MessageButtons::Ok);
    }
};

// The production prompter: standard Qt dialogs parented to a window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget *parent) : parent_(parent) {}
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
    void Report(MessageKind kind, const QString &title, const QString &text) override;

private:
    QWidget *parent_;
};

// Converts the platform filter form "All (*.*)|*.*|HTML|*.HTML;*.HTM" to Qt's
// "All (*.*);;HTML (*.HTML *.HTM)".
QString QtFileFilter(const QString &platformFilter);
