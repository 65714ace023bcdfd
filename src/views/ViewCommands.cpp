#include "ViewCommands.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "designer/DesignerPane.h"
#include "designer/Overlays.h"
#include "documents/DocumentCommands.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>

namespace {
constexpr int kWaitMs = 120000;

struct Guard {
    enum When { Designer, Source, DesignModeOff };
    const char *handler;
    When when;
    int row;
    MessageKind kind;
};
// Commands bound to one view; later parts of the program add their rows here.
const Guard kGuards[] = {
    {"Replace1Click", Guard::Designer, 28, MessageKind::Information},
    {"NoLineFeed1Click", Guard::Designer, 28, MessageKind::Warning},
    {"InsertLineFeeds1Click", Guard::Designer, 28, MessageKind::Warning},
    {"MakeStringVariable1Click", Guard::Designer, 28, MessageKind::Warning},
    {"GoToLine1Click", Guard::Designer, 28, MessageKind::Warning},
    {"Replace3Click", Guard::Designer, 28, MessageKind::Warning},
    {"Script1Click", Guard::Designer, 28, MessageKind::Information},
    {"Font2Click", Guard::Designer, 28, MessageKind::Warning},
    {"Color1Click", Guard::Designer, 28, MessageKind::Warning},
    {"ToolButtonColorClick", Guard::Designer, 28, MessageKind::Warning},
    {"Doctype1Click", Guard::Designer, 28, MessageKind::Warning},
    {"RemoveHyphenation1Click", Guard::Designer, 28, MessageKind::Warning},
    {"Frameset1Click", Guard::Designer, 28, MessageKind::Warning},
    {"MakeEntitie1Click", Guard::Designer, 28, MessageKind::Warning},
    {"Object1Click", Guard::Designer, 28, MessageKind::Warning},
    {"ButtonUrlClick", Guard::Source, 36, MessageKind::Information},
    {"ToolButtonSourceClick", Guard::Source, 36, MessageKind::Information},
    {"BrowserEditmode1Click", Guard::Source, 36, MessageKind::Information},
    {"GetText1Click", Guard::Source, 36, MessageKind::Information},
    {"ToolButtonPropertyClick", Guard::Source, 36, MessageKind::Information},
    {"ToolButtonBordersClick", Guard::Source, 36, MessageKind::Information},
    {"ToolButton20Click", Guard::Source, 36, MessageKind::Information},
    {"ToolButtonShowHtmlClick", Guard::Source, 36, MessageKind::Information},
    {"ToolButtonNoDivClick", Guard::Source, 36, MessageKind::Information},
    {"Showproperties1Click", Guard::Source, 36, MessageKind::Information},
    {"ButtonColMergeClick", Guard::Source, 51, MessageKind::Information},
    {"Extendedmerge1Click", Guard::Source, 51, MessageKind::Information},
    {"ButtonColSplitClick", Guard::Source, 51, MessageKind::Information},
    {"Spaltensplitten1Click", Guard::Source, 51, MessageKind::Information},
    {"ToolButtonShowHtmlClick", Guard::DesignModeOff, 51, MessageKind::Warning},
    {"ButtonColMergeClick", Guard::DesignModeOff, 51, MessageKind::Warning},
    {"ButtonColSplitClick", Guard::DesignModeOff, 51, MessageKind::Warning},
};
} // namespace

bool IsEditableExtension(const QString &name)
{
    const QString lower = name.toLower();
    for (const char *ext : {".htm", ".html", ".txt", ".xml"})
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    return false;
}

bool IsOnlinePage(const QUrl &url)
{
    return !url.toString().toLower().startsWith(QLatin1String("file"));
}

ViewCommands::ViewCommands(TMainForm &form) : QObject(&form), f_(form)
{
    connect(f_.PageControl1, &QTabWidget::currentChanged, this, &ViewCommands::OnCurrentChanged);
    f_.CommandGuard = [this](const QString &handler) { return CommandAllowed(handler); };
    f_.RegisterHandler(QStringLiteral("BrowserEditmode1Click"),
                       [this] { BrowserEditmode1Click(); });
    f_.RegisterHandler(QStringLiteral("ShowDesignerSource"), [this] { ShowDesignerSource(); });
    f_.RegisterHandler(QStringLiteral("ToolButtonSourceClick"), [this] { ShowDesignerSource(); });
    connect(f_.WebBrowser1, &DesignerPane::EngineCreated, this, [this](BrowserEngine *engine) {
        engine->DocumentCompleted = [this](bool) { WebBrowser1DocumentComplete(); };
    });

    DocumentCommands *docs = f_.Documents;
    docs->DesignerSave = [this] { DesignerSave(); };
    docs->DesignerNavigate = [this](const QString &path) {
        if (BrowserEngine *e = f_.WebBrowser1->EnsureEngine())
            e->Navigate(QUrl::fromLocalFile(path));
    };
    docs->DesignModeOff = [this] {
        if (f_.DesignModeOn())
            ToggleDesignMode();
    };
    docs->ExtractDesignerDocument = [this] { ExtractDesignerDocument(); };
    docs->DesignerSaveAsPrepare = [this] {
        if (!HasDocument() || !OnlinePage())
            return;
        if (const auto html = Document().OuterHtml()) {
            f_.SynMemo1->ClearAll();
            f_.SynMemo1->SetText(*html);
        }
    };
    docs->DesignerPrint = [this] {
        BrowserEngine *e = f_.WebBrowser1->Engine();
        if (!e || !HasDocument())
            return;
        QPrintDialog dialog(&f_.Documents->Printer(), &f_);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (f_.Prompt().Exec(&dialog) == QDialog::Accepted)
            e->Print(&f_.Documents->Printer());
    };
    f_.RegisterHandler(QStringLiteral("Printpreview1Click"), [this] { Printpreview1Click(); });
    f_.EngineCommand = [this](const QString &command) {
        BrowserEngine *e = f_.WebBrowser1->Engine();
        if (!e || !HasDocument())
            return;
        static const QHash<QString, EngineAction> actions = {
            {QStringLiteral("Undo"), EngineAction::Undo},
            {QStringLiteral("Cut"), EngineAction::Cut},
            {QStringLiteral("Copy"), EngineAction::Copy},
            {QStringLiteral("Paste"), EngineAction::Paste},
            {QStringLiteral("SelectAll"), EngineAction::SelectAll}};
        if (actions.contains(command))
            e->Trigger(actions.value(command));
        else
            Document().ExecCommand(command);
    };
}

DesignerDocument ViewCommands::Document() const
{
    return DesignerDocument(f_.WebBrowser1->Engine());
}

bool ViewCommands::HasDocument() const
{
    return Document().HasDocument();
}

bool ViewCommands::OnlinePage() const
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    return e && IsOnlinePage(e->Url());
}

QString ViewCommands::LocationName() const
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!e)
        return {};
    // A local page is named by its file, any other by its title.
    return e->Url().isLocalFile() ? e->Url().toLocalFile() : e->Title();
}

bool ViewCommands::CommandAllowed(const QString &handler)
{
    for (const Guard &g : kGuards) {
        if (handler != QLatin1String(g.handler))
            continue;
        const bool refuse =
            (g.when == Guard::Designer && !f_.SourceViewActive()) ||
            (g.when == Guard::Source && f_.SourceViewActive()) ||
            (g.when == Guard::DesignModeOff && !f_.SourceViewActive() && !f_.DesignModeOn());
        if (refuse) {
            f_.ShowMessage(g.row, g.kind);
            return false;
        }
    }
    return true;
}

// ---- the page control -------------------------------------------------------------------

void ViewCommands::SwitchTo(int page)
{
    f_.PageControl1->setCurrentIndex(page);
}

void ViewCommands::OnCurrentChanged(int index)
{
    if (switching_ || index == current_)
        return;
    // The checks before a change run while the old page is still the active one.
    const int leaving = current_;
    switching_ = true;
    f_.PageControl1->setCurrentIndex(leaving);
    const bool allowed = PageControl1Changing(leaving);
    if (allowed) {
        f_.PageControl1->setCurrentIndex(index);
        current_ = index;
    }
    switching_ = false;
    if (allowed)
        PageControl1Change();
}

bool ViewCommands::PageControl1Changing(int leaving)
{
    f_.Cancelled = false;
    if (leaving == 0) {
        if (f_.CurrentFileName.isEmpty() || f_.CurrentFileName == QLatin1String("Untitled")) {
            f_.PromptSaveChanges();
        } else if (f_.SynMemo1->SaveToFile(f_.CurrentFileName).isEmpty()) {
            f_.SynMemo1->SetModified(false);
        }
    } else if (HasDocument() && !OnlinePage()) {
        const auto mode = Document().DesignMode();
        if (!IsEditableExtension(LocationName()))
            return true;
        CaptureDesignerSelection();
        if (mode && *mode == QLatin1String("On")) {
            ExtractDesignerDocument();
            if (BrowserEngine *e = f_.WebBrowser1->Engine(); e && e->Url().isLocalFile())
                Document().SaveToFile(e->Url().toLocalFile());
            if (f_.SynMemo1->Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
                f_.SynMemo1->SetText(
                    f_.SynMemo1->Text().replace(QLatin1String(">"), QLatin1String(">\r\n")));
            ToggleDesignMode();
        }
    }
    return !f_.Cancelled;
}

void ViewCommands::PageControl1Change()
{
    if (!f_.SourceViewActive()) {
        f_.Action(QStringLiteral("Browser1"))->setEnabled(true);
        f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
        f_.Action(QStringLiteral("Kommentar1"))->setEnabled(false);
        BrowserEngine *e = f_.WebBrowser1->EnsureEngine();
        f_.Action(QStringLiteral("Messages"))->setChecked(e && !e->Silent());
        f_.TextExtractionPending = false;
        Selection.SelectedText.clear();
        if (e && !f_.CurrentFileName.isEmpty() && f_.CurrentFileName != QLatin1String("Untitled"))
            e->Navigate(QUrl::fromLocalFile(f_.CurrentFileName));
        return;
    }
    for (const char *name : {"Printpreview1", "ButtonZoomPlus", "ButtonZoomMinus", "Browser1"})
        f_.Action(QString::fromLatin1(name))->setEnabled(false);
    f_.Action(QStringLiteral("Kommentar1"))->setEnabled(true);
    if (!OnlinePage())
        FindSelectionInSource();
    Selection.ControlHtml.clear();
    if (f_.TextExtractionPending && f_.ShowTextWindow)
        f_.ShowTextWindow();
}

// ---- design mode ------------------------------------------------------------------------

void ViewCommands::ToggleDesignMode()
{
    const auto setEdit = [this](bool on) {
        f_.Action(QStringLiteral("BrowserEditmode1"))->setChecked(on);
        f_.Button(QStringLiteral("ToolButtonEdit"))->defaultAction()->setChecked(on);
    };
    DesignerDocument doc = Document();
    if (f_.DesignModeOn()) {
        if (f_.BorderStyleActive)
            f_.Overlays->RemoveBorderStyle();
        f_.ListTag.clear();
        f_.Overlays->SetBordersMarked(true);
        f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
        setEdit(false);
        doc.SetDesignMode(false);
        doc.ExecCommand(QStringLiteral("2D-Position"), false, false);
        return;
    }
    if (OnlinePage()) {
        f_.ShowMessage(37, MessageKind::Information);
        return;
    }
    f_.SynMemo1->SetModified(true);
    setEdit(true);
    doc.SetDesignMode(true);
    doc.ExecCommand(QStringLiteral("2D-Position"), false, true);
    if (f_.EngineVersion == 8)
        f_.Overlays->SwitchBorders();
    else
        f_.Overlays->ExecDesignCommand(kShowZeroBorderAtDesignTime, true);
    f_.Overlays->SetBordersMarked(false);
}

void ViewCommands::BrowserEditmode1Click()
{
    if (!HasDocument() || !f_.DesignModeAvailable)
        return;
    ToggleDesignMode();
    if (!OnlinePage())
        f_.Documents->FileSave();
    f_.DesignModeUsed = f_.DesignModeOn();
}

void ViewCommands::ShowDesignerSource()
{
    f_.TextExtractionPending = false;
    if (!HasDocument()) {
        f_.ShowMessage(20, MessageKind::Error);
        return;
    }
    const auto html = Document().OuterHtml();
    if (!html) {
        f_.ShowMessage(35, MessageKind::Warning);
        return;
    }
    if (!html->trimmed().isEmpty())
        f_.SynMemo1->SetText(*html);
    if (OnlinePage())
        f_.SetCurrentFileName(QStringLiteral("Untitled"));
    SwitchTo(0);
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
}

void ViewCommands::WebBrowser1DocumentComplete()
{
    for (const char *name :
         {"Printpreview1", "ButtonZoomPlus", "ButtonZoomMinus", "ToolButtonSource"})
        f_.Action(QString::fromLatin1(name))->setEnabled(true);
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!e || OnlinePage())
        return;
    // A local page reached by a link becomes the current document. Paths keep their case.
    const QString path = e->Url().adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toLocalFile();
    if (!path.isEmpty() && QFileInfo(path).isFile() && path != f_.CurrentFileName) {
        f_.SetCurrentFileName(path);
        f_.SynMemo1->LoadFromFile(path);
    }
}

// ---- selection --------------------------------------------------------------------------

void ViewCommands::CaptureDesignerSelection()
{
    Selection = DesignerSelection();
    if (!HasDocument() ||
        f_.SynMemo1->Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
        return;
    const DesignerDocument doc = Document();
    const auto count = doc.Count(QStringLiteral("all"));
    if (!count)
        return;
    Selection.ElementCount = *count;
    const auto type = doc.SelectionType();
    if (!type)
        return;
    if (*type != QLatin1String("Control")) {
        const auto text = doc.Text(QStringLiteral("rangeText"));
        const auto html = doc.Text(QStringLiteral("rangeHtml"));
        if (!text || !html)
            return;
        Selection.SelectedText = *text;
        Selection.SelectedHtml = *html;
        const auto parent = doc.Element(QStringLiteral("rangeParent"));
        if (!parent || !parent->Valid())
            return;
        Selection.ParentHtml = doc.OuterHtmlOf(*parent).value_or(QString());
        Selection.ElementIndex = doc.SourceIndex(*parent).value_or(0);
        return;
    }
    const auto parent = doc.Element(QStringLiteral("controlParent"));
    const auto item = doc.Element(QStringLiteral("controlElement"));
    if (parent && parent->Valid())
        Selection.ElementIndex = doc.SourceIndex(*parent).value_or(0);
    if (item && item->Valid())
        Selection.ControlHtml = doc.OuterHtmlOf(*item).value_or(QString());
}

void ViewCommands::FindSelectionInSource()
{
    if (Selection.Empty())
        return;
    const SourceMatch m = ::FindSelectionInSource(f_.SynMemo1->Text(), Selection);
    if (m.start < 1)
        return;
    f_.SynMemo1->setFocus();
    ScrollSourceToOffset(m.start);
    f_.SynMemo1->SetSelStart(m.start - 1);
    f_.SynMemo1->SetSelLength(m.length);
}

void ViewCommands::ScrollSourceToOffset(int offset, bool extraLines)
{
    if (offset < 1)
        return;
    SourceEditor *ed = f_.SynMemo1;
    const long pos = ed->OffsetToPosition(offset - 1);
    int line = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos)) + 1;
    if (extraLines)
        line = qMin(line + 10, ed->LineCount());
    ed->GotoLineAndCenter(line);
}

// ---- extraction and the designer's save -------------------------------------------------

void ViewCommands::ExtractDesignerDocument()
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!HasDocument() || !IsEditableExtension(LocationName()) || OnlinePage())
        return;
    const DesignerDocument doc = Document();
    const QString source = f_.SynMemo1->Text();
    const QString doctype = DoctypeDeclaration(source);
    bool ok = true;
    if (f_.BorderStyleActive)
        f_.Overlays->RemoveBorderStyle();
    bool generator = false;
    if (const auto metas =
            doc.Elements(QStringLiteral("elementsByTag"), {QStringLiteral("META")})) {
        for (const ElementHandle &meta : *metas) {
            if (doc.Attribute(meta, QStringLiteral("name")).value_or(QString()) ==
                QLatin1String("GENERATOR")) {
                ok = doc.SetProperty(meta, QStringLiteral("content"), QStringLiteral("Quillex")) &&
                     ok;
                generator = true;
            }
        }
    } else {
        ok = false;
    }
    QString html;
    if (ok) {
        html = doc.OuterHtml().value_or(QString());
        ok = !html.trimmed().isEmpty();
    }
    if (ok) {
        if (!generator) {
            const qsizetype at = AsciiIndexOf(html, u"</HEAD>", 0, false);
            if (at >= 0)
                html.replace(
                    at, 7,
                    QStringLiteral("\r\n<META content=Quillex name=GENERATOR>\r\n</HEAD>\r\n"));
        }
        f_.SynMemo1->SetText(doctype.isEmpty() ? html : doctype + QStringLiteral("\r\n") + html);
    } else {
        f_.Prompt().Message(MessageKind::Information, f_.Msg(20), MessageButtons::Ok);
    }
    f_.SynMemo1->SetModified(true);
    const QString address = e->Url().toString().mid(7, 500).trimmed().toLower();
    if (address != f_.CurrentFileName.toLower())
        f_.SetCurrentFileName(f_.Msg(0));
}

void ViewCommands::DesignerSave()
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!HasDocument())
        return;
    e->WaitForDocument(kWaitMs);
    const auto html = Document().OuterHtml();
    if (!html) {
        f_.ShowMessage(35, MessageKind::Warning);
        return;
    }
    if (html->trimmed().isEmpty())
        return;
    // The engine's HTML has no doctype; the source's own one is kept in front of it.
    const QString doctype = DoctypeDeclaration(f_.SynMemo1->Text());
    f_.SynMemo1->SetText(doctype.isEmpty() ? *html : doctype + QStringLiteral("\r\n") + *html);
    if (f_.EngineVersion == 8)
        f_.SynMemo1->SetText(StripBorderStyleText(f_.SynMemo1->Text()));
    if (f_.SynMemo1->SaveToFile(f_.CurrentFileName).isEmpty())
        f_.SynMemo1->SetModified(false);
    else
        f_.ShowMessage(24, MessageKind::Error, MessageButtons::Ok, f_.CurrentFileName);
}

void ViewCommands::Printpreview1Click()
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!e || !HasDocument())
        return;
    QPrintPreviewDialog preview(&f_.Documents->Printer(), &f_);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [e](QPrinter *printer) { e->Print(printer); });
    f_.Prompt().Exec(&preview);
}

bool ViewCommands::ExecDesignerCommand(const QString &id, bool showUi, const QJsonValue &value)
{
    DesignerDocument doc = Document();
    if (!doc.HasDocument())
        return false;
    const QString key = id.toLower();
    if (showUi && (key == QLatin1String("createlink") || key == QLatin1String("insertimage"))) {
        const bool link = key == QLatin1String("createlink");
        const auto address =
            f_.Prompt().Text(link ? QStringLiteral("Hyperlink") : QStringLiteral("Image"),
                             QStringLiteral("URL:"), link ? QStringLiteral("http://") : QString());
        if (!address || address->trimmed().isEmpty())
            return false;
        return doc.ExecCommand(id, false, address->trimmed());
    }
    return doc.ExecCommand(id, false, value);
}
