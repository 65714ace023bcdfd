#pragma once
// Switching between the source view and the designer view, design mode, and carrying the
// document and the selection across.
#include "SelectionSync.h"
#include "context/CommandIds.h"
#include "context/Services.h"
#include "designer/DesignerDocument.h"
#include "documents/DocumentText.h"

#include <QObject>

class CommandContext;

class ViewCommands : public QObject, public DesignerViews {
    Q_OBJECT
public:
    explicit ViewCommands(CommandContext &context);

    DesignerDocument Document() const override;
    bool HasDocument() const override;
    bool OnlinePage() const override;
    QString LocationName() const override;

    bool PageControl1Changing(int leaving); // false refuses the change
    void PageControl1Change();
    void ToggleDesignMode();
    void BrowserEditmode1Click();
    void ShowDesignerSource();
    void WebBrowser1DocumentComplete();
    void CaptureDesignerSelection();
    void FindSelectionInSource();
    void ScrollSourceToOffset(int offset, bool extraLines = true) override;
    bool ExtractDesignerDocument() override;
    // The designer's side of Save: the engine's HTML written to the document's file.
    void DesignerSave() override;
    void DesignerPrint() override;
    // Before Save As switches to the source view: an online page's HTML becomes the text.
    void DesignerSaveAsPrepare() override;
    void DesignerNavigate(const QString &path) override;
    void DesignModeOff() override;
    bool DesignModeOnForEdit() override;
    void ExecEngineCommand(const QString &command) override;
    void Printpreview1Click();
    bool ExecDesignerCommand(const QString &id, bool showUi = false,
                             const QJsonValue &value = {}) override;
    void InsertHtmlAtDesignerCaret(const QString &html) override;
    // True in design mode; otherwise the user is told to switch it on.
    bool RequireDesignMode() override;
    void ReloadDesignerPage() override;
    void SetLocatedText(const QString &text) override { Selection.ControlHtml = text; }
    // Switches to a view as the page control would, with its checks.
    void SwitchTo(int page) override;
    // The view the commands work in: during a change's checks still the one being left.
    int ActivePage() const { return current_; }

    // True when the command may run in the active view; otherwise its message was shown.
    bool CommandAllowed(CommandId id);

    DesignerSelection Selection;
    // Where the last extraction put the edited text in the source (offsets), or -1.
    struct {
        int from = -1, to = -1;
    } LastEdit;

private:
    // The local file the designer shows (without a place in it); empty for other pages.
    QString PagePath() const;
    // Whether the designer shows the document's own file.
    bool IsCurrentDocument() const;
    // The source with the designer's edits since the design session began put in.
    QString DesignerTextFor(const QString &html, const QString &source);
    // On the page just loaded with its scripts stopped: its first picture, design mode and
    // the design-time aids.
    void StartDesignSession();
    // Leaving the designer: its selection, and in design mode its page's text, go back to
    // the source. True when design mode was on.
    bool TakeDesignerPageBack();
    QString pristine_; // the engine's page at the start of the design session
    void OnCurrentChanged(int index);
    CommandContext &f_;
    int current_ = 0;
    bool switching_ = false;
};
