/*
 * Exercises the commands that insert forms, input fields, buttons and select lists, and the dialog
 * that picks an element from a list. A test selects text in SynMemo1, sets prompter->onExec to a
 * lambda that checks and fills the dialog, triggers the command and compares the whole text
 * afterwards. The dialogs keep their fields between runs within one test, so the order of the
 * triggers matters and later expectations build on values entered earlier. Captions are first
 * expected in German and change to English after Englisch1.
 */
#include "MainFormFixture.h"
#include "designer/DesignerPane.h"
#include "dialogs/FormDialogCommands.h"
#include "dialogs/TFormFormular.h"
#include "dialogs/TFormInput.h"
#include "dialogs/TFormSelect.h"
#include "documents/DocumentCommands.h"
#include "support/DialogChildren.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
} // namespace

// Adds shorthands for the source text to the main form fixture; the form and the scripted prompter
// come from MainFormTest.
class FormDialogTest : public MainFormTest {
protected:
    void Select(const QString &text, int start, int length)
    {
        // The text has to go in first, because start and length are positions in the new text.
        form->SynMemo1->SetText(text);
        form->SynMemo1->SetSelStart(start);
        form->SynMemo1->SetSelLength(length);
    }
    QString Text() const { return form->SynMemo1->Text(); }
};

TEST_F(FormDialogTest, FormGoesInFrontOfTheSelectionAndKeepsItsFields)
{
    std::vector<int> help;
    form->SetHelpViewer([&](int context) { help.push_back(context); });
    // Position 3 is just behind "<p>" and the length 5 covers "Hallo", so the form is expected
    // between the two.
    Select("<p>Hallo</p>", 3, 5);
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(d->objectName(), "TFormFormular");
        EXPECT_EQ(d->windowTitle(), "Forms");
        EXPECT_EQ(Child<QCheckBox>(d, "CheckUpload")->text(), "Datei Upload einfügen");
        EXPECT_EQ(Edit(d, "EditName")->text(), "MyForm");
        auto *method = Child<QComboBox>(d, "Method");
        auto *encType = Child<QComboBox>(d, "EncType");
        EXPECT_EQ(method->currentText(), "get");
        // An upload needs post and multipart; without it the encoding goes back alone.
        Child<QCheckBox>(d, "CheckUpload")->click();
        EXPECT_EQ(method->currentText(), "post");
        EXPECT_EQ(encType->currentText(), "multipart/form-data");
        Child<QCheckBox>(d, "CheckUpload")->click();
        EXPECT_EQ(method->currentText(), "post");
        EXPECT_EQ(encType->currentText(), "application/x-www-form-urlencoded");
        Edit(d, "EditName")->setText("Kontakt");
        Edit(d, "EditSubmit")->setText("return ok()");
        Child<QCheckBox>(d, "CheckReset")->setChecked(false);
        PressF1(d);
        // Click presses the button and returns the dialog's result, which the command then sees as
        // the outcome of the modal run.
        return Click(d, "BitBtn1");
    };
    Trigger("Form1");
    // Only the fields changed in the dialog are set here; the others rely on the defaults of
    // FormFields being the same as those the dialog starts with.
    FormFields expected;
    expected.name = "Kontakt";
    expected.method = "post";
    expected.onSubmit = "return ok()";
    expected.reset = false;
    EXPECT_EQ(Text(), "<p>" + FormText(expected) + "Hallo</p>");
    // The line above builds its expectation with FormText; this literal piece pins the markup
    // itself, including the three blanks before onsubmit.
    EXPECT_TRUE(Text().contains("enctype=\"application/x-www-form-urlencoded\"   onsubmit="));
    EXPECT_EQ(help, std::vector<int>({150}));

    // The tool button opens it again in the interface language, the fields as left;
    // Cancel inserts nothing.
    Trigger("Englisch1");
    const QString before = Text();
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(Child<QCheckBox>(d, "CheckSubmit")->text(), "Insert submit button");
        EXPECT_EQ(Child<QCheckBox>(d, "CheckInput")->text(), "Insert input");
        // Cancel is clicked before the fields are read, so the checks below also show that
        // cancelling does not reset them.
        EXPECT_EQ(Click(d, "BitBtn2") == QDialog::Rejected, true);
        EXPECT_EQ(Edit(d, "EditName")->text(), "Kontakt");
        EXPECT_FALSE(Child<QCheckBox>(d, "CheckReset")->isChecked());
        EXPECT_EQ(Child<QComboBox>(d, "Method")->currentText(), "post");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Cancel");
        return d->result();
    };
    Trigger("ToolButtonForm");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TFormFormular", "TFormFormular"}));
    EXPECT_EQ(Text(), before);
}

TEST_F(FormDialogTest, ExistingFormHidesTheScriptAndLocksTheFieldBoxes)
{
    TFormFormular *dialog = form->FormDialogs->FormDialog();
    // isVisible() is true only for a widget whose window is shown, so without this the script
    // field would count as hidden in both states.
    dialog->show();
    dialog->SetEditingExisting(true);
    EXPECT_FALSE(dialog->ui.EditSubmit->isVisible());
    EXPECT_FALSE(dialog->ui.LabelSubmit->isVisible());
    for (QCheckBox *box : {dialog->ui.CheckInput, dialog->ui.CheckUpload, dialog->ui.CheckSubmit,
                           dialog->ui.CheckReset})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // The way back is checked as well, since the same dialog object serves new and existing forms.
    dialog->SetEditingExisting(false);
    EXPECT_TRUE(dialog->ui.EditSubmit->isVisible());
    EXPECT_TRUE(dialog->ui.CheckUpload->isEnabled());
    dialog->hide();
}

TEST_F(FormDialogTest, EachFieldCommandPresetsItsTypeAndInsertsInFrontOfTheSelection)
{
    struct Case {
        const char *command;
        const char *type;
        const char *name;
        QString expected; // for "a[b]c" with the value "V"
    } cases[] = {
        {"ToolButtonInput", "text", "input1",
         "a<br>Enter text:<br><input name=\"input1\" type=\"text\" size=\"50\" "
         "maxlength=\"50\" value=\"V\">bc"},
        {"ToolButtonPassword", "password", "password1",
         "a<br>Enter password:<br><input name=\"password1\" type=\"password\" size=\"50\" "
         "maxlength=\"50\">bc"},
        {"ToolButtonUpload", "file", "file1",
         "a<br>File:<br><input name=\"file1\" type=\"file\" size=\"50\" value=\"\">bc"},
        {"ToolButtonHidden", "hidden", "hidden1",
         "a<br><input name=\"hidden1\" type=\"hidden\" value=\"V\">bc"},
        // The menu item keeps the type shown last.
        {"Inputbox1", "hidden", "hidden1",
         "a<br><input name=\"hidden1\" type=\"hidden\" value=\"V\">bc"},
        {"Radiobutton1", "radio", "radiobutton1",
         "a<br><input name=\"radiobutton1\" type=\"radio\" value=\"V\">V<br>bc"},
        {"ToolButtonCheck", "checkbox", "checkbox1",
         "a<br><input name=\"checkbox1\" type=\"checkbox\" value=\"V\">V<br>bc"},
        {"ToolButtonArea", "textarea", "textarea1",
         "a<br><textarea name=\"textarea1\" cols=\"50\" rows=\"5\" wrap=\"hard\">V</textarea>"
         "<br>bc"},
    };
    // The order of the table counts: Inputbox1 expects the hidden type left by the row before it,
    // and the checks after the loop expect the text area to have come last. The value "V" is
    // entered in each run, yet the password field leaves it out, the upload writes an empty value,
    // and radio button and check box repeat it as their label.
    for (const Case &c : cases) {
        Select("abc", 1, 1);
        prompter->onExec = [&](QDialog *d) {
            EXPECT_EQ(d->objectName(), "TFormInput");
            EXPECT_EQ(Child<QComboBox>(d, "ComboBoxType")->currentText(), c.type);
            EXPECT_EQ(Edit(d, "EditName")->text(), c.name);
            Edit(d, "EditValue")->setText("V");
            return Click(d, "BitBtn2");
        };
        Trigger(c.command);
        EXPECT_EQ(Text(), c.expected) << c.command;
    }
    // The text area's labels; the size is kept from the last use.
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Cols");
        EXPECT_EQ(Child<QLabel>(d, "Label3")->text(), "Rows");
        // For a text area the length field holds the rows and the size field the columns, matching
        // rows="5" and cols="50" in the last table row.
        EXPECT_EQ(Edit(d, "EditLength")->text(), "5");
        EXPECT_EQ(Edit(d, "EditSize")->text(), "50");
        EXPECT_EQ(Edit(d, "EditValue")->text(), "V");
        // Changing the type inside the open dialog swaps the labels and the preset name at once,
        // without a new command.
        Child<QComboBox>(d, "ComboBoxType")->setCurrentText("text");
        EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Size");
        EXPECT_EQ(Edit(d, "EditName")->text(), "input1");
        Child<QComboBox>(d, "ComboBoxType")->setCurrentText("image");
        // For "image" the name and the labels expected are those of the text area again.
        EXPECT_EQ(Edit(d, "EditName")->text(), "textarea1");
        EXPECT_EQ(Child<QLabel>(d, "Label3")->text(), "Rows");
        return Click(d, "BitBtn3");
    };
    Select("abc", 1, 1);
    Trigger("Textarea1");
    EXPECT_EQ(Text(), "abc");
}

TEST_F(FormDialogTest, ButtonWithPictureAndTheFlagItLeavesSet)
{
    Trigger("Englisch1");
    // The answer for the file chooser that BitBtn1 opens; it must be queued before the dialog
    // runs.
    prompter->fileNames = {"/home/u/bilder/knopf.png"};
    Select("<p>Wort</p>", 3, 4);
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(Child<QComboBox>(d, "ComboBoxType")->currentText(), "button");
        EXPECT_EQ(Child<QLabel>(d, "Label7")->text(), "Button graphics");
        EXPECT_EQ(Child<QLabel>(d, "Label3")->toolTip(), "Max length(number of characters)");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn3")->text(), "Cancel");
        Click(d, "BitBtn1");
        // Only the file name is kept, the folder is dropped.
        EXPECT_EQ(Edit(d, "EditImage")->text(), "knopf.png");
        // "Los" ends up both as the button's value and as the picture's alt text, and it stays in
        // the field for the later runs of this test.
        Edit(d, "EditValue")->setText("Los");
        return Click(d, "BitBtn2");
    };
    Trigger("ToolButtonButton");
    EXPECT_EQ(Text(), "<p><br><button name=\"button1\" type=\"button\" value=\"Los\" "
                      "onclick=\"alert('Use JavaScript');\">\r\n"
                      "<img src=\"knopf.png\"  alt=\"Los\"><br>\r\n</button><br>Wort</p>");

    // A radio button switched by hand to "button" still gets the picture ...
    const auto asButton = [&](QDialog *d) {
        EXPECT_EQ(Child<QComboBox>(d, "ComboBoxType")->currentText(), "radio");
        Child<QComboBox>(d, "ComboBoxType")->setEditText("button");
        return Click(d, "BitBtn2");
    };
    prompter->onExec = asButton;
    Select("x", 0, 1);
    Trigger("Radiobutton1");
    // The preset name follows the type set by hand: "button1", not "radiobutton1".
    EXPECT_TRUE(Text().startsWith("<br><button name=\"button1\""));
    EXPECT_TRUE(Text().endsWith("</button><br>x"));
    // ... until a field button clears the flag.
    prompter->onExec = [&](QDialog *d) {
        Child<QComboBox>(d, "ComboBoxType")->setEditText("button");
        return Click(d, "BitBtn2");
    };
    Select("x", 0, 1);
    Trigger("ToolButtonInput");
    // The same type "button" now gives a plain input element without the picture, because
    // ToolButtonInput came before it.
    EXPECT_EQ(Text(), "<br><input name=\"button1\" type=\"button\" value=\"Los\" "
                      "onclick=\"alert('Use JavaScript');\">x");
    // A type typed in capitals builds its field, written as typed.
    prompter->onExec = [&](QDialog *d) {
        Child<QComboBox>(d, "ComboBoxType")->setEditText("Text");
        Edit(d, "EditName")->setText("Feld");
        return Click(d, "BitBtn2");
    };
    Select("", 0, 0);
    Trigger("Inputbox1");
    EXPECT_EQ(Text(), "<br>Enter text:<br><input name=\"Feld\" type=\"Text\" size=\"50\" "
                      "maxlength=\"5\" value=\"Los\">");
}

TEST_F(FormDialogTest, SelectListsReplaceTheSelectionAndKeepItBehind)
{
    // Each list kind is reached by a menu item and a tool button, and both must give the same
    // text. The flag tells whether the drop-down form is expected.
    const std::pair<const char *, bool> cases[] = {{"Selectbox1", false},
                                                   {"ToolButtonList", false},
                                                   {"Dropdownlist1", true},
                                                   {"ToolButtonDropdown", true}};
    for (const auto &[command, dropDown] : cases) {
        // The selection is "<b>", three characters from position 1; it must survive unchanged
        // behind the inserted list.
        Select("a<b>c", 1, 3);
        Trigger(command);
        EXPECT_EQ(Text(), "a" + SelectListText(dropDown) + "<b>c") << command;
    }
    // Select lists are inserted directly, with no dialog in between.
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
}

TEST_F(FormDialogTest, ElementListReturnsThePickedEntryUnlessCancelled)
{
    std::vector<int> help;
    form->SetHelpViewer([&](int context) { help.push_back(context); });
    FormDialogCommands *commands = form->FormDialogs;
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(d->objectName(), "TFormSelect");
        EXPECT_EQ(d->windowTitle(), "Element wählen");
        EXPECT_EQ(Child<QLabel>(d, "Label3")->text(), "Aktuelle HTML Elemente");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Eigenschaften");
        auto *list = Child<QListWidget>(d, "ListBox1");
        EXPECT_EQ(list->currentRow(), 0);
        // Rows count from 0, so row 2 is the third entry and ChooseElement must return 2.
        list->setCurrentRow(2);
        PressF1(d);
        return Click(d, "BitBtn2");
    };
    // The action is passed in English and shown translated: "Properties" appears on the button as
    // "Eigenschaften" while the interface is German.
    EXPECT_EQ(commands->ChooseElement(ElementListTags({"B", "P", "BODY"}), "Properties"), 2);
    EXPECT_EQ(help, std::vector<int>({80}));

    Trigger("Englisch1");
    prompter->onExec = [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Select an element");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Delete");
        EXPECT_EQ(Child<QListWidget>(d, "ListBox1")->count(), 3);
        return Click(d, "BitBtn3");
    };
    EXPECT_EQ(commands->ChooseElement(ElementListBlocks(), "Delete"), std::nullopt);
    // Nothing to pick: the action button gives no entry.
    prompter->onExec = [&](QDialog *d) { return Click(d, "BitBtn2"); };
    // With an empty list there is no row to choose, so even the action button yields std::nullopt
    // and ChosenIndex stays at -1.
    EXPECT_EQ(commands->ChooseElement({}, "Delete"), std::nullopt);
    EXPECT_EQ(commands->SelectDialog()->ChosenIndex, -1);
}

TEST_F(FormDialogTest, FormCommandsOutsideDesignModeOnlySayWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("form.html");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>Text</p></body></html>");
    // Closing flushes the text to disk; OpenDocument reads the file by its path right afterwards.
    f.close();
    form->Documents->OpenDocument(path);
    form->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    // The page loads asynchronously, so the commands are only sent once the document is there.
    ASSERT_TRUE(form->WebBrowser1->Engine()->WaitForDocument(60000));
    const QString before = Text();
    for (const char *command : {"Form1", "Inputbox1", "Radiobutton1", "ToolButtonButton",
                                "Selectbox1", "ToolButtonDropdown"})
        Trigger(command);
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
    EXPECT_EQ(Text(), before);
    // Six commands, six messages: each refusal is reported once. The assertion stops the test
    // before the texts are compared if the number is off.
    ASSERT_EQ(prompter->messages.size(), 6u);
    for (const auto &m : prompter->messages)
        EXPECT_EQ(m.text, "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!");
}
