#pragma once
// The browser engine over Qt WebEngine.
#include "designer/BrowserEngine.h"

#include <QObject>
#include <QPointer>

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

private:
    void UpdateCommandStates();

    QPointer<QWebEngineView> view_;
    bool loading_ = false;
    bool loadedOk_ = false;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
};
