#pragma once
// The simple text window, the progress window and the About box.
#include "MessageTable.h"
#include "dialogs/DialogWithHelp.h"

#include <QDialog>
#include <functional>

class Prompter;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;

class TFormText : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormText(QWidget *parent = nullptr);
    // Sets the hints, clears the text and the remembered name, pastes the clipboard and
    // flips word wrap.
    void Prepare(Language language);
    // Prepares the window and shows it without blocking.
    void ShowWith(Language language);
    QPlainTextEdit *Memo;
    QString FileName; // the remembered name
    std::function<Prompter &()> Prompt;
    QToolButton *Button(const char *name) const;

private:
    void Open();
    void Save();
    void ToggleWrap();
};

class TFormProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgress(QWidget *parent = nullptr);
    // Shows the window centred on its parent with "Bitte warten..." or "Please wait...".
    void Start(Language language);
    void SetPosition(int percent);
    void Finish();
    QLabel *Label;
    QProgressBar *Bar;
};

class TAboutBox : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    void SetVersion(const QString &version);
    void SetLanguage(Language language);
    QLabel *Version;
    QLabel *Rights;
    QLabel *Link;

private:
    QString version_;
    Language language_ = Language::German;
};
