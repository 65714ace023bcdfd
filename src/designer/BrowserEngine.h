#pragma once
// What the editor asks of the browser engine. The engine lives in a library of its own
// that is loaded the first time it is needed, so the editor starts without paying for it.
// This interface is plain C++ so both sides share nothing but this header.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;

    // The engine's view, owned by the parent given at creation.
    virtual QWidget *View() const = 0;
    virtual void Navigate(const QUrl &url) = 0;
    // Lets the message loop run until the document is complete or the time is up.
    virtual bool WaitForDocument(int timeoutMs) = 0;
    virtual bool HasDocument() const = 0;
    // Runs a script in the editor's isolated world and returns its result; nothing when
    // the engine did not answer in time.
    virtual std::optional<QVariant> Evaluate(const QString &script, int timeoutMs = 5000) = 0;
    // The same in the page's own world (for tests of what page scripts can see).
    virtual std::optional<QVariant> EvaluateInPage(const QString &script, int timeoutMs = 5000) = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;

    // Called with (can go back, can go forward) whenever either changes.
    std::function<void(bool, bool)> CommandStateChanged;
};

// Entry points of the engine library.
extern "C" {
using CreateBrowserEngineFn = BrowserEngine *(*)(QWidget *parent);
using EngineVersionFn = const char *(*)();
}
