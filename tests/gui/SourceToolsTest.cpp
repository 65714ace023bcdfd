/*
 * Runs the text-rewriting commands by name through Trigger and compares the text they leave, first
 * with PreviewChanges off, where a command acts at once, then with it on, where the change passes
 * through a TFormDiffPreview. The fixture's prompter stands in for the user: it records messages
 * and dialogs, and hands a dialog to onExec, whose return value is the dialog's result. So onExec
 * has to be set before the Trigger that opens the dialog. The preview tests take what a command
 * gives without preview as the expected text.
 */
#include "MainFormFixture.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"
#include "sourcetools/TFormDiffPreview.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

TEST_F(MainFormTest, SourceRewritesOfTheHtmlMenu)
{
    // Selections count characters, not UTF-8 bytes. In "aäb c" the selection 0, 3 covers "aäb" and
    // gives "AäB"; three bytes would end behind the ä and leave the b small. The ä itself stays as
    // it is.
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
    // The immediate behaviour, with the preview turned off.
    form->PreviewChanges = false;
    // The selection is set after the text because its numbers refer to the new text. The whole
    // text is compared, so a command that also touched something outside its selection would fail
    // here.
    for (const Case &c : cases) {
        form->SynMemo1->SetText(c.text);
        form->SynMemo1->SetSelStart(c.selStart);
        form->SynMemo1->SetSelLength(c.selLength);
        Trigger(c.command);
        EXPECT_EQ(form->SynMemo1->Text(), c.expected) << c.command;
    }
    // Has to come before the next Trigger, which does add a message.
    EXPECT_TRUE(prompter->messages.empty());
    // The character code needs a selection.
    form->SynMemo1->SetSelLength(0);
    Trigger("MakeEntitie1");
    EXPECT_EQ(prompter->messages.back().text,
              "Bitte einen Buchstaben markieren, dessen HTMLcode Sie erhalten wollen!");
    // Hyphenation reports its count.
    form->SynMemo1->SetText("<body>Sil-ben und Know-how</body>");
    // Both hyphens stand between small letters, yet only the one in "Sil-ben" goes. "Know-how"
    // must survive, hence a count of 1 and not 2.
    Trigger("RemoveHyphenation1");
    EXPECT_EQ(form->SynMemo1->Text(), "<body>Silben und Know-how</body>");
    EXPECT_EQ(prompter->messages.back().text, "1 x Silbentrennung gelöscht");
}

TEST_F(MainFormTest, CaseAndLineBreakAlsoWorkInTheDesigner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("case.html");
    QFile f(path);
    // An assertion, since nothing below makes sense without the file. The close() that follows the
    // write puts the bytes on disk before the document is opened from there.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p id=\"p\">klein <b>fett</b></p></body></html>");
    f.close();
    form->Documents->OpenDocument(path);
    // Tab 1 holds the designer. The browser loads on its own time, so the test waits for the
    // document before it touches any element.
    form->PageControl1->setCurrentIndex(1);
    BrowserEngine *engine = form->WebBrowser1->Engine();
    ASSERT_TRUE(engine && engine->WaitForDocument(60000));
    Trigger("BrowserEditmode1");
    DesignerDocument doc(engine);
    // A failed call gives an empty optional; value_or turns it into an empty list, so the size
    // check fails cleanly before p[0] is read.
    const auto p = doc.Elements("elementsByTag", {"P"}).value_or(QList<ElementHandle>());
    ASSERT_EQ(p.size(), 1);
    // The selection is made through the same engine the form uses, which is how the menu command
    // below finds it.
    ASSERT_TRUE(doc.Do("selectElementText", {doc.Arg(p[0])}));
    Trigger("LowertoUpper1");
    // The two words match only if no tag stands between them, so the text that replaced the
    // selection no longer has the <b> in front of the second word.
    EXPECT_TRUE(doc.OuterHtml().value_or(QString()).contains("KLEIN FETT"));
    Trigger("Linebreak1");
    EXPECT_TRUE(doc.OuterHtml().value_or(QString()).contains("<br>"));
    // Source-only commands say so in the designer.
    Trigger("Replace3");
    // The two source-only commands differ in the kind of message: a warning for Replace3, plain
    // information for Script1.
    EXPECT_EQ(prompter->messages.back().text, "Bitte zum Quellcode-Editor wechseln.");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    Trigger("Script1");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Information);
}

TEST_F(MainFormTest, CheckHtmlRepairsTheTextAndReports)
{
    form->SynMemo1->SetText("<html><head><title>t</title></head><body><p>x<font></font>"
                            "<div class=a>y</body></html>");
    // Cleared by hand so that the last check of this test proves that the command itself marked
    // the text as modified.
    form->SynMemo1->SetModified(false);
    form->PreviewChanges = false; // the immediate behaviour
    Trigger("Paragraph1");
    const QString text = form->SynMemo1->Text();
    // The source has class=a without quotes; the repair adds them.
    EXPECT_TRUE(text.contains("class=\"a\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("<font></font>"));
    EXPECT_TRUE(text.contains("<!CheckThis>")) << text.toStdString(); // the unclosed div
    // Stops the test when there is no message, because the lines below read messages[0].
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_TRUE(prompter->messages[0].text.startsWith("Codeprüfung abgeschlossen.\r\n"))
        << prompter->messages[0].text.toStdString();
    EXPECT_TRUE(prompter->messages[0].text.contains("leere Tags entfernt."));
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Information);
    EXPECT_TRUE(prompter->messages[0].report); // in the scrollable window, not a message box
    EXPECT_TRUE(form->SynMemo1->Modified());
}

namespace {
// The whole-page commands with a text on which each changes something.
struct PreviewCase {
    // There is no expected text here: the test first runs the command without preview and uses
    // that result.
    const char *command;
    QString text;
    int selStart, selLength;
};
// Line ends count as two positions. In "x\r\naäb c" the x is 0 and the line end 1 and 2, so the
// selection 3, 3 covers "aäb". A new row must really change its text, or the test using the table
// stops at its ASSERT_NE.
const PreviewCase kPreviewCases[] = {
    {"Paragraph1", "<html><body>\r\n<p>x<font></font>\r\n<div class=a>y</body></html>", 0, 0},
    {"NoLineFeed1", "<p>a\r\nb</p>", 0, 0},
    {"InsertLineFeeds1", "<p>a</p>", 0, 0},
    {"RemoveHyphenation1", "<body>Sil-ben\r\nund Know-how</body>", 0, 0},
    {"Replace3", u"a\r\nGrüße €\r\nb"_qs, 0, 0},
    {"LowertoUpper1", u"x\r\naäb c"_qs, 3, 3},
    {"UppertoLower1", "ABC\r\nDEF", 1, 2},
    {"MakeStringVariable1", "a\r\n\r\nb", 0, 0},
};
} // namespace

TEST(DiffPreview, ALargeDiffIsShownWholeWithNoCharacterCutInTwo)
{
    // Lines of characters outside the basic plane (two UTF-16 units each), one of them
    // straddling where the view is filled piece by piece.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QStringList after;
    // A line has 60 UTF-16 units, or 63 in the diff with "+ " and the line end. 2000 of them make
    // 126000 units, well beyond 65536.
    for (int i = 0; i < 2000; ++i)
        after << emoji.repeated(30);
    const QString before = QStringLiteral("alt\n");
    // Builds the diff from the same two texts that Prepare gets below, final line end included, so
    // that positions found here also hold in the dialog.
    const auto diffOf = [&](const QStringList &lines) {
        const QString text = lines.join(u'\n') + u'\n';
        return MakeUnifiedDiff(SplitLines(before), SplitLines(text),
                               DiffLines(SplitLines(before), SplitLines(text)))
            .text;
    };
    // Unit 65535 is the last one of the first 65536. If it is the second half of a pair, one more
    // letter in the first line moves everything behind it by one, and the first half lands there
    // instead. A cut after 65536 units then falls inside a character.
    if (!diffOf(after)[65535].isHighSurrogate())
        after[0].prepend(u'a');
    // Checked again, since the unit could also have been a line end or part of the "+ " prefix.
    ASSERT_TRUE(diffOf(after)[65535].isHighSurrogate());
    TFormDiffPreview preview;
    preview.Prepare(Language::English, QStringLiteral("Check HTML"), before,
                    after.join(u'\n') + u'\n', QString());
    EXPECT_GT(preview.Diff().text.size(), 65536);
    // Compares the whole text: a pair torn apart while filling the view would not come back as the
    // same character.
    EXPECT_EQ(preview.MemoDiff->text(), preview.Diff().text);
    // The one old line and all the new ones touch, so they form a single change.
    EXPECT_EQ(preview.ChangeCount(), 1);
}

TEST_F(MainFormTest, PreviewCancelLeavesTextAndUndoAloneAndApplyGivesTheCommandsText)
{
    SourceEditor *ed = form->SynMemo1;
    // Puts the editor into a known state. The undo buffer is emptied after SetText, so that a
    // later isUndoAvailable speaks of the command alone and not of setting the text.
    const auto start = [&](const PreviewCase &c) {
        ed->SetText(c.text);
        ed->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        ed->SetModified(false);
        ed->SetSelStart(c.selStart);
        ed->SetSelLength(c.selLength);
    };
    for (const PreviewCase &c : kPreviewCases) {
        // What the command gives without a preview.
        form->PreviewChanges = false;
        start(c);
        Trigger(c.command);
        const QString expected = ed->Text();
        const bool modified = ed->Modified();
        // A case that changes nothing would open no preview, and the comparisons below would prove
        // nothing.
        ASSERT_NE(expected, c.text) << c.command;
        const QString message =
            prompter->messages.empty() ? QString() : prompter->messages.back().text;
        // Forgets the message of the run without preview, so that the check after the loop sees
        // only what the preview runs add.
        prompter->messages.clear();

        form->PreviewChanges = true;
        // Cancel comes first, then Apply; both begin from the same state through start().
        for (const bool apply : {false, true}) {
            start(c);
            int shown = 0;
            // Counts its calls, since the checks inside would pass unnoticed if the dialog never
            // opened. It refers to variables of this loop and therefore must not stay installed
            // after it.
            prompter->onExec = [&](QDialog *d) {
                ++shown;
                EXPECT_EQ(d->objectName(), "TFormDiffPreview") << c.command;
                auto *preview = static_cast<TFormDiffPreview *>(d);
                EXPECT_GE(preview->ChangeCount(), 1) << c.command;
                // "+ " at the start of a line marks an added line; the line end in front keeps a
                // plus sign within the text from matching.
                EXPECT_TRUE(preview->MemoDiff->text().contains("\n+ ")) << c.command;
                // The report the command shows without preview stands beside the change.
                EXPECT_EQ(preview->MemoReport->toPlainText(),
                          QString(message).replace("\r\n", "\n"))
                    << c.command;
                (apply ? preview->ButtonApply : preview->ButtonCancel)->click();
                return d->result();
            };
            Trigger(c.command);
            EXPECT_EQ(shown, 1) << c.command;
            if (!apply) {
                EXPECT_EQ(ed->Text(), c.text) << c.command;
                // An edit that was made and taken back would leave the same text but not pass the
                // checks on undo and the modified flag.
                EXPECT_FALSE(ed->isUndoAvailable()) << c.command;
                EXPECT_FALSE(ed->Modified()) << c.command;
                continue;
            }
            EXPECT_EQ(ed->Text(), expected) << c.command;
            EXPECT_EQ(ed->Modified(), modified) << c.command;
            // One edit: one undo gives the old text back, and there is nothing before it.
            ASSERT_TRUE(ed->isUndoAvailable()) << c.command;
            ed->undo();
            EXPECT_EQ(ed->Text(), c.text) << c.command;
            EXPECT_FALSE(ed->isUndoAvailable()) << c.command;
        }
        // The preview showed the report: no message box follows.
        EXPECT_TRUE(prompter->messages.empty()) << c.command;
        prompter->onExec = nullptr;
    }
}

TEST_F(MainFormTest, PreviewStepsFromChangeToChange)
{
    // Two lines far apart are changed, so the diff has two separate changes.
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line %1").arg(i);
    lines[5] = u"Größe"_qs;
    lines[50] = u"Maß"_qs;
    form->SynMemo1->SetText(lines.join("\r\n"));
    form->Englisch1Click();
    prompter->onExec = [&](QDialog *d) {
        auto *preview = static_cast<TFormDiffPreview *>(d);
        EXPECT_EQ(preview->windowTitle(), "Replace special chars");
        EXPECT_EQ(preview->ChangeCount(), 2);
        EXPECT_EQ(preview->LabelSummary->text(), "2 changes: 2 lines removed, 2 lines added.");
        EXPECT_EQ(preview->CurrentChange(), 0);
        EXPECT_EQ(preview->LabelChange->text(), "Change 1 of 2");
        // The buttons do not wrap round: Previous is off at the first change and Next at the last.
        EXPECT_FALSE(preview->ButtonPrevious->isEnabled());
        EXPECT_TRUE(preview->MemoReport->isHidden());
        preview->ButtonNext->click();
        EXPECT_EQ(preview->CurrentChange(), 1);
        EXPECT_EQ(preview->LabelChange->text(), "Change 2 of 2");
        EXPECT_FALSE(preview->ButtonNext->isEnabled());
        EXPECT_EQ(preview->CurrentLineText(), "@@ -51,1 +51,1 @@");
        preview->ButtonPrevious->click();
        EXPECT_EQ(preview->CurrentChange(), 0);
        EXPECT_EQ(preview->CurrentLineText(), "@@ -6,1 +6,1 @@");
        EXPECT_TRUE(preview->MemoDiff->text().contains(u"- Größe\n+ Gr&ouml;&szlig;e"_qs));
        // Headers, removed, added and context lines each have their own colours, to the
        // line's end.
        QsciScintilla *view = preview->MemoDiff;
        // Scintilla styles text only as it is needed for display. This call styles all of it,
        // without which the style bytes read below could still be unset.
        view->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
        // Gives the style of a line's first and last byte. The line end position lies behind the
        // last character, hence end - 1.
        const auto styleOf = [&](int line) {
            const long at = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(line));
            const long end = view->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, long(line));
            return std::pair(view->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at),
                             view->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, end - 1));
        };
        // The diff ends with a line end, so the view has one more, empty line, which is left out.
        for (int line = 0; line < view->lines() - 1; ++line) {
            const QString text = view->text(line);
            const long expected = text.startsWith("@@")  ? 3
                                  : text.startsWith('-') ? 1
                                  : text.startsWith('+') ? 2
                                                         : 0;
            EXPECT_EQ(styleOf(line), std::pair(expected, expected)) << text.toStdString();
        }
        EXPECT_NE(view->lexer()->paper(1), view->lexer()->paper(0));
        EXPECT_NE(view->lexer()->paper(2), view->lexer()->paper(1));
        // Answers as Cancel would, without a click, so the text stays unchanged.
        return int(QDialog::Rejected);
    };
    Trigger("Replace3");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TFormDiffPreview"}));
    // Case change with nothing to change asks nothing.
    form->SynMemo1->SetSelStart(0);
    form->SynMemo1->SetSelLength(4);
    Trigger("UppertoLower1");
    // The selection is "line", already in small letters. The count stays at the one dialog from
    // Replace3.
    EXPECT_EQ(prompter->dialogsRun.size(), 1);
}
