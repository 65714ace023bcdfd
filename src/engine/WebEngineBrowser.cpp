#include "WebEngineBrowser.h"

#include "JavaScriptCall.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

WebEngineBrowser::WebEngineBrowser(QWidget *parent) : QObject(parent)
{
    view_ = new QWebEngineView(parent);
    // The editor shows its own context menu.
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    QWebEnginePage *page = view_->page();
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        loadedOk_ = false;
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        loadedOk_ = ok;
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
    loading_ = true;
    loadedOk_ = false;
    view_->load(url);
}

bool WebEngineBrowser::WaitForDocument(int timeoutMs)
{
    if (!loading_)
        return loadedOk_;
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
    return new WebEngineBrowser(parent);
}

extern "C" Q_DECL_EXPORT const char *QuillexEngineVersion()
{
    return qWebEngineChromiumVersion();
}
