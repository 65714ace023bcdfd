#include "WebEngineBrowser.h"

#include "JavaScriptCall.h"
#include "PageRequestFilter.h"
#include "TagPictures.h"
#include "designer/PageSandbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

// Outside any namespace: the resource's initialiser is a global function.
static void InitEngineResources()
{
    Q_INIT_RESOURCE(engine);
}

namespace {
QString HelperLibrary()
{
    InitEngineResources();
    QFile f(QStringLiteral(":/engine/engine.js"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A click or key counts as a person's for a link followed this soon after it.
constexpr qint64 kGestureMs = 2000;

// A page that keeps quiet when the engine is silent and goes only where it is let. The
// engine goes before its view: the page then lets nothing through.
class DesignerPage : public QWebEnginePage {
public:
    DesignerPage(WebEngineBrowser *browser, QObject *parent)
        : QWebEnginePage(parent), browser_(browser)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        return browser_ && browser_->AcceptNavigation(url, int(type), isMainFrame);
    }
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (browser_ && !browser_->Silent())
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        return browser_ && !browser_->Silent() && QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }

private:
    QPointer<WebEngineBrowser> browser_;
};

NavigationKind KindOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return NavigationKind::Link;
    case QWebEnginePage::NavigationTypeTyped: return NavigationKind::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted: return NavigationKind::Form;
    case QWebEnginePage::NavigationTypeBackForward: return NavigationKind::HistoryStep;
    case QWebEnginePage::NavigationTypeReload: return NavigationKind::Reload;
    default: return NavigationKind::Other; // a script's location change or reload, a refresh
    }
}

bool IsActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}
} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent) : QObject(parent)
{
    view_ = new QWebEngineView(parent);
    auto *page = new DesignerPage(this, view_);
    view_->setPage(page);
    // The editor shows its own context menu.
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The page's scripts get no clipboard: the editor's Copy puts the selection there itself.
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    page->setUrlRequestInterceptor(new PageRequestFilter(page));
    qApp->installEventFilter(this);
    QWebEngineScript helper;
    helper.setName(QStringLiteral("quillex-helper"));
    helper.setSourceCode(HelperLibrary());
    helper.setInjectionPoint(QWebEngineScript::DocumentCreation);
    helper.setWorldId(QWebEngineScript::ApplicationWorld);
    helper.setRunsOnSubFrames(false);
    page->scripts().insert(helper);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::OnLoadingChanged);
    startWatch_.setSingleShot(true);
    startWatch_.setInterval(kStartOverdueMs);
    connect(&startWatch_, &QTimer::timeout, this, &WebEngineBrowser::OnStartOverdue);
    for (auto which : {QWebEnginePage::Back, QWebEnginePage::Forward})
        connect(page->action(which), &QAction::changed, this,
                &WebEngineBrowser::UpdateCommandStates);
}

void WebEngineBrowser::OnLoadingChanged(const QWebEngineLoadingInfo &info)
{
    const bool started = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
    // The engine reports a refused navigation as a load that started and stopped (a refused
    // history step may stop only when the next navigation starts): the page shown stays, and so
    // do its element handles and a design session on it.
    for (qsizetype i = 0; i < refused_.size(); ++i) {
        Refused &r = refused_[i];
        if (r.url != info.url())
            continue;
        if (started && !r.started) {
            r.started = true;
            return;
        }
        if (started)
            continue;
        refused_.removeAt(i);
        if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
            return;
        break; // a load of the same address that did take place
    }
    if (started) {
        startWatch_.stop();
        loading_ = true;
        loadedOk_ = false;
        startReported_ = true;
        ++generation_; // element handles of the old document are stale from here on
        return;
    }
    // A refused navigation that has started and not yet stopped counts as the engine's load in
    // progress: a load of the program's then comes with no start of its own, only its end.
    // It is still another document.
    if (!startReported_)
        ++generation_;
    startReported_ = false;
    startWatch_.stop();
    loading_ = false;
    historyStepByProgram_ = false;
    loadedOk_ = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    if (DocumentCompleted)
        DocumentCompleted(loadedOk_);
}

QWidget *WebEngineBrowser::View() const
{
    return view_;
}

void WebEngineBrowser::Navigate(const QUrl &url)
{
    // A place in the page now shown moves within the same document: no load follows.
    const QUrl here = view_->url();
    const bool samePage = !here.isEmpty() && url.hasFragment() &&
                          url.adjusted(QUrl::RemoveFragment) == here.adjusted(QUrl::RemoveFragment);
    if (!samePage) {
        loading_ = true;
        loadedOk_ = false;
        WatchStart([this, url] { view_->load(url); });
    }
    view_->load(url);
}

// Now and then the engine reports nothing at all for a load of the program's that comes
// while a navigation of the page's own is being refused, and the wait for the document would
// run out. A load not taken up after two seconds is given again, twice at most.
void WebEngineBrowser::WatchStart(std::function<void()> again)
{
    startAgain_ = std::move(again);
    startTries_ = 0;
    startWatch_.start();
}

void WebEngineBrowser::OnStartOverdue()
{
    if (!loading_ || !startAgain_ || ++startTries_ > 2)
        return;
    startAgain_();
    startWatch_.start();
}

bool WebEngineBrowser::WaitForDocument(int timeoutMs)
{
    if (!loading_)
        return loadedOk_;
    // The user may go on working in the other view meanwhile. A load the engine refused
    // ends without ending the wait.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto conn = connect(view_->page(), &QWebEnginePage::loadingChanged, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    while (loading_ && deadline.isActive())
        loop.exec();
    disconnect(conn);
    return !loading_ && loadedOk_;
}

bool WebEngineBrowser::HasDocument() const
{
    return view_ && !view_->url().isEmpty();
}

std::optional<QVariant> WebEngineBrowser::Evaluate(const QString &script, int timeoutMs)
{
    return RunJavaScriptSync(view_->page(), script, QWebEngineScript::ApplicationWorld, timeoutMs);
}

std::optional<QVariant> WebEngineBrowser::EvaluateInPage(const QString &script, int timeoutMs)
{
    return RunJavaScriptSync(view_->page(), script, QWebEngineScript::MainWorld, timeoutMs);
}

namespace {
// Built by concatenation: the arguments may hold anything, "%1" included.
QString HelperCall(const QString &function, const QJsonArray &arguments)
{
    return QStringLiteral("window.__qx ? window.__qx(") +
           QString::fromUtf8(QJsonDocument(QJsonArray{function}).toJson(QJsonDocument::Compact))
               .mid(1)
               .chopped(1) +
           QStringLiteral(", ") +
           QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
           QStringLiteral(") : null");
}
} // namespace

void WebEngineBrowser::Post(const QString &function, const QJsonArray &arguments)
{
    if (!loading_ && view_)
        view_->page()->runJavaScript(HelperCall(function, arguments),
                                     QWebEngineScript::ApplicationWorld);
}

EngineResult WebEngineBrowser::Call(const QString &function, const QJsonArray &arguments,
                                    int timeoutMs)
{
    EngineResult result;
    if (loading_) {
        // A call now would reach the old document.
        result.error = QStringLiteral("the page is loading");
        return result;
    }
    const std::optional<QVariant> answer = Evaluate(HelperCall(function, arguments), timeoutMs);
    if (!answer) {
        result.error = QStringLiteral("the engine did not answer");
        return result;
    }
    const QJsonObject reply = QJsonDocument::fromJson(answer->toString().toUtf8()).object();
    if (reply.isEmpty()) {
        result.error = QStringLiteral("no helper in this page");
        return result;
    }
    result.ok = reply.value(QStringLiteral("ok")).toBool();
    result.value = reply.value(QStringLiteral("value"));
    result.error = reply.value(QStringLiteral("error")).toString();
    return result;
}

QUrl WebEngineBrowser::Url() const
{
    return view_->url();
}

QString WebEngineBrowser::Title() const
{
    return view_->title();
}

void WebEngineBrowser::Back()
{
    StepInHistory(-1);
}

void WebEngineBrowser::Forward()
{
    StepInHistory(1);
}

void WebEngineBrowser::StepInHistory(int offset)
{
    // Counted from the page shown: after a refused step of the page's own the engine would
    // count from the place it was refused, one step too far.
    QWebEngineHistory *history = view_->history();
    const int index = history->currentItemIndex() + offset;
    if (index < 0 || index >= history->count())
        return;
    historyStepByProgram_ = true;
    history->goToItem(history->itemAt(index));
}

void WebEngineBrowser::SetPageScripts(bool enabled)
{
    pageScripts_ = enabled;
    view_->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

bool WebEngineBrowser::AcceptNavigation(const QUrl &url, int type, bool mainFrame)
{
    NavigationRequest request;
    request.kind = KindOf(QWebEnginePage::NavigationType(type));
    request.mainFrame = mainFrame;
    request.historyStepByProgram = historyStepByProgram_;
    request.userGesture = gesture_.isValid() && gesture_.elapsed() < kGestureMs;
    request.editing = !pageScripts_;
    request.target = url;
    request.current = view_->url();
    if (!mainFrame)
        return NavigationAllowed(request);
    // A step or a gesture serves one navigation.
    if (request.kind == NavigationKind::HistoryStep)
        historyStepByProgram_ = false;
    if (request.kind == NavigationKind::Link || request.kind == NavigationKind::Form)
        gesture_.invalidate();
    if (NavigationAllowed(request)) {
        // The page reached runs as the mode wants, whatever was stopped on the page it leaves.
        view_->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                                pageScripts_);
        return true;
    }
    if (refused_.size() > 100)
        refused_.clear(); // reports the engine never gave; the list stays short
    refused_.append({url, false});
    // A page that keeps trying would cut short the program's own next load: its scripts stop
    // for the rest of this document (its timers stay stopped when they are allowed again).
    if (!request.editing)
        view_->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // Told once the engine's decision is over: the answer may take a question.
    const bool editing = request.editing;
    QMetaObject::invokeMethod(
        this,
        [this, url, editing] {
            if (NavigationRefused)
                NavigationRefused(url, editing);
        },
        Qt::QueuedConnection);
    return false;
}

bool WebEngineBrowser::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonRelease || type == QEvent::KeyPress) &&
        watched->isWidgetType() && view_ &&
        (watched == view_ || view_->isAncestorOf(static_cast<QWidget *>(watched)))) {
        if (type == QEvent::MouseButtonRelease ||
            IsActivationKey(static_cast<QKeyEvent *>(event)->key()))
            gesture_.start();
    }
    return QObject::eventFilter(watched, event);
}

void WebEngineBrowser::Reload()
{
    loading_ = true;
    loadedOk_ = false;
    WatchStart([this] { view_->reload(); });
    view_->reload();
}

void WebEngineBrowser::Trigger(EngineAction action)
{
    // Selecting everything and copying work the same whether or not the view has the focus.
    // The editor copies the selection itself: the page's scripts get no clipboard.
    if (action == EngineAction::SelectAll &&
        Call(QStringLiteral("execCommand"), {QStringLiteral("selectAll")}, 5000).ok)
        return;
    if (action == EngineAction::Copy) {
        const EngineResult selection = Call(QStringLiteral("selectionForCopy"), {}, 5000);
        if (selection.ok) {
            const QJsonObject copied = selection.value.toObject();
            if (copied.isEmpty())
                return; // nothing selected: the clipboard keeps what it has
            auto *data = new QMimeData;
            data->setText(copied.value(QStringLiteral("text")).toString());
            data->setHtml(copied.value(QStringLiteral("html")).toString());
            QGuiApplication::clipboard()->setMimeData(data);
            return;
        }
    }
    static const QWebEnginePage::WebAction actions[] = {
        QWebEnginePage::Undo, QWebEnginePage::Redo,  QWebEnginePage::Cut,
        QWebEnginePage::Copy, QWebEnginePage::Paste, QWebEnginePage::SelectAll};
    view_->page()->triggerAction(actions[int(action)]);
}

double WebEngineBrowser::Zoom() const
{
    return view_->zoomFactor();
}

void WebEngineBrowser::SetZoom(double factor)
{
    view_->setZoomFactor(factor);
}

bool WebEngineBrowser::FindText(const QString &text, bool backward, bool matchCase)
{
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (matchCase)
        flags |= QWebEnginePage::FindCaseSensitively;
    QEventLoop loop;
    bool found = false, done = false;
    view_->page()->findText(text, flags, [&](const QWebEngineFindTextResult &r) {
        found = r.numberOfMatches() > 0;
        done = true;
        loop.quit();
    });
    if (!done) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return found;
}

bool WebEngineBrowser::Print(QPrinter *printer)
{
    QEventLoop loop;
    bool ok = false;
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        // Straight to the file: the engine writes the PDF itself.
        auto conn = connect(view_->page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                            [&](const QString &, bool success) {
                                ok = success;
                                loop.quit();
                            });
        view_->page()->printToPdf(printer->outputFileName(), printer->pageLayout());
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        disconnect(conn);
        return ok;
    }
    auto conn = connect(view_, &QWebEngineView::printFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    view_->print(printer);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(conn);
    return ok;
}

void WebEngineBrowser::SendKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = view_->focusProxy() ? view_->focusProxy() : view_.data();
    const QString text =
        (modifiers & Qt::ControlModifier) ? QString() : QString(QChar(key)).toLower();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void WebEngineBrowser::UpdateCommandStates()
{
    QWebEnginePage *page = view_->page();
    const bool back = page->action(QWebEnginePage::Back)->isEnabled();
    const bool forward = page->action(QWebEnginePage::Forward)->isEnabled();
    if (back == canGoBack_ && forward == canGoForward_)
        return;
    canGoBack_ = back;
    canGoForward_ = forward;
    if (CommandStateChanged)
        CommandStateChanged(back, forward);
}

extern "C" Q_DECL_EXPORT BrowserEngine *QuillexCreateBrowserEngine(QWidget *parent)
{
    // The glyph pictures' scheme is known to the engine before its first view starts it.
    RegisterTagPictureScheme();
    auto *browser = new WebEngineBrowser(parent);
    static bool handlerInstalled = false;
    if (!handlerInstalled) {
        handlerInstalled = true;
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(
            "res", new TagPictureHandler(QWebEngineProfile::defaultProfile()));
    }
    return browser;
}

extern "C" Q_DECL_EXPORT const char *QuillexEngineVersion()
{
    return qWebEngineChromiumVersion();
}
