#pragma once
// The designer view's place for the browser engine. The engine is costly to start, so
// its view is created the first time the designer view is shown.
#include <QWidget>

class QWebEngineView;

class DesignerPane : public QWidget {
    Q_OBJECT
public:
    explicit DesignerPane(QWidget *parent = nullptr);
    QWebEngineView *View() const { return view_; }
    QWebEngineView *EnsureView();

Q_SIGNALS:
    void ViewCreated(QWebEngineView *view);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWebEngineView *view_ = nullptr;
};

// The engine's version text and its major number: all its leading digits, 0 when none.
QString EngineVersionText();
int EngineMajorVersion(const QString &versionText);
