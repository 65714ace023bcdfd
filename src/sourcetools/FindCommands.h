#pragma once
// Find, find next, replace and go to line in the source view; the designer's find goes to
// the engine's find bar.
#include "FindReplace.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFormFiles;
class CommandContext;

// The find dialog: always searches down; match case and whole word. Stays open.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent);
    QLineEdit *FindText;
    QCheckBox *MatchCase, *WholeWord;
    QPushButton *FindButton;
};

// The replace dialog: match case; find next, Replace and Replace All. Stays open.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent);
    QLineEdit *FindText, *ReplaceText;
    QCheckBox *MatchCase;
    QPushButton *FindButton, *ReplaceButton, *ReplaceAllButton;
};

class FindCommands : public QObject {
    Q_OBJECT
public:
    explicit FindCommands(CommandContext &context);
    void Find1Click();
    void FindDialog1Find();
    void Findnext1Click();
    void Replace1Click();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace(bool all);
    void GoToLine1Click();
    void MultiReplace1Click();
    TFormFiles *FilesWindow();
    // The dialogs' texts in the interface language.
    void ApplyLanguage();

    SearchState State;
    // Made on first use: the editor starts without them.
    FindDialog *FindDialog1();
    ReplaceDialog *ReplaceDialog1();

private:
    void Select(int position, int length);
    TextSearch EditorSearch(const SearchState &state) const;
    CommandContext &f_;
    FindDialog *find_ = nullptr;
    ReplaceDialog *replace_ = nullptr;
    TFormFiles *files_ = nullptr;
};
