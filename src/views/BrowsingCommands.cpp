/*
 * Binds the browsing commands to handlers that drive the designer's browser engine. The engine
 * reports its history into the shared state, and the back and forward buttons follow that state.
 * The zoom level is kept there too, so it outlasts a page and can be set before an engine exists.
 * Address, back, forward and reload leave design mode before the engine moves. Only a load asked
 * for by address reports its failure.
 */
#include "BrowsingCommands.h"

#include "common/Language.h"
#include "context/CommandContext.h"
#include "designer/DesignerPane.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

namespace {
// 0.5 is exact in binary, so a level that starts as a multiple of it meets both limits without
// rounding drift.
constexpr double kZoomStep = 0.5;
constexpr double kZoomMin = 0.5;
constexpr double kZoomMax = 5.0; // the engine's largest zoom factor
} // namespace

// Several command ids share one handler, and some ids don't say what they do here:
// ToolButtonHelpClick goes back, ToolButtonSettingsClick forward and ToolButtonInfoClick reloads.
BrowsingCommands::BrowsingCommands(CommandContext &context) : QObject(context.Window()), f_(context)
{
    using C = CommandId;
    for (const CommandId id : {C::ButtonUrlClick, C::NavigatetoURL1Click})
        f_.RegisterHandler(id, [this] { ButtonUrlClick(); });
    for (const CommandId id : {C::Back2Click, C::ToolButtonHelpClick})
        f_.RegisterHandler(id, [this] { Back(); });
    for (const CommandId id : {C::Back1Click, C::ToolButtonSettingsClick})
        f_.RegisterHandler(id, [this] { Forward(); });
    for (const CommandId id : {C::Refresh1Click, C::ToolButtonInfoClick})
        f_.RegisterHandler(id, [this] { Reload(); });
    f_.RegisterHandler(C::MessagesClick, [this] { MessagesClick(); });
    for (const CommandId id : {C::ButtonZoomPlusClick, C::Zoom1Click, C::Zoomin1Click})
        f_.RegisterHandler(id, [this] { ZoomIn(); });
    for (const CommandId id : {C::ButtonZoomMinusClick, C::ZoomOut1Click, C::Zoomout2Click})
        f_.RegisterHandler(id, [this] { ZoomOut(); });

    // Return runs the registered command instead of calling the method, so it goes the same way as
    // the button.
    connect(&f_.UrlBox(), &QLineEdit::returnPressed, this,
            [this] { f_.RunHandler(CommandId::ButtonUrlClick); });
    connect(&f_.Designer(), &DesignerPane::DocumentComplete, this,
            &BrowsingCommands::OnDocumentComplete);
    // The engine can appear after this object, so its history, callbacks and zoom are set up on
    // this signal. The callbacks capture this object, which must be alive whenever the engine
    // calls them.
    connect(&f_.Designer(), &DesignerPane::EngineCreated, this, [this](BrowserEngine *engine) {
        f_.State().CanGoBack = engine->CanGoBack();
        f_.State().CanGoForward = engine->CanGoForward();
        engine->CommandStateChanged = [this](bool back, bool forward) {
            f_.State().CanGoBack = back;
            f_.State().CanGoForward = forward;
            UpdateHistoryButtons();
        };
        engine->NavigationRefused = [this](const QUrl &url, bool editing) {
            OnNavigationRefused(url, editing);
        };
        UpdateHistoryButtons();
        ApplyZoom();
    });
    UpdateHistoryButtons();
}

// Reads only the shared state, so CanGoBack and CanGoForward must be stored before the call.
void BrowsingCommands::UpdateHistoryButtons()
{
    for (const char *name : {"Back2", "ToolButtonHelp"})
        f_.Action(QString::fromLatin1(name))->setEnabled(f_.State().CanGoBack);
    for (const char *name : {"Back1", "ToolButtonSettings"})
        f_.Action(QString::fromLatin1(name))->setEnabled(f_.State().CanGoForward);
}

void BrowsingCommands::LeaveDesignMode()
{
    // The check lets callers use this in either mode: the command runs only while design mode is
    // on.
    if (f_.DesignModeOn())
        f_.RunHandler(CommandId::BrowserEditmode1Click);
}

void BrowsingCommands::ButtonUrlClick()
{
    // The view guard has refused the source view already.
    const QString address = f_.UrlBox().text().trimmed();
    if (address.isEmpty() || address.endsWith(QLatin1Char('.')) ||
        address.endsWith(QLatin1Char('w'), Qt::CaseInsensitive)) {
        f_.ShowMessage(MessageId::UrlNotFound, MessageKind::Error);
        return;
    }
    LeaveDesignMode();
    f_.State().TextExtractionPending = false;
    f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
    BrowserEngine *engine = f_.Designer().EnsureEngine();
    // A bare host name such as "example.org" gets the http scheme, and an absolute path becomes a
    // file URL.
    const QUrl url = QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile);
    if (!engine || !url.isValid()) {
        f_.ShowMessage(MessageId::UrlNotFound, MessageKind::Warning);
        return;
    }
    // Set before the call, so that a load completing during Navigate is still taken for this one.
    addressPending_ = true;
    engine->Navigate(url);
}

void BrowsingCommands::OnDocumentComplete(bool ok)
{
    // Done for every completed load, whether it succeeded or not, and whoever asked for it.
    ApplyZoom();
    if (!addressPending_)
        return;
    // Cleared on success as well; otherwise a later failing reload would be reported as a wrong
    // address.
    addressPending_ = false;
    if (!ok)
        f_.ShowMessage(MessageId::UrlNotFound, MessageKind::Warning);
}

// A page's script, refresh or history call went nowhere: while the page is edited it stays
// (the session's edits are in it); otherwise the user decides, since the page reached would
// become the document.
void BrowsingCommands::OnNavigationRefused(const QUrl &url, bool editing)
{
    BrowserEngine *engine = f_.Designer().Engine();
    if (!engine)
        return;
    const Language language = f_.State().InterfaceLanguage;
    const QString place =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
    if (editing) {
        f_.ShowStatus(InLanguage(language, "Die Seite wollte von sich aus zu ",
                                 "The page tried to go by itself to ") +
                      place +
                      InLanguage(language, " wechseln; beim Bearbeiten bleibt sie, wo sie ist.",
                                 "; while it is edited it stays where it is."));
        return;
    }
    // One question for each page shown: the page's further tries go quietly. (A page that
    // keeps trying may also cut short the load the user allowed; it then stays.)
    if (asking_ || answeredGeneration_ == engine->Generation())
        return;
    // Refusals that arrive while the question is open return above instead of opening a second
    // one.
    asking_ = true;
    const Answer answer = f_.Prompt().Message(
        MessageKind::Confirmation,
        InLanguage(language, "Die Seite will von sich aus eine andere Datei öffnen:\n",
                   "The page wants to open another file by itself:\n") +
            place +
            InLanguage(language, "\n\nÖffnen? Sie wird dann zum bearbeiteten Dokument.",
                       "\n\nOpen it? It then becomes the document you edit."),
        MessageButtons::YesNo);
    asking_ = false;
    // Stored for No as well as Yes, and before Navigate, so it marks the page the question was
    // about; a page with another generation is asked about anew.
    answeredGeneration_ = engine->Generation();
    if (answer == Answer::Yes)
        engine->Navigate(url);
}

void BrowsingCommands::Back()
{
    BrowserEngine *engine = f_.Designer().Engine();
    if (!engine || !f_.State().CanGoBack)
        return; // the buttons are disabled then
    // Must come before the engine moves: it puts the edits into the source while the edited page
    // is still shown.
    LeaveDesignMode();
    engine->Back();
    f_.UrlBox().setFocus();
}

void BrowsingCommands::Forward()
{
    BrowserEngine *engine = f_.Designer().Engine();
    if (!engine || !engine->HasDocument() || !f_.State().CanGoForward)
        return; // the buttons are disabled then
    LeaveDesignMode();
    engine->Forward();
    f_.UrlBox().setFocus();
}

void BrowsingCommands::Reload()
{
    BrowserEngine *engine = f_.Designer().Engine();
    // An engine alone is not enough: it can exist without a document, for instance after
    // MessagesClick created it.
    if (!engine || !engine->HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Information);
        return;
    }
    LeaveDesignMode();
    engine->Reload();
}

void BrowsingCommands::MessagesClick()
{
    BrowserEngine *engine = f_.Designer().EnsureEngine();
    QAction *item = f_.Action(QStringLiteral("Messages"));
    if (!engine) {
        item->setChecked(false);
        return;
    }
    // The tick is the reverse of Silent() and is read back from the engine, so the two agree after
    // the switch.
    engine->SetSilent(!engine->Silent());
    item->setChecked(!engine->Silent());
}

// Zoom scales the view; nothing of it reaches the page or its HTML.
void BrowsingCommands::ApplyZoom()
{
    if (BrowserEngine *engine = f_.Designer().Engine())
        engine->SetZoom(f_.State().ZoomLevel);
}

void BrowsingCommands::ZoomIn()
{
    // From 4.5 this gives 5.0; a further step would give 5.5 and is held at 5.0.
    f_.State().ZoomLevel = qMin(f_.State().ZoomLevel + kZoomStep, kZoomMax);
    ApplyZoom();
}

void BrowsingCommands::ZoomOut()
{
    // From 1.0 this gives 0.5, and there the level stays.
    if (f_.State().ZoomLevel > kZoomMin)
        f_.State().ZoomLevel -= kZoomStep;
    ApplyZoom();
}
