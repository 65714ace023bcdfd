#include "WebEngineBrowser.h"

#include "JavaScriptCall.h"
#include "TagPictures.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineFindTextResult>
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

// A page that keeps quiet when the engine is silent.
class DesignerPage : public QWebEnginePage {
public:
    DesignerPage(QObject *parent, const bool *silent) : QWebEnginePage(parent), silent_(silent) {}

protected:
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (!*silent_)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        return *silent_ ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }

private:
    const bool *silent_;
};
} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent) : QObject(parent)
{
    view_ = new QWebEngineView(parent);
    auto *page = new DesignerPage(view_, &silent_);
    view_->setPage(page);
    // The editor shows its own context menu.
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Select all and copy run as editing commands of the page.
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    QWebEngineScript helper;
    helper.setName(QStringLiteral("quillex-helper"));
    helper.setSourceCode(HelperLibrary());
    helper.setInjectionPoint(QWebEngineScript::DocumentCreation);
    helper.setWorldId(QWebEngineScript::ApplicationWorld);
    helper.setRunsOnSubFrames(false);
    page->scripts().insert(helper);
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        loadedOk_ = false;
        ++generation_; // element handles of the old document are stale from here on
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        loadedOk_ = ok;
        if (DocumentCompleted)
            DocumentCompleted(ok);
    });
    for (auto which : {QWebEnginePage::Back, QWebEnginePage::Forward})
        connect(page->action(which), &QAction::changed, this,
                &WebEngineBrowser::UpdateCommandStates);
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
    }
    view_->load(url);
}

bool WebEngineBrowser::WaitForDocument(int timeoutMs)
{
    if (!loading_)
        return loadedOk_;
    // The user may go on working in the other view meanwhile.
    QEventLoop loop;
    auto conn = connect(view_->page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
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

EngineResult WebEngineBrowser::Call(const QString &function, const QJsonArray &arguments,
                                    int timeoutMs)
{
    EngineResult result;
    if (loading_) {
        // A call now would reach the old document.
        result.error = QStringLiteral("the page is loading");
        return result;
    }
    // Built by concatenation: the arguments may hold anything, "%1" included.
    const QString script =
        QStringLiteral("window.__qx ? window.__qx(") +
        QString::fromUtf8(QJsonDocument(QJsonArray{function}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1) +
        QStringLiteral(", ") +
        QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
        QStringLiteral(") : null");
    const std::optional<QVariant> answer = Evaluate(script, timeoutMs);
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
    view_->back();
}

void WebEngineBrowser::Forward()
{
    view_->forward();
}

void WebEngineBrowser::SetPageScripts(bool enabled)
{
    view_->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void WebEngineBrowser::Reload()
{
    loading_ = true;
    loadedOk_ = false;
    view_->reload();
}

void WebEngineBrowser::Trigger(EngineAction action)
{
    // Copying and selecting everything work the same whether or not the view has the
    // focus when done by the page's own commands.
    if (action == EngineAction::SelectAll || action == EngineAction::Copy) {
        const char *command = action == EngineAction::SelectAll ? "selectAll" : "copy";
        if (Call(QStringLiteral("execCommand"), {QString::fromLatin1(command)}, 5000).ok)
            return;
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
