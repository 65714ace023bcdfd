/*
 * Checks the formatting commands, the font controls, the colour code and the removal of formatting
 * by their effect on the source text. A test puts text and selection into SynMemo1, fires a menu
 * item, tool button or control signal, and compares the complete text. Colours come from
 * prompter->colors, one entry for each time a colour is asked for, with std::nullopt for a
 * cancelled choice. The font test signals the controls by hand, because setting them from code
 * does not send what a user's choice would.
 */
#include "MainFormFixture.h"
#include "designer/FormattingText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
// The markup the rule command inserts; the command puts it behind the selection and leaves the
// selected text alone.
const QString kRule = "<br><hr style=\"width:300px; color:gray; background-color:gray; height:2px; "
                      "text-align:center; border:1px\">";
}

TEST_F(MainFormTest, FormattingCommandsRewriteTheSelection)
{
    // Start and length count characters, with "\r\n" as two. In the first outdent row 21 is made
    // up of "x", 13 for the opening tag, 2 for the line break, "t" and 4 for "</p>", which leaves
    // "y" outside.
    struct Case {
        const char *control; // a menu item or tool button
        QString text;
        int start, length;
        QString expected;
    } cases[] = {
        {"BoldButton", "ab", 1, 0, "a<b></b>b"}, // empty selection: the pair at the caret
        {"bold1", "ab", 0, 1, "<b>a</b>b"},
        {"italic1", "ab", 0, 2, "<i>ab</i>"},
        {"UnderlineButton", "ab", 0, 1, "<u>a</u>b"},
        {"ToolButton7", "ab", 0, 1, "<strike>a</strike>b"},
        {"Sup1", "x2", 1, 1, "x<sup>2</sup>"},
        {"ToolButtonSub", "x2", 1, 1, "x<sub>2</sub>"},
        {"LeftAlign", "t", 0, 1, "<p align=\"left\">t</p>"},
        {"RightAlign", "t", 0, 1, "<p align=\"right\">t</p>"},
        {"ButtonJustify", "t", 0, 1, "<p align=\"justify\">t</p>"},
        {"CenterAlign", "t", 0, 1, "<p align=\"center\">t</p>"},
        {"ToolButtonIndent", "t", 0, 1, "<p style=\"text-align:left; margin-left:50px\">t</p>"},
        {"ToolButton14", "x<p style=\"a\">\r\nt</p>y", 0, 21, "xty"},
        {"ToolButton14", "<BLOCKQUOTE>t</blockquote>", 0, 26, "t"},
        {"ToolButton14", "plain\r\ntext", 0, 11, "plain\r\ntext"}, // nothing to outdent
        {"Horizontalline1", "ab", 0, 1, "a" + kRule + "b"},
        {"BulletsButton", "a\r\nb", 0, 4,
         "<ul type=\"disc\">\r\n<li>a</li>\r\n<li>b </li>\r\n</ul>"},
        {"ToolButton4", "", 0, 0, "<ol type=\"1\">\r\n<li></li>\r\n</ol>"},
        {"OrderedList1", "<OL type=\"1\">\r\n<LI>a</li>\r\n</ol>", 0, 32, "\r\na\r\n"},
        {"bulletlist1", "<ul type=\"disc\"><li>a</li></ul>", 0, 31, "a"},
    };
    for (const Case &c : cases) {
        form->SynMemo1->SetText(c.text);
        form->SynMemo1->SetSelStart(c.start);
        form->SynMemo1->SetSelLength(c.length);
        // The table mixes tool buttons and menu items: a name that gives no button is triggered as
        // a command instead.
        if (QToolButton *b = form->Button(c.control))
            b->click();
        else
            Trigger(c.control);
        EXPECT_EQ(form->SynMemo1->Text(), c.expected)
            << c.control << " on " << c.text.toStdString();
    }
    // Each edit undoes in one step.
    form->SynMemo1->SetText("ab");
    form->SynMemo1->SetSelStart(0);
    form->SynMemo1->SetSelLength(1);
    Trigger("bold1");
    // The pair of tags goes in as one edit, so a single undo has to remove both.
    form->SynMemo1->undo();
    EXPECT_EQ(form->SynMemo1->Text(), "ab");
    EXPECT_FALSE(form->Button("BoldButton")->isDown());
}

TEST_F(MainFormTest, FontControlsTakePartByTheControlThatFired)
{
    // findText gives -1 where the font is not installed; the first entry is used then, and the
    // expectation below is built from the name actually chosen.
    form->ComboFont1->setCurrentIndex(form->ComboFont1->findText("DejaVu Sans") >= 0
                                          ? form->ComboFont1->findText("DejaVu Sans")
                                          : 0);
    const QString face = form->ComboFont1->currentText();
    form->ComboColor->setCurrentIndex(form->ComboColor->findText("red"));
    form->EditSize->setText("3");
    form->SynMemo1->SetText("x");
    form->SynMemo1->SetSelLength(1);
    Trigger("Font3");
    EXPECT_EQ(form->SynMemo1->Text(),
              "<font face=\"" + face + "\" size=\"3\" color=\"#FF0000\">x</font>");
    // A choice in the colour box applies the colour alone, and only to a selected text.
    form->SynMemo1->SetText("y");
    form->SynMemo1->SetSelStart(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is sent by hand. Nothing is selected yet, hence "y" stays as it is.
    emit form->ComboColor->activated(form->ComboColor->currentIndex());
    EXPECT_EQ(form->SynMemo1->Text(), "y");
    form->SynMemo1->SetSelLength(1);
    emit form->ComboColor->activated(form->ComboColor->currentIndex());
    EXPECT_EQ(form->SynMemo1->Text(), "<font color=\"#FF0000\">y</font>");
    // The last colour item asks for a colour of the user's own.
    form->SynMemo1->SetText("z");
    form->SynMemo1->SetSelLength(1);
    prompter->colors = {QColor(0x10, 0x20, 0x30)};
    emit form->ComboColor->activated(form->ComboColor->count() - 1);
    EXPECT_EQ(form->SynMemo1->Text(), "<font color=\"#102030\">z</font>");
    // The chosen colour becomes the box's current entry, shown by its code.
    EXPECT_EQ(form->ComboColor->currentText(), "#102030");
    // The size box stays within 1 to 8.
    form->EditSize->setText("12");
    // setText does not emit editingFinished, and the limits are applied on that signal: 12 becomes
    // 8, and 0 becomes 1.
    emit form->EditSize->editingFinished();
    EXPECT_EQ(form->EditSize->text(), "8");
    form->EditSize->setText("0");
    emit form->EditSize->editingFinished();
    EXPECT_EQ(form->EditSize->text(), "1");
    EXPECT_EQ(form->UpDown1->maximum(), 8);
}

TEST_F(MainFormTest, ColourCodeInsertsHtmlColourTextOrWarnsInTheDesigner)
{
    form->SynMemo1->SetText("c=");
    form->SynMemo1->SetSelStart(2);
    prompter->colors = {QColor(0x12, 0x34, 0x56)};
    Trigger("Color1");
    // Each channel is written as two hex digits, red first.
    EXPECT_EQ(form->SynMemo1->Text(), "c=#123456");
    prompter->colors = {std::nullopt};
    Trigger("Color1"); // cancelled: nothing
    EXPECT_EQ(form->SynMemo1->Text(), "c=#123456");
    form->SynMemo1->SetText("");
    form->PageControl1->setCurrentIndex(1);
    form->Button("ToolButtonColor")->click();
    EXPECT_EQ(prompter->messages.back().text, "Bitte zum Quellcode-Editor wechseln.");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
}

TEST_F(MainFormTest, RemoveFormattingKeepsTheCaretsPlace)
{
    // The caret inside the bold word: that element loses its tags.
    form->SynMemo1->SetText("<p><b>bold</b></p>");
    // Position 7 lies behind the "b" of "bold": 3 for "<p>", 3 for "<b>" and one letter.
    form->SynMemo1->SetSelStart(7);
    Trigger("RemoveFormat1");
    EXPECT_EQ(form->SynMemo1->Text(), "<p>bold</p>");
    // The caret keeps its number, not its letter: 7 is now the end of "bold", since the three
    // characters of "<b>" in front are gone.
    EXPECT_EQ(form->SynMemo1->SelStart(), 7);
    // No element around the caret: nothing changes.
    form->SynMemo1->SetText("plain");
    form->SynMemo1->SetSelStart(3);
    form->Button("ToolButtonRemoveF")->click();
    EXPECT_EQ(form->SynMemo1->Text(), "plain");
}
