#include "MainFormFixture.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

TEST_F(MainFormTest, SourceRewritesOfTheHtmlMenu)
{
    struct Case {
        const char *command;
        QString text;
        int selStart, selLength;
        QString expected;
    } cases[] = {
        {"NoLineFeed1", "<p>a\r\nb</p>", 0, 0, "<p>ab</p>"},
        {"InsertLineFeeds1", "<p>a</p>", 0, 0, "<p>\r\na</p>\r\n"},
        {"Replace3", u"Grüße €"_qs, 0, 0, "Gr&uuml;&szlig;e &euro;"},
        {"MakeEntitie1", u"x€y"_qs, 1, 1, "x&#128;y"},
        {"Doctype1", "<html>", 0, 0,
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html>"},
        {"Script1", "ab", 1, 0, "a<script type=\"text/javascript\">\r\n\r\n</script>b"},
        {"Kommentar1", "abc", 1, 1, "a<!-- b -->c"},
        {"Linebreak1", "abc", 1, 1, "ab<br>c"},
        {"LowertoUpper1", u"aäb c"_qs, 0, 3, u"AäB c"_qs},
        {"UppertoLower1", "ABC", 1, 2, "Abc"},
        {"MakeStringVariable1", "a\r\n\r\nb", 0, 0, "'a'+\r\n'b';"},
    };
    for (const Case &c : cases) {
        form->SynMemo1->SetText(c.text);
        form->SynMemo1->SetSelStart(c.selStart);
        form->SynMemo1->SetSelLength(c.selLength);
        Trigger(c.command);
        EXPECT_EQ(form->SynMemo1->Text(), c.expected) << c.command;
    }
    EXPECT_TRUE(prompter->messages.empty());
    // The character code needs a selection.
    form->SynMemo1->SetSelLength(0);
    Trigger("MakeEntitie1");
    EXPECT_EQ(prompter->messages.back().text,
              "Bitte einen Buchstaben markieren, dessen HTMLcode Sie erhalten wollen!");
    // Hyphenation reports its count.
    form->SynMemo1->SetText("<body>Sil-ben und Know-how</body>");
    Trigger("RemoveHyphenation1");
    EXPECT_EQ(form->SynMemo1->Text(), "<body>Silben und Know-how</body>");
    EXPECT_EQ(prompter->messages.back().text, "1 x Silbentrennung gelöscht");
}

TEST_F(MainFormTest, CaseAndLineBreakAlsoWorkInTheDesigner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("case.html");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p id=\"p\">klein <b>fett</b></p></body></html>");
    f.close();
    form->Documents->OpenDocument(path);
    form->PageControl1->setCurrentIndex(1);
    BrowserEngine *engine = form->WebBrowser1->Engine();
    ASSERT_TRUE(engine && engine->WaitForDocument(60000));
    Trigger("BrowserEditmode1");
    DesignerDocument doc(engine);
    const auto p = doc.Elements("elementsByTag", {"P"}).value_or(QList<ElementHandle>());
    ASSERT_EQ(p.size(), 1);
    ASSERT_TRUE(doc.Do("selectElementText", {doc.Arg(p[0])}));
    Trigger("LowertoUpper1");
    EXPECT_TRUE(doc.OuterHtml().value_or(QString()).contains("KLEIN FETT"));
    Trigger("Linebreak1");
    EXPECT_TRUE(doc.OuterHtml().value_or(QString()).contains("<br>"));
    // Source-only commands say so in the designer.
    Trigger("Replace3");
    EXPECT_EQ(prompter->messages.back().text, "Bitte zum Quellcode-Editor wechseln.");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    Trigger("Script1");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Information);
}

TEST_F(MainFormTest, CheckHtmlRepairsTheTextAndReports)
{
    form->SynMemo1->SetText("<html><head><title>t</title></head><body><p>x<font></font>"
                            "<div class=a>y</body></html>");
    form->SynMemo1->SetModified(false);
    Trigger("Paragraph1");
    const QString text = form->SynMemo1->Text();
    EXPECT_TRUE(text.contains("class=\"a\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("<font></font>"));
    EXPECT_TRUE(text.contains("<!CheckThis>")) << text.toStdString(); // the unclosed div
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_TRUE(prompter->messages[0].text.startsWith("Codeprüfung abgeschlossen.\r\n"))
        << prompter->messages[0].text.toStdString();
    EXPECT_TRUE(prompter->messages[0].text.contains("leere Tags entfernt."));
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(prompter->messages[0].report); // in the scrollable window, not a message box
    EXPECT_TRUE(form->SynMemo1->Modified());
}
