#include "DocumentCommands.h"

#include "DocumentText.h"
#include "common/TextFile.h"
#include "common/Win1252.h"
#include "shell/BusyCursor.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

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

DocumentCommands::DocumentCommands(TMainForm &form) : QObject(&form), f_(form)
{
    const std::pair<const char *, void (DocumentCommands::*)()> handlers[] = {
        {"FileNew", &DocumentCommands::FileNew},
        {"FileOpen", &DocumentCommands::FileOpen},
        {"FileSave", &DocumentCommands::FileSave},
        {"FileSaveAs", &DocumentCommands::FileSaveAs},
        {"FilePrint", &DocumentCommands::FilePrint},
        {"FileExit", &DocumentCommands::FileExit},
        {"EditUndo", &DocumentCommands::EditUndo},
        {"EditCut", &DocumentCommands::EditCut},
        {"EditCopy", &DocumentCommands::EditCopy},
        {"EditPaste", &DocumentCommands::EditPaste},
        {"Deletebackupfiles1Click", &DocumentCommands::Deletebackupfiles1Click},
        {"ASCIITextspeichern1Click", &DocumentCommands::ASCIITextspeichern1Click},
        {"Utf8speichern1Click", &DocumentCommands::Utf8speichern1Click},
    };
    for (const auto &[name, method] : handlers)
        f_.RegisterHandler(QString::fromLatin1(name), [this, m = method] { (this->*m)(); });
    f_.OpenDocument = [this](const QString &path) { OpenDocument(path); };
    f_.PromptSaveChanges = [this] { PromptSaveChanges(); };
    f_.FilesDropped = [this](const QString &path) { FileDropped(path); };
}

DocumentCommands::~DocumentCommands() = default;

QPrinter &DocumentCommands::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool DocumentCommands::HasRealFileName() const
{
    return !f_.CurrentFileName.trimmed().isEmpty() &&
           f_.CurrentFileName.toLower() != QLatin1String("untitled");
}

QString DocumentCommands::DialogPath() const
{
    return HasRealFileName() ? f_.CurrentFileName : QString();
}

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
    f_.TextExtractionPending = false;
    SourceEditor *ed = f_.SynMemo1;
    const SourceEditor::Highlighter wanted = HighlighterFor(path);
    if (ed->CurrentHighlighter() != wanted)
        ed->SetHighlighter(wanted);
    LoadedText loaded;
    {
        BusyCursor busy;
        loaded = ed->LoadFromFile(path);
    }
    if (!loaded.ok) {
        f_.ShowMessage(22, MessageKind::Error, MessageButtons::Ok, path);
        return;
    }
    f_.SetCurrentFileName(path);
    ed->SetModified(false);
    if (f_.CurrentFileName != QLatin1String("untitled"))
        MakeFirstBackup(f_.CurrentFileName);
}

void DocumentCommands::PromptSaveChanges()
{
    if (f_.SourceViewActive() &&
        (f_.SynMemo1->Text().trimmed().isEmpty() || !f_.SynMemo1->Modified()))
        return;
    QString name = FileNamePart(f_.CurrentFileName);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("untitled.html");
    switch (f_.ShowMessage(21, MessageKind::Confirmation, MessageButtons::YesNoCancel, name)) {
    case Answer::Yes:
        FileSave();
        // A save that did not happen (its dialog cancelled, or the write failed) must not
        // let the caller discard the text.
        if (f_.SourceViewActive() && f_.SynMemo1->Modified())
            f_.Cancelled = true;
        break;
    case Answer::No: f_.Cancelled = false; break;
    default: f_.Cancelled = true; break;
    }
}

// ---- new, open, save --------------------------------------------------------------------

void DocumentCommands::FileNew()
{
    // Unsaved text is not dropped without asking.
    f_.Cancelled = false;
    PromptSaveChanges();
    if (f_.Cancelled)
        return;
    f_.TextExtractionPending = false;
    f_.ClearBookmarks();
    if (!f_.SourceViewActive()) {
        f_.EditUrl->setText(QStringLiteral("about:blank"));
        f_.RunHandler(QStringLiteral("ButtonUrlClick"));
        f_.PageControl1->setCurrentIndex(0);
    }
    SourceEditor *ed = f_.SynMemo1;
    if (ed->CurrentHighlighter() != SourceEditor::Highlighter::Html)
        ed->SetHighlighter(SourceEditor::Highlighter::Html);
    f_.SetCurrentFileName(f_.Msg(0));
    ed->ClearAll();
    ed->SetFormat(TextFormat::Ansi);
    ed->SetLineEndingStyle(LineEnding::CrLf);
    ed->SetModified(false);
    if (!PendingFramesetText.isEmpty()) {
        ed->SetText(PendingFramesetText);
        PendingFramesetText.clear();
        ed->SetModified(true);
    } else if (f_.ShowMessage(198, MessageKind::Confirmation, MessageButtons::YesNo) ==
               Answer::Yes) {
        ed->SetText(NewPageTemplate(f_.Charset));
        ed->SetModified(true);
    }
    ReleaseButtons({"ToolButton1"});
}

void DocumentCommands::FileOpen()
{
    f_.Cancelled = false;
    if (!f_.SourceViewActive()) {
        if (f_.DesignModeOn() && DesignModeOff)
            DesignModeOff();
        const QString path = f_.Prompt().OpenFileName(QString(), DialogPath(), kOpenFilter);
        if (!path.isEmpty()) {
            if (DesignerNavigate)
                DesignerNavigate(path);
            OpenDocument(path);
        }
        f_.Cancelled = false;
        return;
    }
    if (!f_.SynMemo1->Text().isEmpty() && f_.SynMemo1->Modified())
        PromptSaveChanges();
    if (f_.Cancelled)
        return;
    // Start in the document's folder; else in the user's home folder.
    const QString folder = !f_.SynMemo1->Text().trimmed().isEmpty() && HasRealFileName()
                               ? QFileInfo(f_.CurrentFileName).absolutePath()
                               : QDir::homePath();
    const QString path = f_.Prompt().OpenFileName(QString(), folder, kOpenFilter);
    if (!path.isEmpty())
        OpenDocument(path);
    f_.Cancelled = false;
    ReleaseButtons({"OpenButton"});
}

void DocumentCommands::FileSave()
{
    f_.Cancelled = false;
    if (f_.SynMemo1->Text().isEmpty())
        return;
    if (f_.CurrentFileName == f_.Msg(0) || f_.CurrentFileName.isEmpty()) {
        FileSaveAs();
        return;
    }
    if (f_.SourceViewActive()) {
        BusyCursor busy;
        const QString error = f_.SynMemo1->SaveToFile(f_.CurrentFileName);
        if (error.isEmpty())
            f_.SynMemo1->SetModified(false);
        else
            f_.ShowMessage(24, MessageKind::Error, MessageButtons::Ok, f_.CurrentFileName);
    } else if (DesignerSave) {
        DesignerSave();
    }
    ReleaseButtons({"SaveButton"});
    if (QAction *glyphs = f_.Action(QStringLiteral("ToolButtonShowHtml")))
        glyphs->setChecked(false);
}

void DocumentCommands::FileSaveAs()
{
    f_.Cancelled = false;
    if (!f_.SourceViewActive()) {
        if (DesignerSaveAsPrepare)
            DesignerSaveAsPrepare();
        f_.PageControl1->setCurrentIndex(0);
    }
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    const QString picked = f_.Prompt().SaveFileName(QString(), DialogPath(), kSaveFilter);
    if (picked.isEmpty())
        return;
    if (QFileInfo::exists(picked) &&
        f_.ShowMessage(25, MessageKind::Confirmation, MessageButtons::OkCancel,
                       FileNamePart(picked)) != Answer::Ok)
        return;
    SourceEditor *ed = f_.SynMemo1;
    BusyCursor busy;
    const bool eightBit = picked.right(3).toLower() == QLatin1String("txt");
    const QString error =
        eightBit ? SaveTextFile(picked, ed->Text(), TextFormat::Ansi, ed->LineEndingStyle())
                 : ed->SaveToFile(picked);
    if (!error.isEmpty()) {
        f_.ShowMessage(24, MessageKind::Error, MessageButtons::Ok,
                       eightBit ? QLatin1Char(' ') + picked : picked);
        return;
    }
    f_.SetCurrentFileName(picked);
    ed->ClearAll();
    if (!ed->LoadFromFile(picked).ok) {
        f_.ShowMessage(24, MessageKind::Error, MessageButtons::Ok, picked);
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
    const QFontMetrics metrics(painter.font(), &printer);
    const int step = qMax(1, metrics.boundingRect(QLatin1Char('I')).height());
    const int pageHeight = painter.viewport().height();
    int y = 0;
    for (const QString &line : lines) {
        // What the 8-bit code page cannot hold prints as "?".
        painter.drawText(0, y + metrics.ascent(), DecodeWin1252(EncodeWin1252(line)));
        y += step;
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
        if (DesignerPrint)
            DesignerPrint();
        return;
    }
    QPrintDialog dialog(&Printer(), &f_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (f_.Prompt().Exec(&dialog) == QDialog::Accepted) {
        BusyCursor busy;
        PrintPlainLines(Printer(), f_.SynMemo1->Text().split(QStringLiteral("\r\n")));
    }
    ReleaseButtons({"PrintButton"});
}

void DocumentCommands::FileExit()
{
    f_.Cancelled = false;
    if (!f_.SourceViewActive() && ExtractDesignerDocument)
        ExtractDesignerDocument();
    PromptSaveChanges();
    if (f_.Cancelled)
        return;
    // The question was just answered: closing does not ask it again.
    f_.SaveChangesAnswered = true;
    f_.close();
    f_.SaveChangesAnswered = false;
}

void DocumentCommands::FileDropped(const QString &path)
{
    f_.Cancelled = false;
    PromptSaveChanges();
    if (!f_.Cancelled)
        OpenDocument(path);
}

// ---- edit commands ----------------------------------------------------------------------

void DocumentCommands::EditUndo()
{
    if (f_.SourceViewActive())
        f_.SynMemo1->undo();
    else if (f_.DesignModeOn())
        f_.ExecEngineCommand(QStringLiteral("Undo"));
    else
        f_.EditUrl->undo();
}

void DocumentCommands::EditCut()
{
    if (f_.SourceViewActive())
        f_.SynMemo1->cut();
    else if (f_.EditUrl->hasFocus())
        f_.EditUrl->cut();
    else
        f_.ExecEngineCommand(QStringLiteral("Cut"));
}

void DocumentCommands::EditCopy()
{
    if (f_.SourceViewActive())
        f_.SynMemo1->copy();
    else if (f_.DesignModeOn())
        f_.ExecEngineCommand(QStringLiteral("Copy"));
    else
        f_.EditUrl->copy();
}

void DocumentCommands::EditPaste()
{
    if (f_.SourceViewActive())
        f_.SynMemo1->paste();
    else if (f_.DesignModeOn())
        f_.ExecEngineCommand(QStringLiteral("Paste"));
    else
        f_.EditUrl->paste();
}

// ---- backups and encodings --------------------------------------------------------------

bool MakeFirstBackup(const QString &path)
{
    const QString backup = BackupName(path);
    if (QFileInfo::exists(backup))
        return true; // an existing backup is never replaced
    return QFile::copy(path, backup);
}

void DocumentCommands::Deletebackupfiles1Click()
{
    const QString folder =
        HasRealFileName() ? QFileInfo(f_.CurrentFileName).absolutePath() : QString();
    const QStringList files =
        f_.Prompt().OpenFileNames(QString(), folder, QStringLiteral("Backup files (*.bak)|*.bak"));
    if (files.isEmpty())
        return;
    QString list;
    for (const QString &file : files)
        list += FileNamePart(file) + QStringLiteral("\r\n");
    if (f_.Prompt().Question(f_.Msg(53), list) == Answer::No)
        return;
    for (const QString &file : files)
        QFile::remove(file); // a file that cannot be deleted is skipped
}

void DocumentCommands::SaveInEncoding(bool utf8)
{
    SourceEditor *ed = f_.SynMemo1;
    if (ed->Text().trimmed().isEmpty())
        return;
    const QString picked = f_.Prompt().SaveFileName(QString(), DialogPath(), kSaveFilter);
    if (picked.isEmpty())
        return;
    const TextFormat kept = ed->Format();
    ed->SetFormat(utf8 ? TextFormat::Utf8 : TextFormat::Ansi);
    const QString error = ed->SaveToFile(picked);
    ed->SetFormat(kept);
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
