#pragma once
// What a command may use: the page document, the source view, the designer, the person at
// the screen (prompter, messages, help), the shared state, the command registry and the
// services of the other subsystems. The main window implements it; commands depend on
// nothing wider.
#include "CommandIds.h"
#include "CommandState.h"
#include "MessageId.h"
#include "Prompter.h"
#include "Services.h"

#include <functional>

class DesignerPane;
class PageDocument;
class QObject;
class QAction;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class SourceEditor;

// The tool bar's entry fields that commands read.
struct FormatInputs {
    QComboBox *Font = nullptr;  // ComboFont1
    QComboBox *Color = nullptr; // ComboColor
    QLineEdit *Size = nullptr;  // EditSize
    QSpinBox *SizeUpDown = nullptr;
};

class CommandContext {
public:
    virtual ~CommandContext() = default;

    // ---- the page and its views ----
    virtual PageDocument &Document() = 0;
    virtual SourceEditor &Source() = 0;
    virtual DesignerPane &Designer() = 0;
    virtual bool SourceViewActive() const = 0;
    virtual bool DesignModeOn() const = 0;
    // The page control: page 0 the source view, page 1 the designer view.
    virtual QTabWidget &Pages() = 0;
    virtual QLineEdit &UrlBox() = 0;
    virtual FormatInputs Inputs() = 0;

    // ---- the person at the screen ----
    virtual Prompter &Prompt() = 0;
    // A message-table row in the interface language; empty before the table is applied.
    virtual QString Msg(MessageId id) const = 0;
    // The whole active message table, for the HTML check's report.
    virtual const QStringList &MessageRows() const = 0;
    // Shows a row, optionally followed by a value.
    virtual Answer ShowMessage(MessageId id, MessageKind kind,
                               MessageButtons buttons = MessageButtons::Ok,
                               const QString &suffix = QString()) = 0;
    virtual void ShowHelp(int context) = 0;
    // A note in the status bar; empty clears it.
    virtual void ShowStatus(const QString &text) = 0;
    // The simple text window: shown, or run modally over the dialog that asks for it.
    virtual void ShowTextWindow() = 0;
    virtual void RunTextWindow(Language language) = 0;
    // The window dialogs are parented to.
    virtual QWidget *Window() = 0;
    // Starts the timer after which a pending text extraction shows the text window.
    virtual void StartExtractionTimer() = 0;
    // The window caption names the page by this title, as page properties left it.
    virtual void SetPageTitleCaption(const QString &title) = 0;

    // ---- shared state ----
    virtual CommandState &State() = 0;
    virtual void ClearBookmarks() = 0;

    // ---- commands ----
    virtual void RegisterHandler(CommandId id, std::function<void()> handler) = 0;
    // Runs a command as its control would, through the view guard. False when it has no
    // handler.
    virtual bool RunHandler(CommandId id) = 0;
    // Refuses commands bound to the other view (it shows why); true lets them run.
    virtual void SetCommandGuard(std::function<bool(CommandId)> guard) = 0;
    virtual QAction *Action(const QString &objectName) const = 0;
    virtual QToolButton *Button(const QString &objectName) const = 0;
    // The control that fired the running command.
    virtual QObject *CommandSender() const = 0;
    // Closes the main window through its close request.
    virtual void CloseWindow() = 0;

    // ---- the other subsystems ----
    virtual DocumentFiles &Files() = 0;
    virtual DesignerViews &Views() = 0;
    virtual DesignerOverlays &Overlays() = 0;
    virtual DesignerElements &Elements() = 0;
    virtual ElementLists &ElementList() = 0;
};
