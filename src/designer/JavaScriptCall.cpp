/*
 * Turns the page's asynchronous script calls and loading into calls that wait in a local event
 * loop until the answer comes or a timer ends the wait.
 */
#include "JavaScriptCall.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

std::optional<QVariant> RunJavaScriptSync(QWebEnginePage *page, const QString &script,
                                          int timeoutMs)
{
    struct Pending {
        bool done = false;
        QVariant value;
        QEventLoop *loop = nullptr;
    };
    // Shared with the callback, which may run after a timeout has ended this function.
    auto pending = std::make_shared<Pending>();
    QEventLoop loop;
    pending->loop = &loop;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [pending](const QVariant &v) {
        pending->done = true;
        pending->value = v;
        if (pending->loop)
            pending->loop->quit();
    });
    // If the callback has already run, nothing would quit the loop before the timeout.
    if (!pending->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Keeps a late callback from calling quit on a destroyed loop.
    pending->loop = nullptr;
    if (!pending->done)
        return std::nullopt;
    return pending->value;
}

bool WaitForLoad(QWebEnginePage *page, int timeoutMs)
{
    QEventLoop loop;
    bool ok = false;
    auto conn = QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(conn);
    return ok;
}
