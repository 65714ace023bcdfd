#pragma once
// The designer view's browsing: going to an address, back, forward, reload, the engine's
// own messages, zoom, and what follows when a page tried to go elsewhere by itself.
#include <QObject>

class BrowserEngine;
class CommandContext;
class QUrl;

class BrowsingCommands : public QObject {
    Q_OBJECT
public:
    explicit BrowsingCommands(CommandContext &context);

    void ButtonUrlClick();
    void Back();
    void Forward();
    void Reload();
    void MessagesClick();
    void ZoomIn();
    void ZoomOut();

private:
    // Design mode ends the way its button ends it: the edits go into the source and the file.
    void LeaveDesignMode();
    void ApplyZoom();
    void UpdateHistoryButtons();
    void OnDocumentComplete(bool ok);
    void OnNavigationRefused(const QUrl &url, bool editing);
    CommandContext &f_;
    bool addressPending_ = false; // a load asked for by address, whose failure is reported
    bool asking_ = false;         // the question about a page's own navigation is open
    int answeredGeneration_ = -1; // the page shown when the user last answered
};
