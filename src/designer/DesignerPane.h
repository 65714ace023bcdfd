#pragma once
// The designer view's place for the browser engine. The engine is costly to start, so
// it is created the first time the designer view is shown.
#include "BrowserEngine.h"
#include "DesignerDocument.h"

#include <QWidget>
#include <memory>

class QLineEdit;

class DesignerPane : public QWidget {
    Q_OBJECT
public:
    explicit DesignerPane(QWidget *parent = nullptr);
    ~DesignerPane() override;
    BrowserEngine *Engine() const { return engine_.get(); }
    // Creates the engine when it does not exist yet; null when it cannot be loaded.
    BrowserEngine *EnsureEngine();
    // The engine's document once it has finished loading (or the wait gave up).
    DesignerDocument ReadyDocument() const;
    // The find bar over the page: Enter finds the next match, Shift+Enter the previous one,
    // Escape closes it.
    void ShowFindBar();
    bool FindNext(bool backward = false);
    QWidget *FindBar() const { return findBar_; }
    QLineEdit *FindEdit() const { return findEdit_; }

Q_SIGNALS:
    void EngineCreated(BrowserEngine *engine);
    // A page has finished loading; false when it could not be loaded.
    void DocumentComplete(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<BrowserEngine> engine_;
    QWidget *findBar_ = nullptr;
    QLineEdit *findEdit_ = nullptr;
};
