#pragma once
// The browser engine over Qt WebEngine: the helper library runs in an isolated world,
// calls wait for their answer in a nested loop that lets the engine work but not the user.
#include "designer/BrowserEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineView;

class WebEngineBrowser : public QObject, public BrowserEngine {
    Q_OBJECT
public:
    explicit WebEngineBrowser(QWidget *parent);

    QWidget *View() const override;
    void Navigate(const QUrl &url) override;
    bool WaitForDocument(int timeoutMs) override;
    bool HasDocument() const override;
    std::optional<QVariant> Evaluate(const QString &script, int timeoutMs) override;
    std::optional<QVariant> EvaluateInPage(const QString &script, int timeoutMs) override;
    bool CanGoBack() const override { return canGoBack_; }
    bool CanGoForward() const override { return canGoForward_; }
    EngineResult Call(const QString &function, const QJsonArray &arguments, int timeoutMs) override;
    void Post(const QString &function, const QJsonArray &arguments) override;
    int Generation() const override { return generation_; }
    bool IsLoading() const override { return loading_; }
    QUrl Url() const override;
    QString Title() const override;
    void Back() override;
    void Forward() override;
    void Reload() override;
    bool Silent() const override { return silent_; }
    void SetSilent(bool silent) override { silent_ = silent; }
    void SetPageScripts(bool enabled) override;
    void Trigger(EngineAction action) override;
    double Zoom() const override;
    void SetZoom(double factor) override;
    bool FindText(const QString &text, bool backward, bool matchCase) override;
    bool Print(QPrinter *printer) override;
    void SendKey(int key, Qt::KeyboardModifiers modifiers) override;

    // Whether the page may go to `url`; refusals are reported through NavigationRefused.
    bool AcceptNavigation(const QUrl &url, int type, bool mainFrame);

protected:
    // Notes a person's clicks and keys in the view: a link they follow is theirs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateCommandStates();
    void OnLoadingChanged(const QWebEngineLoadingInfo &info);
    void StepInHistory(int offset);
    void WatchStart(std::function<void()> again);
    void OnStartOverdue();

    QPointer<QWebEngineView> view_;
    bool loading_ = false;
    bool loadedOk_ = false;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
    bool silent_ = false;
    int generation_ = 0;
    bool startReported_ = false; // the load ending next was reported as started
    bool pageScripts_ = true;
    bool historyStepByProgram_ = false;
    // The page's navigations refused, until the engine has reported their end.
    struct Refused {
        QUrl url;
        bool started;
    };
    QList<Refused> refused_;
    // A load of the program's the engine has not yet taken up, and how to give it again.
    static constexpr int kStartOverdueMs = 2000;
    QTimer startWatch_;
    std::function<void()> startAgain_;
    int startTries_ = 0;
    QElapsedTimer gesture_; // since a person's last click or key in the view; invalid once used
};
