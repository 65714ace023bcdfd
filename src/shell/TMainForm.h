#pragma once
// The main window: menus, tool bars, the source and designer views, the status bar and
// the state that the commands share. Commands live with their subsystems and are
// reached through RegisterHandler.
#include "MessageTable.h"
#include "Prompter.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class DesignerPane;
class QAction;
class QComboBox;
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
class ImageDialogCommands;
class FormDialogCommands;
class SourceTableCommands;
class ViewCommands;
class SettingsCommands;
class RecentFileCommands;
class SourceEditor;
class TagCompleter;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // ---- main-window state, shared with the commands ----
    QString CurrentFileName;
    QString DataFolder; // ends with a "/"
    Language InterfaceLanguage = Language::German;
    int EngineVersion = 0;
    bool DesignModeAvailable = true;
    bool DesignModeUsed = false;
    bool Cancelled = false;
    bool TextExtractionPending = false;
    bool BorderStyleActive = false;
    QString BorderStyleTitle = QStringLiteral("tmpie8style");
    bool CanGoBack = false;
    bool CanGoForward = false;
    double ZoomLevel = 1;
    QString FontNameToSelect = QStringLiteral("Arial");
    QString ExternalBrowser;
    QString ListTag;
    QString CopyBuffer;
    QString HelpFolder;             // ends with a "/"
    QWidget *LastFocused = nullptr; // the source editor or the URL box, whichever had focus
    QString Charset;                // of new pages
    QString FtpUser, FtpPassword, FtpServer, FtpLoginMode, FtpClient;
    // Set while a close follows a save-changes question already answered.
    bool SaveChangesAnswered = false;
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
    OverlayCommands *Overlays = nullptr;
    ViewCommands *Views = nullptr;
    TextExtractionCommands *Extraction = nullptr;
    SourceToolCommands *SourceTools = nullptr;
    FormattingCommands *Formatting = nullptr;
    FindCommands *Finding = nullptr;
    TableDialogCommands *TableDialogs = nullptr;
    LinkFrameDialogCommands *LinkFrameDialogs = nullptr;
    ImageDialogCommands *ImageDialogs = nullptr;
    FormDialogCommands *FormDialogs = nullptr;
    StyleDialogCommands *StyleDialogs = nullptr;
    SourceTableCommands *SourceTables = nullptr;

    QAction *Action(const QString &objectName) const;
    QToolButton *Button(const QString &objectName) const;
    QMenu *Menu(const QString &objectName) const;

    // ---- services ----
    Prompter &Prompt() { return *prompter_; }
    void SetPrompter(std::unique_ptr<Prompter> prompter);
    // A message-table row; empty before the table is first applied.
    QString Msg(int row) const;
    // Shows a message-table row, optionally followed by a value.
    Answer ShowMessage(int row, MessageKind kind, MessageButtons buttons = MessageButtons::Ok,
                       const QString &suffix = QString());

    // Handlers are named as the commands name them ("ToolButton3Click"); menu items and
    // tool buttons of one command call the same handler.
    void RegisterHandler(const QString &name, std::function<void()> handler);
    bool RunHandler(const QString &name);
    // The control that fired the running handler.
    QObject *CommandSender() const { return commandSender_; }

    bool SourceViewActive() const;
    void ClearBookmarks();
    // Runs an editing command of the engine (designer view).
    void ExecEngineCommand(const QString &command);
    bool DesignModeOn() const;

    // ---- window routines ----
    void UpdateCaretPanels();
    void SetCurrentFileName(const QString &name);
    void SetEditorMargins();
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

    // Hooks that later parts of the program fill.
    std::function<void()> LoadSettings;
    std::function<void()> SaveWindowSettings;
    std::function<void()> LoadRecentFiles;
    std::function<void()> SaveRecentFiles;
    std::function<void()> ClearRecentFiles;
    std::function<void(const QString &)> AddRecentFile;
    std::function<void(const QString &)> OpenDocument;
    std::function<void()> PromptSaveChanges;
    std::function<void(int)> ShowHelp;
    std::function<void(const QString &)> FilesDropped;
    std::function<void()> ShowTextWindow;
    std::function<void(const QString &)> EngineCommand;
    // Refuses commands bound to the other view (it shows why); true lets them run.
    std::function<bool(const QString &)> CommandGuard;

Q_SIGNALS:
    void DesignerEngineCreated(BrowserEngine *engine);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void BuildControls();
    void BuildViews();
    void BuildStatusBar();
    void BuildToolBarWidgets();
    void WireEvents();
    void ConnectEngine(BrowserEngine *engine);

    void FinishStartUp();
    QStringList FillFontBox();

    std::unique_ptr<Prompter> prompter_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QToolButton *> buttons_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, std::function<void()>> handlers_;
    QObject *commandSender_ = nullptr;
    QLabel *panels_[4] = {};
    TagCompleter *completer_ = nullptr;
    bool tableApplied_ = false;
    bool shown_ = false;
    bool startUpFinished_ = false;
};

// Index of the font box item to select for a name: the first item equal to it, else the
// last item containing it ignoring case, else the first item.
int PickFontIndex(const QStringList &items, const QString &name);
// The folder holding the help pages' language folders.
QString HelpRoot();
// The file named by the first command-line argument, as an absolute path; empty when there
// is none or it is not an existing file.
QString CommandLineFile(const QStringList &arguments);
