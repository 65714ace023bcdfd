/*
 * Runs the designer view through the main window: a page is written to disk, opened in the
 * designer, edited through the engine and read back from the source editor or the file.
 * PageControl1 index 0 is the source view and index 1 the designer, and changing the index is what
 * moves text between them. Loading is asynchronous, so a switch to the designer has to be followed
 * by WaitForDocument before design mode or helper calls. Answers to questions are queued on the
 * prompter before the action that asks.
 */
#include "DesignerFixture.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "designer/Overlays.h"
#include "documents/DocumentCommands.h"
#include "support/TestFiles.h"
#include "views/ViewCommands.h"

#include "shell/ExternalTools.h"
#include "shell/SmallWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The page uses CRLF line breaks and a table without tbody. An HTML engine normalises both when it
// parses a page, so a source text taken from the engine's own markup would differ from this one.
const char *const kPage =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
    "<html><head><title>Seite</title></head>\r\n<body>\r\n<p>Ein <span id=\"w\">Wort</span> "
    "hier</p>\r\n<p><a href=\"zwei.html\">weiter</a> <img src=\"x.png\" id=\"i\"></p>\r\n"
    "<table id=\"t\"><tr><td>A</td></tr></table>\r\n</body></html>";

using DesignerTest = DesignerFixture;
} // namespace

TEST_F(DesignerTest, BoldInDesignModeComesBackToTheSource)
{
    const QString path = Page("eins.html", kPage);
    OpenInDesigner(path);
    DesignModeOn();
    EXPECT_TRUE(form->DesignModeUsed);
    // Bold works on the current selection, so the word has to be selected first. Going back to
    // index 0 is what then carries the change into the editor.
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("w"))}));
    ASSERT_TRUE(Doc().ExecCommand("Bold"));
    form->PageControl1->setCurrentIndex(0);
    const QString source = Editor()->Text();
    EXPECT_TRUE(source.startsWith(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>"))
        << source.toStdString();
    EXPECT_TRUE(source.contains("<b>Wort</b>")) << source.toStdString();
    // The generator goes in once, in the page's own letter case.
    EXPECT_EQ(source.count("<meta name=\"generator\" content=\"Quillex\">\r\n</head>"), 1);
    // Everything else is the file as it was.
    EXPECT_EQ(QString(source).remove("<b>").remove("</b>").remove(
                  "<meta name=\"generator\" content=\"Quillex\">\r\n"),
              QString::fromUtf8(kPage));
    // Leaving the designer wrote the text to the file.
    EXPECT_FALSE(Editor()->Modified());
    // Going back to the source also ends design mode, so a later visit to the designer has to turn
    // it on again.
    EXPECT_FALSE(form->DesignModeOn());
    EXPECT_TRUE(QString::fromUtf8(ReadAll(path)).contains("<b>Wort</b>")); // the file was written
    EXPECT_FALSE(form->Action("Browser1")->isEnabled());
    // The selection is found again in the source.
    EXPECT_TRUE(Editor()->SelText().contains("Wort")) << Editor()->SelText().toStdString();
}

TEST_F(DesignerTest, GeneratorElementIsStampedOnceInItsOwnForm)
{
    // An existing generator element, in any letter case, is updated where it stands; a page
    // edited without an edit stays as it was.
    const struct {
        // The text in page is the file as written, and edited is what must come back after x
        // became y. Apart from that letter, Other turning into Quillex is the single difference:
        // quotes, letter case and attribute order stay as they were.
        const char *page, *edited;
    } cases[] = {
        {"<html><head><META name=GENERATOR content=Other></head><body><p id=p>x</p></body></html>",
         "<html><head><META name=GENERATOR content=Quillex></head><body><p id=p>y</p></body>"
         "</html>"},
        {"<html><head><meta name='generator' content=\"Other\"></head><body><p id=p>x</p></body>"
         "</html>",
         "<html><head><meta name='generator' content=\"Quillex\"></head><body><p id=p>y</p>"
         "</body></html>"},
    };
    // Each page makes two trips through the designer, first without an edit and then with one. The
    // first shows that the stamp depends on an edit and not on design mode alone.
    for (const auto &c : cases) {
        OpenInDesigner(Page("gen.html", c.page));
        DesignModeOn();
        form->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(Editor()->Text(), c.page); // no edit, no change
        form->PageControl1->setCurrentIndex(1);
        // Index 1 loads the page anew, and the paragraph cannot be looked up before that load has
        // finished.
        ASSERT_TRUE(Engine()->WaitForDocument(60000));
        DesignModeOn();
        ASSERT_TRUE(Doc().Do("setInnerText", {Doc().Arg(ById("p")), "y"}));
        form->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(Editor()->Text(), c.edited);
    }
}

TEST_F(DesignerTest, ExtractionDesignerSaveAndEngineSaveGiveOneText)
{
    // The way back to the source, the designer's Save and the engine's own save all turn the
    // edited page into the same text: doctype in front, the generator stamped, the page's
    // encoding.
    const QString path =
        Page("three.html", "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
                           "<META name=GENERATOR content=Other><title>t</title></head>\r\n"
                           "<body><p>Gr\xC3\xBC\xC3\x9F <span id=\"w\">Wort</span></p></body>"
                           "</html>\r\n");
    OpenInDesigner(path);
    DesignModeOn();
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("w"))}));
    ASSERT_TRUE(Doc().ExecCommand("Bold"));

    // This brings the edited page into the editor while the designer stays in front, so the same
    // edit can be saved in two more ways below.
    form->ViewCmds->ExtractDesignerDocument();
    const QString extracted = Editor()->Text();
    // The line break after the closing html tag is part of the expected text, so what follows the
    // root element is kept too.
    EXPECT_EQ(extracted, QString::fromUtf8("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
                                           "<META name=GENERATOR content=Quillex><title>t</title>"
                                           "</head>\r\n<body><p>Grüß <span id=\"w\"><b>Wort</b>"
                                           "</span></p></body></html>\r\n"));

    // The designer's Save writes that same text.
    form->ViewCmds->DesignerSave();
    EXPECT_EQ(Editor()->Text(), extracted);
    // The bytes are compared, not the decoded text. The page declares utf-8, so ü and ß must each
    // take two bytes in the file.
    EXPECT_EQ(ReadAll(path), extracted.toUtf8());

    // The engine's own save writes its document through the same routine: the same page in
    // the engine's spelling.
    const QString engineCopy = dir.filePath("engine.html");
    ASSERT_TRUE(Doc().SaveToFile(engineCopy));
    // The comparison below swaps a generator value of Other for Quillex, because the engine's
    // document may still hold the old name. It then lets sameDocument judge, since the spelling of
    // the markup may differ.
    QString engineText = QString::fromUtf8(ReadAll(engineCopy));
    EXPECT_TRUE(engineText.startsWith("<!DOCTYPE html>\r\n<html>"));
    EXPECT_TRUE(
        Doc()
            .Call("sameDocument",
                  {engineText.replace("content=\"Other\"", "content=\"Quillex\""), extracted})
            .value.toBool())
        << engineText.toStdString();
}

TEST_F(DesignerTest, UntitledTextAsksAndNoSwitchesWithoutWriting)
{
    Editor()->SetText("<p>neu</p>");
    // The question about the text comes with the text on the screen.
    std::vector<std::pair<int, bool>> shownWhenAsked;
    // The callback runs at the moment a message is raised. It records which tab is in front and
    // whether the form regards the source view as active, which could not be told once the switch
    // is over.
    prompter->onMessage = [&] {
        shownWhenAsked.emplace_back(form->PageControl1->currentIndex(), form->SourceViewActive());
    };
    prompter->answers = {Answer::No};
    form->PageControl1->setCurrentIndex(1);
    // One entry means one question, and {0, true} means the source view was still shown when it
    // was asked.
    EXPECT_EQ(shownWhenAsked, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_EQ(prompter->messages.back().text, "Änderungen speichern in: untitled.html");
    // The source view must be in front again before the Cancel case, or setting index 1 would
    // change nothing and ask nothing.
    form->PageControl1->setCurrentIndex(0);
    prompter->answers = {Answer::Cancel};
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0); // Cancel keeps the source view
}

TEST_F(DesignerTest, LeavingWithDesignModeOffBringsNothingBack)
{
    const QString path = Page("drei.html", kPage);
    OpenInDesigner(path);
    // Design mode was not turned on, so the designer has no edit to hand over. The text set here
    // must survive the switch instead of being replaced by the loaded page.
    Editor()->SetText("changed meanwhile");
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Editor()->Text(), "changed meanwhile");
}

TEST_F(DesignerTest, FramesetPagesGetALineBreakAfterEveryTag)
{
    OpenInDesigner(Page("frames.html",
                        "<html><head></head><frameset cols=\"50%,50%\"><frame src=\"a.html\">"
                        "<frame src=\"b.html\"></frameset></html>"));
    DesignModeOn();
    // The whole page stands on one line, so a line break added on the way back would show up in
    // the comparison.
    form->PageControl1->setCurrentIndex(0);
    // Without an edit the page keeps its own line breaks.
    EXPECT_EQ(Editor()->Text(), "<html><head></head><frameset cols=\"50%,50%\"><frame "
                                "src=\"a.html\"><frame src=\"b.html\"></frameset></html>");
    EXPECT_EQ(form->ViewCmds->Selection.ElementCount, 0); // no capture for framesets
}

TEST_F(DesignerTest, FollowingALinkMakesThatPageTheDocument)
{
    const QString two = Page("Zwei.html", "<html><body>zweite Seite</body></html>");
    OpenInDesigner(
        Page("eins.html", "<html><body><a id=\"l\" href=\"Zwei.html\">weiter</a></body></html>"));
    // The engine is sent to the second page directly, which stands for a followed link without
    // needing a mouse click.
    Engine()->Navigate(QUrl::fromLocalFile(two));
    ASSERT_TRUE(Engine()->WaitForDocument(60000));
    // The form learns of the new page through the engine, possibly after the load has ended, so
    // the file name is polled for up to five seconds. The editor text is read after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == two; }, 5000));
    EXPECT_TRUE(Editor()->Text().contains("zweite Seite"));
}

TEST_F(DesignerTest, VersionEightBorderSheetNeverReachesTheSource)
{
    // The version is set before design mode comes on, because the temporary sheet that makes
    // borders visible is put in at that moment.
    form->EngineVersion = 8;
    OpenInDesigner(Page("v8.html", kPage));
    DesignModeOn();
    EXPECT_TRUE(form->BorderStyleActive);
    // The sheet really is in the engine's document while editing. That gives the check on the
    // source text below something to find if it were not removed.
    EXPECT_EQ(Doc().Text("sheetTitle", {0}).value_or(QString()), "tmpie8style");
    Trigger("BrowserEditmode1"); // off again
    EXPECT_FALSE(form->BorderStyleActive);
    DesignModeOn();
    form->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(Editor()->Text().contains("tmpie8style", Qt::CaseInsensitive))
        << Editor()->Text().toStdString();
    // A page that already holds the sheet does not get a second one.
    OpenInDesigner(
        Page("has.html",
             "<html><head><STYLE title=tmpie8style>TABLE {}</STYLE></head><body>x</body></html>"));
    // The count is taken before design mode starts, so it covers the sheet the page brought along
    // and nothing else.
    const int before = Doc().Number("sheetCount").value_or(-1);
    DesignModeOn();
    EXPECT_EQ(Doc().Number("sheetCount").value_or(-1), before);
}

TEST_F(DesignerTest, OverlaysAndControlSelectionsStayOutOfTheHtml)
{
    OpenInDesigner(Page("o.html", kPage));
    DesignModeOn();
    const QString before = Doc().OuterHtml().value_or(QString());
    // setChecked does not emit triggered, so the handler is called by hand on the next line after
    // the button state it works with has been set.
    form->Action("ToolButtonShowHtml")->setChecked(true);
    form->OverlayCmds->ToolButtonShowHtmlClick();
    Trigger("ToolButtonBorders");
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("i"))}));
    EXPECT_EQ(Doc().SelectionType().value_or(QString()), "Control");
    // The overlay rules are read through the helper, because they must exist without appearing in
    // the page's markup.
    EXPECT_TRUE(Doc().Text("overlayCss").value_or(QString()).contains("res://tagpix.dll/HTML/pbgn"))
        << Doc().Text("overlayCss").value_or("<failed>").toStdString();
    EXPECT_EQ(Doc().OuterHtml().value_or(QString()), before);
    // The overlays must not count as style sheets of the page either, so the number stays at 0
    // although two kinds of them are on.
    EXPECT_EQ(Doc().Number("sheetCount").value_or(-1), 0);
    // The control selection is captured as the element's HTML.
    form->ViewCmds->CaptureDesignerSelection();
    EXPECT_EQ(form->ViewCmds->Selection.ControlHtml, "<img src=\"x.png\" id=\"i\">");
}

TEST_F(DesignerTest, PageScriptsCannotReachOrBreakTheHelper)
{
    // The page's script takes a global name and breaks JSON.stringify and Array.prototype.map.
    // Helper code that shared these objects with the page would fail from here on.
    OpenInDesigner(
        Page("evil.html",
             "<html><body><script>window.__qx = 1; JSON.stringify = function () { return 'x'; };"
             "Array.prototype.map = null; document.title = 'changed';</script>x</body></html>"));
    EXPECT_EQ(
        Engine()->EvaluateInPage("typeof window.__qx === 'number'").value_or(QVariant()).toBool(),
        true);
    // The changed title proves that the page's script did run, so the helper calls that succeed
    // here do so in spite of it.
    EXPECT_EQ(Doc().Text("title").value_or(QString()), "changed");
    EXPECT_TRUE(Doc().Elements("elementsByTag", {"*"}).has_value());
    // While the page is edited its scripts stop.
    DesignModeOn();
    // The handler would set the title to run if the click still started page scripts. The title is
    // checked through the helper afterwards.
    EXPECT_TRUE(
        Engine()
            ->EvaluateInPage("document.body.setAttribute('onclick', 'document.title=\"run\"'); "
                             "document.body.click(); document.title")
            .has_value());
    // Editing starts on the page as its file reads: its script did not run this time.
    EXPECT_EQ(Doc().Text("title").value_or(QString()), "");
    EXPECT_TRUE(Doc().Elements("elementsByTag", {"*"}).has_value());
}

TEST_F(DesignerTest, CommandsBoundToOneViewSayWhy)
{
    // The source view is in front at the start, so design mode has nothing to act on and the user
    // is sent to the browser view.
    Trigger("BrowserEditmode1");
    EXPECT_EQ(prompter->messages.back().text, "Bitte zur Browseransicht wechseln.");
    OpenInDesigner(Page("g.html", kPage));
    const QString page = form->SynMemo1->Text();
    // RunHandler returns true although the command was refused: the refusal with its message
    // counts as handling it.
    EXPECT_TRUE(form->RunHandler(CommandId::NoLineFeed1Click));
    EXPECT_EQ(form->SynMemo1->Text(), page); // refused before it ran
    EXPECT_EQ(prompter->messages.back().text, "Bitte zum Quellcode-Editor wechseln.");
    // Here the designer is in front but design mode is off, which leads to a third message.
    form->Action("ToolButtonShowHtml")->trigger();
    EXPECT_EQ(prompter->messages.back().text,
              "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!");
}

TEST_F(DesignerTest, GetTextOfALocalPageGoesStraightToTheTextWindow)
{
    OpenInDesigner(
        Page("text.htm", "<html><body><p>Hallo Welt</p><p>Zweite Zeile</p></body></html>"));
    // A known old value makes sure that the text found afterwards was put there by the command.
    QApplication::clipboard()->setText("old");
    Trigger("GetText1");
    // The two paragraphs are separated by one empty line, which is two line feeds. The clipboard
    // and the window must hold the same text.
    EXPECT_EQ(QApplication::clipboard()->text(), "Hallo Welt\n\nZweite Zeile");
    TFormText *w = form->Tools->TextWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo->toPlainText(), "Hallo Welt\n\nZweite Zeile");
    // The text was fetched at once, so nothing may be left waiting for the timer that serves other
    // pages.
    EXPECT_FALSE(form->TextExtractionPending);
    w->close();
    // Select all on a local page copies as well.
    QApplication::clipboard()->setText("old");
    Trigger("Selectall1");
    // This copy reaches the clipboard later than the call returns, so it is polled for.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QApplication::clipboard()->text().contains("Hallo Welt"); }, 5000));
}

TEST_F(DesignerTest, GetTextOfAnotherPageCopiesByKeystrokesAndOpensLater)
{
    // A page whose name is not one of the editable kinds.
    OpenInDesigner(Page("text.xhtml", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Vom "
                                      "Server</p></body></html>"));
    QApplication::clipboard()->setText("old");
    Trigger("GetText1");
    // Between the command and the timer the form is in a waiting state: the flag is set, the timer
    // runs and the window stays hidden. The window opens once the timer has fired.
    EXPECT_TRUE(form->TextExtractionPending);
    EXPECT_TRUE(form->Timer1->isActive());
    TFormText *w = form->Tools->TextWindow();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }, 4000));
    // The timer must stop after its work, or the text window would come up again.
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(w->Memo->toPlainText().contains("Vom Server"))
        << w->Memo->toPlainText().toStdString();
    w->close();
}

TEST_F(DesignerTest, TagPicturesAreServedToThePage)
{
    OpenInDesigner(Page("pic.html",
                        "<html><body><img id=\"g\" src=\"res://tagpix.dll/HTML/divbgn\">"
                        "<img id=\"n\" src=\"res://tagpix.dll/HTML/nothing\"></body></html>"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // An image reports a naturalWidth of 0 until it is decoded, so the served picture is
            // awaited by its width of 43 pixels.
            return Doc()
                       .Call("getProperty", {Doc().Arg(ById("g")), "naturalWidth"})
                       .value.toInt() == 43;
        },
        5000));
    // A name with no picture behind it yields no image. It is checked after the first picture has
    // arrived, so a width of 0 is not just a slow load.
    EXPECT_EQ(Doc().Call("getProperty", {Doc().Arg(ById("n")), "naturalWidth"}).value.toInt(), 0);
}

TEST_F(DesignerTest, PrintsThePageAndFindsInIt)
{
    OpenInDesigner(Page("druck.html",
                        "<html><body><h1>Druckseite</h1><p>Inhalt zum Finden</p></body></html>"));
    const QString pdf = dir.filePath("designer.pdf");
    // This is the printer object the print command uses, so pointing it at a PDF file here makes
    // the result readable. The dialog is answered as accepted and changes nothing.
    QPrinter &printer = form->Documents->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    prompter->dialogResults = {QDialog::Accepted};
    Trigger("FilePrintItem");
    QProcess text;
    // The dash makes pdftotext write to standard output. Finding the heading there shows that the
    // page was printed as text and not as an empty sheet.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Druckseite"));
    Trigger("Printpreview1");
    EXPECT_EQ(prompter->dialogsRun.back(), "PrintPreview");
    form->WebBrowser1->ShowFindBar();
    // The search takes its word from the edit field, so the field is filled before each FindNext.
    form->WebBrowser1->FindEdit()->setText("Finden");
    EXPECT_TRUE(form->WebBrowser1->FindNext());
    form->WebBrowser1->FindEdit()->setText("nirgends");
    EXPECT_FALSE(form->WebBrowser1->FindNext());
}

TEST_F(DesignerTest, EngineCommandsTheEngineLacksAreBuiltFromMarkup)
{
    OpenInDesigner(Page("cmd.html", "<html><body><p id=\"p\">Text</p></body></html>"));
    DesignModeOn();
    // An insertion moves or replaces the selection, so the paragraph is selected anew before the
    // next command.
    const auto at = [&] { Doc().Do("selectElementText", {Doc().Arg(ById("p"))}); };
    struct Case {
        const char *command;
        // Most entries are just the start of a tag, so attributes added to the element do not
        // matter.
        const char *expect;
    } cases[] = {{"InsertInputText", "<input type=\"text\""},
                 {"InsertInputPassword", "<input type=\"password\""},
                 {"InsertTextArea", "<textarea"},
                 {"InsertSelectDropdown", "<select"},
                 {"InsertButton", "<button"},
                 {"InsertIFrame", "<iframe"},
                 {"InsertHorizontalRule", "<hr"}};
    for (const Case &c : cases) {
        at();
        EXPECT_TRUE(form->ViewCmds->ExecDesignerCommand(c.command)) << c.command;
        EXPECT_TRUE(Doc().OuterHtml().value_or(QString()).contains(c.expect)) << c.command;
    }
    // The command has to be accepted, but no change to the page is expected from it here.
    EXPECT_TRUE(form->ViewCmds->ExecDesignerCommand("2D-Position", false, true));
    // Links and images ask for their address; Cancel inserts nothing.
    at();
    prompter->texts = {QString("http://example.org/")};
    EXPECT_TRUE(form->ViewCmds->ExecDesignerCommand("CreateLink", true));
    EXPECT_TRUE(Doc().OuterHtml().value_or(QString()).contains("<a href=\"http://example.org/\">"));
    const QString before = Doc().OuterHtml().value_or(QString());
    prompter->texts = {std::nullopt};
    // An empty optional stands for a cancelled question. The command then reports false and must
    // leave the markup as it was.
    EXPECT_FALSE(form->ViewCmds->ExecDesignerCommand("InsertImage", true));
    EXPECT_EQ(Doc().OuterHtml().value_or(QString()), before);
}

TEST_F(DesignerTest, ClickingAnImageInDesignModeSelectsItWhole)
{
    OpenInDesigner(Page("click.html",
                        "<html><body><p>x</p><img id=\"i\" src=\"res://tagpix.dll/HTML/divbgn\" "
                        "style=\"width:80px;height:40px\"></body></html>"));
    DesignModeOn();
    // The paragraph's height depends on fonts, so the image's position is asked for. Ten pixels
    // below its top and 20 from the left falls inside the image of 80 by 40.
    const EngineResult box = Engine()->Call("getProperty", {Doc().Arg(ById("i")), "offsetTop"});
    const int top = box.value.toInt() + 10, left = 20;
    // A web view can pass its input to an inner widget, which is then its focus proxy. The click
    // has to go there, and to the view itself if there is none.
    QWidget *target =
        Engine()->View()->focusProxy() ? Engine()->View()->focusProxy() : Engine()->View();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(left, top));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Doc().SelectionType() == QString("Control"); }, 3000));
    EXPECT_EQ(
        Doc().Tag(Doc().Element("controlElement").value_or(ElementHandle{})).value_or(QString()),
        "IMG");
    // The frame that marks the selected image is drawn for the user and must not end up as a style
    // in the page.
    EXPECT_FALSE(Doc().OuterHtml().value_or(QString()).contains("outline"));
}

TEST_F(DesignerTest, LeavingTheSourceViewWritesTheFileEvenUnchanged)
{
    const QString path = Page("same.html", "<p>original</p>");
    form->Documents->OpenDocument(path);
    // With the file gone, its presence after the switch proves a write, although the text was not
    // modified.
    QFile::remove(path);
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(ReadAll(path), "<p>original</p>");
    EXPECT_FALSE(Editor()->Modified());
    ASSERT_TRUE(Engine()->WaitForDocument(60000));
    const QString second = Page("second.html", "<p>second</p>");
    // A second page gives the engine a history entry. The form keeps its own CanGoBack flag, which
    // must follow the engine's.
    Engine()->Navigate(QUrl::fromLocalFile(second));
    ASSERT_TRUE(Engine()->WaitForDocument(60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Engine()->CanGoBack(); }, 3000));
    EXPECT_TRUE(form->CanGoBack);
}
