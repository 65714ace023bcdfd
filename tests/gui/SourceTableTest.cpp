/*
 * These tests press the main form's table buttons and menu items by name and check what happens to
 * the HTML source in its editor, SynMemo1. A test loads a page, places the caret or a selection,
 * triggers a command and compares the whole text. The fixture's prompter stands between the
 * commands and the user: it records messages, hands out planned answers and runs onExec when a
 * dialog opens. Its message list keeps growing until a test clears it, so checks on the full list
 * also prove that earlier steps stayed silent.
 */
#include "MainFormFixture.h"
#include "support/DialogChildren.h"
#include "support/TestFiles.h"
#include "tables/SourceTableCommands.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// The cell that the insert and split commands write; the expected texts are built from it.
const QString kCell = "<td align=\"left\" valign=\"top\">&nbsp;</td>";
// The first row has two cells and the second one, so a command acting on the wrong row or cell
// shows up in the text.
const QString kPage = "<html><body>\r\n<table><tr><td>A</td><td>B</td></tr>\r\n"
                      "<tr><td>C</td></tr></table>\r\n</body></html>";
} // namespace

class SourceTableTest : public MainFormTest {
protected:
    // Puts the caret directly in front of the first place where caretBefore occurs; that string
    // must occur in the text, since indexOf() gives -1 otherwise.
    void Load(const QString &text, const QString &caretBefore)
    {
        form->SynMemo1->SetText(text);
        form->SynMemo1->SetSelStart(int(text.indexOf(caretBefore)));
    }
    // Selects the first occurrence of part in the current text, so part must be unique up to the
    // place that is meant.
    void Select(const QString &part)
    {
        form->SynMemo1->SetSelStart(int(form->SynMemo1->Text().indexOf(part)));
        form->SynMemo1->SetSelLength(int(part.size()));
    }
    QString Text() const { return form->SynMemo1->Text(); }
    QString Selected() const { return form->SynMemo1->SelText(); }
    // Gives the texts of the messages recorded so far, oldest first.
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const auto &m : prompter->messages)
            texts << m.text;
        return texts;
    }
};

TEST_F(SourceTableTest, SelectButtonsTakeTheElementAroundTheCaret)
{
    // The caret stands between "<td>" and "B", inside the second cell of the first row.
    Load(kPage, "B</td>");
    Trigger("ToolButton8");
    EXPECT_EQ(Selected(), "<td>B</td>");
    EXPECT_TRUE(form->CellSelectedFlag);
    EXPECT_FALSE(form->RowSelectedFlag);
    // The row is found from the cell selection the previous button left, not from a fresh caret,
    // and the flags change over with it.
    Trigger("ToolButton11");
    EXPECT_EQ(Selected(), "<tr><td>A</td><td>B</td></tr>");
    EXPECT_FALSE(form->CellSelectedFlag);
    EXPECT_TRUE(form->RowSelectedFlag);
    Trigger("ToolButton12");
    EXPECT_EQ(Selected(), "<table><tr><td>A</td><td>B</td></tr>\r\n<tr><td>C</td></tr></table>");
    // Selecting the table leaves the row flag set.
    EXPECT_TRUE(form->RowSelectedFlag);

    // This caret is inside the input tag itself, and the form around it spans a line break.
    Load("<body><form action=a>\r\n<input name=x></form>", "x>");
    Trigger("ToolButton19");
    EXPECT_EQ(Selected(), "<form action=a>\r\n<input name=x></form>");
    // The row flag was still set after the table step, so this also shows that it has been
    // switched off.
    EXPECT_FALSE(form->CellSelectedFlag || form->RowSelectedFlag);

    // Behind a closed cell at the start of the text: the caret is in no cell.
    Load("<td>A</td>B", "B");
    Trigger("ToolButton8");
    EXPECT_EQ(MessageTexts(), QStringList({"Bitte plazieren Sie den Cursor innerhalb einer "
                                           "Tabelle, um ein Element auszuwählen."}));
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Information);
    EXPECT_EQ(Selected(), "");
    EXPECT_FALSE(form->CellSelectedFlag);
}

TEST_F(SourceTableTest, DeleteButtonsAskBeforeDeleting)
{
    Load(kPage, "B</td>");
    Trigger("ToolButtonDelTD"); // no answer planned: not Yes
    EXPECT_EQ(Text(), kPage);
    ASSERT_EQ(MessageTexts(), QStringList({"Löschen?"}));
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(prompter->messages[0].buttons, MessageButtons::YesNo);

    // One answer is used up by each question: the first for the cell, the second for the row.
    prompter->answers = {Answer::Yes, Answer::Yes};
    Trigger("ToolButtonDelTD");
    EXPECT_EQ(Text(), "<html><body>\r\n<table><tr><td>A</td></tr>\r\n"
                      "<tr><td>C</td></tr></table>\r\n</body></html>");
    // The caret is not moved in between: after the cell is gone it still lies in the first row,
    // and that row is deleted. The line break behind the row stays.
    Trigger("ToolButtonDelRow");
    EXPECT_EQ(Text(), "<html><body>\r\n<table>\r\n<tr><td>C</td></tr></table>\r\n</body></html>");

    // Outside every table nothing is selected and nothing asked.
    prompter->messages.clear();
    // Offset 2 lies within "<html>", ahead of the table.
    form->SynMemo1->SetSelStart(2);
    Trigger("ToolButtonDelTable");
    EXPECT_TRUE(prompter->messages.empty());

    form->SynMemo1->SetSelStart(int(Text().indexOf("C")));
    prompter->answers = {Answer::Yes};
    Trigger("ToolButtonDelTable");
    // Only the table element goes. The breaks before and behind it remain and leave an empty line.
    EXPECT_EQ(Text(), "<html><body>\r\n\r\n</body></html>");
}

TEST_F(SourceTableTest, InsertButtonsAskWhereTheNewRowOrCellGoes)
{
    QStringList seen;
    Load(kPage, "A</td>");
    // Press() notes the dialog's name in seen and then clicks the named button; with nullptr it
    // closes the dialog without one.
    prompter->onExec = Press(&seen, "BitBtn1"); // behind
    Trigger("ToolButtonInsRow");
    const QString row = "<tr>" + kCell + "</tr>";
    // The new row has a single cell, although the row it follows has two.
    EXPECT_EQ(Text(), "<html><body>\r\n<table><tr><td>A</td><td>B</td></tr>" + row +
                          "\r\n<tr><td>C</td></tr></table>\r\n</body></html>");
    EXPECT_EQ(form->SynMemo1->SelStart(), Text().indexOf(row));
    // The new element is marked by selecting just its first character, not the whole row.
    EXPECT_EQ(Selected(), "<");

    // Cancel, Esc and the window frame insert nothing.
    const QString before = Text();
    prompter->onExec = Press(&seen, "BitBtn3");
    Trigger("InsertRow1");
    prompter->onExec = Press(&seen, nullptr);
    Trigger("InsertRow1");
    prompter->onExec = Press(&seen, "BitBtn3");
    Trigger("ToolButtonInsTD");
    prompter->onExec = Press(&seen, nullptr);
    Trigger("InsertColumn1");
    EXPECT_EQ(Text(), before);

    form->SynMemo1->SetSelStart(int(Text().indexOf("C</td>")));
    prompter->onExec = Press(&seen, "BitBtn2"); // before
    Trigger("ToolButtonInsTD");
    // "Before" puts the new cell in front of the one holding the caret, within the same row.
    EXPECT_TRUE(Text().contains("<tr>" + kCell + "<td>C</td></tr>"));
    EXPECT_EQ(form->SynMemo1->SelStart(), Text().indexOf(kCell + "<td>C"));
    // Three row dialogs, then three cell dialogs: cancelled runs are counted as well, and
    // InsertColumn1 opens the same dialog as ToolButtonInsTD.
    EXPECT_EQ(seen, QStringList({"TFormInsTR", "TFormInsTR", "TFormInsTR", "TFormSelTd",
                                 "TFormSelTd", "TFormSelTd"}));
    EXPECT_TRUE(prompter->messages.empty());
}

TEST_F(SourceTableTest, MergeJoinsTheSelectedCellsAndSavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    Load(kPage, "A");
    // The file does not exist yet; the merge below is what first writes it.
    form->SetCurrentFileName(path);
    Select("<td>A</td><td>B</td>");
    Trigger("ToolButtonMerge");
    // Two cells of width 1 become colspan 1 + 1 = 2, and their contents are joined with a space.
    const QString merged = "<html><body>\r\n<table><tr><td colspan=2 >A B</td></tr>\r\n"
                           "<tr><td>C</td></tr></table>\r\n</body></html>";
    EXPECT_EQ(Text(), merged);
    EXPECT_EQ(ReadAll(path), merged.toUtf8());
    // Merging saves at once, so the editor counts as unmodified afterwards.
    EXPECT_FALSE(form->SynMemo1->Modified());
    EXPECT_TRUE(prompter->messages.empty());

    // A wider cell grows by the cells joined to it; the menu item merges the same way.
    Select("<td colspan=2 >A B</td></tr>\r\n<tr><td>C</td>");
    Trigger("Mergecells1");
    EXPECT_TRUE(Text().contains("<table><tr><td colspan=3 >A B C</td></tr></table>"));
    EXPECT_EQ(ReadAll(path), Text().toUtf8());

    // Refusals leave text and file alone.
    const QString kept = Text();
    // The added cells are in the editor but not in the file, so a save by a refused merge would
    // show in the file check below.
    form->SynMemo1->SetText(kept + "<p>x</p><td></td><td> </td>");
    Select("<p>x</p>");
    Trigger("ToolButtonMerge");
    // Two cells are marked here, but neither has any content to join, which gives a different
    // message from a selection without cells.
    Select("<td></td><td> </td>");
    Trigger("ToolButtonMerge");
    EXPECT_EQ(MessageTexts(),
              QStringList({"Bitte zwei TDs markieren, um sie zusammenzufügen!",
                           "Zusammenfügen fehlgeschlagen, überprüfen Sie ihre Auswahl."}));
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter->messages[1].kind, MessageKind::Error);
    EXPECT_EQ(Text(), kept + "<p>x</p><td></td><td> </td>");
    EXPECT_EQ(ReadAll(path), kept.toUtf8());
}

TEST_F(SourceTableTest, MergeInAnUntitledDocumentWritesNoFile)
{
    QTemporaryDir dir;
    const QString home = QDir::currentPath();
    // A file written under a relative name would land in the current directory, so the test moves
    // to an empty one where it would be seen.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Trigger("FileNewItem");
    // The cells may start the text.
    form->SynMemo1->SetText("<td>A</td><td>B</td>");
    Select("<td>A</td><td>B</td>");
    Trigger("ToolButtonMerge");
    EXPECT_EQ(Text(), "<td colspan=2 >A B</td>");
    // With no file to save to, the merged text stays marked as modified.
    EXPECT_TRUE(form->SynMemo1->Modified());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The current directory belongs to the whole process, so it is set back for later tests, and
    // before the temporary directory is removed.
    QDir::setCurrent(home);
}

TEST_F(SourceTableTest, SplitNarrowsTheCellAndInsertsOneBesideIt)
{
    QStringList seen;
    Load("<table><tr><td colspan=3>A</td><td>B</td></tr></table>", "A");
    Select("<td colspan=3>A</td>");
    prompter->onExec = Press(&seen, "BitBtn1");
    Trigger("ToolButtonSplit");
    // The width is kept in total: colspan 3 becomes 2, and the new cell takes the column that was
    // freed.
    EXPECT_EQ(Text(), "<table><tr><td colspan=2>A</td>" + kCell + "<td>B</td></tr></table>");
    EXPECT_EQ(seen, QStringList({"TFormSelTd"}));

    // A selection ending with the row's end tag: the new cell stays inside the row.
    Select("<td>B</td></tr>");
    Trigger("Splitcell1");
    EXPECT_EQ(Text(),
              "<table><tr><td colspan=2>A</td>" + kCell + "<td>B</td>" + kCell + "</tr></table>");

    // Nothing selected: nothing split, nothing asked.
    const QString before = Text();
    // Setting the start drops the selection that the split before may have left.
    form->SynMemo1->SetSelStart(3);
    Trigger("ToolButtonSplit");
    EXPECT_EQ(MessageTexts(), QStringList({"Keine TD markiert!"}));
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(Text(), before);
    // Two dialogs for the two splits that worked; the refused one opened none.
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(SourceTableTest, DesignerOnlyCommandsSayWhereTheyWork)
{
    Load(kPage, "B");
    // The order matters: the first four names must ask for design mode, the last three for the
    // browser view.
    for (const char *name :
         {"ButtonColMerge", "Extendedmerge1", "ButtonColSplit", "Spaltensplitten1",
          "ToolButtonNoDiv", "ToolButtonProperty", "Showproperties1"})
        Trigger(name);
    const QString design = "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!";
    const QString browser = "Bitte zur Browseransicht wechseln.";
    EXPECT_EQ(MessageTexts(),
              QStringList({design, design, design, design, browser, browser, browser}));
    for (const auto &m : prompter->messages)
        EXPECT_EQ(m.kind, MessageKind::Information);
    // The commands only inform; the source is left untouched.
    EXPECT_EQ(Text(), kPage);
}
