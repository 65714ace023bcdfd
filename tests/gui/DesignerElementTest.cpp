// The table tool bar in the designer: the element found around the selection and what each
// command does with it, read back from the source after the way back.
#include "DesignerFixture.h"
#include "support/DialogChildren.h"
#include "support/TestFiles.h"

#include <QListWidget>
#include <QPushButton>

namespace {
const char *const kTable = "<html><head><title>T</title></head>\r\n<body>\r\n"
                           "<table id=\"t\" border=\"1\">\r\n"
                           "<tr id=\"r1\"><td id=\"a\">A</td><td id=\"b\">B</td></tr>\r\n"
                           "<tr id=\"r2\"><td id=\"c\">C</td><td id=\"d\">D</td></tr>\r\n"
                           "</table>\r\n<p id=\"p\">Absatz</p>\r\n</body></html>\r\n";

class DesignerElementTest : public DesignerFixture {
protected:
    // The caret at the start of an element's text.
    void CaretIn(const QString &id)
    {
        ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById(id))}));
        ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    }
    QString Html() { return Doc().OuterHtml().value_or(QString()); }
    QString LastMessage() const
    {
        return prompter->messages.empty() ? QString() : prompter->messages.back().text;
    }
    QString OpenTable()
    {
        const QString path = Page("t.html", kTable);
        OpenInDesigner(path);
        DesignModeOn();
        return path;
    }
    QStringList seen;
};
} // namespace

TEST_F(DesignerElementTest, SelectCellThenRowWidensTheSelection)
{
    OpenTable();
    CaretIn("c");
    Trigger("ToolButton8");
    EXPECT_TRUE(form->CellSelectedFlag);
    EXPECT_EQ(form->CurrentElementHtml, "<td id=\"c\">C</td>");
    EXPECT_EQ(Doc().Text("rangeText").value_or(QString()), "C");
    Trigger("ToolButton11");
    EXPECT_FALSE(form->CellSelectedFlag);
    EXPECT_EQ(form->CurrentElementHtml,
              "<tr id=\"r2\"><td id=\"c\">C</td><td id=\"d\">D</td></tr>");
    EXPECT_EQ(form->TableElementHtml, form->CurrentElementHtml);
    EXPECT_EQ(form->CopyBuffer, form->CurrentElementHtml);
    Trigger("ToolButton12");
    EXPECT_TRUE(form->CurrentElementHtml.startsWith("<table id=\"t\""));
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
    // Nothing to find: the tag and its not-found text.
    CaretIn("p");
    const struct {
        const char *control, *text;
    } cases[] = {{"ToolButton8", "TD nicht gefunden"},
                 {"ToolButton12", "TABLE nicht gefunden"},
                 {"ToolButton11", "TRnicht gefunden!"},
                 {"ToolButton19", "FORMnicht gefunden!"}};
    for (const auto &c : cases) {
        Trigger(c.control);
        EXPECT_EQ(LastMessage(), c.text) << c.control;
    }
}

TEST_F(DesignerElementTest, ADeletedRowIsOfferedAgainWhereTheUserWants)
{
    const QString path = OpenTable();
    CaretIn("a");
    Trigger("ToolButtonDelRow");
    EXPECT_FALSE(Html().contains("id=\"r1\""));
    EXPECT_EQ(form->CopyBuffer, "<tr id=\"r1\"><td id=\"a\">A</td><td id=\"b\">B</td></tr>");
    // Insert row in the other row: the deleted one comes back behind it.
    CaretIn("d");
    prompter->answers = {Answer::Yes};
    prompter->onExec = Press(&seen, "BitBtn1");
    Trigger("ToolButtonInsRow");
    EXPECT_EQ(seen, QStringList({"TFormInsTR"}));
    EXPECT_TRUE(LastMessage().startsWith("Vorher gelöschte oder kopierte Tabelle/TR/TD"));
    const QString saved = QString::fromUtf8(ReadAll(path));
    EXPECT_TRUE(saved.contains("<td id=\"d\">D</td></tr><tr id=\"r1\"><td id=\"a\">A</td>"))
        << saved.toStdString();
    EXPECT_FALSE(saved.contains("{NwRw01}", Qt::CaseInsensitive));
    // The designer shows the page again, still in design mode.
    EXPECT_TRUE(form->DesignModeOn());
    EXPECT_EQ(Doc().DesignMode().value_or(QString()), "On");
    EXPECT_TRUE(Html().contains("id=\"r1\""));
    EXPECT_EQ(Editor()->Text(), saved);

    // Before, this time; saying No makes a new row instead.
    CaretIn("a");
    Trigger("ToolButtonDelRow");
    CaretIn("c");
    prompter->answers = {Answer::No};
    prompter->onExec = Press(&seen, "BitBtn2");
    Trigger("ToolButtonInsRow");
    EXPECT_EQ(Html().count("This is a new inserted row"), 2);
    const QString text = Html();
    EXPECT_LT(text.indexOf("This is a new inserted row"), text.indexOf("id=\"c\""));
}

TEST_F(DesignerElementTest, NewRowsAndCellsGoWhereTheDialogsSay)
{
    OpenTable();
    // The row dialog closed by its frame: the row goes at the end.
    CaretIn("a");
    prompter->onExec = Press(&seen, nullptr);
    Trigger("InsertRow1");
    const QString afterRow = Html();
    EXPECT_TRUE(afterRow.contains("<td id=\"d\">D</td></tr>\n<tr><td>This is a new inserted "
                                  "row</td><td>This is a new inserted row</td></tr>"))
        << afterRow.toStdString();
    // Cancel inserts nothing.
    prompter->onExec = Press(&seen, "BitBtn3");
    Trigger("ToolButtonInsRow");
    CaretIn("a"); // the row command left the row selected, where no cell is around
    Trigger("ToolButtonInsTD");
    EXPECT_EQ(Html(), afterRow);
    // A cell behind the last one is appended; before the first it goes to index 0.
    CaretIn("d");
    prompter->onExec = Press(&seen, "BitBtn1");
    Trigger("InsertColumn1");
    EXPECT_TRUE(Html().contains("<td id=\"d\">D</td><td>This is a new inserted cell</td></tr>"));
    CaretIn("a");
    prompter->onExec = Press(&seen, "BitBtn2");
    Trigger("ToolButtonInsTD");
    EXPECT_TRUE(Html().contains("<tr id=\"r1\"><td>This is a new inserted cell</td><td id=\"a\">"));
    // Each command left its row or cell in the copy buffer, and the next one offered it (the
    // unscripted answer is No).
    for (const auto &m : prompter->messages)
        EXPECT_TRUE(m.text.startsWith("Vorher gelöschte")) << m.text.toStdString();
}

TEST_F(DesignerElementTest, SplittingACellWidensTheOtherRowsOnlyWhenItSpannedOne)
{
    OpenInDesigner(Page("s.html", "<html><body><table>"
                                  "<tr><td id=\"w\" colspan=\"3\">W</td></tr>"
                                  "<tr><td>1</td><td>2</td><td>3</td></tr></table>"
                                  "<table><tr><td>a</td><td>b</td><td>c</td></tr>"
                                  "<tr><td>d</td><td id=\"e\">e</td><td>f</td></tr>"
                                  "<tr><td>g</td><td>h</td></tr></table></body></html>"));
    DesignModeOn();
    CaretIn("w");
    Trigger("ToolButtonSplit");
    EXPECT_TRUE(Html().contains("<tr><td id=\"w\" colspan=\"2\">W</td><td>Splitted cell</td></tr>"
                                "<tr><td>1</td><td>2</td><td>3</td></tr>"))
        << Html().toStdString();
    CaretIn("e");
    Trigger("Splitcell1");
    // The next index in the first row; the last cell in the short third row.
    EXPECT_TRUE(Html().contains("<tr><td>a</td><td>b</td><td colspan=\"2\">c</td></tr>"
                                "<tr><td>d</td><td id=\"e\" colspan=\"1\">e</td><td>Splitted "
                                "cell</td><td>f</td></tr>"
                                "<tr><td>g</td><td colspan=\"2\">h</td></tr>"))
        << Html().toStdString();
}

TEST_F(DesignerElementTest, RemoveBlockKeepsTheContentOrTakesAnEmptyBlock)
{
    const QString path = Page("b.html", "<html><body><div id=\"full\"><p>Inhalt</p></div>"
                                        "<div id=\"empty\"></div><p id=\"p\">x</p></body></html>");
    OpenInDesigner(path);
    // Outside design mode nothing happens, and the user is told why.
    CaretIn("full");
    Trigger("ToolButtonNoDiv");
    EXPECT_EQ(LastMessage(), "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!");
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
    DesignModeOn();
    const auto choose = [&](int row) {
        return [&, row](QDialog *d) {
            seen << d->objectName();
            Child<QListWidget>(d, "ListBox1")->setCurrentRow(row);
            return Click(d, "BitBtn2");
        };
    };
    CaretIn("full");
    prompter->onExec = choose(0); // DIV
    Trigger("ToolButtonNoDiv");
    EXPECT_FALSE(Html().contains("id=\"full\""));
    EXPECT_TRUE(Html().contains("<body><p>Inhalt</p><div id=\"empty\"></div>"));
    // An empty block: the caret stands in it only when it is selected by the engine.
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("empty"))}));
    Trigger("ToolButtonNoDiv");
    EXPECT_FALSE(Html().contains("id=\"empty\""));
    // A P not around the caret: its tag and the not-found text.
    CaretIn("p");
    prompter->onExec = choose(1); // SPAN
    Trigger("ToolButtonNoDiv");
    EXPECT_EQ(LastMessage(), "SPANnicht gefunden!");
    EXPECT_EQ(seen, QStringList({"TFormSelect", "TFormSelect", "TFormSelect"}));
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)).toStdString(),
              "<html><head><meta name=\"generator\" content=\"Quillex\">\r\n</head><body>"
              "<p>Inhalt</p><p id=\"p\">x</p></body></html>");
}

TEST_F(DesignerElementTest, ListsAreMadeAndTakenAwayInTheDesigner)
{
    OpenInDesigner(Page("l.html", "<html><body><p id=\"p\">eins</p>"
                                  "<ul id=\"u\"><li id=\"i\">a</li><li>b &lt;c&gt;</li></ul>"
                                  "</body></html>"));
    DesignModeOn();
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("p"))}));
    Trigger("ToolButton4");
    EXPECT_TRUE(Html().contains("<ol type=\"1\"><li>eins</li></ol>")) << Html().toStdString();
    // Inside a list the command takes it away; the items stay as lines.
    CaretIn("i");
    Trigger("BulletsButton");
    EXPECT_FALSE(Html().contains("<ul"));
    EXPECT_TRUE(Html().contains("a<br>b &lt;c&gt;")) << Html().toStdString();
    EXPECT_TRUE(form->ListTag.isEmpty());
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(DesignerElementTest, ASelectedImageFindsItsCell)
{
    OpenInDesigner(Page("i.html", "<html><body><table><tr><td id=\"a\">A <img id=\"img\" "
                                  "src=\"x.png\"></td><td>B</td></tr></table></body></html>"));
    DesignModeOn();
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("img"))}));
    ASSERT_EQ(Doc().SelectionType().value_or(QString()), "Control");
    Trigger("ToolButtonDelTD");
    EXPECT_FALSE(Html().contains("id=\"a\""));
    EXPECT_TRUE(Html().contains("<tr><td>B</td></tr>"));
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(DesignerElementTest, FramesetsAndTheSourceViewSayWhy)
{
    OpenInDesigner(Page("f.html", "<html><frameset cols=\"50%,50%\"><frame src=\"a.html\">"
                                  "<frame src=\"b.html\"></frameset></html>"));
    Trigger("ToolButton8");
    ASSERT_GE(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages.front().text, "Nichts markiert!");
    EXPECT_EQ(LastMessage(), "TD nicht gefunden");
    // Remove block and properties have no source behaviour.
    form->PageControl1->setCurrentIndex(0);
    for (const char *control : {"ToolButtonNoDiv", "ToolButtonProperty", "Showproperties1"}) {
        prompter->messages.clear();
        Trigger(control);
        EXPECT_EQ(LastMessage(), "Bitte zur Browseransicht wechseln.") << control;
    }
}

TEST_F(DesignerElementTest, AnUntitledPageIsNotWrittenByAReinsertion)
{
    const QString path = OpenTable();
    CaretIn("a");
    Trigger("ToolButtonDelRow");
    form->Document().SetFileName("Untitled");
    CaretIn("c");
    prompter->answers = {Answer::Yes};
    prompter->onExec = Press(&seen, "BitBtn2");
    Trigger("ToolButtonInsRow");
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(Editor()->Text().contains("<tr id=\"r1\">"));
    EXPECT_TRUE(Editor()->Modified());
    EXPECT_EQ(ReadAll(path), QByteArray(kTable));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("Untitled")));
}
