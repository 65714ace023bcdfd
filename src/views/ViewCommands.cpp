/*
 * Moves the user between the source editor (page 0) and the designer, carrying text, edits and
 * selection along. A page change arrives at OnCurrentChanged, which lets PageControl1Changing save
 * or take back the page being left and then has PageControl1Change set up the new one. Design
 * edits are measured against pristine_, the engine's serialisation at the start of the session or
 * at the last extraction: DesignerTextFor compares the current one with it and splices the
 * difference into the source. Completing the load of a local page clears pristine_, so a session
 * has to start after the load. The rows of kGuards refuse commands that do not fit the current
 * view.
 */
#include "ViewCommands.h"

#include "SourceSplice.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "common/Language.h"
#include "context/BusyCursor.h"
#include "context/CommandContext.h"
#include "context/Services.h"
#include "designer/DesignerPane.h"
#include "designer/Overlays.h"
#include "documents/DesignerHtml.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Handed to WaitForDocument as the limit of a page load: 120000 ms are two minutes.
constexpr int kWaitMs = 120000;

// One row of the table below: in the state given by when, the command is refused and the message
// shown. A command may have several rows, as ButtonColMergeClick has one for the source view and
// one for a designer without design mode.
struct Guard {
    // Each value names the state that refuses: Designer while the designer is active, Source while
    // the source is active, DesignModeOff while the designer is active but not editing.
    enum When { Designer, Source, DesignModeOff };
    CommandId command;
    When when;
    MessageId message;
    MessageKind kind;
};
using C = CommandId;
using M = MessageId;
// Commands bound to one view; later parts of the program add their rows here.
const Guard kGuards[] = {
    {C::Replace1Click, Guard::Designer, M::SwitchToSource, MessageKind::Information},
    {C::NoLineFeed1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::InsertLineFeeds1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::MakeStringVariable1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::GoToLine1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Replace3Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Script1Click, Guard::Designer, M::SwitchToSource, MessageKind::Information},
    {C::Font2Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Color1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::ToolButtonColorClick, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Doctype1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::RemoveHyphenation1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Frameset1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::MakeEntitie1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::Object1Click, Guard::Designer, M::SwitchToSource, MessageKind::Warning},
    {C::ButtonUrlClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::MessagesClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::NavigatetoURL1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Back1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Back2Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonHelpClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonSettingsClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Refresh1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonInfoClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ButtonZoomPlusClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ButtonZoomMinusClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Zoom1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ZoomOut1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Zoomin1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Zoomout2Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonSourceClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::BrowserEditmode1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::GetText1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonPropertyClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonBordersClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButton20Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonShowHtmlClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ToolButtonNoDivClick, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::Showproperties1Click, Guard::Source, M::SwitchToDesigner, MessageKind::Information},
    {C::ButtonColMergeClick, Guard::Source, M::EnableDesignMode, MessageKind::Information},
    {C::Extendedmerge1Click, Guard::Source, M::EnableDesignMode, MessageKind::Information},
    {C::ButtonColSplitClick, Guard::Source, M::EnableDesignMode, MessageKind::Information},
    {C::Spaltensplitten1Click, Guard::Source, M::EnableDesignMode, MessageKind::Information},
    {C::ToolButtonShowHtmlClick, Guard::DesignModeOff, M::EnableDesignMode, MessageKind::Warning},
    {C::ButtonColMergeClick, Guard::DesignModeOff, M::EnableDesignMode, MessageKind::Warning},
    {C::ButtonColSplitClick, Guard::DesignModeOff, M::EnableDesignMode, MessageKind::Warning},
};
} // namespace

// The window is the QObject parent and so deletes this object; the handlers and the guard capture
// this and must not be called after that.
ViewCommands::ViewCommands(CommandContext &context) : QObject(context.Window()), f_(context)
{
    connect(&f_.Pages(), &QTabWidget::currentChanged, this, &ViewCommands::OnCurrentChanged);
    f_.SetCommandGuard([this](CommandId id) { return CommandAllowed(id); });
    f_.RegisterHandler(CommandId::BrowserEditmode1Click, [this] { BrowserEditmode1Click(); });
    f_.RegisterHandler(CommandId::ShowDesignerSource, [this] { ShowDesignerSource(); });
    // Shares its method with ShowDesignerSource, but has a Source row in kGuards and is therefore
    // refused in the source view, while ShowDesignerSource has no row.
    f_.RegisterHandler(CommandId::ToolButtonSourceClick, [this] { ShowDesignerSource(); });
    connect(&f_.Designer(), &DesignerPane::DocumentComplete, this,
            &ViewCommands::WebBrowser1DocumentComplete);

    f_.RegisterHandler(CommandId::Printpreview1Click, [this] { Printpreview1Click(); });
}

void ViewCommands::DesignerNavigate(const QString &path)
{
    if (BrowserEngine *e = f_.Designer().EnsureEngine())
        e->Navigate(QUrl::fromLocalFile(path));
}

void ViewCommands::DesignModeOff()
{
    if (f_.DesignModeOn())
        ToggleDesignMode();
}

// Makes sure an edit can be kept: switches design mode on where a local page allows it and returns
// whether it is on afterwards. Switching on reloads the page through ToggleDesignMode, so
// positions or elements read from the page before this call no longer describe it.
bool ViewCommands::DesignModeOnForEdit()
{
    if (!f_.DesignModeOn() && HasDocument() && !OnlinePage() && f_.State().DesignModeAvailable) {
        ToggleDesignMode();
        // Closing the window then takes the way back to the source, as after the menu item.
        f_.State().DesignModeUsed = f_.DesignModeOn();
    }
    return f_.DesignModeOn();
}

// An online page has no file whose text the editor could hold, so the engine's serialisation is
// put there for saving. For a local page the editor keeps its text, as it does when the engine
// gives no serialisation.
void ViewCommands::DesignerSaveAsPrepare()
{
    if (!HasDocument() || !OnlinePage())
        return;
    if (const auto html = Document().OuterHtml()) {
        f_.Source().ClearAll();
        f_.Source().SetText(*html);
    }
}

// The dialog writes the user's choices into the printer shared with the print preview; the engine
// then prints with the same object. Cancelling the dialog prints nothing.
void ViewCommands::DesignerPrint()
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !HasDocument())
        return;
    QPrintDialog dialog(&f_.Files().Printer(), f_.Window());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (f_.Prompt().Exec(&dialog) == QDialog::Accepted)
        e->Print(&f_.Files().Printer());
}

void ViewCommands::ExecEngineCommand(const QString &command)
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !HasDocument())
        return;
    static const QHash<QString, EngineAction> actions = {
        {QStringLiteral("Undo"), EngineAction::Undo},
        {QStringLiteral("Cut"), EngineAction::Cut},
        {QStringLiteral("Copy"), EngineAction::Copy},
        {QStringLiteral("Paste"), EngineAction::Paste},
        {QStringLiteral("SelectAll"), EngineAction::SelectAll}};
    // The editor's own changes to the page are undone first, while no engine edit followed.
    if (command == QLatin1String("Undo") && Document().Do(QStringLiteral("undoPicture")))
        return;
    // These five go to the engine as its own actions; any other command name is passed to the
    // document's ExecCommand.
    if (actions.contains(command))
        e->Trigger(actions.value(command));
    else
        Document().ExecCommand(command);
}

DesignerDocument ViewCommands::Document() const
{
    return DesignerDocument(f_.Designer().Engine());
}

bool ViewCommands::HasDocument() const
{
    return Document().HasDocument();
}

bool ViewCommands::OnlinePage() const
{
    BrowserEngine *e = f_.Designer().Engine();
    return e && IsOnlinePage(e->Url());
}

QString ViewCommands::LocationName() const
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e)
        return {};
    // A local page is named by its file, any other by its title.
    return e->Url().isLocalFile() ? e->Url().toLocalFile() : e->Title();
}

// The first refusing row decides which message appears. A row that matches the command without
// refusing does not end the search, because a later row may still refuse: ToolButtonShowHtmlClick
// passes its Source row in the designer and is then stopped by its DesignModeOff row if editing is
// off. Commands without a row are allowed.
bool ViewCommands::CommandAllowed(CommandId id)
{
    for (const Guard &g : kGuards) {
        if (id != g.command)
            continue;
        // The DesignModeOff case also asks for the designer to be active, so in the source view it
        // is the Source row of the same command that answers.
        const bool refuse =
            (g.when == Guard::Designer && !f_.SourceViewActive()) ||
            (g.when == Guard::Source && f_.SourceViewActive()) ||
            (g.when == Guard::DesignModeOff && !f_.SourceViewActive() && !f_.DesignModeOn());
        if (refuse) {
            f_.ShowMessage(g.message, g.kind);
            // A refused toggle does not stay pressed.
            if (id == CommandId::ToolButtonShowHtmlClick)
                f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
            return false;
        }
    }
    return true;
}

// ---- the page control -------------------------------------------------------------------

void ViewCommands::SwitchTo(int page)
{
    f_.Pages().setCurrentIndex(page);
}

// The tab widget has already changed when this runs, so a refusal means changing back. From source
// to designer the index goes 0, 1, back to 0 for the checks, then to 1, or stays at 0 when
// refused. current_ remembers the last page accepted, as the widget itself cannot tell which page
// was left.
void ViewCommands::OnCurrentChanged(int index)
{
    if (switching_ || index == current_)
        return;
    // The checks before a change run while the old page is still the active one. The source
    // is shown again for them (what they ask is about its text); the designer stays hidden,
    // active for the commands all the same: shown again, its engine would paint the whole
    // page while the checks wait for its answers. A refused change goes back.
    const int leaving = current_;
    // The setCurrentIndex calls below emit currentChanged again; without this flag each would
    // start another round of checks and saves.
    switching_ = true;
    if (leaving == 0)
        f_.Pages().setCurrentIndex(leaving);
    const bool allowed = PageControl1Changing(leaving);
    f_.Pages().setCurrentIndex(allowed ? index : leaving);
    if (allowed)
        current_ = index;
    // Released before PageControl1Change runs, with current_ already set, so a page change made
    // from there is handled like any other.
    switching_ = false;
    if (allowed)
        PageControl1Change();
}

// Returns whether the page may be left. The saves report a refusal through State().Cancelled,
// which is cleared first so that an earlier cancel cannot block this change. Leaving the source
// saves a named document because the designer loads the page from its file, not from the editor.
// Leaving an online page or an empty designer asks nothing.
bool ViewCommands::PageControl1Changing(int leaving)
{
    f_.State().Cancelled = false;
    if (leaving == 0) {
        if (f_.Document().IsUntitled())
            f_.Files().PromptSaveChanges();
        else
            f_.Files().SaveDocument();
    } else if (HasDocument() && !OnlinePage()) {
        // The source, already on the screen, is painted once, with the text the way back
        // leaves in it; a question the save asks comes with the window painted.
        f_.Pages().setUpdatesEnabled(false);
        const bool designMode = TakeDesignerPageBack();
        f_.Pages().setUpdatesEnabled(true);
        if (designMode) {
            // The page is written as its text now reads, never as the engine's document:
            // a session without an edit leaves the file as it was.
            if (IsCurrentDocument())
                f_.Files().SaveDocument();
            ToggleDesignMode();
        }
    }
    return !f_.State().Cancelled;
}

// Brings selection and edits over to the source. The result tells whether the page was in design
// mode, not whether the text changed; the caller saves and switches design mode off on true.
bool ViewCommands::TakeDesignerPageBack()
{
    const auto mode = Document().DesignMode();
    if (!IsEditableExtension(LocationName()))
        return false;
    // Read before the extraction, which may take the border style out of the page and replaces the
    // source text.
    CaptureDesignerSelection();
    if (!mode || *mode != QLatin1String("On"))
        return false;
    // A frameset page that changed gets a line break after every ">", so that "<frame><frame>"
    // ends up on two lines. An unchanged one skips this, because the extraction returns false, and
    // keeps its layout.
    if (ExtractDesignerDocument() &&
        f_.Source().Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
        f_.Source().SetText(f_.Source().Text().replace(QLatin1String(">"), QLatin1String(">\r\n")));
    return true;
}

// Sets up the page now shown. For the designer that means loading the document's file, which an
// untitled document does not have; for the source it means finding the designer's selection and
// then dropping what was remembered of it.
void ViewCommands::PageControl1Change()
{
    if (!f_.SourceViewActive()) {
        f_.Action(QStringLiteral("Browser1"))->setEnabled(true);
        f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
        f_.Action(QStringLiteral("Kommentar1"))->setEnabled(false);
        BrowserEngine *e = f_.Designer().EnsureEngine();
        f_.Action(QStringLiteral("Messages"))->setChecked(e && !e->Silent());
        f_.State().TextExtractionPending = false;
        Selection.SelectedText.clear();
        if (e && !f_.Document().IsUntitled())
            e->Navigate(QUrl::fromLocalFile(f_.Document().FileName()));
        return;
    }
    for (const char *name : {"Printpreview1", "ButtonZoomPlus", "ButtonZoomMinus", "Browser1"})
        f_.Action(QString::fromLatin1(name))->setEnabled(false);
    f_.Action(QStringLiteral("Kommentar1"))->setEnabled(true);
    if (!OnlinePage())
        FindSelectionInSource();
    // Cleared only after the search above, which takes Selection as its input.
    Selection.ControlHtml.clear();
    f_.State().CurrentElementHtml.clear();
    f_.State().CellSelectedFlag = false;
    if (f_.State().TextExtractionPending)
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
        if (f_.State().BorderStyleActive)
            f_.Overlays().RemoveBorderStyle();
        f_.State().ListTag.clear();
        f_.Overlays().SetBordersMarked(true);
        f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
        setEdit(false);
        // The way back to the source does not wait for the page to be restyled.
        doc.PostDesignModeOff();
        if (BrowserEngine *e = f_.Designer().Engine())
            e->SetPageScripts(true); // the preview runs the page's scripts again
        return;
    }
    if (OnlinePage()) {
        f_.ShowMessage(MessageId::OnlinePageNotEditable, MessageKind::Information);
        return;
    }
    // Editing starts on the page as its file reads: loaded again with its scripts stopped, so
    // nothing a script did in the preview can reach the source.
    if (BrowserEngine *e = f_.Designer().Engine()) {
        BusyCursor busy;
        f_.ShowStatus(InLanguage(f_.State().InterfaceLanguage, "Seite wird geladen ...",
                                 "Loading the page ..."));
        // Has to come before the reload, since scripts that run while the page loads would already
        // have changed it.
        e->SetPageScripts(false);
        e->Reload();
        // Waiting matters for the session too: completing the load clears pristine_, which
        // StartDesignSession then fills. In the other order the starting picture would be lost.
        e->WaitForDocument(kWaitMs);
        f_.ShowStatus(QString());
    }
    StartDesignSession();
}

// Expects a fully loaded page. Called by ToggleDesignMode, and directly by ReloadDesignerPage,
// where toggling would end the editing instead.
void ViewCommands::StartDesignSession()
{
    const DesignerDocument doc = Document();
    // Taken before design mode and its border aids are switched on, so that these do not count as
    // edits. If the engine gives nothing, pristine_ is empty and DesignerTextFor later takes over
    // the whole page instead of splicing.
    pristine_ = doc.OuterHtml().value_or(QString());
    f_.Source().SetModified(true);
    f_.Action(QStringLiteral("BrowserEditmode1"))->setChecked(true);
    f_.Button(QStringLiteral("ToolButtonEdit"))->defaultAction()->setChecked(true);
    doc.SetDesignMode(true);
    doc.ExecCommand(QStringLiteral("2D-Position"), false, true);
    if (f_.State().EngineVersion == 8)
        f_.Overlays().SwitchBorders();
    else
        f_.Overlays().ExecDesignCommand(kShowZeroBorderAtDesignTime, true);
    f_.Overlays().SetBordersMarked(false);
}

// Loads the page anew and resumes editing if it was on. Nothing here takes edits out of the page
// first; a caller who needs them must have extracted them.
void ViewCommands::ReloadDesignerPage()
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !HasDocument())
        return;
    // The new page carries none of the old one's aids; its scripts stay stopped while editing.
    const bool editing = f_.DesignModeOn();
    // The flag has to follow the page: left set, a later extraction would try to remove a border
    // style the new page does not have.
    f_.State().BorderStyleActive = false;
    e->Reload();
    e->WaitForDocument(kWaitMs);
    if (editing)
        StartDesignSession();
}

// The order is extract, toggle, save. The extraction is limited to the current document because
// for another page ExtractDesignerDocument would take the file name from the document.
void ViewCommands::BrowserEditmode1Click()
{
    if (!HasDocument() || !f_.State().DesignModeAvailable)
        return;
    // Switching off keeps the session's edits: they go into the source, which is saved below.
    if (f_.DesignModeOn() && IsCurrentDocument())
        ExtractDesignerDocument();
    ToggleDesignMode();
    if (!OnlinePage())
        f_.Files().FileSave();
    f_.State().DesignModeUsed = f_.DesignModeOn();
}

// Puts the engine's serialisation of the whole page into the editor, unlike
// ExtractDesignerDocument, which tries to replace only what was edited. An empty serialisation
// leaves the editor's text but still switches to the source.
void ViewCommands::ShowDesignerSource()
{
    // Reset before the switch, because PageControl1Change opens the text window when it finds this
    // set.
    f_.State().TextExtractionPending = false;
    if (!HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Error);
        return;
    }
    const auto html = Document().OuterHtml();
    if (!html) {
        f_.ShowMessage(MessageId::GettingSourceFailed, MessageKind::Warning);
        return;
    }
    if (!html->trimmed().isEmpty())
        f_.Source().SetText(*html);
    if (OnlinePage())
        f_.Document().SetFileName(QStringLiteral("Untitled"));
    // Emits currentChanged when the page differs, so the checks and the setup of OnCurrentChanged
    // run here as for a click on the tab.
    SwitchTo(0);
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
}

void ViewCommands::WebBrowser1DocumentComplete()
{
    for (const char *name :
         {"Printpreview1", "ButtonZoomPlus", "ButtonZoomMinus", "ToolButtonSource"})
        f_.Action(QString::fromLatin1(name))->setEnabled(true);
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || OnlinePage())
        return;
    // Another load ends the design session's first picture of the page.
    pristine_.clear();
    // A local page reached by a link becomes the current document; a place in the same page
    // does not change it. Paths keep their case.
    const QString path = PagePath();
    // PagePath has dropped the fragment, so a jump to page.html#top within page.html compares
    // equal and loads nothing. The isFile test keeps the document when the address names no
    // existing file.
    if (!path.isEmpty() && QFileInfo(path).isFile() && path != f_.Document().FileName()) {
        f_.Document().SetFileName(path);
        f_.Document().Load(path);
    }
}

// ---- selection --------------------------------------------------------------------------

void ViewCommands::CaptureDesignerSelection()
{
    Selection = DesignerSelection();
    if (!HasDocument() ||
        f_.Source().Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
        return;
    const DesignerDocument doc = Document();
    const auto type = doc.SelectionType();
    // A caret alone is not carried over to the source: nothing more to read (counting the
    // elements of a large page takes longer than all the rest).
    if (!type || *type == QLatin1String("None"))
        return;
    const auto count = doc.Count(QStringLiteral("all"));
    if (!count)
        return;
    Selection.ElementCount = *count;
    if (*type != QLatin1String("Control")) {
        const auto text = doc.Text(QStringLiteral("rangeText"));
        const auto html = doc.Text(QStringLiteral("rangeHtml"));
        if (!text || !html)
            return;
        Selection.SelectedText = *text;
        Selection.SelectedHtml = *html;
        const EngineResult at = doc.Call(QStringLiteral("selectionTextPosition"));
        // Four numbers are expected: start node, start offset, end node, end offset. With any
        // other answer the positions keep the defaults of a new DesignerSelection.
        if (at.ok && at.value.isArray() && at.value.toArray().size() == 4) {
            const QJsonArray a = at.value.toArray();
            Selection.StartNode = a[0].toInt();
            Selection.StartOffset = a[1].toInt();
            Selection.EndNode = a[2].toInt();
            Selection.EndOffset = a[3].toInt();
        }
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

// Tries the exact way first, then a search by the remembered text and HTML. The exact way counts
// text nodes in pristine_, so pristine_ must be the serialisation of the page the selection was
// made in; the extraction on the way back sets it to just that.
void ViewCommands::FindSelectionInSource()
{
    if (Selection.Empty())
        return;
    // Where the page's text nodes are known in the source, the selection lands exactly.
    if (!pristine_.isEmpty() && !Selection.SelectedText.isEmpty()) {
        if (const auto span =
                MapTextSelection(f_.Source().Text(), pristine_, Selection.StartNode,
                                 Selection.StartOffset, Selection.EndNode, Selection.EndOffset)) {
            f_.Source().setFocus();
            // The span counts from 0 and ScrollSourceToOffset from 1. A span from 120 to 135
            // scrolls to 121, then selects 15 characters starting at 120.
            ScrollSourceToOffset(int(span->first) + 1);
            f_.Source().SetSelStart(int(span->first));
            f_.Source().SetSelLength(int(span->second - span->first));
            return;
        }
    }
    // The leading :: calls the free function, which this method of the same name would hide. Its
    // start counts from 1, and a value below 1 means nothing was found; a start of 121 becomes 120
    // for the editor.
    const SourceMatch m = ::FindSelectionInSource(f_.Source().Text(), Selection);
    if (m.start < 1)
        return;
    f_.Source().setFocus();
    ScrollSourceToOffset(m.start);
    f_.Source().SetSelStart(m.start - 1);
    f_.Source().SetSelLength(m.length);
}

void ViewCommands::ScrollSourceToOffset(int offset, bool extraLines)
{
    if (offset < 1)
        return;
    SourceEditor *ed = &f_.Source();
    int line = ed->LineOfOffset(offset - 1);
    if (extraLines)
        line = qMin(line + 10, ed->LineCount());
    ed->GotoLineAndCenter(line);
}

// ---- extraction and the designer's save -------------------------------------------------

QString ViewCommands::PagePath() const
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !e->Url().isLocalFile())
        return {};
    return e->Url().adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toLocalFile();
}

bool ViewCommands::IsCurrentDocument() const
{
    const QString path = PagePath();
    // Compared as files rather than as strings, so two spellings of the same path, such as one
    // going through "..", count as one document.
    return !path.isEmpty() && !f_.Document().IsUntitled() &&
           QFileInfo(path) == QFileInfo(f_.Document().FileName());
}

// Gives the source text that stands for html. An unedited page returns source itself, which
// callers detect by comparing the two. An edit is spliced in and checked by the engine; if either
// step fails, the status line says so and the engine's full text is used. With no pristine_ that
// full text is used without a notice.
QString ViewCommands::DesignerTextFor(const QString &html, const QString &source)
{
    const QString doctype = DoctypeDeclaration(source);
    if (!pristine_.isEmpty()) {
        if (const auto r = SpliceDesignerEdit(source, pristine_, html)) {
            if (!r->changed)
                return source;
            // The spliced text must stand for the same page as the engine's; else the engine's
            // own text is taken.
            const QString engineText = StampGenerator(DesignerHtmlToText(html, doctype, false));
            const EngineResult same =
                Document().Call(QStringLiteral("sameDocument"), {r->text, engineText});
            if (same.ok && same.value.toBool()) {
                // Recorded for an accepted splice alone; after an extraction that took the
                // engine's text it stays at -1, -1.
                LastEdit = {int(r->from), int(r->to)};
                return r->text;
            }
        }
        f_.ShowStatus(InLanguage(f_.State().InterfaceLanguage,
                                 "Die Änderungen ließen sich nicht einzeln einsetzen: die Seite "
                                 "wurde so übernommen, wie der Designer sie schreibt.",
                                 "The changes could not be put in one by one: the page was taken "
                                 "as the designer writes it."));
    }
    return StampGenerator(DesignerHtmlToText(html, doctype, false));
}

// Takes the designer's page into the editor and returns whether the text changed. Pages that are
// online or have no editable extension are left alone with false.
bool ViewCommands::ExtractDesignerDocument()
{
    if (!HasDocument() || !IsEditableExtension(LocationName()) || OnlinePage())
        return false;
    // Has to precede OuterHtml below, or the border style would be serialised with the page and
    // reach the source as an edit.
    if (f_.State().BorderStyleActive)
        f_.Overlays().RemoveBorderStyle();
    LastEdit = {-1, -1};
    bool changed = false;
    const auto html = Document().OuterHtml();
    if (html && !html->trimmed().isEmpty()) {
        BusyCursor busy;
        const QString source = f_.Source().Text();
        const QString text = DesignerTextFor(*html, source);
        changed = text != source;
        if (changed)
            f_.Source().SetText(text);
        // Moved on only after DesignerTextFor has compared with the old value. A second extraction
        // without further edits then finds equal pages and returns the source unchanged; without
        // this step the first edit would be spliced in again.
        pristine_ = *html; // later edits are measured from here
    } else {
        f_.Prompt().Message(MessageKind::Information, f_.Msg(MessageId::NoPageLoaded),
                            MessageButtons::Ok);
    }
    f_.Source().SetModified(true);
    // The editor may now hold the text of another page than the document's file, and under the old
    // name the next save would overwrite that file.
    if (!IsCurrentDocument())
        f_.Document().SetFileName(f_.Msg(MessageId::Untitled));
    return changed;
}

void ViewCommands::DesignerSave()
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!HasDocument())
        return;
    // A page still loading would be serialised incomplete.
    e->WaitForDocument(kWaitMs);
    const auto html = Document().OuterHtml();
    if (!html) {
        f_.ShowMessage(MessageId::GettingSourceFailed, MessageKind::Warning);
        return;
    }
    if (html->trimmed().isEmpty())
        return;
    // Without a design session the page shown is the file itself (its scripts may have
    // changed the document since): the text is saved as it is.
    const QString source = f_.Source().Text();
    QString text = f_.DesignModeOn() ? DesignerTextFor(*html, source) : source;
    if (f_.DesignModeOn())
        pristine_ = *html;
    // Unlike the extraction, this save leaves the border style in the page, where editing goes on,
    // and removes it from the text.
    if (f_.State().EngineVersion == 8)
        text = StripBorderStyleText(text);
    if (text != source)
        f_.Source().SetText(text);
    f_.Files().SaveDocument();
}

void ViewCommands::Printpreview1Click()
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !HasDocument())
        return;
    QPrintPreviewDialog preview(&f_.Files().Printer(), f_.Window());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // The dialog emits this each time it needs its pages, for instance after a change of
    // orientation, so the engine may print several times for one preview.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [e](QPrinter *printer) { e->Print(printer); });
    f_.Prompt().Exec(&preview);
}

// Only checks and tells the user why not; it does not switch design mode on, as
// DesignModeOnForEdit does.
bool ViewCommands::RequireDesignMode()
{
    if (!HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Information);
        return false;
    }
    if (f_.DesignModeOn())
        return true;
    // Outside design mode the page cannot be edited, and nothing done to it would be kept.
    f_.ShowMessage(MessageId::EnableDesignMode, MessageKind::Information);
    return false;
}

// showUi matters for links and images alone, whose address is asked for here and replaces value;
// the engine is always called without its own dialog. False is returned outside design mode, on a
// cancelled or blank address, and when the command fails.
bool ViewCommands::ExecDesignerCommand(const QString &id, bool showUi, const QJsonValue &value)
{
    if (!RequireDesignMode())
        return false;
    DesignerDocument doc = Document();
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

void ViewCommands::InsertHtmlAtDesignerCaret(const QString &html)
{
    if (!RequireDesignMode())
        return;
    const DesignerDocument doc = Document();
    // Three outcomes: true is a text position, false a selected control, and no answer is reported
    // as an error below.
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return; // a selected control takes no insertion
    // At the start of the selection; the selected content stays.
    if (!usable || !doc.Do(QStringLiteral("rangeCollapseToStart")) ||
        !doc.Do(QStringLiteral("rangePaste"), {html}))
        f_.ShowMessage(MessageId::SelectionAcrossRows, MessageKind::Error);
}
