// Merging and splitting cells and the new table in the designer, on the engine's own tables.
#include "DesignerFixture.h"
#include "support/TestFiles.h"

namespace {
// The expected pages are literal strings, so a stray space or line break in the markup counts as a
// difference. Open loads a page and turns design mode on, SelectAcross or CaretIn sets the place,
// Trigger runs the command, and Body gives the result to compare.
class DesignerTableEditTest : public DesignerFixture {
protected:
    void Open(const char *body)
    {
        OpenInDesigner(Page("t.html", QByteArray("<html><body>") + body + "</body></html>"));
        DesignModeOn();
    }
    // Selects from the start of one element's text to the end of another's.
    void SelectAcross(const char *from, const char *to)
    {
        // Both elements must begin with a text node. The range end uses b.length, which is a
        // character count there, and an empty cell has no firstChild to hand to setStart or
        // setEnd.
        const QString script =
            QStringLiteral("(function(){var a=document.getElementById('%1').firstChild,"
                           "b=document.getElementById('%2').firstChild,r=document.createRange();"
                           "r.setStart(a,0);r.setEnd(b,b.length);var s=getSelection();"
                           "s.removeAllRanges();s.addRange(r);return s.toString();})()")
                .arg(QLatin1String(from), QLatin1String(to));
        ASSERT_TRUE(Engine()->Evaluate(script).has_value());
    }
    void CaretIn(const QString &id)
    {
        // Selecting the text and then collapsing the range puts the caret inside the element's
        // text, in front of its first character.
        ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById(id))}));
        ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    }
    QString Body()
    {
        const QString html = Doc().OuterHtml().value_or(QString());
        // The 6 is the length of "<body>", so this works for a body tag without attributes.
        const qsizetype from = html.indexOf("<body>") + 6;
        return html.mid(from, html.indexOf("</body>") - from);
    }
    QString LastMessage() const
    {
        // The check for an empty list lets a passing or failing test stream this text at any time,
        // since back() needs at least one message.
        return prompter->messages.empty() ? QString() : prompter->messages.back().text;
    }
};
} // namespace

TEST_F(DesignerTableEditTest, MergesTheSelectedCellsOfOneRow)
{
    Open("<table><tr><td id=\"a\">A</td><td id=\"b\">B</td><td id=\"c\">C</td></tr>"
         "<tr><td id=\"d\">D</td><td id=\"e\">E</td><td>F</td></tr></table>");
    SelectAcross("a", "b");
    Trigger("ToolButtonMerge");
    // The right-hand cell survives with its id b and takes the joined text. Its colspan is 1 + 1 =
    // 2, so the row still fills three columns like the row below it.
    EXPECT_EQ(Body(), "<table><tbody><tr><td id=\"b\" colspan=\"2\">AB</td><td id=\"c\">C</td></tr>"
                      "<tr><td id=\"d\">D</td><td id=\"e\">E</td><td>F</td></tr></tbody></table>");
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();

    // Across two rows, or inside one cell, nothing changes.
    const QString before = Body();
    const struct {
        const char *from, *to, *message;
    } refused[] = {
        {"c", "e",
         "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst."},
        {"d", "d", "Bitte wählen Sie mindestens 2 TDs aus!"},
    };
    // The range from c to e starts in the first row and ends in the second, while d to d covers a
    // single cell. These refusals go through Mergecells1 and the accepted merge through
    // ToolButtonMerge, so both actions are exercised.
    for (const auto &r : refused) {
        SelectAcross(r.from, r.to);
        Trigger("Mergecells1");
        EXPECT_EQ(LastMessage(), r.message) << r.from;
        EXPECT_EQ(prompter->messages.back().kind, MessageKind::Error);
        EXPECT_EQ(Body(), before) << r.from;
    }
}

TEST_F(DesignerTableEditTest, SplitsACellIntoTwoRows)
{
    Open("<table><tr><td id=\"a\">A</td><td>B</td></tr><tr><td>C</td><td>D</td></tr></table>"
         "<table><tr><td id=\"x\" rowspan=\"3\">X</td><td>1</td></tr><tr><td>2</td></tr>"
         "<tr><td>3</td></tr></table>");
    CaretIn("a");
    Trigger("ButtonColSplit");
    // A cell without a rowspan is split by adding a row. The new row holds one empty cell as the
    // lower half of A, and B is stretched to rowspan 2 to cover the rest of it. C and D move down
    // unchanged.
    EXPECT_TRUE(Body().startsWith("<table><tbody><tr><td id=\"a\">A</td><td rowspan=\"2\">B</td>"
                                  "</tr><tr><td></td></tr><tr><td>C</td><td>D</td></tr>"))
        << Body().toStdString();
    CaretIn("x");
    Trigger("Spaltensplitten1");
    // A cell that already spans rows needs no new row. Its rowspan drops from 3 to 2, and the
    // place freed in the third row gets a new first cell in front of 3.
    EXPECT_TRUE(Body().endsWith("<table><tbody><tr><td id=\"x\" rowspan=\"2\">X</td><td>1</td></tr>"
                                "<tr><td>2</td></tr><tr><td>Splitted row.</td><td>3</td></tr>"
                                "</tbody></table>"))
        << Body().toStdString();
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(DesignerTableEditTest, MergesACellWithTheOneBelow)
{
    Open("<table><tr><td id=\"a\">A</td><td>B</td></tr><tr><td>C</td><td id=\"d\">D</td></tr>"
         "</table><p id=\"p\">x</p>");
    CaretIn("a");
    Trigger("ButtonColMerge");
    // The cell below is taken out of its row and its text is appended after a space. The rowspan
    // of 1 + 1 = 2 covers the gap, so D stays in the second column.
    EXPECT_EQ(Body(), "<table><tbody><tr><td id=\"a\" rowspan=\"2\">A C</td><td>B</td></tr>"
                      "<tr><td id=\"d\">D</td></tr></tbody></table><p id=\"p\">x</p>");
    // In the last row there is nothing below.
    const QString before = Body();
    CaretIn("d");
    Trigger("Extendedmerge1");
    EXPECT_EQ(Body(), before);
    // Outside a table the cell is missing.
    CaretIn("p");
    Trigger("ButtonColMerge");
    EXPECT_EQ(LastMessage(), "Keine TD gefunden");
    // In the source view both ask for design mode.
    form->PageControl1->setCurrentIndex(0);
    for (const char *control : {"ButtonColSplit", "Extendedmerge1"}) {
        Trigger(control);
        EXPECT_EQ(LastMessage(), "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!");
    }
}

TEST_F(DesignerTableEditTest, NewTableOffersTheTableFoundLast)
{
    Open("<table id=\"t\"><tr><td id=\"a\">A</td></tr></table><p id=\"p\">x</p>");
    CaretIn("p");
    Trigger("ToolButtonInsTable");
    // No table has been selected yet, so a one-cell default table goes in front of the paragraph
    // that holds the caret.
    EXPECT_TRUE(Body().contains(
        "<table><tbody><tr><td>New Table</td></tr></tbody></table><p id=\"p\">x</p>"))
        << Body().toStdString();
    // After the table was selected, it is offered; Yes puts a copy in.
    CaretIn("a");
    Trigger("ToolButton12");
    CaretIn("p");
    prompter->answers = {Answer::Yes};
    Trigger("Table1");
    // The original and its copy give two matches. The copy keeps the id, so both cells are called
    // a afterwards.
    EXPECT_EQ(Body().count("<td id=\"a\">A</td>"), 2) << Body().toStdString();
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
}

TEST_F(DesignerTableEditTest, UndoTakesBackEachTableEditInTurn)
{
    Open("<table><tr><td id=\"a\">A</td><td id=\"b\">B</td></tr>"
         "<tr><td id=\"c\">C</td><td>D</td></tr></table>");
    const QString start = Body();
    CaretIn("a");
    Trigger("ButtonColMerge");
    const QString merged = Body();
    // Without this check a merge that did nothing would make the undo comparisons below pass for
    // the wrong reason.
    ASSERT_NE(merged, start);
    CaretIn("b");
    Trigger("ToolButtonSplit");
    ASSERT_NE(Body(), merged);
    // The split is the later edit and is undone first, which must give the merged table and not
    // yet the starting page.
    Trigger("EditUndoItem");
    EXPECT_EQ(Body(), merged);
    Trigger("EditUndoItem");
    EXPECT_EQ(Body(), start);
    // A typed edit after a table edit is the engine's to undo: the table edit is not taken back
    // over it.
    CaretIn("c");
    Trigger("ToolButtonDelTD");
    CaretIn("a");
    ASSERT_TRUE(Doc().ExecCommand("insertText", false, "x"));
    Trigger("EditUndoItem");
    EXPECT_FALSE(Body().contains("id=\"c\""));
}
