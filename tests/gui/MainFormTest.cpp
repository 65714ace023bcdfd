/*
 * Checks the main window: its controls, captions, keys and pictures against the tables they are
 * built from, and its behaviour on view switches, closing, help, focus and caret moves. The TEST_F
 * cases get a fresh window with a scripted prompter from the fixture, while the plain TEST cases
 * call free functions that need no window. Answers are queued before the action that asks, and the
 * recorded messages are read afterwards. Where the window reacts later, through the event loop or
 * the browser engine, the test polls with a time limit instead of checking at once. The window
 * starts in German and in the source view, which many checks rely on.
 */
#include "MainFormFixture.h"
#include "shell/LanguageBindings.h"
#include "shell/MainFormLayout.h"
#include "sourcetools/FindCommands.h"
#include "support/TestFiles.h"

#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

// Table entries of kind ToolButton are looked up with Button(), the others with Action(), so a new
// row in the table is covered without a change here.
TEST_F(MainFormTest, EveryNamedControlExists)
{
    for (const ControlDef &def : MainFormControls()) {
        const QString name = QString::fromLatin1(def.objectName);
        if (def.kind == ControlDef::Kind::ToolButton)
            EXPECT_NE(form->Button(name), nullptr) << def.objectName;
        else
            EXPECT_NE(form->Action(name), nullptr) << def.objectName;
    }
    // These objects are not looked up through the control table. Searching for QObject finds them
    // by object name whatever their class is.
    for (const char *name :
         {"SynMemo1", "Memo1", "WebBrowser1", "Memo2", "PageControl1", "TabSheet3", "TabSheet2",
          "EditUrl", "ComboFont1", "ComboColor", "EditSize", "UpDown1", "StandardToolBar",
          "ToolBar1", "ToolBar2", "StatusBar", "PopupMenu1", "PopupMenu2", "MainMenu"})
        EXPECT_NE(form->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form->EditUrl->text(), "http://www.");
    EXPECT_EQ(form->UpDown1->minimum(), 1);
    EXPECT_EQ(form->UpDown1->maximum(), 8);
    EXPECT_FALSE(form->Memo1->isVisible());
    EXPECT_FALSE(form->Memo2->isVisible());
}

// Pins the layout a German user sees at start-up: menu order, tab captions, the lead of ToolBar1
// and two shortcuts.
TEST_F(MainFormTest, MenusStandInOrderWithGermanCaptions)
{
    QStringList titles;
    for (QAction *a : form->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              QStringList({"Datei", "Bearbeiten", "HTML", "Browser/Designer", "Extras", "Hilfe"}));
    EXPECT_FALSE(form->Action("Browser1")->isEnabled());
    // "[*]" is Qt's placeholder for the change marker. windowTitle() returns it unreplaced,
    // whether or not the document is changed.
    EXPECT_EQ(form->windowTitle(), "Untitled[*] \u2013 Quillex");
    EXPECT_EQ(form->PageControl1->tabText(0), "Quellcode");
    EXPECT_EQ(form->PageControl1->tabText(1), "Browser/Designer");
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->PageControl1->tabPosition(), QTabWidget::South);
    // Forward, Reload, Back and FTP lead ToolBar1.
    auto *bar1 = form->findChild<QToolBar *>("ToolBar1");
    QStringList firstFour;
    // The toolbar lists actions, while the names sit on the widgets made for them, hence the
    // detour through widgetForAction().
    for (QAction *a : bar1->actions().mid(0, 4))
        firstFour << bar1->widgetForAction(a)->objectName();
    EXPECT_EQ(firstFour, QStringList({"ToolButtonSettings", "ToolButtonInfo", "ToolButtonHelp",
                                      "ButtonNewWindow"}));
    // The object name does not tell the button's role: ToolButtonSettings is the Forward button.
    // Look at its action before renaming or moving it.
    EXPECT_EQ(form->Button("ToolButtonSettings")->defaultAction()->toolTip(), "Vorwärts");
    EXPECT_EQ(form->Action("Find1")->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(form->Action("Doctype1")->shortcut(), QKeySequence("Ctrl+Alt+D"));
}

TEST_F(MainFormTest, LanguageSwitchSetsEveryHintAndCaptionBothWays)
{
    // Compares the window with one language table. A failing ASSERT in here leaves only this
    // lambda, so the test goes on with the next language.
    const auto check = [&](const QStringList &table) {
        for (const LanguageBinding &b : LanguageBindings()) {
            const QString name = QString::fromLatin1(b.objectName);
            const QString expected = table[b.row];
            // TabSheet3 is a page, not an action or menu, and its caption lives in the tab of
            // PageControl1. It has to be picked out before the general lookups.
            if (name == "TabSheet3") {
                EXPECT_EQ(form->PageControl1->tabText(0), expected);
            } else if (b.target == LanguageBinding::Target::Hint) {
                ASSERT_NE(form->Button(name), nullptr) << b.objectName;
                EXPECT_EQ(form->Button(name)->defaultAction()->toolTip(), expected) << b.objectName;
            } else if (QMenu *menu = form->Menu(name)) {
                // Menus are tried before actions because a name can have both, as FileMenu does
                // further down.
                EXPECT_EQ(menu->title(), expected) << b.objectName;
            } else {
                ASSERT_NE(form->Action(name), nullptr) << b.objectName;
                // Items with a shortcut show the key in the menu, not in the caption.
                const QAction *action = form->Action(name);
                // A table row may carry its key in the text, such as "Undo CTRL+Z" with a wide
                // gap. An action with a shortcut shows only "Undo", because Qt adds the key
                // itself.
                EXPECT_EQ(action->text(),
                          action->shortcut().isEmpty() ? expected : CaptionWithoutKeyText(expected))
                    << b.objectName;
            }
        }
        // Ten bookmarks have two actions each. For n = 3 these are Lesezeichen31 and
        // Lesezeichen32, both captioned with row 213 followed by "3".
        for (int n = 0; n < 10; ++n) {
            EXPECT_EQ(form->Action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(1))->text(),
                      table[213] + QString::number(n));
            EXPECT_EQ(form->Action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(2))->text(),
                      table[213] + QString::number(n));
        }
        // Menus the table does not translate keep their captions.
        EXPECT_EQ(form->Menu("AG1")->title(), "HTML");
        EXPECT_EQ(form->Menu("Settings1")->title(), "Extras");
        EXPECT_EQ(form->PageControl1->tabText(1), "Browser/Designer");
    };
    // German is checked again after English, so a caption that changes in one direction only is
    // caught.
    check(form->FormData.MemoMDeutsch);
    Trigger("Englisch1");
    EXPECT_EQ(form->InterfaceLanguage, Language::English);
    EXPECT_EQ(form->Msg(MessageId(18)), "Search string not found.");
    check(form->FormData.MemoMEnglish);
    EXPECT_EQ(form->Action("FileMenu")->text(), "File");
    Trigger("Deutsch1");
    check(form->FormData.MemoMDeutsch);
    EXPECT_EQ(form->Msg(MessageId(18)), "Suchbegriff nicht gefunden.");
}

// The code addresses rows by number, so one row added or lost would shift the texts behind it. The
// samples from both ends of the tables would show that.
TEST_F(MainFormTest, MessageTableRowsAreExact)
{
    const TFormData &d = form->FormData;
    // Checked with ASSERT because the lines below index up to row 215, the last valid one.
    ASSERT_EQ(d.MemoMDeutsch.size(), 216);
    ASSERT_EQ(d.MemoMEnglish.size(), 216);
    // The row is a format string: with 2 and 3 filled in, each padded to three places, it reads
    // "Zeile:   2   Spalte:   3".
    EXPECT_EQ(d.MemoMDeutsch[2], "Zeile: %3d   Spalte: %3d");
    EXPECT_EQ(d.MemoMEnglish[2], "Row %3d   Col: %3d");
    // Trailing and leading blanks are part of a row, since some texts are joined with others.
    // Trimming the tables would break this.
    EXPECT_EQ(d.MemoMDeutsch[13], "Für ");
    EXPECT_EQ(d.MemoMEnglish[13], "For");
    EXPECT_EQ(d.MemoMEnglish[14], "missing");
    EXPECT_EQ(d.MemoMDeutsch[54], "  Dateien gelöscht!");
    EXPECT_EQ(d.MemoMDeutsch[147], "Suchen...                ");
    EXPECT_EQ(d.MemoMEnglish[215], "No FTP connection specified!");
    // An empty row still holds its place, so the rows behind it keep their numbers.
    EXPECT_EQ(d.MemoMDeutsch[6], "");
}

TEST_F(MainFormTest, CaretPanelsFollowTheEditor)
{
    form->SynMemo1->SetText("ab\r\ncdef");
    form->SynMemo1->SetSelStart(6);
    form->UpdateCaretPanels();
    EXPECT_EQ(form->PanelText(0), "Zeile:   2   Spalte:   3");
    EXPECT_EQ(form->PanelText(1), "6");
    // The switch rewrites the panel without a caret move or an explicit update.
    Trigger("Englisch1");
    EXPECT_EQ(form->PanelText(0), "Row   2   Col:   3");
    // Key releases in the editor refresh the panels.
    QTest::keyClick(form->SynMemo1, Qt::Key_Right);
    EXPECT_EQ(form->PanelText(1), "7");
}

TEST_F(MainFormTest, WordWrapButtonTogglesInTheSourceViewOnly)
{
    EXPECT_FALSE(form->SynMemo1->WordWrap());
    form->Button("ToolButton3")->click();
    EXPECT_TRUE(form->SynMemo1->WordWrap());
    EXPECT_EQ(form->PanelText(2), "WW=on");
    form->Button("ToolButton3")->click();
    EXPECT_EQ(form->PanelText(2), "WW=off");
    // In the designer view the same button must leave both the wrap state and its panel alone.
    form->PageControl1->setCurrentIndex(1);
    form->Button("ToolButton3")->click();
    EXPECT_FALSE(form->SynMemo1->WordWrap());
    EXPECT_EQ(form->PanelText(2), "WW=off");
}

TEST_F(MainFormTest, StartUpStateAndEngineVersion)
{
    // The name is empty although the title already shows "Untitled"; the two are not the same
    // value.
    EXPECT_EQ(form->CurrentFileName(), "");
    EXPECT_TRUE(form->DataFolder.endsWith("/htmldata/"));
    EXPECT_TRUE(QFileInfo(form->DataFolder).isDir());
    // The engine version is read once the window has painted: Chromium's major number,
    // read whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EngineVersion != 0; }, 10000));
    // A version cut to its first digit or two would be below 100 and fail here.
    EXPECT_GE(form->EngineVersion, 100);
    EXPECT_TRUE(form->DesignModeAvailable);
    EXPECT_TRUE(prompter->messages.empty());
    // The engine then starts on its own while the source view stays in front, and the first
    // switch to the designer takes that engine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->WebBrowser1->Engine() != nullptr; }, 10000));
    // Kept to compare after the view switch. A different pointer there would mean that a second
    // engine had been started.
    BrowserEngine *started = form->WebBrowser1->Engine();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    // The engine starting in the background must not take the focus away from someone typing.
    EXPECT_EQ(form->focusWidget(), form->SynMemo1);
    EXPECT_TRUE(form->Action("Kommentar1")->isEnabled());
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->WebBrowser1->Engine(), started);
    EXPECT_FALSE(form->Action("Kommentar1")->isEnabled());
    // The fixture removes the stored lists before creating the window, so these entries have
    // nothing to show.
    for (const char *name : {"file11", "file21", "file31", "file41", "DelLast"})
        EXPECT_FALSE(form->Action(name)->isVisible()) << name;
}

TEST_F(MainFormTest, RemembersWhichTextControlHadTheFocus)
{
    QFocusEvent toUrl(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent straight to the widget, which makes the test independent of whether the
    // window system gives this window the focus.
    QApplication::sendEvent(form->EditUrl, &toUrl);
    EXPECT_EQ(form->LastFocused, form->EditUrl);
    QFocusEvent toEditor(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form->SynMemo1, &toEditor);
    EXPECT_EQ(form->LastFocused, form->SynMemo1);
}

TEST_F(MainFormTest, HintsShowInOneSimplePanel)
{
    form->ShowHint("Datei öffnen");
    EXPECT_EQ(form->statusBar()->currentMessage(), "Datei öffnen");
    form->ShowHint("");
    EXPECT_EQ(form->statusBar()->currentMessage(), "");
}

TEST_F(MainFormTest, ClosingAnEmptyDocumentAsksNothing)
{
    // Text of blanks and line breaks only counts as empty, so closing needs no question.
    // FormCloseQuery() returns true when the window may close.
    form->SynMemo1->SetText("  \r\n ");
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(prompter->messages.empty());
    // With changed text the save-changes question comes, and Cancel keeps the window.
    form->SynMemo1->SetText("<p>x</p>");
    prompter->answers = {Answer::Cancel};
    EXPECT_FALSE(form->FormCloseQuery());
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Confirmation);
    // In the designer view unsaved text is not dropped without the question either; saved
    // text closes at once.
    prompter->answers = {Answer::No}; // leaving the untitled source view asks once
    form->PageControl1->setCurrentIndex(1);
    // Must hold before the second half means anything: if the switch had been refused, the
    // question below would again be that of the source view.
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    // The switch itself has already asked, so only the difference from this count belongs to
    // closing.
    size_t asked = prompter->messages.size();
    prompter->answers = {Answer::Cancel};
    EXPECT_FALSE(form->FormCloseQuery());
    EXPECT_EQ(prompter->messages.size(), asked + 1);
    form->SynMemo1->SetModified(false);
    asked = prompter->messages.size();
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_EQ(prompter->messages.size(), asked);
}

TEST_F(MainFormTest, HandlersRunByName)
{
    int runs = 0;
    QObject *sender = nullptr;
    // Takes the place of the window's own Find command. The lambda refers to locals of this test
    // while the window lives on until TearDown, so nothing may trigger Find after the body ends.
    form->RegisterHandler(CommandId::Find1Click, [&] {
        ++runs;
        // The sender is read while the handler runs, which is when it names the action that
        // started the command.
        sender = form->CommandSender();
    });
    Trigger("Find1");
    form->Button("ToolButtonFind")->click();
    EXPECT_EQ(runs, 2);
    // The last run came from the toolbar, so the sender is the button's action and not the menu's
    // Find1, although both run one command.
    EXPECT_EQ(sender, form->Button("ToolButtonFind")->defaultAction());
#ifdef QT_NO_DEBUG
    // A command without a handler is a programming error that stops a debug build.
    EXPECT_FALSE(form->RunHandler(CommandId::None));
#endif
}

TEST_F(MainFormTest, EveryControlRunsARegisteredCommand)
{
    for (const ControlDef &def : MainFormControls()) {
        // Entries with None have no command of their own and are skipped. For the others a missing
        // registration would otherwise only show when someone clicks the control.
        if (def.handler != CommandId::None) {
            EXPECT_TRUE(form->HasHandler(def.handler))
                << def.objectName << " runs " << CommandName(def.handler);
        }
    }
    // Name and id convert both ways, and an unknown name gives an empty result that tests as
    // false.
    EXPECT_EQ(CommandFromName("ToolButton3Click"), CommandId::ToolButton3Click);
    EXPECT_STREQ(CommandName(CommandId::FileNew), "FileNew");
    EXPECT_FALSE(CommandFromName("NoSuchCommand"));
}

TEST_F(MainFormTest, DesignerCommandsInTheSourceViewAskForTheDesigner)
{
    for (const char *name : {"ButtonUrl", "Refresh1", "Zoomin1", "Messages", "ToolButtonProperty",
                             "Showproperties1", "ToolButton20", "ToolButtonNoDiv"}) {
        // Cleared in each round so that the count of one belongs to this command alone.
        prompter->messages.clear();
        Trigger(name);
        // ASSERT guards the next line, because back() on an empty list is undefined.
        ASSERT_EQ(prompter->messages.size(), 1u) << name;
        EXPECT_EQ(prompter->messages.back().text, "Bitte zur Browseransicht wechseln.") << name;
    }
}

// Picks in three steps: the first entry equal to the name, else the last one containing it, else
// entry 0.
TEST(FontPick, FirstEqualElseLastContainingElseFirst)
{
    EXPECT_EQ(PickFontIndex({"Abc", "Arial", "Arial"}, "Arial"), 1);
    // No entry equals "Arial" here. Index 2 wins over index 1 because the last containing entry
    // counts, not the first.
    EXPECT_EQ(PickFontIndex({"Abc", "arial Black", "Arial Narrow", "Z"}, "Arial"), 2);
    EXPECT_EQ(PickFontIndex({"Abc", "Z"}, "Arial"), 0);
    // An empty list has no entry to fall back on, so callers must expect -1.
    EXPECT_EQ(PickFontIndex({}, "Arial"), -1);
}

TEST_F(MainFormTest, F1OpensHelpOfTheViewInTheInterfaceLanguage)
{
    int context = 0;
    // Catches the context number instead of opening the help, which lets the test tell the source
    // view (60) from the designer (70).
    form->SetHelpViewer([&](int c) { context = c; });
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(context, 60);
    EXPECT_TRUE(form->HelpFolder.endsWith("/help/de/"));
    Trigger("Englisch1");
    // The folder follows the language switch at once, without another F1.
    EXPECT_TRUE(form->HelpFolder.endsWith("/help/en/"));
    Trigger("Deutsch1");
    form->PageControl1->setCurrentIndex(1);
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(context, 70);
    EXPECT_TRUE(form->HelpFolder.endsWith("/help/de/"));
}

TEST(FontBox, FamilyNamesWithoutFoundriesOnce)
{
    // Shows four rules at once: a bracketed foundry at the end is cut, the two C059 entries then
    // merge into one, sorting ignores case so "arial" comes first, and brackets inside a name
    // stay.
    EXPECT_EQ(FontBoxNames({"DejaVu Sans", "C059 [UKWN]", "C059 [urw]", "arial", "Noto [x] Sans"}),
              QStringList({"arial", "C059", "DejaVu Sans", "Noto [x] Sans"}));
}

TEST_F(MainFormTest, FontBoxShowsNoFoundries)
{
    // Without entries the loop would check nothing and pass, so an empty font box has to fail
    // here.
    ASSERT_GT(form->ComboFont1->count(), 0);
    for (int i = 0; i < form->ComboFont1->count(); ++i)
        EXPECT_FALSE(form->ComboFont1->itemText(i).endsWith(']'))
            << form->ComboFont1->itemText(i).toStdString();
}

TEST(CommandLine, OnlyAnExistingFileIsOpened)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("a.html");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Element 0 is the program's own name. The page comes from element 1, and further arguments
    // are ignored.
    EXPECT_EQ(CommandLineFile({"Quillex", page, "more"}), page);
    EXPECT_EQ(CommandLineFile({"Quillex", dir.filePath("missing.html")}), "");
    // A folder exists but is not a file, so it gives an empty name just like a missing path.
    EXPECT_EQ(CommandLineFile({"Quillex", dir.path()}), "");
    EXPECT_EQ(CommandLineFile({"Quillex"}), "");
}

TEST_F(MainFormTest, DesignerViewTakesRightClicksAndBackspace)
{
    form->PageControl1->setCurrentIndex(1);
    BrowserEngine *engine = form->WebBrowser1->Engine();
    // The pointer is used without further checks from here on.
    ASSERT_NE(engine, nullptr);
    QTemporaryDir dir;
    QFile page(dir.filePath("p.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>Text</p></body></html>");
    page.close();
    engine->Navigate(QUrl::fromLocalFile(page.fileName()));
    // Waits up to a minute, since loading runs in the engine and a click on an unloaded page would
    // prove little.
    ASSERT_TRUE(engine->WaitForDocument(60000));
    // A web view hands its input to an inner widget, its focus proxy. Events sent to the view
    // itself would miss the path that real clicks and keys take.
    QWidget *target = engine->View()->focusProxy() ? engine->View()->focusProxy() : engine->View();
    QTest::mousePress(target, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    // Copy and paste are offered only while the page is being edited.
    EXPECT_FALSE(form->Action("Kopieren1")->isEnabled());
    EXPECT_FALSE(form->Action("Einfuegen1")->isEnabled());
    form->PopupMenu1->hide();
    // Backspace never reaches the engine while design mode is off; other keys do.
    struct KeySpy : QObject {
        // Records the keys that get as far as the target widget. Returning false passes each event
        // on, so the spy does not change what it observes.
        QList<int> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    } spy;
    // Qt asks the filter installed last first. A key missing from the spy's list was therefore
    // stopped before the target's own filters were reached.
    target->installEventFilter(&spy);
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(target, &backspace);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(target, &letter);
    // The letter is the counter-check: with an empty list, a spy that sees nothing at all would
    // look like success.
    EXPECT_EQ(spy.keys, QList<int>({Qt::Key_A}));
    target->removeEventFilter(&spy);
}

// Only a key at the end of the caption is cut, along with the blanks before it. Padding without a
// key goes too, and a caption without either is unchanged.
TEST(MenuCaptions, KeyWrittenIntoTheCaptionIsDropped)
{
    const std::pair<QString, QString> cases[] = {
        {"Rückgängig             STRG+Z", "Rückgängig"},
        {"Undo                        CTRL+Z", "Undo"},
        {"Suchen...                ", "Suchen..."},
        {"Weitersuchen", "Weitersuchen"},
        {"Strg und Ctrl", "Strg und Ctrl"}, // a word, not a key: kept
    };
    for (const auto &[caption, expected] : cases)
        EXPECT_EQ(CaptionWithoutKeyText(caption), expected) << caption.toStdString();
}

TEST_F(MainFormTest, StandardKeysWhereTheTableGivesNone)
{
    const std::pair<const char *, QKeySequence::StandardKey> standard[] = {
        {"FileNewItem", QKeySequence::New},     {"FileOpenItem", QKeySequence::Open},
        {"FileSaveItem", QKeySequence::Save},   {"FileSaveAsItem", QKeySequence::SaveAs},
        {"FilePrintItem", QKeySequence::Print}, {"FileExitItem", QKeySequence::Quit},
        {"EditUndoItem", QKeySequence::Undo},   {"EditRedoItem", QKeySequence::Redo},
        {"Zoom1", QKeySequence::ZoomIn},        {"ZoomOut1", QKeySequence::ZoomOut},
    };
    for (const auto &[name, key] : standard) {
        // Qt's bindings depend on the desktop and may be empty. Then there is nothing to compare,
        // but the check below still demands some key.
        if (!QKeySequence::keyBindings(key).isEmpty()) {
            EXPECT_EQ(form->Action(name)->shortcuts(), QKeySequence::keyBindings(key)) << name;
        }
        EXPECT_FALSE(form->Action(name)->shortcut().isEmpty()) << name;
    }
    // Where the desktop has no key of its own, the usual one.
    if (QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()) {
        EXPECT_EQ(form->Action("FileExitItem")->shortcut(), QKeySequence("Ctrl+Q"));
    }
    // The table's own keys win.
    EXPECT_EQ(form->Action("Find1")->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(form->Action("Findnext1")->shortcut(), QKeySequence("F3"));
    // The key was in the table's text as well; the caption must not repeat what the menu shows
    // beside it.
    EXPECT_EQ(form->Action("EditUndoItem")->text(), "Rückgängig");
    // The focused widget keeps the clipboard keys (the page gets Ctrl+A and Ctrl+C sent).
    for (const char *name : {"Selectall1", "EditCutItem", "EditCopyItem", "EditPasteItem"})
        EXPECT_TRUE(form->Action(name)->shortcut().isEmpty()) << name;
    // Tool buttons and context menu items carry no keys, so no key is ambiguous.
    EXPECT_TRUE(form->Action("SaveButton")->shortcut().isEmpty());
    // Qt runs neither action when two active ones share a key, so these duplicates of menu
    // commands must stay without one.
    EXPECT_TRUE(form->Action("Rckgngig1")->shortcut().isEmpty());

    // The keys reach their commands from the source editor.
    form->activateWindow();
    // Shortcuts only fire in the active window, so the key presses below would do nothing without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->SynMemo1->setFocus();
    QTest::keySequence(form->SynMemo1, QKeySequence(QKeySequence::Open));
    EXPECT_EQ(prompter->folders.size(), 1); // the open dialog was asked for
    // Has to be queued before the key press, because the question comes while the command runs.
    prompter->answers.push_back(Answer::No);
    QTest::keySequence(form->SynMemo1, QKeySequence(QKeySequence::New));
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_EQ(prompter->messages.back().text, form->Msg(MessageId::NewDocument));
    EXPECT_TRUE(form->Document().IsUntitled());
}

TEST_F(MainFormTest, QtTextsFollowTheInterfaceLanguage)
{
    // A function rather than a stored text, because Qt translates at the moment of the call and
    // the answer changes with the language.
    const auto saveKey = [] {
        return QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
    };
    // Looks up the text in the context Qt uses for its standard dialog buttons, so it shows
    // whether Qt's own translation is loaded.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    EXPECT_EQ(saveKey(), "Strg+S");
    EXPECT_EQ(cancel(), "Abbrechen");
    Trigger("Englisch1");
    EXPECT_EQ(saveKey(), "Ctrl+S");
    EXPECT_EQ(cancel(), "Cancel");
    Trigger("Deutsch1");
    EXPECT_EQ(saveKey(), "Strg+S");
}

TEST(WindowTitle, DocumentNameMarkerAndPageTitle)
{
    // An empty page title adds no brackets; any other is appended in brackets after the program
    // name.
    EXPECT_EQ(WindowTitleText("index.html", ""), "index.html[*] \u2013 Quillex");
    EXPECT_EQ(WindowTitleText("index.html", "Home"), "index.html[*] \u2013 Quillex [Home]");
}

TEST_F(MainFormTest, TitleNamesTheDocumentAndMarksChanges)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    Write(page, "<p>one</p>\r\n");
    form->Documents->OpenDocument(page);
    EXPECT_EQ(form->windowTitle(), "page.html[*] \u2013 Quillex");
    EXPECT_FALSE(form->isWindowModified());
    form->SynMemo1->SetSelStart(0);
    // With nothing selected this inserts at the caret and goes through the editor's undo history,
    // which is what lets the next undo return to the saved state.
    form->SynMemo1->SetSelText("x");
    EXPECT_TRUE(form->isWindowModified());
    form->SynMemo1->undo();
    EXPECT_FALSE(form->isWindowModified()); // back at the saved text
    form->SynMemo1->SetModified(true);      // as commands that rewrite the text do
    EXPECT_TRUE(form->isWindowModified());
    form->SetPageTitleCaption("Start");
    EXPECT_EQ(form->windowTitle(), "page.html[*] \u2013 Quillex [Start]");
    // A new document drops the page title and shows the untitled name.
    prompter->answers = {Answer::No, Answer::No};
    // The text is marked as changed, so two questions come: No discards the changes and the second
    // No declines the template.
    Trigger("FileNewItem");
    EXPECT_EQ(form->windowTitle(), "Untitled[*] \u2013 Quillex");
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(MainFormTest, CaretPanelsFollowOpenFindAndInsertion)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("long.html");
    QByteArray text;
    for (int i = 1; i <= 50; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    Write(page, text + "needle");
    form->SynMemo1->SetText("a\r\nb\r\nc");
    form->SynMemo1->SetSelStart(6);
    // Lets the events of the first document run, so that the old caret is really on show before
    // the file is opened.
    QTest::qWait(50);
    // Polls both panels together for up to two seconds, because they are refreshed after the
    // action and not within it.
    const auto panelsAre = [&](const QString &caret, const QString &offset) {
        return QTest::qWaitFor(
            [&] { return form->PanelText(0) == caret && form->PanelText(1) == offset; }, 2000);
    };
    EXPECT_TRUE(panelsAre("Zeile:   3   Spalte:   1", "6"));
    // Opening a file starts at its beginning, not at the old document's caret.
    form->Documents->OpenDocument(page);
    EXPECT_TRUE(panelsAre("Zeile:   1   Spalte:   1", "0")) << form->PanelText(0).toStdString();
    // Find selects the match.
    Trigger("Find1");
    FindDialog *find = form->Finding->FindDialog1();
    find->FindText->setText("needle");
    find->FindButton->click();
    find->close();
    const int at = form->SynMemo1->SelStart();
    EXPECT_GT(at, 0);
    // The caret stands at the end of the match; panel 1 shows where the selection starts.
    EXPECT_TRUE(panelsAre("Zeile:  51   Spalte:   7", QString::number(at)))
        << form->PanelText(0).toStdString();
    // An insertion moves the caret behind the inserted text.
    form->SynMemo1->SetSelStart(0);
    // Four characters inserted at offset 0 leave the caret at offset 4, which is column 5.
    form->SynMemo1->SetSelText("<br>");
    EXPECT_TRUE(panelsAre("Zeile:   1   Spalte:   5", "4")) << form->PanelText(0).toStdString();
}

TEST_F(MainFormTest, EveryToolButtonShowsAPictureAndItsHintAsTooltip)
{
    // Remembers the picture by command, not by button, so that menu items of the same command can
    // be compared with it.
    QHash<CommandId, qint64> pictureOf;
    for (const ControlDef &def : MainFormControls()) {
        if (def.kind != ControlDef::Kind::ToolButton)
            continue;
        QToolButton *button = form->Button(QString::fromLatin1(def.objectName));
        const QIcon icon = button->defaultAction()->icon();
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << def.objectName;
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << def.objectName; // high-DPI screens
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << def.objectName;
        EXPECT_FALSE(button->toolTip().isEmpty()) << def.objectName;
        // cacheKey() identifies the icon's data: copies of one icon share it, while an icon loaded
        // a second time gets another. Equal keys therefore mean a shared picture.
        pictureOf.insert(def.handler, icon.cacheKey());
    }
    // Menu items of a button's command share its picture; others of the same task have one.
    for (const char *name : {"FileSaveItem", "EditCopyItem", "Find1", "Kopieren2", "GetText1"}) {
        // The table has no lookup by name, so the entry is searched for to learn which command the
        // menu item runs.
        const ControlDef *def = nullptr;
        for (const ControlDef &d : MainFormControls())
            if (qstrcmp(d.objectName, name) == 0)
                def = &d;
        ASSERT_NE(def, nullptr) << name;
        // Checked first because value() would return 0 for an unknown command and make the failure
        // below misleading.
        ASSERT_TRUE(pictureOf.contains(def->handler)) << name;
        EXPECT_EQ(form->Action(name)->icon().cacheKey(), pictureOf.value(def->handler)) << name;
    }
    for (const char *name : {"Table1", "bold1", "Link1", "Back2", "Zoomin1"})
        EXPECT_FALSE(form->Action(name)->icon().pixmap(16, 16).isNull()) << name;
    EXPECT_TRUE(form->Action("Settings2")->icon().isNull()); // no button, no picture
    EXPECT_FALSE(QApplication::windowIcon().pixmap(48, 48).isNull());
    // The word-wrap button's picture follows its state.
    const qint64 off = form->Action("ToolButton3")->icon().cacheKey();
    form->Button("ToolButton3")->click();
    EXPECT_NE(form->Action("ToolButton3")->icon().cacheKey(), off);
}
