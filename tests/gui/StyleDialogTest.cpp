/*
 * Opens the dialogs for style sheets, DIV and SPAN, objects and table cells, fills them in as a
 * user would and checks the HTML that lands in the editor. The work happens inside
 * prompter->onExec: it gets the running dialog, sets fields, clicks a button and returns the
 * dialog's result, after which the command inserts its text or leaves the editor alone. A dialog
 * opened from another one arrives at the same onExec, which then tells them apart by objectName.
 * The entries of one use can still be there in the next, so several tests run a dialog more than
 * once.
 */
#include "MainFormFixture.h"
#include "dialogs/StyleDialogCommands.h"
#include "dialogs/TFormCss.h"
#include "dialogs/TFormDIV.h"
#include "dialogs/TFormObject.h"
#include "dialogs/TFormTD.h"
#include "shell/SmallWindows.h"
#include "support/DialogChildren.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {
// The swatch shows its colour as the Window role of its palette, so it can be read without
// painting anything.
QColor SwatchColor(QFrame *swatch)
{
    return swatch->palette().color(QPalette::Window);
}
} // namespace

TEST_F(MainFormTest, StyleBlockGoesInFrontOfTheHeadEnd)
{
    // Collects each help context in order, so that two requests for the same page still count as
    // two.
    std::vector<int> help;
    form->SetHelpViewer([&](int context) { help.push_back(context); });
    form->SynMemo1->SetText("<html><HEAD><title>t</title></HEAD><body>x</body></html>");
    // Position 40 lies inside the <body> tag. The block still has to go in front of </HEAD>, which
    // shows that the caret plays no part when there is a head end, and that capitals in the tag do
    // not matter.
    form->SynMemo1->SetSelStart(40);
    // Queued for the colour button: the chooser takes its answer from here, so this has to happen
    // before the click on BitBtn4.
    prompter->colors.push_back(QColor(Qt::blue));
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormCss *>(d);
        EXPECT_EQ(dlg->windowTitle(), "CSS ");
        EXPECT_EQ(dlg->ui.Label8->text(), "Verschiedenes/Position");
        EXPECT_EQ(dlg->ui.BitBtn2->text(), "Abbrechen");
        EXPECT_EQ(dlg->ui.ComboBoxPosition->currentText(), "");
        dlg->ui.EditClass->setText(".box");
        dlg->ui.ComboBoxPosition->setCurrentText("absolute");
        // Picks the queued blue. Both the text field and the swatch have to follow.
        dlg->ui.BitBtn4->click();
        EXPECT_EQ(dlg->ui.EditFColor->text(), "#0000FF");
        EXPECT_EQ(SwatchColor(dlg->ui.Panel2), QColor(Qt::blue));
        // Adds the four rules for a:link, a:focus, a:hover and a:active behind the rule for .box.
        dlg->ui.CheckBox1->setChecked(true);
        dlg->ui.Edit2->clear();
        dlg->ui.SpeedButton1->click();
        // The second way to the help page; together with SpeedButton1 it gives the two entries of
        // 140.
        PressF1(dlg->ui.EditTop);
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    Trigger("Font2");
    EXPECT_EQ(help, std::vector<int>({140, 140}));
    EXPECT_EQ(form->SynMemo1->Text(),
              "<html><HEAD><title>t</title>\r\n"
              "<style type=\"text/css\">\r\n<!--\r\n.box{\r\nposition:absolute;\r\n"
              "font-family:Arial,Helvetica;\r\nfont-size:12pt;\r\ncolor:#0000FF;\r\n}\r\n\r\n"
              "a:link {font-weight:bold; color:blue; text-decoration:underline;}\r\n"
              "a:focus {font-weight:bold; color:red; text-decoration:underline;}\r\n"
              "a:hover {font-weight:bold; color:purple; text-decoration:none; }\r\n"
              "a:active {font-weight:bold; color:black; text-decoration:underline;}\r\n"
              "-->\r\n</style>\r\n</HEAD><body>x</body></html>");

    // Entries stay, but not the colours and the link styles; Cancel inserts nothing.
    const QString before = form->SynMemo1->Text();
    // Changes the language between two uses, so that the next run shows new captions together with
    // the old entries.
    Trigger("Englisch1");
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormCss *>(d);
        EXPECT_EQ(dlg->ui.Label8->text(), "Misc/Position");
        EXPECT_EQ(dlg->ui.CheckBox1->text(), "Use link styles");
        EXPECT_EQ(dlg->ui.EditClass->text(), ".box");
        EXPECT_EQ(dlg->ui.ComboBoxPosition->currentText(), "absolute");
        EXPECT_EQ(dlg->ui.EditFColor->text(), "");
        // Without a colour the swatch falls back to the button colour of the dialog's own palette.
        EXPECT_EQ(SwatchColor(dlg->ui.Panel2), dlg->palette().color(QPalette::Button));
        EXPECT_FALSE(dlg->ui.CheckBox1->isChecked());
        dlg->ui.BitBtn2->click();
        return d->result();
    };
    Trigger("Font2");
    EXPECT_EQ(form->SynMemo1->Text(), before);

    // Without a head end the block goes in front of the selection, which stays; a blank
    // selector still gives an empty style element.
    form->SynMemo1->SetText("abc");
    form->SynMemo1->SetSelStart(1);
    form->SynMemo1->SetSelLength(1);
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormCss *>(d);
        // Only blanks count as no selector, so not even the font settings are written. The link
        // styles are off again as well, which leaves just the comment marks inside the element.
        dlg->ui.EditClass->setText("  ");
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    // The tool button leads to the same dialog as the menu command Font2.
    form->Button("ToolButtonStyle")->click();
    // The selected b stays in the text, directly behind the block.
    EXPECT_EQ(form->SynMemo1->Text(),
              "a\r\n<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>\r\nbc");
}

TEST_F(MainFormTest, DivAndSpanWrapTheSelection)
{
    form->SynMemo1->SetText("Hallo Welt");
    // Position 6 and length 4 select "Welt", which the tags have to enclose.
    form->SynMemo1->SetSelStart(6);
    form->SynMemo1->SetSelLength(4);
    // Notes the dialogs in the order they open: the style dialog runs while the DIV dialog is
    // still open.
    QStringList run;
    prompter->onExec = [&](QDialog *d) {
        run << d->objectName();
        // Has to be asked before any cast, since both dialogs come through this lambda.
        if (d->objectName() == "TFormCss") {
            auto *css = static_cast<TFormCss *>(d);
            EXPECT_EQ(css->ui.BitBtn2->text(), "Abbrechen");
            css->ui.EditClass->clear(); // the selector plays no part in a style attribute
            css->ui.EditMargin->setText("0");
            css->ui.BitBtn1->click();
            return d->result();
        }
        auto *dlg = static_cast<TFormDIV *>(d);
        EXPECT_EQ(dlg->ui.TagName->text(), "<DIV>");
        EXPECT_TRUE(dlg->ui.ComboBox1->isEnabled());
        // One leading dot goes and the inner one stays: ".my.class" becomes "my.class". For the
        // id, the blank and the # are dropped.
        dlg->ui.Edit1->setText(".my.class");
        dlg->ui.Edit2->setText(" #top");
        dlg->ui.ComboBox1->setCurrentText("center");
        dlg->ui.Edit3->setText("color:red;");
        // Opens the style dialog and returns only when that one has closed. What it built is added
        // behind the text already in Edit3, so "color:red;" stays in front.
        dlg->ui.Button1->click();
        EXPECT_EQ(dlg->ui.Edit3->text(),
                  "color:red;margin:0;font-family:Arial,Helvetica;font-size:12pt;");
        dlg->ui.BitBtn1->click();
        // Read after the click on OK: the trimmed values are written back to the fields and not
        // just used in the tag.
        EXPECT_EQ(dlg->ui.Edit1->text(), "my.class");
        EXPECT_EQ(dlg->ui.Edit2->text(), "top");
        return d->result();
    };
    Trigger("Div1");
    EXPECT_EQ(run, QStringList({"TFormDIV", "TFormCss"}));
    EXPECT_EQ(form->SynMemo1->Text(),
              "Hallo <div id=\"top\" class=\"my.class\" "
              "style=\"color:red;margin:0;font-family:Arial,Helvetica;font-size:12pt;\" "
              "align=\"center\">Welt</div>");

    // A span with the values it opens with; then Cancel inserts nothing.
    form->SynMemo1->SetText("Hallo Welt");
    form->SynMemo1->SetSelStart(6);
    form->SynMemo1->SetSelLength(4);
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormDIV *>(d);
        EXPECT_EQ(dlg->ui.TagName->text(), "<SPAN>");
        // The alignment can be chosen for a DIV only; with a SPAN the box is locked.
        EXPECT_FALSE(dlg->ui.ComboBox1->isEnabled());
        EXPECT_EQ(dlg->ui.Edit1->text(), "");
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    Trigger("Span1");
    // The style comes from the dialog's preset, as nothing was typed in.
    EXPECT_EQ(form->SynMemo1->Text(), "Hallo <span style=\"display:block;\">Welt</span>");
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormDIV *>(d);
        dlg->ui.Edit1->setText("x");
        dlg->ui.BitBtn2->click();
        // Cancel empties the field too, so the "x" does not turn up in the next use.
        EXPECT_EQ(dlg->ui.Edit1->text(), "");
        return d->result();
    };
    Trigger("Div1");
    // Still the text from the span above: the cancelled DIV has added nothing.
    EXPECT_EQ(form->SynMemo1->Text(), "Hallo <span style=\"display:block;\">Welt</span>");
}

TEST_F(MainFormTest, BlockDialogShowsTheDocumentsStyleRules)
{
    // One rule for a class and one for an id, with a line end between them, so that each lookup
    // can be told from the other and from the whole block.
    form->SynMemo1->SetText("<style>.note{color:red}\r\n#top{margin:0}</style><p>x</p>");
    QString shown;
    prompter->onExec = [&](QDialog *d) {
        if (d->objectName() == "TFormText") {
            // The text window opened by a lookup. Its content is kept for the checks, and it is
            // closed at once so that the click in the outer dialog returns.
            shown = static_cast<TFormText *>(d)->Memo->toPlainText();
            return int(QDialog::Accepted);
        }
        auto *dlg = static_cast<TFormDIV *>(d);
        dlg->ui.Edit1->setText("note");
        // Looks up the class: "note" is typed without a dot and finds ".note{color:red}".
        // SpeedButton1 does the same for the id with a #.
        dlg->ui.SpeedButton2->click();
        EXPECT_EQ(shown, ".note{color:red}");
        dlg->ui.Edit2->setText("top");
        dlg->ui.SpeedButton1->click();
        EXPECT_EQ(shown, "#top{margin:0}");
        dlg->ui.Edit1->clear();
        // With the name empty, the whole style element is shown. The line end reads \n here
        // because toPlainText gives it that way.
        dlg->ui.SpeedButton2->click();
        EXPECT_EQ(shown, "<style>.note{color:red}\n#top{margin:0}</style>\n");
        // Makes sure that the single message counted at the end comes from the missing class.
        EXPECT_TRUE(prompter->messages.empty());
        // An undefined class: the clipboard stays empty and the dialog says so.
        shown.clear();
        dlg->ui.Edit1->setText("missing");
        dlg->ui.SpeedButton2->click();
        // Cleared just before, so an empty text means that no text window opened.
        EXPECT_EQ(shown, "");
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
        dlg->ui.BitBtn2->click();
        return d->result();
    };
    // Something has to be on the clipboard beforehand, or finding it empty later would prove
    // nothing.
    QGuiApplication::clipboard()->setText("kept?");
    Trigger("Div1");
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompter->messages[0].text,
              "Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).");
    // Three text windows for four lookups: the one for the missing class ends in a message
    // instead.
    EXPECT_EQ(prompter->dialogsRun,
              QStringList({"TFormDIV", "TFormText", "TFormText", "TFormText"}));
}

TEST_F(MainFormTest, ObjectDialogPresetsAndParameters)
{
    form->SynMemo1->SetText("X");
    form->SynMemo1->SetSelStart(0);
    form->SynMemo1->SetSelLength(1);
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormObject *>(d);
        EXPECT_EQ(dlg->windowTitle(), "Object");
        EXPECT_EQ(dlg->ui.ComboBox2->count(), 53);
        // No preset is chosen at first; the next steps depend on that.
        EXPECT_EQ(dlg->ui.ComboBox1->currentIndex(), -1);
        // A MIME type without the data or Java preset changes nothing.
        dlg->ui.ComboBox2->setCurrentText("text/html");
        EXPECT_EQ(dlg->ui.EditCode->text(), "");
        EXPECT_EQ(dlg->ui.EditName->text(), "");
        // Entered before the preset, and then found in both the object tag and the applet tag of
        // its body.
        dlg->ui.EditWidth->setText("200");
        dlg->ui.EditHeight->setText("100");
        // The preset renames the field that "application/java" goes into next: it now stands for
        // codetype. An image map makes no sense here, so that field is locked.
        dlg->ui.ComboBox1->setCurrentText("Java");
        EXPECT_EQ(dlg->ui.Label11->text(), "codetype");
        EXPECT_FALSE(dlg->ui.EditMap->isEnabled());
        dlg->ui.ComboBox2->setCurrentText("application/java");
        EXPECT_EQ(dlg->ui.EditName->text(), "application/java");
        dlg->ui.EditPName->setText("a");
        dlg->ui.EditPValue->setText("b");
        // Turns the name and value into a <param> line in the body, behind the applet.
        dlg->ui.ButtonAdd->click();
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    Trigger("Object1");
    // The selected X is not replaced; it follows the closing tag.
    EXPECT_EQ(form->SynMemo1->Text(),
              "\r\n<object codetype=\"application/java\" classid=\"java:myJava.class\" "
              "width=\"200\" height=\"100\">\r\n"
              "<applet code=\"myJava.class\" width=\"200\" height=\"100\" "
              "alt=\"Java-Applet\">\r\n</applet>\r\n<param name=\"a\" value=\"b\">\r\n"
              "</object>\r\nX");

    // The next use starts without a preset: plain attribute names, the size kept. The data
    // preset takes the MIME type as its type and a map name.
    form->SynMemo1->SetText("");
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormObject *>(d);
        EXPECT_EQ(dlg->ui.Label11->text(), "name");
        EXPECT_EQ(dlg->ui.EditMap->text(), "#");
        EXPECT_EQ(dlg->ui.Memo1->toPlainText(), "");
        EXPECT_EQ(dlg->ui.EditWidth->text(), "200");
        // Unlike Java, this preset opens the map field and sends the MIME type to the type
        // attribute.
        dlg->ui.ComboBox1->setCurrentText("Data");
        EXPECT_EQ(dlg->ui.Label1->text(), "data");
        EXPECT_TRUE(dlg->ui.EditMap->isEnabled());
        dlg->ui.ComboBox2->setCurrentText("text/css");
        dlg->ui.EditMap->setText("#karte");
        dlg->ui.Button1->click(); // empties the body
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    Trigger("Object1");
    EXPECT_EQ(form->SynMemo1->Text(), "\r\n<object data=\"MyFile.txt\" type=\"text/css\" "
                                      "width=\"200\" height=\"100\" usemap=\"#karte\">\r\n"
                                      "</object>\r\n");

    // Cancel inserts nothing, whatever the dialog holds.
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormObject *>(d);
        // A preset is chosen on purpose, so that there would be something to insert if Cancel were
        // ignored.
        dlg->ui.ComboBox1->setCurrentText("Flash");
        dlg->ui.BitBtn2->click();
        return d->result();
    };
    Trigger("Object1");
    EXPECT_EQ(form->SynMemo1->Text(), "\r\n<object data=\"MyFile.txt\" type=\"text/css\" "
                                      "width=\"200\" height=\"100\" usemap=\"#karte\">\r\n"
                                      "</object>\r\n");
}

TEST_F(MainFormTest, CellDialogEditsTheFieldsItIsGiven)
{
    std::vector<int> help;
    form->SetHelpViewer([&](int context) { help.push_back(context); });
    // The style block is there for the class lookup; the dialog is not opened by a menu command
    // but fetched, filled and run by the test.
    form->SynMemo1->SetText("<style>.cell{padding:2px}</style>");
    TFormTD *dlg = form->StyleDialogs->TdDialog();
    // The order matters, as the fields are given by position: the second is the vertical
    // alignment, the seventh the colour and the last the class.
    const TdFields given{"left", "top", "50%", "20", "2", "1", "#FF0000", "cell"};
    // Fields and language are in place before FormShow, and the lambda then finds the red swatch
    // and the English captions.
    dlg->SetFields(given);
    dlg->InterfaceLanguage = Language::English;
    dlg->FormShow();
    QString shown;
    prompter->colors.push_back(QColor(0, 255, 0));
    prompter->onExec = [&](QDialog *d) {
        if (d->objectName() == "TFormText") {
            shown = static_cast<TFormText *>(d)->Memo->toPlainText();
            return int(QDialog::Accepted);
        }
        // The prompter passes on the very dialog it was given, so the lambda can use dlg without a
        // cast.
        EXPECT_EQ(d, dlg);
        EXPECT_EQ(dlg->windowTitle(), "TD");
        EXPECT_EQ(dlg->ui.BitBtn2->text(), "Cancel");
        EXPECT_EQ(dlg->ui.Label6->toolTip(), "Background color");
        EXPECT_EQ(SwatchColor(dlg->ui.Panel1), QColor(Qt::red));
        // What went in has to come out unchanged as long as nobody edits it.
        EXPECT_EQ(dlg->Fields(), given);
        dlg->ui.SpeedButton1->click();
        EXPECT_EQ(shown, ".cell{padding:2px}");
        dlg->ui.EditTDClass->setText("none");
        // No rule has the name "none", so this click leads to the message checked after the dialog
        // has closed.
        dlg->ui.SpeedButton1->click();
        dlg->ui.Button1->click();
        EXPECT_EQ(dlg->ui.EditColor->text(), "#00FF00");
        EXPECT_EQ(SwatchColor(dlg->ui.Panel1), QColor(0, 255, 0));
        dlg->ui.ComboBox3->setCurrentText("bottom");
        PressF1(dlg->ui.Edit1);
        dlg->ui.BitBtn1->click();
        return d->result();
    };
    // Run through the form's prompt and not with exec(), so that onExec gets the dialog.
    form->Prompt().Exec(dlg);
    EXPECT_TRUE(dlg->Confirmed);
    // Three fields differ from the given ones: the vertical alignment, the colour and the class.
    EXPECT_EQ(dlg->Fields(),
              TdFields({"left", "bottom", "50%", "20", "2", "1", "#00FF00", "none"}));
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages[0].text, "No style info available. Check external CSS file(s)");
    EXPECT_EQ(help, std::vector<int>({80}));

    // Cancel reports that the fields are not to be written back.
    dlg->FormShow();
    prompter->onExec = [&](QDialog *) {
        dlg->ui.BitBtn2->click();
        return dlg->result();
    };
    form->Prompt().Exec(dlg);
    // The flag was true after the first run. A caller relies on it to decide about writing back,
    // so it must not survive from there.
    EXPECT_FALSE(dlg->Confirmed);
}
