#pragma once
// Search and replace across files: a window that works next to the main window.
#include "common/Language.h"
#include "dialogs/DialogWithHelp.h"

#include <QStringList>
#include <atomic>
#include <functional>

class Prompter;
class TFormReplacePreview;
struct RunOptions;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class TFormFiles : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormFiles(QWidget *parent = nullptr);

    // Texts for the language, progress 0, then the reset: every opening starts afresh in
    // search-only mode.
    void Open(Language language);
    void BitBtn4Click(); // reset
    void BitBtn1Click(); // load files
    void BitBtn3Click(); // run
    void BitBtn5Click(); // remove the selected file
    void BtnBackToSearchClick();
    void ShowFile(bool fromResults);
    // Puts back the files of the last replace run, except those changed since.
    void BtnUndoReplaceClick();

    QStringList LoadedFiles; // ListBox1
    QString CurrentFile;
    int TotalMatches = 0;
    bool Running() const { return running_; }
    // Called from a worker thread as it takes up each file of a run.
    std::function<void(const QString &file)> FileStarted;

    // Services of the main window.
    std::function<Prompter &()> Prompt;
    std::function<void(const QString &)> OpenInEditor;
    // Called with each file a run (or its undo) changed.
    std::function<void(const QString &)> FileChanged;
    // Whether a replace run shows the files and lines it would change first.
    std::function<bool()> PreviewWanted;
    // Where the originals of the last replace run are kept; no undo when empty.
    QString UndoFolder;

    QLineEdit *EditSearch, *EditReplace, *EditTreffer, *Edit1, *Edit2;
    QCheckBox *CheckBoxCase, *CheckBoxWord, *CheckBoxSearch, *CheckBoxAll;
    QListWidget *ListBoxSearch, *ListBoxResult;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BtnBackToSearch,
        *ButtonSearchOpen, *ButtonResultOpen, *BtnUndoReplace;

private:
    void Message(const QString &german, const QString &english);
    void RebuildSearchList();
    void ShowCounts();
    // Shows what a replace run would change; true to go on.
    bool ApproveReplace(const RunOptions &options);
    TFormReplacePreview *preview_ = nullptr;
    Language language_ = Language::German;
    bool running_ = false;
    std::atomic<bool> cancel_{false};
};
