/*
 * Checks the dialog for a new table, the two that ask where a row or cell goes, and the one for
 * table attributes. The new table is tested through its commands, with prompter->onExec playing
 * the user and the editor's text as the result. The others are mostly driven directly: FormShow
 * prepares the dialog, show() opens it, and a click, Esc or close() ends it. FormShow has to come
 * before each use, because it resets the answer and applies the interface language. What the
 * caller learns lies in members such as Choice, Cancelled and Accepted, or in the dialog's result.
 */
#include "MainFormFixture.h"
#include "dialogs/TFormTable.h"
#include "dialogs/TableDialogCommands.h"
#include "support/DialogChildren.h"
#include "tables/SourceTableCommands.h"
#include "tables/TFormInsTR.h"
#include "tables/TFormSelTd.h"
#include "tables/TFormTable2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Finds the frame by its object name and reads the colour from the palette role it is filled with.
QColor Swatch(QDialog *d, const char *name)
{
    return Child<QFrame>(d, name)->palette().color(QPalette::Window);
}

} // namespace

TEST_F(MainFormTest, NewTableReplacesTheSelectionInLowerCase)
{
    form->SynMemo1->SetText("<p>old</p>");
    // Position 3 and length 3 select "old", so the paragraph tags have to stay around the table.
    form->SynMemo1->SetSelStart(3);
    form->SynMemo1->SetSelLength(3);
    prompter->colors.push_back(QColor(255, 0, 0));
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Tabelle");
        EXPECT_EQ(Child<QLabel>(d, "Label1")->toolTip(), "Tabellenzeilen (TR)");
        EXPECT_TRUE(Child<QGroupBox>(d, "GroupBox1")->isEnabled());
        EXPECT_TRUE(Child<QLineEdit>(d, "EditWidth")->isEnabled());
        // Fields that belong to a cell, such as the column span, are locked while a new table is
        // made.
        EXPECT_FALSE(Child<QLineEdit>(d, "EditColspan")->isEnabled());
        EXPECT_FALSE(Child<QLabel>(d, "Label17")->isEnabled());
        EXPECT_FALSE(Child<QCheckBox>(d, "CheckBoxBehind")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->currentText(), "");
        EXPECT_EQ(Child<QComboBox>(d, "ComboBox2")->currentText(), "left");
        EXPECT_EQ(Child<QComboBox>(d, "ComboBox3")->currentText(), "top");
        Child<QLineEdit>(d, "EditZeile")->setText("2");
        // Not a number on purpose. OK turns it into 1, so each of the two rows gets one cell.
        Child<QLineEdit>(d, "EditSpalte")->setText("abc");
        // This entry is not accepted either: the field is empty in the next use and no width
        // appears in the tag.
        Child<QLineEdit>(d, "EditBreite")->setText("100%");
        Click(d, "Button2");
        EXPECT_EQ(Child<QLineEdit>(d, "EditFarbe")->text(), "#FF0000");
        EXPECT_EQ(Swatch(d, "Panel2"), QColor(255, 0, 0));
        // An empty choice drops the attribute, so the cells have valign but no align.
        Child<QComboBox>(d, "ComboBox2")->setCurrentText("");
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("Table1");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TFormTable"}));
    const QString cell = "<td valign=\"top\" >&nbsp;</td>\r\n";
    // The colour is "#ff0000" in the text although the field says "#FF0000": the finished table is
    // put in small letters, the entry is not.
    EXPECT_EQ(form->SynMemo1->Text(),
              "<p>\r\n<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" bgcolor=\"#ff0000\" "
              ">\r\n\r\n\r\n<tr>\r\n" +
                  cell + "</tr>\r\n<tr>\r\n" + cell + "</tr>\r\n</table>\r\n</p>");

    // The entries stay, repaired, for the next use; Cancel then inserts nothing, and
    // neither does closing the window.
    const QString before = form->SynMemo1->Text();
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(Child<QLineEdit>(d, "EditZeile")->text(), "2");
        EXPECT_EQ(Child<QLineEdit>(d, "EditSpalte")->text(), "1");
        EXPECT_EQ(Child<QLineEdit>(d, "EditBreite")->text(), "");
        EXPECT_EQ(Child<QLineEdit>(d, "EditFarbe")->text(), "#FF0000");
        EXPECT_EQ(Swatch(d, "Panel2"), QColor(255, 0, 0));
        Click(d, "BitBtn2");
        return d->result();
    };
    Trigger("Table1");
    // Without a handler the dialog gets no answer, which stands for closing the window.
    prompter->onExec = nullptr;
    Trigger("Table1");
    // One comparison covers both runs, as neither may change the text.
    EXPECT_EQ(form->SynMemo1->Text(), before);
}

TEST_F(MainFormTest, TableToolButtonOpensTheDialogInTheLanguage)
{
    int help = 0;
    form->SetHelpViewer([&](int context) { help = context; });
    Trigger("Englisch1");
    form->SynMemo1->SetText("x");
    // The caret is behind the x with nothing selected, so the table is added there.
    form->SynMemo1->SetSelStart(1);
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Table");
        EXPECT_EQ(Child<QLabel>(d, "Label2")->toolTip(), "Table data/cells (TD)");
        EXPECT_EQ(Child<QPushButton>(d, "Button1")->toolTip(), "Choose background color");
        EXPECT_EQ(Child<QCheckBox>(d, "CheckBoxBehind")->text(), "Insert behind selection");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Cancel");
        PressF1(Child<QLineEdit>(d, "EditZeile"));
        EXPECT_EQ(help, 150);
        // Set back to 0, or the value left by F1 would also satisfy the check for the help button.
        help = 0;
        Click(d, "SpeedButton1");
        EXPECT_EQ(help, 150);
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("ToolButtonInsTable");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TFormTable"}));
    // Nothing was entered, so this is the default table: one row with one cell, aligned left and
    // top, without a colour.
    EXPECT_EQ(form->SynMemo1->Text(),
              "x\r\n<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n\r\n<tr>\r\n<td "
              "align=\"left\" valign=\"top\" >&nbsp;</td>\r\n</tr>\r\n</table>\r\n");
}

TEST_F(MainFormTest, RowPositionTellsEscFromTheWindowFrame)
{
    TFormInsTR *d = form->SourceTables->RowPositionDialog();
    d->FormShow();
    d->show();
    // Esc and closing the window both leave Choice at -1. Only Cancelled tells them apart: true
    // for Esc, false for the window frame.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Choice, -1);
    EXPECT_TRUE(d->Cancelled);

    d->FormShow();
    d->show();
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Choice, -1);
    EXPECT_FALSE(d->Cancelled);

    // The buttons are not numbered in the order of their answers: BitBtn2 means before and gives
    // 0, BitBtn1 means behind and gives 1.
    for (const auto &[button, choice] : {std::pair("BitBtn2", 0), std::pair("BitBtn1", 1)}) {
        d->FormShow();
        d->show();
        Click(d, button);
        EXPECT_EQ(d->Choice, choice) << button;
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_FALSE(d->Cancelled);
    }
    d->InterfaceLanguage = Language::English;
    d->FormShow();
    // The last round of the loop left 1 here; FormShow has taken it back to -1.
    EXPECT_EQ(d->Choice, -1);
    EXPECT_EQ(d->ui.Label1->text(), "Insert TR/TD ...");
    EXPECT_EQ(d->ui.BitBtn1->text(), "Behind current position");
    EXPECT_EQ(d->ui.BitBtn3->text(), "Cancel");
}

TEST_F(MainFormTest, CellPositionStartsBeforeEveryTime)
{
    TFormSelTd *d = form->SourceTables->CellPositionDialog();
    d->FormShow();
    d->show();
    Click(d, "BitBtn1");
    EXPECT_EQ(d->Choice, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    d->FormShow();
    // Back from 1 to 0, the answer for before. Unlike the row dialog, this one has a position set
    // from the start.
    EXPECT_EQ(d->Choice, 0);
    d->show();
    Click(d, "BitBtn3");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    d->InterfaceLanguage = Language::English;
    d->FormShow();
    EXPECT_EQ(d->ui.BitBtn2->toolTip(), "Before current selection");
    EXPECT_EQ(d->ui.Label1->text(), "Insert TD...");
}

TEST(PositionDialog, CellTakesEscAndTheWindowFrameAsCancel)
{
    TFormSelTd d;
    for (const bool esc : {true, false}) {
        d.FormShow();
        d.show();
        // Set to Accepted first, because Rejected is 0 and a result nobody had touched would pass
        // the check as well.
        d.setResult(QDialog::Accepted);
        if (esc)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible()) << esc;
        EXPECT_EQ(d.result(), QDialog::Rejected) << esc;
        // 0 also means before, so Choice cannot show that the user cancelled; the caller has to
        // look at the result.
        EXPECT_EQ(d.Choice, 0) << esc;
    }
}

// The row and the cell dialog share their code but not their forms: each keeps its name,
// its title and its buttons (texts for a row, pictures with tool tips for a cell).
TEST(PositionDialog, RowAndCellKeepTheirOwnForms)
{
    struct Case {
        QDialog *dialog;
        const char *name, *title, *label, *before, *beforeTip, *behind, *behindTip;
    };
    TFormInsTR row;
    TFormSelTd cell;
    const Case cases[] = {
        {&row, "TFormInsTR", "TR/TD", "TR/TD einfügen...", "Vor akt. Position", "",
         "Nach akt. Position", ""},
        {&cell, "TFormSelTd", "TD", "Zelle einfügen...", "◀", "Vor aktueller Auswahl", "▶",
         "Nach aktueller Auswahl"},
    };
    for (const Case &c : cases) {
        QDialog *d = c.dialog;
        EXPECT_EQ(d->objectName(), c.name);
        // The meta object names the class that has its own Q_OBJECT. A dialog that merely used the
        // shared base would report the base's name.
        EXPECT_STREQ(d->metaObject()->className(), c.name);
        EXPECT_EQ(d->windowTitle(), c.title) << c.name;
        // The table holds UTF-8 text with umlauts and arrows, which is converted explicitly.
        EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), QString::fromUtf8(c.before));
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->toolTip(), QString::fromUtf8(c.beforeTip));
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn1")->text(), QString::fromUtf8(c.behind));
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn1")->toolTip(), QString::fromUtf8(c.behindTip));
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn3")->text(), "Abbrechen") << c.name;
    }
}

TEST_F(MainFormTest, TableAttributesPreviewTheColourAndReportOk)
{
    TFormTable2 *d = form->TableDialogs->TableAttributesDialog();
    // The order is that of the list further down: align, width, height, border, cell padding, cell
    // spacing and colour. The height is empty to show that a blank field stays blank.
    const TableAttributes given{"center", "80%", "", "1", "2", "3", "#00FF00"};
    d->SetAttributes(given);
    d->FormShow();
    EXPECT_EQ(d->windowTitle(), "Tabellen Parameter");
    EXPECT_EQ(Swatch(d, "Panel1"), QColor(0, 255, 0));
    EXPECT_FALSE(d->Accepted);

    d->ui.EditBgColor->clear();
    d->FormShow();
    // With no colour given, the swatch takes the button colour of the dialog.
    EXPECT_EQ(Swatch(d, "Panel1"), d->palette().color(QPalette::Button));

    // The chooser writes the colour text; OK reports the seven fields.
    prompter->colors.push_back(QColor(0, 0, 255));
    Click(d, "Button1");
    EXPECT_EQ(d->ui.EditBgColor->text(), "#0000FF");
    EXPECT_EQ(Swatch(d, "Panel1"), QColor(0, 0, 255));
    d->show();
    Click(d, "BitBtn1");
    EXPECT_TRUE(d->Accepted);
    const TableAttributes back = d->Attributes();
    // Put into a list so that one comparison covers all seven values; only the colour differs from
    // what was given.
    EXPECT_EQ(QStringList({back.align, back.width, back.height, back.border, back.cellPadding,
                           back.cellSpacing, back.bgColor}),
              QStringList({"center", "80%", "", "1", "2", "3", "#0000FF"}));
    d->FormShow();
    // Accepted was true after OK. FormShow clears it, so closing the window afterwards cannot pass
    // for an OK.
    EXPECT_FALSE(d->Accepted);
    d->show();
    d->close();
    EXPECT_FALSE(d->Accepted);
    d->InterfaceLanguage = Language::English;
    d->FormShow();
    EXPECT_EQ(d->windowTitle(), "Table attributes");
    EXPECT_EQ(d->ui.Label6->toolTip(), "Background color");
}

TEST_F(MainFormTest, TableHelperDialogsOpenHelpOnF1)
{
    int help = 0;
    form->SetHelpViewer([&](int context) { help = context; });
    // The list type is spelled out because the three calls return pointers to different classes.
    for (QDialog *d : std::initializer_list<QDialog *>{
             form->SourceTables->RowPositionDialog(), form->SourceTables->CellPositionDialog(),
             form->TableDialogs->TableAttributesDialog()}) {
        help = 0;
        // The key goes to a button inside the dialog, not to the dialog itself, so F1 has to work
        // from a child that has the focus.
        PressF1(d->findChild<QPushButton *>());
        EXPECT_EQ(help, 150) << d->objectName().toStdString();
        d->hide();
    }
}
