/*
 * Runs the main window: it owns the source editor, the designer pane, the document and the command
 * objects, and joins them through signals and a table of handlers by command id. Start-up comes in
 * stages: the constructor builds everything and ends with FormCreate, the first show runs FormShow
 * for settings, language and a file from the command line, and the editor's first paint leads to
 * FinishStartUp for icons, fonts and the engine. Closing asks FormCloseQuery first and runs
 * FormClose only if that agrees. Changes to the document's file on disk are noted in a flag and
 * checked once the window is active.
 */
#include "TMainForm.h"

#include "BookmarkCommands.h"
#include "ExternalTools.h"
#include "LanguageBindings.h"
#include "QtTranslations.h"
#include "RecentFileCommands.h"
#include "SettingsCommands.h"
#include "SmallWindows.h"
#include "designer/DesignerPane.h"
#include "designer/EngineLibrary.h"
#include "designer/FormattingCommands.h"
#include "designer/Overlays.h"
#include "dialogs/FormDialogCommands.h"
#include "dialogs/ImageDialogCommands.h"
#include "dialogs/LinkFrameDialogCommands.h"
#include "dialogs/PagePropertiesCommands.h"
#include "dialogs/StyleDialogCommands.h"
#include "dialogs/TableDialogCommands.h"
#include "documents/DocumentCommands.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"
#include "editor/TagCompletion.h"
#include "sourcetools/FindCommands.h"
#include "sourcetools/SourceToolCommands.h"
#include "sourcetools/TextExtraction.h"
#include "tables/DesignerTableCommands.h"
#include "tables/SourceTableCommands.h"
#include "views/BrowsingCommands.h"
#include "views/ViewCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
const QString kCustomColor = QStringLiteral("...");
// Private to this window: eventFilter posts it at the editor's first paint, and event() answers it
// by running FinishStartUp.
const QEvent::Type kFinishStartUpEvent = QEvent::Type(QEvent::User + 1);
} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), prompter_(std::make_unique<QtPrompter>(this))
{
    BuildControls();
    BuildViews();
    BuildStatusBar();
    // The document works on SynMemo1, so the views have to be built before it.
    document_ = new PageDocument(*SynMemo1, this);
    connect(document_, &PageDocument::FileNameChanged, this, [this](const QString &name) {
        if (panels_[3])
            panels_[3]->setText(name);
        if (!document_->IsUntitledName(name))
            Recent->AddRecentFile(name);
        pageTitle_.clear(); // the page title belongs to the document it was read from
        WatchDocumentFile();
        UpdateWindowTitle();
        UpdateCaretPanels();
    });
    WireEvents();
    // The command objects each take this window by reference and are made after the controls, the
    // views and the document. FormCreate comes last, because it sets the document's name and the
    // handler above then uses the panels and may use Recent.
    Settings = new SettingsCommands(*this);
    Tools = new ExternalToolCommands(*this);
    Bookmarks = new BookmarkCommands(*this);
    Recent = new RecentFileCommands(*this);
    Documents = new DocumentCommands(*this);
    OverlayCmds = new OverlayCommands(*this);
    ViewCmds = new ViewCommands(*this);
    Browsing = new BrowsingCommands(*this);
    Extraction = new TextExtractionCommands(*this);
    SourceTools = new SourceToolCommands(*this);
    Formatting = new FormattingCommands(*this);
    Finding = new FindCommands(*this);
    TableDialogs = new TableDialogCommands(*this);
    LinkFrameDialogs = new LinkFrameDialogCommands(*this);
    ImageDialogs = new ImageDialogCommands(*this);
    FormDialogs = new FormDialogCommands(*this);
    StyleDialogs = new StyleDialogCommands(*this);
    PageProps = new PagePropertiesCommands(*this);
    SourceTables = new SourceTableCommands(*this);
    // Takes SourceTables by reference, so that object must exist first. The lambdas read the
    // dialog members when they are called, not here.
    DesignerTables = new DesignerTableCommands(
        *this, *SourceTables,
        {[this] { return TableDialogs->TableAttributesDialog(); },
         [this] { return StyleDialogs->TdDialog(); }, [this] { return StyleDialogs->DivDialog(); },
         [this] { return LinkFrameDialogs->LinkDialog(); },
         [this] { return FormDialogs->FormDialog(); }});
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The filter was set on the whole application. Taking it off first keeps events sent during
    // the rest of the destruction from reaching eventFilter when members are already gone.
    qApp->removeEventFilter(this);
}

// ---- lookup and services ----------------------------------------------------------------

QAction *TMainForm::Action(const QString &objectName) const
{
    // An unknown name gives null, as in Button and Menu below. Callers that use the result
    // directly rely on the control having been created under exactly that name.
    return actions_.value(objectName);
}

QToolButton *TMainForm::Button(const QString &objectName) const
{
    return buttons_.value(objectName);
}

QMenu *TMainForm::Menu(const QString &objectName) const
{
    return menus_.value(objectName);
}

void TMainForm::SetPrompter(std::unique_ptr<Prompter> prompter)
{
    // The window owns the prompter; the previous one is destroyed here, so pointers or references
    // to it must not be kept across this call.
    prompter_ = std::move(prompter);
}

QString TMainForm::Msg(MessageId id) const
{
    // Empty until ApplyLanguage has selected a language in the table. FormCreate runs before that
    // and so gets an empty text.
    return tableApplied_ ? FormData.Row(Row(id)) : QString();
}

Answer TMainForm::ShowMessage(MessageId id, MessageKind kind, MessageButtons buttons,
                              const QString &suffix)
{
    return prompter_->Message(kind, Msg(id) + suffix, buttons);
}

void TMainForm::ShowHelp(int context)
{
    // A viewer that has been set replaces the help of the external tools entirely.
    if (helpViewer_)
        helpViewer_(context);
    else
        Tools->ShowHelp(context);
}

void TMainForm::ShowTextWindow()
{
    Tools->Startsimpletexteditor1Click();
}

void TMainForm::RunTextWindow(Language language)
{
    // The same window can be open without blocking, and Qt applies modality when a window is
    // shown, so it is hidden before it runs as a modal one.
    TFormText *window = Tools->TextWindow();
    // Shown over the dialog that asked, which stays modal until it closes.
    window->hide();
    window->Prepare(language);
    prompter_->Exec(window);
}

void TMainForm::StartExtractionTimer()
{
    // The timeout handler in WireEvents stops the timer again, so each start opens the text window
    // once.
    Timer1->start();
}

void TMainForm::CloseWindow()
{
    close();
}

DocumentFiles &TMainForm::Files()
{
    return *Documents;
}

DesignerViews &TMainForm::Views()
{
    return *ViewCmds;
}

DesignerOverlays &TMainForm::Overlays()
{
    return *OverlayCmds;
}

DesignerElements &TMainForm::Elements()
{
    return *DesignerTables;
}

ElementLists &TMainForm::ElementList()
{
    return *FormDialogs;
}

QString TMainForm::CurrentFileName() const
{
    return document_->FileName();
}

void TMainForm::RegisterHandler(CommandId id, std::function<void()> handler)
{
    // One handler for each id. The check works in debug builds only; elsewhere a second
    // registration replaces the first.
    Q_ASSERT_X(!handlers_.contains(id), "RegisterHandler", CommandName(id));
    handlers_.insert(id, std::move(handler));
}

void TMainForm::SetCommandGuard(std::function<bool(CommandId)> guard)
{
    commandGuard_ = std::move(guard);
}

// The result tells whether the id has a handler, not whether the command did its work: it is also
// true when the guard held the command back or the command threw. False means that nothing is
// registered for the id.
bool TMainForm::RunHandler(CommandId id)
{
    const auto it = handlers_.constFind(id);
    // Every control's command is registered at creation (a test checks it); an id without
    // a handler is a programming error.
    Q_ASSERT_X(it != handlers_.constEnd(), "RunHandler", CommandName(id));
    if (it == handlers_.constEnd()) {
        qWarning("No handler for command %s", CommandName(id));
        return false;
    }
    // The guard is optional. When it answers false the command is skipped, yet the call counts as
    // handled.
    if (commandGuard_ && !commandGuard_(id))
        return true;
    // A command's failure must not take the editor down: commands report what the user
    // must see themselves, anything else is dropped here.
    try {
        it.value()();
    } catch (const std::exception &e) {
        qWarning("%s failed: %s", CommandName(id), e.what());
    }
    return true;
}

bool TMainForm::SourceViewActive() const
{
    // Page 0 is the source view. ViewCmds is created late in the constructor, so until then the
    // tab's own index answers.
    return ViewCmds ? ViewCmds->ActivePage() == 0 : PageControl1->currentIndex() == 0;
}

void TMainForm::ClearBookmarks()
{
    // Can be called before the constructor has made the bookmark commands; there is nothing to
    // clear then.
    if (Bookmarks)
        Bookmarks->ClearBookmarks();
}

bool TMainForm::DesignModeOn() const
{
    // The checked state of this action is the design mode itself as far as this window is
    // concerned; there is no separate flag to keep in step.
    const QAction *mode = Action(QStringLiteral("BrowserEditmode1"));
    return mode && mode->isChecked();
}

// ---- creation ---------------------------------------------------------------------------

void TMainForm::WireEvents()
{
    RegisterHandler(CommandId::Englisch1Click, [this] { Englisch1Click(); });
    RegisterHandler(CommandId::Deutsch1Click, [this] { Deutsch1Click(); });
    RegisterHandler(CommandId::ToolButton3Click, [this] { ToolButton3Click(); });

    connect(SynMemo1, &SourceEditor::Clicked, this, &TMainForm::UpdateCaretPanels);
    connect(SynMemo1, &SourceEditor::KeyReleased, this, &TMainForm::UpdateCaretPanels);
    // Every caret move, whoever made it (open, find, insertion, undo), refreshes the panels.
    connect(SynMemo1, &QsciScintilla::cursorPositionChanged, this, &TMainForm::UpdateCaretPanels);
    connect(SynMemo1, &QsciScintilla::selectionChanged, this, &TMainForm::UpdateCaretPanels);
    // Drives the marker that Qt puts in place of "[*]" in the title built by WindowTitleText.
    connect(SynMemo1, &SourceEditor::ModifiedChanged, this, &QWidget::setWindowModified);
    completer_ = new TagCompleter(SynMemo1);

    SynMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynMemo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(SynMemo1->mapToGlobal(at)); });
    // Set each time the menu opens, because design mode may have been switched since the last
    // time.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        Action(QStringLiteral("Kopieren1"))->setEnabled(DesignModeOn());
        Action(QStringLiteral("Einfuegen1"))->setEnabled(DesignModeOn());
    });
    connect(WebBrowser1, &DesignerPane::EngineCreated, this, &TMainForm::ConnectEngine);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // The timer is used as a single shot: the pending flag is cleared, the window shown and
        // the timer stopped.
        TextExtractionPending = false;
        ShowTextWindow();
        Timer1->stop();
    });

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens context 60 from the source view and 70 from the designer view.
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(SourceViewActive() ? 60 : 70); });
    // The signal comes only when the page changes, so FormShow sets the first state of this action
    // itself.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Action(QStringLiteral("Kommentar1"))->setEnabled(SourceViewActive()); });
    // Right clicks and Backspace inside the engine's widgets are seen here first.
    qApp->installEventFilter(this);
}

void TMainForm::FormCreate()
{
    UpdateWindowTitle();
    OpenDialogFolder = QCoreApplication::applicationDirPath();
    SaveDialogFolder = OpenDialogFolder;
    SetCurrentFileName(Msg(MessageId::Untitled)); // the table is not applied yet: empty
    UpdateCaretPanels();
    PageControl1->setTabText(1, QStringLiteral("Browser/Designer"));
    PageControl1->setTabText(0, QStringLiteral("Quellcode"));
    PageControl1->setCurrentIndex(0);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a 1024 by 768 area is assumed and the smaller window size is used.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (screen && screen->geometry().width() > 1000)
        resize(1000, 700);
    else
        resize(790, 550);
    // Centres the window in the free area, so it must follow the resize. With 1920 by 1040 free at
    // the origin and a 1000 by 700 window, the centres are (959, 519) and (499, 349), which puts
    // the window at (460, 170).
    move(avail.center() - rect().center());
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown, but the start-up belongs to the first. The
    // flag is set before FormShow so that a show event during it cannot start it again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // All state is reset before the settings and the recent files are loaded; resetting later
    // would wipe what they bring in.
    CanGoBack = CanGoForward = false;
    ClearBookmarks();
    Recent->ClearRecentFiles();
    for (const char *name : {"file11", "file21", "file31", "file41", "DelLast"})
        Action(QString::fromLatin1(name))->setVisible(false);
    BorderStyleTitle = QStringLiteral("tmpie8style");
    ListTag.clear();
    CopyBuffer.clear();
    EngineVersion = 0;
    DesignModeAvailable = true;
    BorderStyleActive = false;
    TextExtractionPending = false;
    ZoomLevel = 1;
    FontNameToSelect = QStringLiteral("Arial");
    ExternalBrowser.clear();
    DesignModeUsed = false;

    // Ends with a slash, because file names are appended to it directly.
    DataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/htmldata/");
    QDir().mkpath(DataFolder);
    SynMemo1->SetHighlighter(SourceEditor::Highlighter::Html);
    const QString ini = DataFolder + QStringLiteral("Htmledit.ini");
    const QString programIni =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Htmledit.ini");
    // The settings beside the program serve as a template: they are copied when the user has none
    // yet, and an existing file is never replaced.
    if (QFileInfo(DataFolder).isDir() && !QFileInfo::exists(ini) && QFileInfo::exists(programIni))
        QFile::copy(programIni, ini);
    Settings->LoadSettings();
    // Follows LoadSettings so that the captions match the language in force once the settings are
    // read, and precedes opening a file so that messages have their texts.
    ApplyLanguage();
    UpdateCaretPanels();
    setAcceptDrops(true);
    SynMemo1->setFocus();

    const QString file = CommandLineFile(QCoreApplication::arguments());
    if (!file.isEmpty())
        Documents->OpenDocument(file);

    // Steps that need the font list or the engine library run once the window has
    // painted (FinishStartUp), so the window appears without waiting for them.
    Action(QStringLiteral("Kommentar1"))->setEnabled(SourceViewActive());
    Recent->LoadRecentFiles();
}

QStringList TMainForm::FillFontBox()
{
    const QStringList families = FontBoxNames(QFontDatabase::families());
    ComboFont1->clear();
    ComboFont1->addItems(families);
    // The font list is rebuilt on each call, but the colours are fixed and filled in once.
    if (ComboColor->count() == 0) {
        // The sixteen basic colours first, then every named one, then a chooser for others.
        const QStringList basic = {"black", "maroon",  "green",  "olive", "navy", "purple",
                                   "teal",  "gray",    "silver", "red",   "lime", "yellow",
                                   "blue",  "fuchsia", "aqua",   "white"};
        ComboColor->addItems(basic);
        // Qt's names include the basic ones as well, so those already added are skipped.
        for (const QString &name : QColor::colorNames())
            if (!basic.contains(name))
                ComboColor->addItem(name);
        ComboColor->addItem(kCustomColor);
    }
    return families;
}

void TMainForm::FinishStartUp()
{
    ApplyIcons();
    // FillFontBox returns the names in the order it put them in the box, so an index found in the
    // list is valid for the box too.
    ComboFont1->setCurrentIndex(PickFontIndex(FillFontBox(), FontNameToSelect));

    // Each step that holds the window up for a while gets a turn of its own, so the window
    // answers in between: loading the engine library, then starting the engine while the
    // window waits for the user, so that the first switch to the designer finds it running.
    // A timer, not a queued call: queued calls run in one go with the events already queued.
    constexpr int kNextTurnMs = 1;
    QTimer::singleShot(kNextTurnMs, this, [this] {
        // The major version is all leading digits of the engine's version text.
        EngineVersion = EngineMajorVersion(EngineLibrary::Instance().VersionText());
        // Below version 5 the designer stays off and the engine is not started here. The version
        // found is appended to the message.
        if (EngineVersion < 5) {
            DesignModeAvailable = false;
            ShowMessage(MessageId::NoSupportedEngine, MessageKind::Error, MessageButtons::Ok,
                        QString::number(EngineVersion));
            return;
        }
        // Counted from the moment the library has been read, giving the window another turn before
        // the slower start of the engine.
        constexpr int kEngineStartDelayMs = 100;
        QTimer::singleShot(kEngineStartDelayMs, this, [this] { WebBrowser1->EnsureEngine(); });
    });
}

QString HelpRoot()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
#ifdef QUILLEX_HELP_DIR
    // A program run from its build tree's test folder reads the pages from the sources.
    if (!QFileInfo(beside).isDir())
        return QStringLiteral(QUILLEX_HELP_DIR);
#endif
    return beside;
}

QString CommandLineFile(const QStringList &arguments)
{
    // Argument 0 is the program itself. Just the next one is looked at, and it has to name an
    // existing file: a folder, an option or a missing file opens nothing.
    if (arguments.size() < 2 || !QFileInfo(arguments[1]).isFile())
        return {};
    // Made absolute so that the name stays right if the working folder changes later.
    return QFileInfo(arguments[1]).absoluteFilePath();
}

QStringList FontBoxNames(const QStringList &families)
{
    // A family several foundries ship is listed once per foundry ("C059 [UKWN]"); pages
    // name the family alone.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    // Works on copies, since QString::remove changes the string itself. Stripping makes entries
    // equal, for example "Gamma [One]" and "Gamma [Two]" both become "Gamma", so duplicates can
    // only be removed afterwards.
    QStringList names;
    for (const QString &family : families)
        names << QString(family).remove(foundry);
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Looks for the exact name, then from the end for an entry that contains it in either case, and
// falls back to the first entry. With "Arial Black" and "Arial Narrow" in the list, "Arial" gives
// 1. An empty list gives -1, which QComboBox takes as no selection.
int PickFontIndex(const QStringList &items, const QString &name)
{
    const qsizetype exact = items.indexOf(name);
    if (exact >= 0)
        return int(exact);
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items[i].contains(name, Qt::CaseInsensitive))
            return int(i);
    return items.isEmpty() ? -1 : 0;
}

// ---- panels and margins -----------------------------------------------------------------

void TMainForm::UpdateCaretPanels()
{
    if (!panels_[0])
        return;
    // The label comes from the message table and is empty before ApplyLanguage, which therefore
    // refreshes the panels at its end.
    panels_[0]->setText(FormatCaretText(Msg(MessageId::CaretPosition), SynMemo1->CaretLine(),
                                        SynMemo1->CaretColumn()));
    panels_[1]->setText(QString::number(SynMemo1->SelStart()));
}

// Qt shows "[*]" as a modified marker or hides it, depending on setWindowModified. "a.html" with
// the page title "Home" reads "a.html – Quillex [Home]" while unmodified.
QString WindowTitleText(const QString &documentName, const QString &pageTitle)
{
    QString title = documentName + QStringLiteral("[*] \u2013 Quillex");
    if (!pageTitle.isEmpty())
        title += QStringLiteral(" [") + pageTitle + QLatin1Char(']');
    return title;
}

void TMainForm::UpdateWindowTitle()
{
    QString name = QFileInfo(document_->RealFileName()).fileName();
    // The table is not available when FormCreate calls this, so a fixed word stands in until
    // ApplyLanguage sets the title again.
    if (name.isEmpty())
        name = tableApplied_ ? Msg(MessageId::Untitled) : QStringLiteral("Untitled");
    // The title goes first, because Qt warns when a window is marked as modified while its title
    // has no "[*]".
    setWindowTitle(WindowTitleText(name, pageTitle_));
    setWindowModified(SynMemo1->Modified());
}

void TMainForm::SetPageTitleCaption(const QString &title)
{
    // Lasts until the document's name changes; the handler in the constructor then clears it.
    pageTitle_ = title;
    UpdateWindowTitle();
}

QString TMainForm::PanelText(int panel) const
{
    // The panels are 0 for the caret, 1 for the start of the selection, 2 for word wrap and 3 for
    // the file name. Any other number, or a panel not yet made, gives an empty text.
    return panel >= 0 && panel < 4 && panels_[panel] ? panels_[panel]->text() : QString();
}

void TMainForm::SetCurrentFileName(const QString &name)
{
    // The status panel and the recent files follow the document's signal.
    document_->SetFileName(name);
}

void TMainForm::SetEditorMargins()
{
    // Text keeps 6 pixels from the left and right edges.
    SynMemo1->SetTextMargins(6);
}

void TMainForm::ShowHint(const QString &hint)
{
    if (hint.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(hint);
}

void TMainForm::ToolButton3Click()
{
    // Word wrap belongs to the source editor, so in the designer view the command does nothing.
    if (!SourceViewActive())
        return;
    SynMemo1->SetWordWrap(!SynMemo1->WordWrap());
    // Read back from the editor, so that the panel and the icon show the state it really has.
    const bool on = SynMemo1->WordWrap();
    panels_[2]->setText(on ? QStringLiteral("WW=on") : QStringLiteral("WW=off"));
    Action(QStringLiteral("ToolButton3"))
        ->setIcon(ToolIcon(on ? QStringLiteral("word-wrap-on") : QStringLiteral("word-wrap")));
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    SetEditorMargins();
    UpdateCaretPanels();
    // The editor gets its new size once the layout has run.
    QTimer::singleShot(0, this, [this] {
        const int charWidth = SynMemo1->CharWidth();
        const int margins = SynMemo1->marginWidth(0) + SynMemo1->marginWidth(1) + 12;
        // Finds how many whole characters fit beside the margins, less one. With a viewport of 852
        // pixels, margins of 40 and 0 plus 12 for the text's own edges, and characters 8 wide,
        // this is (852 - 52) / 8 - 1 = 99. CharWidth is the divisor and must not be zero.
        SynMemo1->SetRightEdge((SynMemo1->viewport()->width() - margins) / charWidth - 1);
    });
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    SetEditorMargins();
}

// ---- language ---------------------------------------------------------------------------

void TMainForm::ApplyLanguage()
{
    // The table is selected and marked as applied before anything else, because Msg returns empty
    // texts until then.
    FormData.Select(InterfaceLanguage);
    tableApplied_ = true;
    ApplyQtTranslations(InterfaceLanguage);
    document_->SetUntitledText(Msg(MessageId::Untitled));
    UpdateWindowTitle();
    // Help pages by context number, in the folder of the interface language.
    HelpFolder = HelpRoot() + (InterfaceLanguage == Language::English ? QStringLiteral("/en/")
                                                                      : QStringLiteral("/de/"));
    for (const LanguageBinding &b : LanguageBindings()) {
        const QString name = QString::fromLatin1(b.objectName);
        const QString text = FormData.Row(b.row);
        // This name stands for the tab of the source view, which is neither a menu nor an action
        // and is set through the tab widget.
        if (name == QLatin1String("TabSheet3")) {
            PageControl1->setTabText(0, text);
            continue;
        }
        if (QMenu *menu = Menu(name); menu && b.target == LanguageBinding::Target::Caption) {
            menu->setTitle(text);
            continue;
        }
        QAction *action = nullptr;
        // Hints are bound to a button's name and reach it through its default action, from which a
        // tool button takes its text and tips. Captions name the action directly.
        if (b.target == LanguageBinding::Target::Hint) {
            if (QToolButton *button = Button(name))
                action = button->defaultAction();
        } else {
            action = Action(name);
        }
        // A row bound to a name without a control is passed over.
        if (!action)
            continue;
        if (b.target == LanguageBinding::Target::Hint) {
            action->setText(text);
            action->setToolTip(text);
            action->setStatusTip(text);
        } else {
            // Qt shows the shortcut beside the menu entry by itself, so a key named in the text as
            // well would appear twice.
            action->setText(action->shortcut().isEmpty() ? text : CaptionWithoutKeyText(text));
        }
    }
    // Redo has no row in the message table.
    Action(QStringLiteral("EditRedoItem"))
        ->setText(InLanguage(InterfaceLanguage, "Wiederholen", "Redo"));
    const QString prefix = Msg(MessageId::Bookmark);
    // Each bookmark has two actions whose names end in its number and then 1 or 2. Both
    // "Lesezeichen31" and "Lesezeichen32" get the caption for bookmark 3.
    for (int n = 0; n < SourceEditor::kBookmarks; ++n)
        for (int kind = 1; kind <= 2; ++kind)
            if (QAction *a = Action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(kind)))
                a->setText(prefix + QString::number(n));
    UpdateCaretPanels();
}

void TMainForm::Englisch1Click()
{
    InterfaceLanguage = Language::English;
    ApplyLanguage();
}

void TMainForm::Deutsch1Click()
{
    InterfaceLanguage = Language::German;
    ApplyLanguage();
}

// ---- closing ----------------------------------------------------------------------------

bool TMainForm::FormCloseQuery()
{
    // Leaving the designer has three cases: a page edited there is first brought back into the
    // source, a page without edits and with no unsaved source closes at once, and unsaved source
    // goes on to the question below.
    if (!SourceViewActive()) {
        const bool hasDocument = WebBrowser1->Engine() && WebBrowser1->Engine()->HasDocument();
        if (hasDocument && DesignModeUsed)
            PageControl1->setCurrentIndex(0); // runs the full switch back to the source view
        else if (!SynMemo1->Modified())
            return true; // the page shown is the file as it was saved
        // Unsaved text is not dropped from the designer view either: the question follows.
    }
    // A blank text is not worth a question, so the window closes without one.
    if (SynMemo1->Text().trimmed().isEmpty())
        return true;
    // Reset before the question so that an earlier cancelled close does not count. If the changes
    // were already dealt with, the question is left out and the close goes ahead.
    Cancelled = false;
    if (!SaveChangesAnswered)
        Documents->PromptSaveChanges();
    Settings->SaveWindowSettings();
    return !Cancelled;
}

void TMainForm::FormClose()
{
    Settings->SaveWindowSettings();
    Recent->SaveRecentFiles();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open; FormClose runs only once closing is certain, so
    // the recent files are not written for a cancelled close.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// ---- the document's file on disk ---------------------------------------------------------

void TMainForm::WatchDocumentFile()
{
    // Created on first use and then reused, so its signal is connected once.
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
            // A file replaced by a rename is a new file to the watcher: watch it again.
            if (QFileInfo(path).isFile() && !watcher_->files().contains(path))
                watcher_->addPath(path);
            // The flag carries the news to whoever checks first. In the background nothing is
            // asked; changeEvent picks it up when the window becomes active. The zero timer lets
            // the watcher's signal return before a message box opens, and of several queued checks
            // the first clears the flag.
            diskCheckPending_ = true;
            if (isActiveWindow())
                QTimer::singleShot(0, this, &TMainForm::CheckDocumentOnDisk);
        });
    }
    // At most the current document is watched. The test is there because Qt warns when given an
    // empty list to remove.
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    // A pending change belonged to the file watched before.
    diskCheckPending_ = false;
    // An untitled document or one whose file does not exist has nothing to watch.
    if (!document_->IsUntitled() && QFileInfo(document_->FileName()).isFile())
        watcher_->addPath(document_->FileName());
}

void TMainForm::CheckDocumentOnDisk()
{
    // The question below runs its own event loop, and more notices or an activation can arrive
    // during it. They return here without clearing the flag, so the change stays pending for a
    // later activation.
    if (checkingDisk_ || !diskCheckPending_)
        return;
    diskCheckPending_ = false;
    if (!document_->ChangedOnDisk())
        return; // our own save, or touched without a change
    checkingDisk_ = true;
    const QString path = document_->FileName();
    const Answer reload = prompter_->Message(
        MessageKind::Confirmation,
        InLanguage(InterfaceLanguage, "Die Datei wurde von einem anderen Programm geändert:\n",
                   "The file was changed by another program:\n") +
            path +
            InLanguage(InterfaceLanguage,
                       "\n\nNeu laden? Ungespeicherte Änderungen gehen dabei verloren.",
                       "\n\nReload it? Unsaved changes are lost."),
        MessageButtons::YesNo);
    // The editor is marked unmodified only after a successful load, since its text then equals the
    // file. A refusal or a failed load leaves the modified state alone.
    if (reload == Answer::Yes && document_->Load(path).ok)
        SynMemo1->SetModified(false);
    // Kept: the next save asks before it overwrites the other program's change.
    checkingDisk_ = false;
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Deferred so that the activation is finished before a message box takes the focus away again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && diskCheckPending_)
        QTimer::singleShot(0, this, &TMainForm::CheckDocumentOnDisk);
}

// ---- engine view ------------------------------------------------------------------------

void TMainForm::ConnectEngine(BrowserEngine *engine)
{
    Q_EMIT DesignerEngineCreated(engine);
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == kFinishStartUpEvent) {
        FinishStartUp();
        return true;
    }
    return QMainWindow::event(event);
}

// Installed on the application, so it sees the events of every object in it and must leave quickly
// for those that do not matter. True swallows an event; false or the base class lets it go on.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Remembers which of the two text fields had the focus last, for use after the focus has moved
    // elsewhere.
    if (t == QEvent::FocusIn && (watched == SynMemo1 || watched == EditUrl))
        LastFocused = static_cast<QWidget *>(watched);
    // Painting goes to the editor's viewport, not to the editor itself. The flag lets this happen
    // once.
    if (t == QEvent::Paint && !startUpFinished_ && watched == SynMemo1->viewport()) {
        // The rest of the start-up waits until everything already queued, the first paint
        // among it, is done.
        startUpFinished_ = true;
        QCoreApplication::postEvent(this, new QEvent(kFinishStartUpEvent), Qt::LowEventPriority);
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // From here on only widgets inside the designer pane matter; keys and clicks elsewhere take
    // their normal way.
    if (!widget || !WebBrowser1 || !WebBrowser1->isAncestorOf(widget))
        return QMainWindow::eventFilter(watched, event);
    if (t == QEvent::KeyPress) {
        // Backspace must not make the engine go back while the page is not being edited.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace && !DesignModeOn())
            return true;
        return false;
    }
    if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The window's own menu opens in place of anything the engine would do, since the click
        // never reaches it. A double click with the right button is treated the same.
        PopupMenu1->popup(QCursor::pos());
        return true;
    }
    return false;
}

// ---- dropped files ----------------------------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Any address is accepted while dragging; dropEvent decides whether it is a local file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // If the first address is not a local file the whole drop is ignored, even when local files
    // follow it.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    Documents->FileDropped(urls.first().toLocalFile()); // only the first file counts
}
