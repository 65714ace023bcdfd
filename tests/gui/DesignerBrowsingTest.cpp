// The designer's browsing, zoom, and what its insertion and formatting commands put into the
// page, read back from the source after the way back.
#include "DesignerFixture.h"
#include "dialogs/FormDialogCommands.h"
#include "dialogs/TFormFormular.h"
#include "support/TestFiles.h"
#include "views/ViewCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Lines end in CRLF because several tests compare the file's bytes with this text after the page
// has been through the designer. The ids p and q are what SelectText looks for.
const char *const kFirst = "<html><head><title>Eins</title></head>\r\n<body>\r\n"
                           "<p id=\"p\">Ein Wort hier</p>\r\n<p id=\"q\">Zweite Zeile</p>\r\n"
                           "</body></html>\r\n";
const char *const kSecond = "<html><head><title>Zwei</title></head>\r\n<body>\r\n"
                            "<p>Die zweite Seite</p>\r\n</body></html>\r\n";

// The tests work through the form's named actions and read the outcome from three places: the
// engine's page, the editor's text and the file on disk. An edit counts as carried through when it
// has reached the later ones too.
class DesignerBrowsingTest : public DesignerFixture {
protected:
    // Returns without waiting for the load. A caller that expects a new page has to wait for its
    // URL, and one that expects a refusal can look at the messages at once.
    void GoTo(const QString &address)
    {
        form->EditUrl->setText(address);
        Trigger("ButtonUrl");
    }
    bool Enabled(const char *name) { return form->Action(QString::fromLatin1(name))->isEnabled(); }
    // Selects the text of an element of the page by its id.
    void SelectText(const QString &id)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the test would go
        // on with whatever selection was there before.
        ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById(id))}));
    }
    // Back to the source view; the text it shows then.
    QString SourceAfterTheWayBack()
    {
        // The page change is what carries the designer's edits into the source, so the text has to
        // be read after it. The same step writes the document's file, which is why tests compare
        // ReadAll with the text returned here.
        form->PageControl1->setCurrentIndex(0);
        return Editor()->Text();
    }
    QString LastMessage() const
    {
        return prompter->messages.empty() ? QString() : prompter->messages.back().text;
    }
};
} // namespace

TEST_F(DesignerBrowsingTest, GoesToAnAddressAndBackAndForward)
{
    const QString first = Page("eins.html", kFirst), second = Page("zwei.html", kSecond);
    form->resize(1600, 900); // the address box in view, not in the tool bar's overflow
    OpenInDesigner(first);
    EXPECT_FALSE(Enabled("Back2"));
    EXPECT_FALSE(Enabled("ToolButtonSettings"));
    GoTo(second);
    ASSERT_TRUE(WaitForUrl(second));
    // The page reached becomes the document.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == second; }, 5000));
    // Polled, because the actions' states may follow the load with a delay. The names don't tell
    // the direction: ToolButtonHelp goes back and Back1 goes forward. From the second page
    // ToolButtonHelp loads the first, after which Back1 is enabled and loads the second again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Enabled("Back2") && Enabled("ToolButtonHelp"); }));
    EXPECT_FALSE(Enabled("Back1"));
    Trigger("ToolButtonHelp");
    EXPECT_EQ(form->focusWidget(), form->EditUrl);
    ASSERT_TRUE(WaitForUrl(first));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Enabled("Back1") && !Enabled("Back2"); }));
    Trigger("Back1");
    ASSERT_TRUE(WaitForUrl(second));
    // Reload keeps the page; nothing was said along the way.
    Trigger("Refresh1");
    ASSERT_TRUE(WaitForUrl(second));
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
    // Neither file was written by browsing.
    EXPECT_EQ(ReadAll(first), QByteArray(kFirst));
    EXPECT_EQ(ReadAll(second), QByteArray(kSecond));
}

TEST_F(DesignerBrowsingTest, RefusesUnfinishedAddressesAndReportsFailedLoads)
{
    const QString first = Page("eins.html", kFirst);
    OpenInDesigner(first);
    // These are refused before the engine is asked to load them, so the message is there as soon
    // as GoTo returns and the engine stays on the first page.
    for (const char *address : {"http://www.", "http://www.example.W", "seite."}) {
        prompter->messages.clear();
        GoTo(address);
        ASSERT_EQ(prompter->messages.size(), 1u) << address;
        EXPECT_EQ(prompter->messages.back().text, "Url nicht gefunden!");
        EXPECT_EQ(prompter->messages.back().kind, MessageKind::Error);
        EXPECT_EQ(Engine()->Url(), QUrl::fromLocalFile(first)) << address;
    }
    prompter->messages.clear();
    // A complete path to a file that doesn't exist passes the address check and fails in the
    // engine. The message therefore comes later and has to be waited for; its text is the same,
    // but its kind is Warning instead of Error.
    GoTo(dir.filePath("fehlt.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->messages.empty(); }, 20000));
    EXPECT_EQ(prompter->messages.back().text, "Url nicht gefunden!");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    // In the source view the command asks for the designer.
    form->PageControl1->setCurrentIndex(0);
    prompter->messages.clear();
    Trigger("NavigatetoURL1");
    EXPECT_EQ(LastMessage(), "Bitte zur Browseransicht wechseln.");
}

TEST_F(DesignerBrowsingTest, GoingElsewhereInDesignModeKeepsTheEdits)
{
    const QString first = Page("eins.html", kFirst), second = Page("zwei.html", kSecond);
    OpenInDesigner(first);
    DesignModeOn();
    SelectText("p");
    Trigger("BoldButton");
    // Navigating while design mode is on has to bring the bold text into the first file before the
    // engine leaves the page, as the edit exists just in the engine until then.
    GoTo(second);
    ASSERT_TRUE(WaitForUrl(second));
    EXPECT_FALSE(form->DesignModeOn());
    EXPECT_FALSE(form->Action("ToolButtonShowHtml")->isChecked());
    EXPECT_TRUE(QString::fromUtf8(ReadAll(first)).contains("<b>Ein Wort hier</b>"));
}

TEST_F(DesignerBrowsingTest, ZoomScalesTheViewInHalfStepsAndNeverTheHtml)
{
    const QString first = Page("eins.html", kFirst), second = Page("zwei.html", kSecond);
    OpenInDesigner(first);
    DesignModeOn();
    const QString html = Doc().OuterHtml().value_or(QString());
    // The second row shows the lower limit: another half step down from 0.5 would give 0, so the
    // level stays at 0.5. From there the steps run 1.0, 1.5, 2.0 and back to 1.5, the level the
    // next page is checked for.
    const struct {
        const char *command;
        double level;
    } steps[] = {{"ZoomOut1", 0.5},       {"ButtonZoomMinus", 0.5}, {"Zoomin1", 1.0},
                 {"ButtonZoomPlus", 1.5}, {"Zoom1", 2.0},           {"Zoomout2", 1.5}};
    for (const auto &step : steps) {
        Trigger(step.command);
        EXPECT_DOUBLE_EQ(form->ZoomLevel, step.level) << step.command;
        EXPECT_DOUBLE_EQ(Engine()->Zoom(), step.level) << step.command;
    }
    EXPECT_EQ(Doc().OuterHtml().value_or(QString()), html);
    // Leaving the designer writes the file as it was.
    SourceAfterTheWayBack();
    // Design mode was on but nothing was edited, so even the CRLF line ends must survive the way
    // through the engine.
    EXPECT_EQ(ReadAll(first), QByteArray(kFirst));
    // The level stays with the next page.
    OpenInDesigner(second);
    EXPECT_DOUBLE_EQ(Engine()->Zoom(), 1.5);
}

TEST_F(DesignerBrowsingTest, BrowserMessagesFollowTheEngine)
{
    OpenInDesigner(Page("eins.html", kFirst));
    // The starting state is read rather than assumed. The action is checked when the engine is not
    // silent, so the two values are opposites after both toggles.
    const bool silent = Engine()->Silent();
    EXPECT_EQ(form->Action("Messages")->isChecked(), !silent);
    Trigger("Messages");
    EXPECT_EQ(Engine()->Silent(), !silent);
    EXPECT_EQ(form->Action("Messages")->isChecked(), silent);
    Trigger("Messages");
    EXPECT_EQ(Engine()->Silent(), silent);
    EXPECT_EQ(form->Action("Messages")->isChecked(), !silent);
}

TEST_F(DesignerBrowsingTest, EveryFormFieldLandsInTheSource)
{
    const QString path = Page("eins.html", kFirst);
    OpenInDesigner(path);
    DesignModeOn();
    // The menu's Input item inserts the kind the input dialog showed last: here the default.
    const struct {
        const char *control, *expect;
    } cases[] = {
        {"ToolButtonInput", "<input id=\"Text1\" type=\"text\">"},
        {"ToolButtonPassword", "<input id=\"Password1\" type=\"password\">"},
        {"ToolButtonUpload", "<input id=\"File1\" type=\"file\">"},
        {"ToolButtonHidden", "<input id=\"Hidden\" type=\"hidden\">"},
        {"Radiobutton1", "<input type=\"radio\">"},
        {"CheckBox1", "<input type=\"checkbox\">"},
        {"Button1", "<input type=\"button\">"},
        {"Textarea1", "<textarea></textarea>"},
        {"Selectbox1", "<select size=\"3\"></select>"},
        {"Dropdownlist1", "<select></select>"},
        {"iFrame1", "<iframe id=\"MyFrame\"></iframe>"},
        {"Inputbox1", "<input id=\"Text1\" type=\"text\">"},
    };
    // Collapsing the selection to its start makes a caret in front of q's text, so an insertion
    // doesn't replace the text or the fields put there by earlier rounds. The second loop below
    // relies on all of them still being present.
    for (const auto &c : cases) {
        SelectText("q");
        ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
        Trigger(c.control);
        EXPECT_TRUE(Doc().OuterHtml().value_or(QString()).contains(c.expect)) << c.control;
    }
    // A form from its dialog goes in at the caret.
    prompter->onExec = [&](QDialog *d) {
        // The click on BitBtn1 settles the dialog's result, which is then returned as the answer.
        // Any other dialog would pass through untouched with the result it already has.
        if (auto *f = qobject_cast<TFormFormular *>(d)) {
            f->findChild<QLineEdit *>("EditName")->setText("Bestellung");
            f->findChild<QPushButton *>("BitBtn1")->click();
        }
        return d->result();
    };
    SelectText("p");
    Trigger("Form1");
    const QString source = SourceAfterTheWayBack();
    for (const auto &c : cases)
        EXPECT_TRUE(source.contains(c.expect)) << c.control;
    EXPECT_TRUE(source.contains("name=\"Bestellung\"")) << source.toStdString();
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)), source);
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(DesignerBrowsingTest, FormattingInDesignModeComesBackToTheSource)
{
    OpenInDesigner(Page("eins.html", kFirst));
    DesignModeOn();
    SelectText("p");
    // The scripted answer has to be in place before the command is triggered, since the command
    // asks for the address while it runs.
    prompter->texts = {QString("http://example.org/")};
    Trigger("Link1");
    SelectText("q");
    Trigger("Span1");
    // With a caret instead of a selection the picture is added beside the span's text, which the
    // check below still expects whole.
    ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    prompter->texts = {QString("bild.png")};
    Trigger("ToolButtonImage");
    const QString source = SourceAfterTheWayBack();
    EXPECT_TRUE(source.contains("<a href=\"http://example.org/\">Ein Wort hier</a>"))
        << source.toStdString();
    // The class is literally the word undefined; nothing in this test gives the command a class
    // name.
    EXPECT_TRUE(source.contains("<span class=\"undefined\">Zweite Zeile</span>"))
        << source.toStdString();
    EXPECT_TRUE(source.contains("<img src=\"bild.png\">")) << source.toStdString();

    // A Div wraps the selected HTML; a span's text stays text.
    OpenInDesigner(Page("zwei.html", "<html><body><p id=\"p\">a &lt;b&gt; <i>c</i></p>"
                                     "<p id=\"q\">x</p></body></html>"));
    DesignModeOn();
    SelectText("p");
    Trigger("Span1");
    SelectText("q");
    Trigger("Div1");
    const QString second = SourceAfterTheWayBack();
    // The span is built from the selection's plain text, "a <b> c". The italic tag around c is
    // therefore lost, and the angle brackets, which were text, must be escaped again or they would
    // turn into a bold tag.
    EXPECT_TRUE(second.contains("<span class=\"undefined\">a &lt;b&gt; c</span>"))
        << second.toStdString();
    EXPECT_TRUE(second.contains("<div class=\"undefined\">")) << second.toStdString();
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(DesignerBrowsingTest, EditingCommandsOutsideDesignModeSayWhy)
{
    const QString path = Page("eins.html", kFirst);
    OpenInDesigner(path);
    const QString html = Doc().OuterHtml().value_or(QString());
    for (const char *control : {"BoldButton", "ToolButtonInput", "Selectbox1", "Span1", "Form1",
                                "Linebreak1", "Link1", "ToolButtonFont"}) {
        prompter->messages.clear();
        Trigger(control);
        // Exactly one message per command; the list is cleared in each round so that an earlier
        // refusal can't stand in for a missing one.
        ASSERT_EQ(prompter->messages.size(), 1u) << control;
        EXPECT_EQ(LastMessage(), "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!");
    }
    // Form1 and the other commands must refuse before opening a dialog, not after the user has
    // filled it in.
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
    EXPECT_EQ(Doc().OuterHtml().value_or(QString()), html);
}

TEST_F(DesignerBrowsingTest, FontBoxesApplyToASelectedWordOnly)
{
    OpenInDesigner(Page("eins.html", kFirst));
    DesignModeOn();
    const QString html = Doc().OuterHtml().value_or(QString());
    form->EditSize->setText("5");
    // QLineEdit sends textEdited for typing but not for setText, so the signal is emitted by hand
    // to act as the user's input.
    emit form->EditSize->textEdited("5"); // nothing selected: only the box changes
    EXPECT_EQ(Doc().OuterHtml().value_or(QString()), html);
    SelectText("p");
    emit form->EditSize->textEdited("5");
    EXPECT_TRUE(Doc().OuterHtml().value_or(QString()).contains("<font size=\"5\">Ein Wort hier"));
}

TEST_F(DesignerBrowsingTest, DesignModeOffClearsTheAidsAndARefusedToggleIsReleased)
{
    OpenInDesigner(Page("eins.html", kFirst));
    DesignModeOn();
    Trigger("ToolButtonBorders");
    // Triggering a checkable action flips it, so it is released first to make sure the next
    // trigger presses it.
    form->Action("ToolButtonShowHtml")->setChecked(false);
    Trigger("ToolButtonShowHtml"); // pressed: the tag pictures show
    EXPECT_FALSE(Doc().Text("overlayCss").value_or(QString()).isEmpty());
    Trigger("BrowserEditmode1");
    // The fallback is "x" here and empty above, so that a failed read fails the check in both
    // places instead of passing as the expected state.
    EXPECT_TRUE(Doc().Text("overlayCss").value_or("x").isEmpty());
    // In the source view the show-tags button is refused and does not stay pressed.
    form->PageControl1->setCurrentIndex(0);
    prompter->messages.clear();
    Trigger("ToolButtonShowHtml");
    EXPECT_EQ(LastMessage(), "Bitte zur Browseransicht wechseln.");
    // The trigger itself has already pressed the button by the time the command refuses, so the
    // command has to release it again.
    EXPECT_FALSE(form->Action("ToolButtonShowHtml")->isChecked());
}

TEST_F(DesignerBrowsingTest, NewInTheDesignerLeavesAnEmptyPageThere)
{
    const QString first = Page("eins.html", kFirst);
    OpenInDesigner(first);
    prompter->answers = {Answer::No}; // no page template
    Trigger("FileNewItem");
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    // The view is back on the source at once, while the blank page loads in the engine in its own
    // time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Engine()->Url() == QUrl("about:blank"); }, 10000));
    EXPECT_TRUE(Editor()->Text().isEmpty());
    // The emptied editor and blank page must not be written over the file that was open before.
    EXPECT_EQ(ReadAll(first), QByteArray(kFirst));
}
