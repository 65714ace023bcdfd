#pragma once
// The main window: menus, tool bars, the source and designer views, the status bar. It owns
// the page document, the controls and the commands' shared state, implements the context
// the commands work through, and wires typed command ids to their handlers.
#include "MessageTable.h"
#include "context/CommandContext.h"
#include "context/Services.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class DesignerPane;
class QAction;
class QIcon;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class BookmarkCommands;
class BrowserEngine;
class DocumentCommands;
class ExternalToolCommands;
class OverlayCommands;
class TextExtractionCommands;
class SourceToolCommands;
class StyleDialogCommands;
class FormattingCommands;
class FindCommands;
class TableDialogCommands;
class LinkFrameDialogCommands;
class PagePropertiesCommands;
class ImageDialogCommands;
class FormDialogCommands;
class SourceTableCommands;
class DesignerTableCommands;
class ViewCommands;
class BrowsingCommands;
class SettingsCommands;
class RecentFileCommands;
class SourceEditor;
class TagCompleter;

class TMainForm : public QMainWindow, public CommandContext, public CommandState {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- the shell's own state ----
    QString DataFolder; // ends with a "/"
    QString FontNameToSelect = QStringLiteral("Arial");
    QString ExternalBrowser;
    QString HelpFolder;             // ends with a "/"
    QWidget *LastFocused = nullptr; // the source editor or the URL box, whichever had focus
    QString FtpUser, FtpPassword, FtpServer, FtpLoginMode, FtpClient;
    QString OpenDialogFolder;
    QString SaveDialogFolder;

    // ---- controls ----
    SourceEditor *SynMemo1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    DesignerPane *WebBrowser1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QLineEdit *EditUrl = nullptr;
    QComboBox *ComboFont1 = nullptr;
    QComboBox *ComboColor = nullptr;
    QLineEdit *EditSize = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QTimer *Timer1 = nullptr;
    TFormData FormData;

    // ---- subsystems ----
    DocumentCommands *Documents = nullptr;
    BookmarkCommands *Bookmarks = nullptr;
    RecentFileCommands *Recent = nullptr;
    SettingsCommands *Settings = nullptr;
    ExternalToolCommands *Tools = nullptr;
    OverlayCommands *OverlayCmds = nullptr;
    ViewCommands *ViewCmds = nullptr;
    BrowsingCommands *Browsing = nullptr;
    TextExtractionCommands *Extraction = nullptr;
    SourceToolCommands *SourceTools = nullptr;
    FormattingCommands *Formatting = nullptr;
    FindCommands *Finding = nullptr;
    TableDialogCommands *TableDialogs = nullptr;
    LinkFrameDialogCommands *LinkFrameDialogs = nullptr;
    ImageDialogCommands *ImageDialogs = nullptr;
    FormDialogCommands *FormDialogs = nullptr;
    StyleDialogCommands *StyleDialogs = nullptr;
    PagePropertiesCommands *PageProps = nullptr;
    SourceTableCommands *SourceTables = nullptr;
    DesignerTableCommands *DesignerTables = nullptr;

    QMenu *Menu(const QString &objectName) const;

    // ---- the command context ----
    PageDocument &Document() override { return *document_; }
    SourceEditor &Source() override { return *SynMemo1; }
    DesignerPane &Designer() override { return *WebBrowser1; }
    bool SourceViewActive() const override;
    bool DesignModeOn() const override;
    QTabWidget &Pages() override { return *PageControl1; }
    QLineEdit &UrlBox() override { return *EditUrl; }
    FormatInputs Inputs() override { return {ComboFont1, ComboColor, EditSize, UpDown1}; }
    Prompter &Prompt() override { return *prompter_; }
    QString Msg(MessageId id) const override;
    const QStringList &MessageRows() const override { return FormData.MemoMain; }
    Answer ShowMessage(MessageId id, MessageKind kind, MessageButtons buttons = MessageButtons::Ok,
                       const QString &suffix = QString()) override;
    void ShowHelp(int context) override;
    void ShowStatus(const QString &text) override { ShowHint(text); }
    void ShowTextWindow() override;
    void RunTextWindow(Language language) override;
    QWidget *Window() override { return this; }
    void StartExtractionTimer() override;
    CommandState &State() override { return *this; }
    void ClearBookmarks() override;
    void RegisterHandler(CommandId id, std::function<void()> handler) override;
    bool RunHandler(CommandId id) override;
    void SetCommandGuard(std::function<bool(CommandId)> guard) override;
    QAction *Action(const QString &objectName) const override;
    QToolButton *Button(const QString &objectName) const override;
    QObject *CommandSender() const override { return commandSender_; }
    void CloseWindow() override;
    DocumentFiles &Files() override;
    DesignerViews &Views() override;
    DesignerOverlays &Overlays() override;
    DesignerElements &Elements() override;
    ElementLists &ElementList() override;

    // ---- seams for tests ----
    void SetPrompter(std::unique_ptr<Prompter> prompter);
    // Help contexts go here instead of the help window while set.
    void SetHelpViewer(std::function<void(int)> viewer) { helpViewer_ = std::move(viewer); }
    bool HasHandler(CommandId id) const { return handlers_.contains(id); }

    // ---- window routines ----
    void UpdateCaretPanels();
    void SetCurrentFileName(const QString &name);
    QString CurrentFileName() const;
    void SetEditorMargins();
    // "<document>[*] – Quillex", with " [<page title>]" once page properties named one.
    void UpdateWindowTitle();
    void SetPageTitleCaption(const QString &title) override;
    void ShowHint(const QString &hint);
    QString PanelText(int panel) const;
    void ApplyLanguage();
    void Englisch1Click();
    void Deutsch1Click();
    void ToolButton3Click();
    void FormShow(); // the start-up sequence, run once on the first show
    // True when the close may go on.
    bool FormCloseQuery();
    void FormClose();
    // Offers to read the document's file again when another program changed it.
    void CheckDocumentOnDisk();

Q_SIGNALS:
    void DesignerEngineCreated(BrowserEngine *engine);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void BuildControls();
    void BuildViews();
    void BuildStatusBar();
    void BuildToolBarWidgets();
    void ApplyIcons();
    void WireEvents();
    void ConnectEngine(BrowserEngine *engine);

    void FinishStartUp();
    QStringList FillFontBox();

    void WatchDocumentFile();

    std::unique_ptr<Prompter> prompter_;
    QFileSystemWatcher *watcher_ = nullptr;
    bool diskCheckPending_ = false;
    bool checkingDisk_ = false;
    PageDocument *document_ = nullptr;
    QHash<QString, QAction *> actions_;
    QHash<QString, QToolButton *> buttons_;
    QHash<QString, QMenu *> menus_;
    QHash<CommandId, std::function<void()>> handlers_;
    std::function<bool(CommandId)> commandGuard_;
    std::function<void(int)> helpViewer_;
    QObject *commandSender_ = nullptr;
    QLabel *panels_[4] = {};
    TagCompleter *completer_ = nullptr;
    QString pageTitle_;
    bool tableApplied_ = false;
    bool shown_ = false;
    bool startUpFinished_ = false;
};

// A picture of resources/icons by its name.
QIcon ToolIcon(const QString &name);
// The font box's items: family names without their foundry, each once, sorted.
QStringList FontBoxNames(const QStringList &families);
// Index of the font box item to select for a name: the first item equal to it, else the
// last item containing it ignoring case, else the first item.
int PickFontIndex(const QStringList &items, const QString &name);
// The window title for a document name and the title page properties gave the page.
QString WindowTitleText(const QString &documentName, const QString &pageTitle);
// The folder holding the help pages' language folders.
QString HelpRoot();
// The file named by the first command-line argument, as an absolute path; empty when there
// is none or it is not an existing file.
QString CommandLineFile(const QStringList &arguments);
