/*
 * Drives text search in the source view: the find and replace dialogs, find next, go to line and
 * the window for replacing in files. Command handlers open the dialogs; their buttons call back
 * into FindCommands, which reads the fields, lets DialogSearch or FindNextMatch choose where to
 * start, and selects the match in the editor. State carries the find dialog's last search over to
 * find next, while the replace dialog searches apart from it. Match positions count from 1, with 0
 * for none, whereas editor offsets count from 0.
 */
#include "FindCommands.h"

#include "TFormFiles.h"
#include "context/CommandContext.h"
#include "designer/DesignerPane.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

// Only builds the widgets; FindButton does nothing until FindCommands::FindDialog1 connects it.
// The German captions are starting values that ApplyLanguage overwrites before Find1Click shows
// the dialog.
FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Suchen"));
    // Not modal, so the user can edit or switch views while the dialog is open. Handlers therefore
    // read the editor's state at each press instead of remembering it.
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    MatchCase = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"), this);
    WholeWord = new QCheckBox(QStringLiteral("Nur ganzes Wort"), this);
    FindButton = new QPushButton(QStringLiteral("Weitersuchen"), this);
    FindButton->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    // Closing merely hides the dialog, since delete-on-close is not set. The pointer kept by
    // FindCommands stays valid and the entered text is still there next time.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(FindText);
    layout->addWidget(WholeWord);
    layout->addWidget(MatchCase);
    // Made without a parent because addLayout below passes ownership to the outer layout.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FindButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

// Has no whole word box, so searches from here also match inside words. As with FindDialog, the
// action buttons are connected by FindCommands, in ReplaceDialog1.
ReplaceDialog::ReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(QStringLiteral("Ersetzen"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FindText = new QLineEdit(this);
    ReplaceText = new QLineEdit(this);
    form->addRow(QStringLiteral("Suchen:"), FindText);
    form->addRow(QStringLiteral("Ersetzen:"), ReplaceText);
    layout->addLayout(form);
    MatchCase = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"), this);
    layout->addWidget(MatchCase);
    FindButton = new QPushButton(QStringLiteral("Weitersuchen"), this);
    FindButton->setDefault(true);
    ReplaceButton = new QPushButton(QStringLiteral("Ersetzen"), this);
    ReplaceAllButton = new QPushButton(QStringLiteral("Alle ersetzen"), this);
    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FindButton);
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAllButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

// The window is the QObject parent and deletes this object with itself. The handlers capture this,
// so they may run only while the object lives.
FindCommands::FindCommands(CommandContext &context) : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::Find1Click, [this] { Find1Click(); });
    f_.RegisterHandler(CommandId::Findnext1Click, [this] { Findnext1Click(); });
    f_.RegisterHandler(CommandId::Replace1Click, [this] { Replace1Click(); });
    f_.RegisterHandler(CommandId::GoToLine1Click, [this] { GoToLine1Click(); });
    f_.RegisterHandler(CommandId::MultiReplace1Click, [this] { MultiReplace1Click(); });
}

// Builds the dialog and connects its button exactly once; a second connect would run the search
// twice per press. The window owns the dialog, find_ only points to it.
FindDialog *FindCommands::FindDialog1()
{
    if (!find_) {
        find_ = new FindDialog(f_.Window());
        connect(find_->FindButton, &QPushButton::clicked, this, &FindCommands::FindDialog1Find);
    }
    return find_;
}

ReplaceDialog *FindCommands::ReplaceDialog1()
{
    if (!replace_) {
        replace_ = new ReplaceDialog(f_.Window());
        connect(replace_->FindButton, &QPushButton::clicked, this,
                &FindCommands::ReplaceDialog1Find);
        // Lambdas supply the flag for each button. Connected directly, the checked argument of
        // clicked would arrive as the parameter all.
        connect(replace_->ReplaceButton, &QPushButton::clicked, this,
                [this] { ReplaceDialog1Replace(false); });
        connect(replace_->ReplaceAllButton, &QPushButton::clicked, this,
                [this] { ReplaceDialog1Replace(true); });
    }
    return replace_;
}

namespace {
// Sets the caption through the Qt property "text", so one helper serves check boxes and push
// buttons alike. A widget without that property would show no change. The literals must be UTF-8.
void Caption(QWidget *w, Language language, const char *german, const char *english)
{
    w->setProperty("text", QString::fromUtf8(language == Language::English ? english : german));
}
} // namespace

// Goes through the accessors, so calling it creates both dialogs if they do not exist yet. Runs at
// each opening, which picks up a language changed in between.
void FindCommands::ApplyLanguage()
{
    const Language l = f_.State().InterfaceLanguage;
    const bool en = l == Language::English;
    FindDialog1()->setWindowTitle(en ? QStringLiteral("Find") : QStringLiteral("Suchen"));
    ReplaceDialog1()->setWindowTitle(en ? QStringLiteral("Replace") : QStringLiteral("Ersetzen"));
    Caption(FindDialog1()->MatchCase, l, "Groß-/Kleinschreibung", "Match case");
    Caption(FindDialog1()->WholeWord, l, "Nur ganzes Wort", "Whole word only");
    Caption(FindDialog1()->FindButton, l, "Weitersuchen", "Find next");
    Caption(ReplaceDialog1()->MatchCase, l, "Groß-/Kleinschreibung", "Match case");
    Caption(ReplaceDialog1()->FindButton, l, "Weitersuchen", "Find next");
    Caption(ReplaceDialog1()->ReplaceButton, l, "Ersetzen", "Replace");
    Caption(ReplaceDialog1()->ReplaceAllButton, l, "Alle ersetzen", "Replace all");
}

TextSearch FindCommands::EditorSearch(const SearchState &state) const
{
    // The search runs over the editor's bytes; only its start and result are converted.
    return [this, &state](int start) {
        SourceEditor *ed = &f_.Source();
        const qsizetype at = FindInUtf8(ed->Utf8View(), state.SearchText, state.MatchCase,
                                        state.WholeWord, ed->OffsetToPosition(start - 1));
        return at < 0 ? 0 : ed->PositionToOffset(long(at)) + 1;
    };
}

// Takes a position from 1 and turns it into the editor's offset from 0: position 8 with length 3
// selects offsets 7 to 9. The length is in UTF-16 units, as QString::size gives it.
void FindCommands::Select(int position, int length)
{
    f_.Source().SetSelStart(position - 1);
    f_.Source().SetSelLength(length);
    f_.Source().ensureCursorVisible();
}

void FindCommands::Find1Click()
{
    // In the designer the find bar does the searching, and neither the dialog nor State is
    // touched.
    if (!f_.SourceViewActive()) {
        f_.Designer().ShowFindBar();
        return;
    }
    f_.Source().SetSelStart(0);
    ApplyLanguage();
    FindDialog1()->show();
    FindDialog1()->raise();
    FindDialog1()->activateWindow();
}

void FindCommands::FindDialog1Find()
{
    // Checked again here because the view may have changed since the dialog was opened.
    if (!f_.SourceViewActive()) {
        f_.Designer().ShowFindBar();
        return;
    }
    // Stored in the shared State, not in a local, so that Findnext1Click can repeat this search
    // after the dialog is closed.
    State.SearchText = FindDialog1()->FindText->text();
    State.MatchCase = FindDialog1()->MatchCase->isChecked();
    State.WholeWord = FindDialog1()->WholeWord->isChecked();
    SourceEditor *ed = &f_.Source();
    const int p =
        DialogSearch(State, ed->TextLength(), ed->SelStart(), ed->SelLength(), EditorSearch(State));
    // A press does not wrap by itself: a miss shows the message and sets the selection start back
    // to the top.
    if (p <= 0) {
        f_.ShowMessage(MessageId::SearchTextNotFound, MessageKind::Information);
        ed->SetSelStart(0);
        return;
    }
    // Moves the keyboard focus from the dialog, which stays open, to the editor.
    ed->setFocus();
    Select(p, int(State.SearchText.size()));
}

void FindCommands::Findnext1Click()
{
    const int p = FindNextMatch(State, f_.Source().TextLength(), EditorSearch(State));
    // A negative result means there is nothing to search for, that is, a blank search text or an
    // empty document, and passes without a message. Zero is a real miss and is reported.
    if (p < 0)
        return;
    if (p == 0) {
        f_.ShowMessage(MessageId::SearchTextNotFound, MessageKind::Information);
        return;
    }
    f_.Source().setFocus();
    Select(p, int(State.SearchText.size()));
}

void FindCommands::Replace1Click()
{
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    f_.Source().SetSelStart(0);
    // Both fields start empty at each opening, unlike the find dialog, which keeps its last text.
    ReplaceDialog1()->FindText->clear();
    ReplaceDialog1()->ReplaceText->clear();
    ApplyLanguage();
    ReplaceDialog1()->show();
    ReplaceDialog1()->raise();
    // The document counts as modified from the opening of the dialog on, before anything is
    // replaced.
    f_.Source().SetModified(true);
}

void FindCommands::ReplaceDialog1Find()
{
    // Its own search: SearchText and NextSearchPos stay as they are.
    SearchState own;
    own.SearchText = ReplaceDialog1()->FindText->text();
    own.MatchCase = ReplaceDialog1()->MatchCase->isChecked();
    SourceEditor *ed = &f_.Source();
    const int p =
        DialogSearch(own, ed->TextLength(), ed->SelStart(), ed->SelLength(), EditorSearch(own));
    if (p <= 0) {
        f_.ShowMessage(MessageId::SearchTextNotFound, MessageKind::Information);
        ed->SetSelStart(0);
        return;
    }
    // Focus is not requested for the editor here, unlike in FindDialog1Find. The selection made
    // here is what a following Replace press overwrites.
    Select(p, int(own.SearchText.size()));
}

// With all false, replaces just the current selection and does not look for the next match; with
// all true, rewrites the whole text in one go.
void FindCommands::ReplaceDialog1Replace(bool all)
{
    SourceEditor *ed = &f_.Source();
    if (!all) {
        // The selection is replaced as it is; it is not compared with the find text.
        if (ed->SelLength() > 0)
            ed->SetSelText(ReplaceDialog1()->ReplaceText->text());
        return;
    }
    // Over the editor's own bytes: a large document is neither copied to nor from UTF-16.
    const auto replaced = ReplaceAllUtf8(ed->Utf8View(), ReplaceDialog1()->FindText->text(),
                                         ReplaceDialog1()->ReplaceText->text(),
                                         ReplaceDialog1()->MatchCase->isChecked());
    // No value means no match. The comparison also skips replacements that change nothing, such as
    // "a" by "a", so the editor's text is not set needlessly.
    if (replaced && *replaced != ed->Utf8View())
        ed->SetTextUtf8(*replaced);
}

void FindCommands::GoToLine1Click()
{
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    const auto answer =
        f_.Prompt().Text(QStringLiteral("GoTo"), f_.Msg(MessageId::EnterLineNumber), QString());
    bool ok = false;
    // No answer, empty text, letters and a number too large for int all leave ok false and end in
    // the same message.
    const int line = answer ? answer->trimmed().toInt(&ok) : 0;
    if (!ok) {
        f_.ShowMessage(MessageId::InvalidInput, MessageKind::Information);
        return;
    }
    // Out-of-range numbers go to the nearest line: with 120 lines, 0 becomes 1 and 500 becomes
    // 120.
    f_.Source().GotoLineAndCenter(qBound(1, line, f_.Source().LineCount()));
}

// Creates the window once and wires its callbacks to the context. They capture this and read
// settings when called, so later changes, for instance to PreviewChanges, take effect without
// rewiring.
TFormFiles *FindCommands::FilesWindow()
{
    if (files_)
        return files_;
    files_ = new TFormFiles(f_.Window());
    files_->Prompt = [this]() -> Prompter & { return f_.Prompt(); };
    files_->ShowHelp = [this](int context) { f_.ShowHelp(context); };
    files_->OpenInEditor = [this](const QString &path) {
        f_.Pages().setCurrentIndex(0);
        // Unsaved text is not dropped without asking.
        f_.State().Cancelled = false;
        f_.Files().PromptSaveChanges();
        if (!f_.State().Cancelled)
            f_.Files().OpenDocument(path);
    };
    files_->PreviewWanted = [this] { return f_.State().PreviewChanges; };
    // Beside the settings, in the data folder of the main window.
    files_->UndoFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/htmldata/LastReplace/");
    files_->FileChanged = [this](const QString &path) {
        // The open document alone matters, and the paths are compared as plain strings.
        if (path != f_.Document().FileName())
            return;
        const bool en = f_.State().InterfaceLanguage == Language::English;
        // The editor shows the new content unless that would throw away unsaved edits the
        // user wants to keep.
        if (f_.Source().Modified() &&
            f_.Prompt().Message(
                MessageKind::Confirmation,
                en ? QStringLiteral("The search run changed the open file. Reload it "
                                    "and discard your unsaved changes?")
                   : QStringLiteral("Die Suche hat die geöffnete Datei geändert. Neu "
                                    "laden und ungespeicherte Änderungen verwerfen?"),
                MessageButtons::YesNo) != Answer::Yes)
            return;
        // Reached without a question when there are no unsaved edits. The flag is cleared after
        // loading because the editor then holds what is on disk.
        f_.Document().Load(path);
        f_.Source().SetModified(false);
    };
    return files_;
}

void FindCommands::MultiReplace1Click()
{
    if (!f_.SourceViewActive())
        f_.Pages().setCurrentIndex(0);
    TFormFiles *window = FilesWindow();
    // The language is passed at each opening since the window outlives a change of it.
    window->Open(f_.State().InterfaceLanguage);
    window->show();
    window->raise();
}
