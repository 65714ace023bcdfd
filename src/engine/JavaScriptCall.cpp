/*
 * Makes the page's asynchronous script call block: the callback stores the value in a shared
 * record and quits a local event loop, which a timer also quits at the deadline.
 */
#include "JavaScriptCall.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

std::optional<QVariant> RunJavaScriptSync(QWebEnginePage *page, const QString &script,
                                          quint32 worldId, int timeoutMs)
{
    struct Pending {
        bool done = false;
        QVariant value;
        QEventLoop *loop = nullptr;
    };
    // Held by the callback too, which may run after this function has returned.
    auto pending = std::make_shared<Pending>();
    QEventLoop loop;
    pending->loop = &loop;
    page->runJavaScript(script, worldId, [pending](const QVariant &v) {
        pending->done = true;
        pending->value = v;
        if (pending->loop)
            pending->loop->quit();
    });
    // A quit before exec is lost, so an answer already here must skip the loop.
    if (!pending->done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending->loop = nullptr;
    if (!pending->done)
        return std::nullopt;
    return pending->value;
}
