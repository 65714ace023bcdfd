/*
 * Searches or replaces text in a chosen set of files from a window that is not modal. LoadedFiles
 * holds the full paths, while the two lists show file names only; a run works through LoadedFiles
 * and then moves the names of files with matches from the search list to the result list. A
 * replace run may first need approval in a preview and keeps the originals in UndoFolder, from
 * which they can be restored later. Prompts, the preview setting, opening a file and news of
 * changed files go through callbacks that are tested before they are called. running_ and cancel_
 * tie the buttons to a run in progress.
 */
#include "TFormFiles.h"

#include "MultiFileRun.h"
#include "ReplacePreview.h"
#include "ReplaceUndo.h"
#include "TFormReplacePreview.h"
#include "context/BusyCursor.h"
#include "context/Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The names matter beyond identification: Open finds the group box and the fixed labels by them.
template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

// Builds the widgets mostly without captions, wires the buttons and leaves texts and starting
// values to Open, which therefore has to come last, when all named children exist.
TFormFiles::TFormFiles(QWidget *parent) : DialogWithHelp(60, parent)
{
    setObjectName(QStringLiteral("TFormFiles"));
    setModal(false);
    auto *root = new QVBoxLayout(this);
    auto *options = Named(new QGroupBox(this), "GroupBox1");
    auto *grid = new QGridLayout(options);
    EditSearch = Named(new QLineEdit(this), "EditSearch");
    EditReplace = Named(new QLineEdit(this), "EditReplace");
    EditTreffer = Named(new QLineEdit(this), "EditTreffer");
    EditTreffer->setReadOnly(true);
    grid->addWidget(Named(new QLabel(this), "Label1"), 0, 0);
    grid->addWidget(EditSearch, 0, 1);
    grid->addWidget(Named(new QLabel(this), "Label2"), 1, 0);
    grid->addWidget(EditReplace, 1, 1);
    grid->addWidget(Named(new QLabel(this), "Label3"), 2, 0);
    grid->addWidget(EditTreffer, 2, 1);
    CheckBoxCase = Named(new QCheckBox(this), "CheckBoxCase");
    CheckBoxWord = Named(new QCheckBox(this), "CheckBoxWord");
    CheckBoxSearch = Named(new QCheckBox(this), "CheckBoxSearch");
    CheckBoxAll = Named(new QCheckBox(this), "CheckBoxAll");
    grid->addWidget(CheckBoxCase, 3, 0);
    grid->addWidget(CheckBoxWord, 3, 1);
    grid->addWidget(CheckBoxSearch, 4, 0);
    grid->addWidget(CheckBoxAll, 4, 1);
    root->addWidget(options);

    auto *lists = new QGridLayout;
    ListBoxSearch = Named(new QListWidget(this), "ListBoxSearch");
    ListBoxResult = Named(new QListWidget(this), "ListBoxResult");
    // One line of text an item: the lists lay out thousands of files without measuring each.
    ListBoxSearch->setUniformItemSizes(true);
    ListBoxResult->setUniformItemSizes(true);
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit2 = Named(new QLineEdit(this), "Edit2");
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    ButtonSearchOpen = Named(new QPushButton(this), "ButtonSearchOpen");
    ButtonResultOpen = Named(new QPushButton(this), "ButtonResultOpen");
    lists->addWidget(Named(new QLabel(this), "StaticText1"), 0, 0);
    lists->addWidget(Named(new QLabel(this), "StaticText2"), 0, 1);
    lists->addWidget(ListBoxSearch, 1, 0);
    lists->addWidget(ListBoxResult, 1, 1);
    lists->addWidget(Edit1, 2, 0);
    lists->addWidget(Edit2, 2, 1);
    lists->addWidget(ButtonSearchOpen, 3, 0);
    lists->addWidget(ButtonResultOpen, 3, 1);
    root->addLayout(lists);
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    root->addWidget(ProgressBar1);
    auto *buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(this), "BitBtn1");
    BitBtn5 = Named(new QPushButton(QStringLiteral("−"), this), "BitBtn5");
    BtnBackToSearch = Named(new QPushButton(QStringLiteral("←"), this), "BtnBackToSearch");
    BitBtn3 = Named(new QPushButton(QStringLiteral("Start"), this), "BitBtn3");
    BitBtn4 = Named(new QPushButton(this), "BitBtn4");
    BitBtn2 = Named(new QPushButton(this), "BitBtn2");
    BtnUndoReplace = Named(new QPushButton(this), "BtnUndoReplace");
    // Buttons in a dialog are auto-default, so Enter in a text field could press one of them;
    // these seven are taken out of that.
    for (QPushButton *b :
         {BitBtn1, BitBtn5, BtnBackToSearch, BitBtn3, BtnUndoReplace, BitBtn4, BitBtn2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormFiles::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFiles::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFiles::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormFiles::BitBtn5Click);
    connect(BtnBackToSearch, &QPushButton::clicked, this, &TFormFiles::BtnBackToSearchClick);
    connect(BtnUndoReplace, &QPushButton::clicked, this, &TFormFiles::BtnUndoReplaceClick);
    // During a run the cancel button stops it after the current file.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // The click can arrive in the middle of a run because the progress callback in
        // BitBtn3Click handles events. Outside a run the same button closes the window.
        if (running_)
            cancel_ = true;
        else
            close();
    });
    connect(ButtonSearchOpen, &QPushButton::clicked, this, [this] { ShowFile(false); });
    connect(ButtonResultOpen, &QPushButton::clicked, this, [this] { ShowFile(true); });
    connect(ListBoxSearch, &QListWidget::itemDoubleClicked, this, [this] { ShowFile(false); });
    connect(ListBoxResult, &QListWidget::itemDoubleClicked, this, [this] { ShowFile(true); });
    Open(Language::German);
}

// Sets the captions for the language and then resets the form, so lists, search text and options
// of an earlier use are gone after each call. The findChild names must match those given in the
// constructor, since the results are used without a test.
void TFormFiles::Open(Language language)
{
    language_ = language;
    setWindowTitle(InLanguage(language, "Suchen/Ersetzen", "Search/Replace"));
    findChild<QGroupBox *>("GroupBox1")
        ->setTitle(InLanguage(language, "Suchen/Ersetzen Optionen", "Search/Replace options"));
    findChild<QLabel *>("Label1")->setText(InLanguage(language, "Suche nach...", "Search for..."));
    findChild<QLabel *>("Label2")->setText(
        InLanguage(language, "Ersetzen mit...", "Replace by..."));
    findChild<QLabel *>("Label3")->setText(InLanguage(language, "Treffer gesamt", "Total matches"));
    CheckBoxCase->setText(InLanguage(language, "Groß-/Kleinschreibung beachten", "Case sensitive"));
    CheckBoxCase->setToolTip(InLanguage(language, "Groß-/Keilnschreibung berücksichtigen",
                                        "Groß-/Keilnschreibung berücksichtigen"));
    CheckBoxWord->setText(InLanguage(language, "Nur ganzes Wort", "Whole word"));
    CheckBoxWord->setToolTip(
        InLanguage(language, "Nur komplettes Wort finden", "Find whole word only"));
    CheckBoxSearch->setText(
        InLanguage(language, "Nur suchen/nichts ersetzen", "Search only/Do not replace"));
    CheckBoxSearch->setToolTip(InLanguage(
        language, "Nur suchen. Keine Änderungen vornehmen. Wenn nicht angeklickt, wird ersetzt.",
        "Search only. No changes will be made. If unchecked matches will be replaced."));
    CheckBoxAll->setText(InLanguage(language, "Alle finden/ersetzen", "Find/Replace all"));
    CheckBoxAll->setToolTip(
        InLanguage(language, "Findet/Ersetzt alle Vorkommen des Suchbegriffs in den Dateien",
                   "Find/Replace all matches"));
    findChild<QLabel *>("StaticText1")->setText(InLanguage(language, "Suchliste", "Search list"));
    findChild<QLabel *>("StaticText2")
        ->setText(InLanguage(language, "Ergebnisliste", "Result list"));
    for (QPushButton *b : {ButtonSearchOpen, ButtonResultOpen}) {
        b->setText(InLanguage(language, "Zeige Datei", "Show file"));
        b->setToolTip(InLanguage(language, "Öffnet die ausgewählte Datei im Editor",
                                 "Opens the selected file in source editor"));
    }
    BitBtn5->setToolTip(
        InLanguage(language, "Datei aus Liste entfernen.", "Remove file from list."));
    BtnBackToSearch->setToolTip(InLanguage(language, "Dateien in die Suchliste zurückstellen",
                                           "Set files back to search list"));
    BitBtn1->setText(InLanguage(language, "Dateien laden", "Load files"));
    BitBtn1->setToolTip(
        InLanguage(language, "Lädt Dateien in die Suchliste", "Load files to search list"));
    BitBtn4->setText(InLanguage(language, "Neu", "New"));
    BitBtn4->setToolTip(InLanguage(language, "Alle Einstellungen zurücksetzen ",
                                   "Clear lists and reset to default"));
    BtnUndoReplace->setText(
        InLanguage(language, "Letztes Ersetzen rückgängig", "Undo last replace"));
    BtnUndoReplace->setToolTip(InLanguage(
        language,
        "Stellt die Dateien des letzten Ersetzens wieder her, außer den seitdem geänderten",
        "Restores the files of the last replace run, except those changed since"));
    BitBtn2->setText(InLanguage(language, "Abbrechen", "Cancel"));
    BitBtn2->setToolTip(InLanguage(language, "Fenster schliessen", "Close window"));
    ProgressBar1->setValue(0);
    EditSearch->setFocus();
    // Ends with the same reset as the button for a new search, so the defaults are kept in one
    // place.
    BitBtn4Click();
}

// Picks the text by language_. Without a Prompt the message is dropped and the caller goes on as
// if it had been shown.
void TFormFiles::Message(const QString &german, const QString &english)
{
    if (Prompt)
        Prompt().Message(MessageKind::Information, InLanguage(language_, german, english),
                         MessageButtons::Ok);
}

void TFormFiles::ShowCounts()
{
    Edit1->setText(QString::number(ListBoxSearch->count()));
    Edit2->setText(QString::number(ListBoxResult->count()));
}

// Fills the list in the order of LoadedFiles, so after this call row i shows the name of
// LoadedFiles[i]. Files of the same name from different folders give rows that look alike.
void TFormFiles::RebuildSearchList()
{
    ListBoxSearch->clear();
    for (const QString &path : LoadedFiles)
        ListBoxSearch->addItem(QFileInfo(path).fileName());
    ShowCounts();
}

// Clears the paths together with both lists, as the rows mean nothing without them. The defaults
// select a search without replacing, so writing to files has to be chosen by unticking
// CheckBoxSearch.
void TFormFiles::BitBtn4Click()
{
    EditTreffer->clear();
    EditSearch->clear();
    EditReplace->clear();
    ListBoxSearch->clear();
    ListBoxResult->clear();
    LoadedFiles.clear();
    CurrentFile.clear();
    CheckBoxSearch->setChecked(true);
    CheckBoxAll->setChecked(false);
    CheckBoxCase->setChecked(false);
    CheckBoxWord->setChecked(false);
    ProgressBar1->setValue(0);
}

// A new choice replaces the old set and is not added to it. LoadedFiles is emptied before the
// person is asked, so a cancelled choice leaves the search list empty.
void TFormFiles::BitBtn1Click()
{
    LoadedFiles.clear();
    ListBoxResult->clear();
    const QStringList chosen =
        Prompt ? Prompt().OpenFileNames(QString(), QString(), QStringLiteral("All|*.*"))
               : QStringList();
    if (!chosen.isEmpty())
        LoadedFiles = chosen;
    RebuildSearchList();
}

// Runs in a fixed order: check the input, collect the options, get approval, open the store for
// the originals, work on the files, close the store, and only then evaluate the outcomes and
// change the lists. Each return before RunOnFiles leaves the files unwritten.
void TFormFiles::BitBtn3Click()
{
    EditTreffer->clear();
    TotalMatches = 0;
    ProgressBar1->setValue(0);
    ListBoxResult->clear();
    CurrentFile.clear();
    // Does not return yet, so that a missing search text is reported as well; with neither files
    // nor text, both messages appear.
    if (ListBoxSearch->count() == 0)
        Message(QStringLiteral("Bitte Dateien laden, um die Suche zu starten."),
                QStringLiteral("Please load files to start operation."));
    // A progress bar whose minimum and maximum are both 0 shows a moving busy sign, so an empty
    // set still gets a maximum of 1.
    ProgressBar1->setMaximum(qMax(1, int(LoadedFiles.size())));
    // Trimming serves this test only. A text of blanks alone is refused, but spaces around a word
    // stay part of what is searched for.
    if (EditSearch->text().trimmed().isEmpty()) {
        Message(QStringLiteral("Bitte Suchtext angeben."),
                QStringLiteral("Please enter a search string."));
        return;
    }
    if (ListBoxSearch->count() == 0)
        return;
    RunOptions options;
    options.search = EditSearch->text();
    options.replacement = EditReplace->text();
    options.searchOnly = CheckBoxSearch->isChecked();
    options.all = CheckBoxAll->isChecked();
    options.matchCase = CheckBoxCase->isChecked();
    options.wholeWord = CheckBoxWord->isChecked();
    options.fileStarted = FileStarted;
    // The preview is the rule: it is left out for a search, or when PreviewWanted is set and
    // answers no. A refusal returns before undo.Begin, so it does not start a new set of originals
    // in place of the last one.
    if (!options.searchOnly && (!PreviewWanted || PreviewWanted()) && !ApproveReplace(options))
        return;
    // A replace run keeps the originals of what it changes, in place of the last run's.
    ReplaceUndoStore undo(UndoFolder);
    // With no UndoFolder a replace run goes ahead without keeping originals, and options.undo is
    // not set here.
    if (!options.searchOnly && !UndoFolder.isEmpty()) {
        // Begin returns an error text, empty on success. A failure ends the run here, before the
        // first file is written, because its changes could not be undone.
        if (const QString error = undo.Begin(); !error.isEmpty()) {
            Message(QStringLiteral("Die Originale können nicht aufbewahrt werden, nichts wurde "
                                   "ersetzt: ") +
                        error,
                    QStringLiteral("The originals cannot be kept, nothing was replaced: ") + error);
            return;
        }
        // options holds a pointer to the local store, which has to outlive RunOnFiles and the
        // Finish call after it.
        options.undo = &undo;
    }
    // While running_ is set, the cancel button stops the run and does not close the window, and
    // BtnUndoReplaceClick restores nothing. cancel_ is reset so that an earlier stop does not end
    // this run.
    running_ = true;
    cancel_ = false;
    QStringList failed;
    // The search list's rows by name, in order: a file with matches takes the first row of
    // its name out of the list, and its name goes to the result list.
    QHash<QString, QList<int>> rowsByName;
    const int rows = ListBoxSearch->count();
    for (int i = 0; i < rows; ++i)
        rowsByName[ListBoxSearch->item(i)->text()].append(i);
    // One flag for each row of the search list as it stood before the run; a set flag takes the
    // row out at the end.
    std::vector<bool> moved(rows, false);
    QStringList foundNames;
    // The files are worked on by other threads; here the bar moves and the window answers
    // (Cancel is heard) a few times a second. The lists change once at the end, since
    // redoing them for every file costs more than the search itself.
    const std::vector<FileOutcome> outcomes = RunOnFiles(
        LoadedFiles, options,
        [this](int done) {
            // done counts up towards the number of files, which was set as the maximum above.
            ProgressBar1->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        },
        cancel_);
    // Finish runs after a cancelled run too, as files may have been written by then. For the same
    // reason its failure is only reported and the evaluation goes on. A search has no store and
    // skips this.
    if (options.undo && !options.undo->Finish().isEmpty())
        Message(QStringLiteral("Die Liste zum Rückgängigmachen konnte nicht geschrieben werden."),
                QStringLiteral("The list for undoing the run could not be written."));
    for (qsizetype i = 0; i < LoadedFiles.size(); ++i) {
        // Outcomes are matched to files by index, so outcomes[i] belongs to LoadedFiles[i].
        const FileOutcome &outcome = outcomes[size_t(i)];
        const QString &path = LoadedFiles[i];
        // An outcome not marked done, as after a cancel, counts neither as a match nor as a
        // failure, and its name stays in the search list.
        if (!outcome.done)
            continue;
        // Ends up as the last file worked on, which ShowFile opens when no row is selected.
        CurrentFile = path;
        if (!outcome.ok) {
            // Failures are gathered for one report at the end. The file adds no matches and its
            // name stays in the search list.
            failed << path;
            continue;
        }
        if (outcome.changed && FileChanged)
            FileChanged(path);
        // Three files with 2, 0 and 5 matches give a total of 7 and move two names to the result
        // list.
        TotalMatches += outcome.matches;
        if (outcome.matches > 0) {
            const QString name = QFileInfo(path).fileName();
            foundNames << name;
            // With rows 0 and 4 both named index.html, the first such file with matches takes row
            // 0 and the next one row 4. Which of the two rows goes makes no visible difference, as
            // they show the same text.
            auto it = rowsByName.find(name);
            if (it != rowsByName.end() && !it->isEmpty())
                moved[it->takeFirst()] = true;
        }
    }
    // Without a match both lists stay as they are. Otherwise the remaining names are read out
    // before clear, which deletes the items, and then go back in one call.
    if (!foundNames.isEmpty()) {
        QStringList remaining;
        for (int i = 0; i < rows; ++i)
            if (!moved[i])
                remaining << ListBoxSearch->item(i)->text();
        ListBoxSearch->clear();
        ListBoxSearch->addItems(remaining);
        ListBoxResult->addItems(foundNames);
    }
    // Reset only after the lists are final; from here the cancel button closes the window again.
    running_ = false;
    ShowCounts();
    EditTreffer->setText(QString::number(TotalMatches));
    if (!failed.isEmpty() && Prompt)
        Prompt().Report(MessageKind::Error, windowTitle(),
                        InLanguage(language_,
                                   "Diese Dateien konnten nicht gelesen oder geschrieben werden:\n",
                                   "These files could not be read or written:\n") +
                            failed.join(QLatin1Char('\n')));
}

void TFormFiles::BitBtn5Click()
{
    const int row = ListBoxSearch->currentRow();
    // currentRow is -1 when no row is current, as in an empty list.
    if (row < 0 || row >= LoadedFiles.size())
        return;
    LoadedFiles.removeAt(row);
    // Fills the list from LoadedFiles again, which also renews both counts.
    RebuildSearchList();
}

// Takes the first item each time, so the names keep their order and are appended to the search
// list. LoadedFiles needs no change, since a run removes nothing from it.
void TFormFiles::BtnBackToSearchClick()
{
    // takeItem hands the item over to the caller and addItem gives it to the other list, so the
    // same object moves and nothing has to be deleted.
    while (ListBoxResult->count() > 0)
        ListBoxSearch->addItem(ListBoxResult->takeItem(0));
    Edit2->clear();
    Edit1->setText(QString::number(ListBoxSearch->count()));
}

void TFormFiles::ShowFile(bool fromResults)
{
    QListWidget *list = fromResults ? ListBoxResult : ListBoxSearch;
    if (const QListWidgetItem *item = list->currentItem()) {
        for (const QString &path : LoadedFiles) {
            if (path.contains(item->text())) {
                CurrentFile = path;
                break;
            }
        }
    }
    // With no row selected, CurrentFile still holds the file of the last run or of an earlier
    // call, and that one is opened. The message appears only when there is none; BitBtn4Click and
    // the start of a run clear it.
    if (CurrentFile.isEmpty()) {
        if (fromResults)
            Message(QStringLiteral("Bitte markieren Sie eine Datei in der Ergebnisliste"),
                    QStringLiteral("Please select a file an the result list."));
        else
            Message(QStringLiteral("Bitte markieren Sie eine Datei in der Suchliste"),
                    QStringLiteral("Please select a file in the search list."));
        return;
    }
    if (OpenInEditor)
        OpenInEditor(CurrentFile);
}

// Works out the effect of the replacement on each file and asks for approval. True means the run
// may go on, which includes the case that no file would change and the case that there is no
// Prompt to ask with.
bool TFormFiles::ApproveReplace(const RunOptions &options)
{
    QList<FilePreview> previews;
    bool anyChange = false;
    {
        // Lives in a block of its own, so the busy cursor is gone before the dialog opens.
        BusyCursor busy;
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        for (const QString &path : LoadedFiles) {
            // One entry for each path and in the same order, since Prepare gets both lists side by
            // side.
            previews << PreviewReplaceInFile(path, options);
            anyChange = anyChange || previews.back().changed;
            if (sinceEvents.elapsed() > 100) {
                // Lets the window repaint about ten times a second at most. User input is held
                // back, because a click that changed LoadedFiles would disturb the loop running
                // over it.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sinceEvents.restart();
            }
        }
    }
    // Nothing would be written: the run only counts.
    if (!anyChange || !Prompt)
        return true;
    // Made on first need and reused afterwards; this window is its parent and deletes it.
    if (!preview_)
        preview_ = new TFormReplacePreview(this);
    preview_->Prepare(language_, LoadedFiles, previews);
    return Prompt().Exec(preview_) == QDialog::Accepted;
}

// Restores the files of the last replace run. Nothing about that run is held in this class: the
// store is made anew from UndoFolder and asked whether it has one.
void TFormFiles::BtnUndoReplaceClick()
{
    ReplaceUndoStore undo(UndoFolder);
    if (UndoFolder.isEmpty() || !undo.HasRun()) {
        Message(QStringLiteral("Es gibt kein Ersetzen, das rückgängig gemacht werden kann."),
                QStringLiteral("There is no replace run to undo."));
        return;
    }
    // The button can be pressed during a run, as the progress callback handles events; restoring
    // then would work against the threads that are still writing.
    if (running_)
        return;
    ReplaceUndoStore::Outcome outcome;
    {
        BusyCursor busy;
        outcome = undo.Undo();
    }
    // Restored files have new content on disk just as replaced ones do, so they are announced
    // through the same callback.
    if (FileChanged)
        for (const QString &path : outcome.restored)
            FileChanged(path);
    // The count always comes first, and the two lists follow only when they have entries. With 3
    // files restored, 1 changed since and 1 not writable, the text names the last two by path and
    // is shown as a warning.
    QString text = InLanguage(language_, "%1 Dateien wiederhergestellt.", "%1 files restored.")
                       .arg(outcome.restored.size());
    if (!outcome.changedSince.isEmpty())
        text += InLanguage(language_,
                           "\nSeit dem Ersetzen geändert oder entfernt, nicht zurückgesetzt:\n",
                           "\nChanged or removed since the replace run, not restored:\n") +
                outcome.changedSince.join(u'\n');
    if (!outcome.failed.isEmpty())
        text += InLanguage(language_, "\nKonnten nicht geschrieben werden:\n",
                           "\nCould not be written:\n") +
                outcome.failed.join(u'\n');
    if (Prompt)
        Prompt().Message(outcome.changedSince.isEmpty() && outcome.failed.isEmpty()
                             ? MessageKind::Information
                             : MessageKind::Warning,
                         text, MessageButtons::Ok);
}
