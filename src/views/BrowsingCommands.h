#pragma once
// The designer view's browsing: going to an address, back, forward, reload, the engine's
// own messages and zoom.
#include <QObject>

class BrowserEngine;
class CommandContext;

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
    CommandContext &f_;
    bool addressPending_ = false; // a load asked for by address, whose failure is reported
};
