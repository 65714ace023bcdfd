#pragma once
// Switching between the source view and the designer view, design mode, and carrying the
// document and the selection across.
#include "SelectionSync.h"
#include "designer/DesignerDocument.h"

#include <QObject>

class TMainForm;

// ".htm", ".html", ".txt" or ".xml", compared in lower case.
bool IsEditableExtension(const QString &name);
// The page's address does not begin with "file".
bool IsOnlinePage(const QUrl &url);

class ViewCommands : public QObject {
    Q_OBJECT
public:
    explicit ViewCommands(TMainForm &form);

    DesignerDocument Document() const;
    bool HasDocument() const;
    bool OnlinePage() const;
    QString LocationName() const;

    bool PageControl1Changing(int leaving); // false refuses the change
    void PageControl1Change();
    void ToggleDesignMode();
    void BrowserEditmode1Click();
    void ShowDesignerSource();
    void WebBrowser1DocumentComplete();
    void CaptureDesignerSelection();
    void FindSelectionInSource();
    void ScrollSourceToOffset(int offset, bool extraLines = true);
    void ExtractDesignerDocument();
    // The designer's side of Save: the engine's HTML written to the document's file.
    void DesignerSave();
    void Printpreview1Click();
    // An editing command of the engine. For CreateLink and InsertImage with showUi the
    // user is asked for the address first, as the engine's own prompt would.
    bool ExecDesignerCommand(const QString &id, bool showUi = false, const QJsonValue &value = {});
    // Switches to a view as the page control would, with its checks.
    void SwitchTo(int page);

    // True when the command may run in the active view; otherwise its message was shown.
    bool CommandAllowed(const QString &handler);

    DesignerSelection Selection;

private:
    void OnCurrentChanged(int index);
    TMainForm &f_;
    int current_ = 0;
    bool switching_ = false;
};
