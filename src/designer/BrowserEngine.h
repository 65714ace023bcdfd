#pragma once
// What the editor asks of the browser engine. The engine lives in a library of its own
// that is loaded the first time it is needed, so the editor starts without paying for it.
// This interface is plain C++ so both sides share nothing but this header.
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <Qt>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// The answer of a call into the page's helper library.
struct EngineResult {
    bool ok = false;
    QJsonValue value;
    QString error;
};

// Editing actions the engine offers itself (no clipboard permission is needed for them).
enum class EngineAction { Undo, Redo, Cut, Copy, Paste, SelectAll };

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

    // Calls a function of the helper library with JSON arguments. Refused (not ok) while
    // a page is loading, when the engine does not answer in time, or when the function
    // fails in the page.
    virtual EngineResult Call(const QString &function, const QJsonArray &arguments = {},
                              int timeoutMs = 5000) = 0;
    // The same call without waiting for its end (nothing is sent while a page is loading);
    // calls that follow still run after it.
    virtual void Post(const QString &function, const QJsonArray &arguments = {}) = 0;
    // Counts the documents loaded so far; element handles carry it to detect staleness.
    virtual int Generation() const = 0;
    virtual bool IsLoading() const = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Reload() = 0;
    virtual bool Silent() const = 0;
    virtual void SetSilent(bool silent) = 0;
    // Whether the page's own scripts, timers and handlers run in the pages loaded from now on.
    // While they are stopped (design mode) the page stays where it is: only the program's own
    // loads, reloads and history steps leave it.
    virtual void SetPageScripts(bool enabled) = 0;
    virtual void Trigger(EngineAction action) = 0;
    virtual double Zoom() const = 0;
    virtual void SetZoom(double factor) = 0;
    // Searches the page from the current match; false when nothing was found.
    virtual bool FindText(const QString &text, bool backward, bool matchCase) = 0;
    // Prints the page on the printer; false when printing failed.
    virtual bool Print(QPrinter *printer) = 0;
    // Sends a key press and release to the page, as if typed.
    virtual void SendKey(int key, Qt::KeyboardModifiers modifiers) = 0;

    // Called with (can go back, can go forward) whenever either changes.
    std::function<void(bool, bool)> CommandStateChanged;
    // Called when a page has finished loading, with whether it loaded.
    std::function<void(bool)> DocumentCompleted;
    // Called, after the engine has refused it, when the page tried to go elsewhere by itself
    // (a script, a refresh, its history): with the address and whether the page was edited.
    // Not called from within the engine's own decision, so it may ask the user.
    std::function<void(const QUrl &, bool)> NavigationRefused;
};

// Entry points of the engine library.
extern "C" {
using CreateBrowserEngineFn = BrowserEngine *(*)(QWidget *parent);
using EngineVersionFn = const char *(*)();
}
