/*
 * Carries out the file, print, edit, backup and encoding commands that the constructor registers
 * with the command context. Many of them branch on the active view: the source side works on the
 * source editor and the page document, the other side hands over to the views. Commands that could
 * lose text share the Cancelled flag in the context's state: they clear it, let PromptSaveChanges
 * ask, and stop when it is set afterwards. OpenDocument is the common way in for a chosen or
 * dropped file, and SaveDocument writes the source text back under the document's own name.
 */
#include "DocumentCommands.h"

#include "DocumentText.h"
#include "PageDocument.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "common/Win1252.h"
#include "context/BusyCursor.h"
#include "context/CommandContext.h"
#include "context/Services.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>

namespace {
const char *const kOpenFilter = "All (*.*)|*.*|HTML|*.HTML;*.HTM|TXT|*.TXT|RTF|*.RTF";
const char *const kSaveFilter =
    "All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT";

// The ending alone decides, in any letter case: "Main.CSS" gets the CSS highlighter, while
// "main.css.bak", a name without an extension and an empty path all fall through to HTML.
SourceEditor::Highlighter HighlighterFor(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".css")))
        return SourceEditor::Highlighter::Css;
    if (lower.endsWith(QLatin1String(".js")))
        return SourceEditor::Highlighter::JavaScript;
    return SourceEditor::Highlighter::Html;
}

} // namespace

// The window becomes the QObject parent and so deletes this object with itself, unless it is
// deleted earlier.
DocumentCommands::DocumentCommands(CommandContext &context) : QObject(context.Window()), f_(context)
{
    using C = CommandId;
    const std::pair<CommandId, void (DocumentCommands::*)()> handlers[] = {
        {C::FileNew, &DocumentCommands::FileNew},
        {C::FileOpen, &DocumentCommands::FileOpen},
        {C::FileSave, &DocumentCommands::FileSave},
        {C::FileSaveAs, &DocumentCommands::FileSaveAs},
        {C::FilePrint, &DocumentCommands::FilePrint},
        {C::FileExit, &DocumentCommands::FileExit},
        {C::EditUndo, &DocumentCommands::EditUndo},
        {C::EditRedo, &DocumentCommands::EditRedo},
        {C::EditCut, &DocumentCommands::EditCut},
        {C::EditCopy, &DocumentCommands::EditCopy},
        {C::EditPaste, &DocumentCommands::EditPaste},
        {C::Deletebackupfiles1Click, &DocumentCommands::Deletebackupfiles1Click},
        {C::ASCIITextspeichern1Click, &DocumentCommands::ASCIITextspeichern1Click},
        {C::Utf8speichern1Click, &DocumentCommands::Utf8speichern1Click},
    };
    // Each lambda takes its own copy of the member pointer, because it runs long after this loop
    // has ended. It also holds this, so the handlers must not be run once this object is gone.
    for (const auto &[id, method] : handlers)
        f_.RegisterHandler(id, [this, m = method] { (this->*m)(); });
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
DocumentCommands::~DocumentCommands() = default;

// Created on first use and then kept. The print dialog stores the user's choices in the printer
// object, so the dialog and the printing after it must work on this same one.
QPrinter &DocumentCommands::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

QString DocumentCommands::DialogPath() const
{
    return f_.Document().RealFileName();
}

// A name for which the context has no button is passed over.
void DocumentCommands::ReleaseButtons(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (QToolButton *b = f_.Button(QString::fromLatin1(name)))
            b->setDown(false);
}

// ---- open and the save-changes prompt ---------------------------------------------------

void DocumentCommands::OpenDocument(const QString &path)
{
    f_.ClearBookmarks();
    f_.State().TextExtractionPending = false;
    SourceEditor *ed = &f_.Source();
    const SourceEditor::Highlighter wanted = HighlighterFor(path);
    if (ed->CurrentHighlighter() != wanted)
        ed->SetHighlighter(wanted);
    LoadedText loaded;
    {
        // The inner block ends the busy cursor before any of the messages below can appear.
        BusyCursor busy;
        loaded = f_.Document().Load(path);
    }
    // Files that are no text, or no files at all, are refused with their own reason.
    if (loaded.binary || loaded.special) {
        const Language language = f_.State().InterfaceLanguage;
        const QString reason =
            loaded.binary
                ? InLanguage(language,
                             "Die Datei enthält Binärdaten und wird nicht als Text "
                             "geöffnet: ",
                             "The file holds binary data and is not opened as text: ")
                : InLanguage(language,
                             "Dies ist keine Datei (sondern ein Ordner, eine Pipe oder ein "
                             "Gerät) und wird nicht geöffnet: ",
                             "This is not a file (but a folder, pipe or device) and is not "
                             "opened: ");
        f_.Prompt().Message(MessageKind::Error, reason + path, MessageButtons::Ok);
        return;
    }
    // What is left here is a file that could not be read, for example a missing one; binary and
    // special files have returned above.
    if (!loaded.ok) {
        f_.ShowMessage(MessageId::CannotOpenFile, MessageKind::Error, MessageButtons::Ok, path);
        return;
    }
    // Reached only after a successful load. On the failures above, Load returned before touching
    // the text, so the document keeps its old name together with its old text.
    f_.Document().SetFileName(path);
    ed->SetModified(false);
    // True from MakeFirstBackup covers both a fresh copy and a backup that was there already, so
    // only a failed copy goes on to the warning.
    if (f_.Document().IsUntitled() || MakeFirstBackup(path))
        return;
    // The open goes on; the user learns once that this file has no backup.
    const QString backup = BackupName(path);
    // The key is the backup's name, not the document's: "a.htm" and "a.html" in one folder share
    // "a.BAK" and so give one warning between them. The set lasts as long as this object.
    if (backupFailuresShown_.contains(backup))
        return;
    backupFailuresShown_.insert(backup);
    f_.Prompt().Message(MessageKind::Warning,
                        InLanguage(f_.State().InterfaceLanguage,
                                   "Die Sicherungskopie konnte nicht angelegt werden (Datenträger "
                                   "voll oder schreibgeschützt?): ",
                                   "The backup copy could not be made (disk full or "
                                   "write-protected?): ") +
                            backup,
                        MessageButtons::Ok);
}

// The result is left in Cancelled: No clears it, and Cancel or any other answer sets it. Yes saves
// first and then judges by the source editor's modified mark.
void DocumentCommands::PromptSaveChanges()
{
    // Blank or unmodified source text needs no question. This return leaves Cancelled as it was,
    // so a caller has to clear the flag beforehand or it would read an old answer. Outside the
    // source view the question is put without this test.
    if (f_.SourceViewActive() &&
        (f_.Source().Text().trimmed().isEmpty() || !f_.Source().Modified()))
        return;
    // The fallback name is for the question's wording only; the document's own name does not
    // change.
    QString name = FileNamePart(f_.Document().FileName());
    if (name.trimmed().isEmpty())
        name = QStringLiteral("untitled.html");
    switch (f_.ShowMessage(MessageId::SaveChangesTo, MessageKind::Confirmation,
                           MessageButtons::YesNoCancel, name)) {
    case Answer::Yes:
        // FileSave clears Cancelled itself, so the flag can only be set for good after it returns.
        // Choosing to reload in the changed-on-disk question clears the modified mark when the
        // load succeeds, and the caller then goes on.
        FileSave();
        // A save that did not happen (its dialog cancelled, or the write failed) must not
        // let the caller discard the text.
        if (f_.SourceViewActive() && f_.Source().Modified())
            f_.State().Cancelled = true;
        break;
    case Answer::No: f_.State().Cancelled = false; break;
    default: f_.State().Cancelled = true; break;
    }
}

// ---- new, open, save --------------------------------------------------------------------

void DocumentCommands::FileNew()
{
    // Unsaved text is not dropped without asking.
    f_.State().Cancelled = false;
    // Nothing of the old page may be cleared before this question is answered; a cancelled New
    // leaves text, bookmarks and a pending frameset page as they are.
    PromptSaveChanges();
    if (f_.State().Cancelled)
        return;
    f_.State().TextExtractionPending = false;
    f_.ClearBookmarks();
    if (!f_.SourceViewActive()) {
        f_.UrlBox().setText(QStringLiteral("about:blank"));
        f_.RunHandler(CommandId::ButtonUrlClick);
        f_.Pages().setCurrentIndex(0);
    }
    SourceEditor *ed = &f_.Source();
    if (ed->CurrentHighlighter() != SourceEditor::Highlighter::Html)
        ed->SetHighlighter(SourceEditor::Highlighter::Html);
    f_.Document().SetFileName(f_.Msg(MessageId::Untitled));
    ed->ClearAll();
    // An empty page starts as 8-bit text with CR LF line ends. Without this it would inherit the
    // format and line ends of the document before it; only the template branch below may change
    // the format again.
    f_.Document().SetFormat(TextFormat::Ansi);
    f_.Document().SetLineEndingStyle(LineEnding::CrLf);
    // A page left empty counts as unmodified. Both branches that fill it set the mark again, so
    // that PromptSaveChanges will ask about text that is in no file yet.
    ed->SetModified(false);
    // A waiting frameset page replaces both the template and the question about it. It is emptied
    // once used, so the New after this one asks again.
    if (!PendingFramesetText.isEmpty()) {
        ed->SetText(PendingFramesetText);
        PendingFramesetText.clear();
        ed->SetModified(true);
    } else if (f_.ShowMessage(MessageId::NewDocument, MessageKind::Confirmation,
                              MessageButtons::YesNo) == Answer::Yes) {
        // A blank setting gives "ISO-8859-1" and "ISO 8859-1" gives the same, so both keep the
        // 8-bit format set above; "utf-8" in any letter case switches it.
        const QString charset = MetaCharset(f_.State().Charset);
        ed->SetText(NewPageTemplate(charset));
        ed->SetModified(true);
        // Saved in the encoding its meta element names, where the page can be: UTF-8, else
        // 8-bit text as before.
        if (charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
            f_.Document().SetFormat(TextFormat::Utf8NoBom);
    }
    ReleaseButtons({"ToolButton1"});
}

void DocumentCommands::FileOpen()
{
    f_.State().Cancelled = false;
    if (!f_.SourceViewActive()) {
        f_.Views().DesignModeOff();
        const QString path = f_.Prompt().OpenFileName(QString(), DialogPath(), kOpenFilter);
        if (!path.isEmpty()) {
            f_.Views().DesignerNavigate(path);
            // This loads the same path into the page document, so its text, file name and backup
            // follow the page shown in the designer.
            OpenDocument(path);
        }
        f_.State().Cancelled = false;
        return;
    }
    if (!f_.Source().Text().isEmpty() && f_.Source().Modified())
        PromptSaveChanges();
    // When no question was needed, the flag still has the false from the top of this method.
    if (f_.State().Cancelled)
        return;
    // Start in the document's folder; else in the user's home folder.
    const QString folder = !f_.Source().Text().trimmed().isEmpty() && !f_.Document().IsUntitled()
                               ? QFileInfo(f_.Document().FileName()).absolutePath()
                               : QDir::homePath();
    const QString path = f_.Prompt().OpenFileName(QString(), folder, kOpenFilter);
    if (!path.isEmpty())
        OpenDocument(path);
    f_.State().Cancelled = false;
    ReleaseButtons({"OpenButton"});
}

void DocumentCommands::FileSave()
{
    f_.State().Cancelled = false;
    if (f_.Source().Text().isEmpty())
        return;
    // An untitled document has no path to write to, so the command becomes Save As, which handles
    // both views itself.
    if (f_.Document().IsUntitled()) {
        FileSaveAs();
        return;
    }
    if (f_.SourceViewActive()) {
        SaveDocument();
    } else {
        f_.Views().DesignerSave();
    }
    ReleaseButtons({"SaveButton"});
    if (QAction *glyphs = f_.Action(QStringLiteral("ToolButtonShowHtml")))
        glyphs->setChecked(false);
}

// True means the file now holds the text. False covers a reload, a cancelled question and a failed
// write; of these only the cancelled question sets Cancelled.
bool DocumentCommands::SaveDocument()
{
    PageDocument &doc = f_.Document();
    const QString path = doc.FileName();
    // The question has to come before the write, because PageDocument::Save replaces the file
    // without asking, whatever it holds by then.
    if (doc.ChangedOnDisk()) {
        const Answer a = f_.Prompt().Message(
            MessageKind::Warning,
            InLanguage(f_.State().InterfaceLanguage,
                       "Die Datei wurde von einem anderen Programm geändert, seit sie hier "
                       "gelesen oder geschrieben wurde:\n",
                       "The file was changed by another program since it was read or written "
                       "here:\n") +
                path +
                InLanguage(f_.State().InterfaceLanguage,
                           "\n\nJa: überschreiben. Nein: die Datei neu laden (Ihre Änderungen "
                           "gehen verloren). Abbrechen: nichts tun.",
                           "\n\nYes: overwrite it. No: reload the file (your changes are "
                           "lost). Cancel: do nothing."),
            MessageButtons::YesNoCancel);
        if (a == Answer::No) {
            // A failed load leaves the edited text in place, so its modified mark must stay as
            // well. The result is false either way, since nothing was written.
            if (doc.Load(path).ok)
                doc.SetModified(false);
            return false;
        }
        if (a != Answer::Yes) {
            f_.State().Cancelled = true;
            return false;
        }
    }
    // Started only here, so that the question above does not appear under a busy cursor.
    BusyCursor busy;
    const QString error = doc.Save(path);
    if (!error.isEmpty()) {
        f_.ShowMessage(MessageId::CannotSaveFile, MessageKind::Error, MessageButtons::Ok, path);
        return false;
    }
    // Cleared only after a successful write: PromptSaveChanges takes a mark that is still set as a
    // save that did not happen.
    doc.SetModified(false);
    return true;
}

// Asks for a name, writes the text there and then loads the file back, so that the editor shows
// what the file really holds. Leaving either dialog returns before anything is written or renamed.
void DocumentCommands::FileSaveAs()
{
    f_.State().Cancelled = false;
    if (!f_.SourceViewActive()) {
        f_.Views().DesignerSaveAsPrepare();
        f_.Pages().setCurrentIndex(0);
    }
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    const QString picked = f_.Prompt().SaveFileName(QString(), DialogPath(), kSaveFilter);
    if (picked.isEmpty())
        return;
    if (QFileInfo::exists(picked) &&
        f_.ShowMessage(MessageId::OkToOverwrite, MessageKind::Confirmation,
                       MessageButtons::OkCancel, FileNamePart(picked)) != Answer::Ok)
        return;
    SourceEditor *ed = &f_.Source();
    BusyCursor busy;
    // Looks at the last three characters only: "Notes.TXT" gives "txt" and is written as 8-bit
    // text. Other names are written in the document's own format. Both ways keep its line ending
    // style.
    const bool eightBit = picked.right(3).toLower() == QLatin1String("txt");
    const QString error = eightBit ? SaveTextFile(picked, ed->Text(), TextFormat::Ansi,
                                                  f_.Document().LineEndingStyle())
                                   : f_.Document().Save(picked);
    if (!error.isEmpty()) {
        f_.ShowMessage(MessageId::CannotSaveFile, MessageKind::Error, MessageButtons::Ok,
                       eightBit ? QLatin1Char(' ') + picked : picked);
        return;
    }
    f_.Document().SetFileName(picked);
    ed->ClearAll();
    // Reading the file back also records its path, size, time and hash. SaveTextFile bypasses the
    // page document, so for a text file this load is what lets ChangedOnDisk recognise the new
    // file later.
    if (!f_.Document().Load(picked).ok) {
        f_.ShowMessage(MessageId::CannotSaveFile, MessageKind::Error, MessageButtons::Ok, picked);
        return;
    }
    ed->SetModified(false);
}

// ---- print, exit, drop ------------------------------------------------------------------

void PrintPlainLines(QPrinter &printer, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Measured for the printer, not the screen, because the line positions below are in the
    // printer's units.
    const QFontMetrics metrics(painter.font(), &printer);
    // At least 1, so that y moves on after every line whatever the font reports.
    const int step = qMax(1, metrics.boundingRect(QLatin1Char('I')).height());
    const int pageHeight = painter.viewport().height();
    // y is the top edge of the current line. drawText expects the baseline, so the ascent is added
    // there; without it the first line would lie above the page.
    int y = 0;
    for (const QString &line : lines) {
        // What the 8-bit code page cannot hold prints as "?".
        painter.drawText(0, y + metrics.ascent(), DecodeWin1252(EncodeWin1252(line)));
        y += step;
        // With a step of 100 and a page height of 1000, the tenth line is drawn at 900 and y
        // becomes 1000; 1000 + 100 is over 1000, so a new page starts at 0. Ten lines fit.
        if (y + step > pageHeight) {
            printer.newPage();
            y = 0;
        }
    }
    painter.end();
}

void DocumentCommands::FilePrint()
{
    if (!f_.SourceViewActive()) {
        f_.Views().DesignerPrint();
        return;
    }
    QPrintDialog dialog(&Printer(), f_.Window());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (f_.Prompt().Exec(&dialog) == QDialog::Accepted) {
        BusyCursor busy;
        // The page text ends its lines with CR LF. Splitting at the pair keeps a stray CR out of
        // the printed lines.
        PrintPlainLines(Printer(), f_.Source().Text().split(QStringLiteral("\r\n")));
    }
    ReleaseButtons({"PrintButton"});
}

void DocumentCommands::FileExit()
{
    f_.State().Cancelled = false;
    if (!f_.SourceViewActive())
        f_.Views().ExtractDesignerDocument();
    PromptSaveChanges();
    if (f_.State().Cancelled)
        return;
    // The question was just answered: closing does not ask it again.
    f_.State().SaveChangesAnswered = true;
    f_.CloseWindow();
    // Taken back in case the window stays open, so that a later close asks again.
    f_.State().SaveChangesAnswered = false;
}

void DocumentCommands::FileDropped(const QString &path)
{
    // Must be cleared first, as PromptSaveChanges may return without setting it, and a leftover
    // true would swallow the drop.
    f_.State().Cancelled = false;
    PromptSaveChanges();
    if (!f_.State().Cancelled)
        OpenDocument(path);
}

// ---- edit commands ----------------------------------------------------------------------

namespace {
enum class EditAction { Undo, Redo, Cut, Copy, Paste };

// The source editor and the address box offer the same five edits under the same names.
template <typename Editor> void Apply(Editor &editor, EditAction action)
{
    switch (action) {
    case EditAction::Undo: editor.undo(); break;
    case EditAction::Redo: editor.redo(); break;
    case EditAction::Cut: editor.cut(); break;
    case EditAction::Copy: editor.copy(); break;
    case EditAction::Paste: editor.paste(); break;
    }
}

// engineCommand is used only when the designer's engine takes the edit. With the designer showing,
// design mode off and the focus outside the address box, Cut goes to the engine but Copy to the
// address box; in design mode with the focus in the box, Cut goes to the box but Copy to the
// engine.
void EditInView(CommandContext &f, EditAction action, const char *engineCommand)
{
    // The source view edits its text; the designer edits the page in design mode, else the
    // address box. Cut goes to the address box whenever it has the focus.
    const bool cut = action == EditAction::Cut;
    if (f.SourceViewActive())
        Apply(f.Source(), action);
    else if (cut ? !f.UrlBox().hasFocus() : f.DesignModeOn())
        f.Views().ExecEngineCommand(QString::fromLatin1(engineCommand));
    else
        Apply(f.UrlBox(), action);
}
} // namespace

void DocumentCommands::EditUndo()
{
    EditInView(f_, EditAction::Undo, "Undo");
}

void DocumentCommands::EditRedo()
{
    EditInView(f_, EditAction::Redo, "Redo");
}

void DocumentCommands::EditCut()
{
    EditInView(f_, EditAction::Cut, "Cut");
}

void DocumentCommands::EditCopy()
{
    EditInView(f_, EditAction::Copy, "Copy");
}

void DocumentCommands::EditPaste()
{
    EditInView(f_, EditAction::Paste, "Paste");
}

// ---- backups and encodings --------------------------------------------------------------

bool MakeFirstBackup(const QString &path)
{
    const QString backup = BackupName(path);
    // Tested first because QFile::copy does not overwrite and returns false when the target
    // exists, which would be reported as a failed backup. It also keeps the state of the file from
    // the first time it was copied.
    if (QFileInfo::exists(backup))
        return true; // an existing backup is never replaced
    // Only a regular file is copied: reading a pipe would block.
    return IsRegularFile(path) && QFile::copy(path, backup);
}

void DocumentCommands::Deletebackupfiles1Click()
{
    const QString folder =
        f_.Document().IsUntitled() ? QString() : QFileInfo(f_.Document().FileName()).absolutePath();
    const QStringList files =
        f_.Prompt().OpenFileNames(QString(), folder, QStringLiteral("Backup files (*.bak)|*.bak"));
    if (files.isEmpty())
        return;
    QString list;
    // The question shows bare file names, one to a line; the full paths in files are what gets
    // deleted.
    for (const QString &file : files)
        list += FileNamePart(file) + QStringLiteral("\r\n");
    if (f_.Prompt().Question(f_.Msg(MessageId::DeleteBackups), list) == Answer::No)
        return;
    for (const QString &file : files)
        QFile::remove(file); // a file that cannot be deleted is skipped
}

// Writes a copy only: the document's name, format, modified mark and remembered disk state all
// stay as they are, unlike after FileSaveAs.
void DocumentCommands::SaveInEncoding(bool utf8)
{
    SourceEditor *ed = &f_.Source();
    // Blank text ends the command before any file dialog appears.
    if (ed->Text().trimmed().isEmpty())
        return;
    const QString picked = f_.Prompt().SaveFileName(QString(), DialogPath(), kSaveFilter);
    if (picked.isEmpty())
        return;
    const QString error =
        SaveTextFile(picked, ed->Text(), utf8 ? TextFormat::Utf8 : TextFormat::Ansi,
                     f_.Document().LineEndingStyle());
    if (!error.isEmpty())
        f_.Prompt().Message(MessageKind::Error, QStringLiteral("Error saving file: ") + picked,
                            MessageButtons::Ok);
}

void DocumentCommands::ASCIITextspeichern1Click()
{
    SaveInEncoding(false);
}

void DocumentCommands::Utf8speichern1Click()
{
    SaveInEncoding(true);
}
