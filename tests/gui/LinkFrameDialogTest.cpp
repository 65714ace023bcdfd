/*
 * Drives the link, inline frame and frameset dialogs through the main window's commands and
 * compares the editor's text with the expected HTML. A test puts text and a selection into the
 * editor, stores a callback in the prompter that plays the user inside the dialog, and then
 * triggers the command, which runs the callback before the text is checked. Answers and file names
 * must be queued before the click that asks for them. The window lives through a whole test, so
 * dialog fields, help calls and recorded messages carry over from one step to the next.
 */
#include "MainFormFixture.h"
#include "dialogs/LinkFrameDialogCommands.h"
#include "dialogs/TFormSettings.h"
#include "support/DialogChildren.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Expected between the anchor tags while the interface is German. The English step spells out its
// own text, so this constant does not apply there.
const QString kGermanPlaceholder = "[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]";
} // namespace

class LinkFrameDialogTest : public MainFormTest {
protected:
    // The base class creates the window, so the help viewer can only be set after its SetUp. The
    // viewer records context numbers instead of opening help.
    void SetUp() override
    {
        MainFormTest::SetUp();
        form->SetHelpViewer([this](int context) { helpShown << context; });
    }
    void Select(const QString &text, int start, int length)
    {
        form->SynMemo1->SetText(text);
        // Comes after SetText so that the document counts as unchanged whatever setting the text
        // did. Otherwise a command could ask about unsaved changes, and a later check of
        // Modified() would prove nothing.
        form->SynMemo1->SetModified(false);
        form->SynMemo1->SetSelStart(start);
        form->SynMemo1->SetSelLength(length);
    }
    // Texts shown since the last call.
    QStringList NewMessages()
    {
        // With three messages seen and two more recorded, this returns entries 3 and 4 and moves
        // the mark to 5. It relies on the prompter's list only growing: after a clear, new entries
        // below the old mark would be skipped.
        QStringList out;
        for (size_t i = seen_; i < prompter->messages.size(); ++i)
            out << prompter->messages[i].text;
        seen_ = prompter->messages.size();
        return out;
    }
    // Collects the context of every help call of a test in order, so comparing the whole list also
    // shows how often help was asked for.
    QList<int> helpShown;

private:
    size_t seen_ = 0;
};

TEST_F(LinkFrameDialogTest, LinkFromTheSelectionWithEveryProblemOfOk)
{
    // A web address selected: both fields get it, the protocol is http.
    Select("siehe www.example.de hier", 6, 14);
    // The callback stands in for the user while the dialog is open, and its return value is the
    // dialog's result. It uses EXPECT checks because a failing ASSERT returns without a value,
    // which does not compile in a lambda returning int.
    prompter->onExec = [&](QDialog *d) {
        // Starting from Rejected means that a different result later can only come from a click in
        // this callback.
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(d->windowTitle(), "HTML Link erstellen");
        EXPECT_EQ(Edit(d, "EditName")->text(), "www.example.de");
        EXPECT_EQ(Edit(d, "EditColor")->text(), "www.example.de");
        EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton1")->isChecked());
        EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->currentText(), "_blank");
        PressF1(d);
        Edit(d, "EditMyTitle")->setText("Beispiel");
        Child<QComboBox>(d, "ComboBox1")->setEditText("_top");
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("Link1");
    EXPECT_EQ(form->SynMemo1->Text(), "siehe <a title=\"Beispiel\" href=\"http://www.example.de\" "
                                      "target=\"_top\">www.example.de</a> hier");
    EXPECT_EQ(helpShown, QList<int>{140});
    EXPECT_TRUE(NewMessages().isEmpty());

    // Nothing selected: every problem is reported and keeps the dialog open until a link
    // is built.
    Select("x", 1, 0);
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        QLineEdit *address = Edit(d, "EditName"), *description = Edit(d, "EditColor");
        QLabel *label = Child<QLabel>(d, "Label1");
        QComboBox *target = Child<QComboBox>(d, "ComboBox1");
        EXPECT_EQ(address->text(), ""); // emptied by the last OK
        EXPECT_EQ(Edit(d, "EditMyTitle")->text(), "");
        // Fills both fields, presses OK and returns only the messages of that click. It expects
        // the dialog to stay open, so it suits refused input only.
        const auto ok = [&](const char *a, const char *desc) {
            address->setText(QString::fromUtf8(a));
            description->setText(QString::fromUtf8(desc));
            Click(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Rejected);
            return NewMessages();
        };
        // A description of one blank counts as empty, and both problems are reported by a single
        // click, the address first.
        EXPECT_EQ(ok("", " "), QStringList({"Geben Sie bitte ein Ziel für den Link an!",
                                            "Bitte eine Beschreibung eingeben."}));
        Click(d, "RadioButton2");
        EXPECT_EQ(label->text(), "Mail");
        EXPECT_FALSE(target->isEnabled());
        EXPECT_EQ(target->currentText(), "");
        EXPECT_EQ(ok("info", "Mail"),
                  QStringList{"Bitte geben Sie eine gültige Emailadresse ein."});
        // The "mailto:" prefix is stripped from the address field even though OK is refused for
        // the missing description.
        EXPECT_EQ(ok("mailto:info@x.de", ""), QStringList{"Bitte eine Beschreibung eingeben."});
        EXPECT_EQ(address->text(), "info@x.de");
        // Choosing the anchor kind overwrites address and description with defaults and sets a
        // title. That title stays and shows up in the link built further down.
        Click(d, "RadioButton3");
        EXPECT_EQ(label->text(), "#");
        EXPECT_EQ(address->text(), "Kapitel1");
        EXPECT_EQ(description->text(), "Kapitel1");
        EXPECT_EQ(Edit(d, "EditMyTitle")->text(), "Zu Kapitel1");
        // A lone "#" counts as no target at all.
        EXPECT_EQ(ok("#", "Oben"), QStringList{"Geben Sie bitte ein Ziel für den Link an!"});
        prompter->answers = {Answer::No};
        const QString question = "Es scheint, Sie haben eine externe URL für einen internen "
                                 "Anchor angegeben. Trotzdem fortfahren?";
        EXPECT_EQ(ok("#www.oben", "Nach oben"), QStringList{question});
        EXPECT_EQ(prompter->messages.back().kind, MessageKind::Confirmation);
        EXPECT_EQ(address->text(), "#www.oben"); // left as it was
        prompter->answers = {Answer::Yes};
        // The description "Nach oben" is still there from the refused attempt. The click is made
        // directly because ok() expects a refusal, and this time the link is built.
        address->setText("#www.oben");
        Click(d, "BitBtn1");
        EXPECT_EQ(NewMessages(), QStringList{question});
        EXPECT_EQ(address->text(), ""); // a built link empties the fields
        EXPECT_EQ(description->text(), "");
        return d->result();
    };
    form->Button("ToolButtonLink")->click();
    // The caret stood behind "x", so the link follows it. The anchor it points to comes on a line
    // of its own, with the address minus its "#" as id and name.
    EXPECT_EQ(form->SynMemo1->Text(), "x<a title=\"Zu Kapitel1\" href=\"#www.oben\">Nach oben</a>"
                                      "\r\n<a id=\"www.oben\" name=\"www.oben\">" +
                                          kGermanPlaceholder + "</a>\r\n");

    // One character selected: only the description; Cancel inserts nothing.
    Select("abc", 1, 1);
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(Edit(d, "EditColor")->text(), "b");
        EXPECT_EQ(Edit(d, "EditName")->text(), "");
        // The anchor kind chosen in the previous showing is not kept.
        EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton1")->isChecked());
        Edit(d, "EditName")->setText("http://x.de");
        Click(d, "BitBtn2");
        return d->result();
    };
    Trigger("Link1");
    EXPECT_EQ(form->SynMemo1->Text(), "abc");
    // The same dialog object serves later showings, so this pointer is used again below. Cancel
    // has emptied its fields, including the typed address.
    TFormSettings *dialog = form->LinkFrameDialogs->LinkDialog();
    EXPECT_EQ(dialog->ui.EditName->text(), "");
    EXPECT_EQ(dialog->ui.EditColor->text(), "");
    EXPECT_TRUE(NewMessages().isEmpty());

    // An anchor selected in the English interface: the defaults speak English at once.
    form->InterfaceLanguage = Language::English;
    // The leading "#" selects the anchor kind, but the address becomes the default "Chapter" and
    // not "top".
    Select("#top", 0, 4);
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(d->windowTitle(), "Create link");
        EXPECT_EQ(Child<QRadioButton>(d, "RadioButton4")->text(), "none");
        EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton3")->isChecked());
        EXPECT_EQ(Edit(d, "EditName")->text(), "Chapter");
        // Unlike the other two kinds, an anchor link is built without a description and gets a
        // default text.
        Edit(d, "EditColor")->clear();
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("Link1");
    EXPECT_EQ(form->SynMemo1->Text(),
              "<a  href=\"#Chapter\">\"This is an anchor</a>\r\n"
              "<a id=\"Chapter\" name=\"Chapter\">[place this link anywhere in your page]</a>\r\n");

    // The property editor's use: the show keeps what the caller set.
    dialog->ExistingLink = true;
    dialog->ui.RadioButton2->setChecked(true);
    dialog->ui.EditName->setText("a@b.de");
    dialog->ui.EditColor->setText("Post");
    dialog->LinkKind = 0;
    // Called directly, without the prompter, so the fields and ExistingLink have to be set before
    // it.
    dialog->FormShow();
    EXPECT_TRUE(dialog->ui.RadioButton2->isChecked());
    EXPECT_EQ(dialog->ui.EditName->text(), "a@b.de");
    EXPECT_EQ(dialog->ui.EditColor->text(), "Post");
    EXPECT_EQ(dialog->ui.Label2->text(), "Name");
    dialog->BitBtn1Click();
    // OK leaves the finished link in ResultLink for the caller. "mailto:" is added there, while
    // ResultAddress keeps the plain address.
    EXPECT_EQ(dialog->ResultLink, "<a href=\"mailto:a@b.de\">Post</a>");
    EXPECT_EQ(dialog->ResultAddress, "a@b.de");
    EXPECT_EQ(dialog->ResultDescription, "Post");
    // The command's own use is not an existing link.
    prompter->onExec = [&](QDialog *d) {
        // ExistingLink was left true above. The label reading "Description" and not "Name" shows
        // that the command resets it before showing the dialog.
        EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Description");
        return int(QDialog::Rejected);
    };
    Trigger("Link1");
}

TEST_F(LinkFrameDialogTest, InlineFrameGoesInFrontOfTheSelection)
{
    Select("ab", 1, 1);
    // Queued for the file dialog that BitBtn3 opens. Only the file name "karte.htm" reaches the
    // source field, without its folder.
    prompter->fileNames = {"/tmp/seiten/karte.htm"};
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(d->windowTitle(), "iFrame");
        EXPECT_EQ(Edit(d, "EditBreite")->text(), "400");
        Edit(d, "EditName")->setText("Karte");
        Edit(d, "EditHohe")->setText("300");
        Click(d, "BitBtn3");
        EXPECT_EQ(Edit(d, "EditSource")->text(), "karte.htm");
        PressF1(d);
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("iFrame1");
    // The frame lands between "a" and the selected "b", which stays in the text instead of being
    // replaced. The width of 400 is the untouched default.
    EXPECT_EQ(form->SynMemo1->Text(),
              "a<iframe src=\"karte.htm\" width=\"400\" height=\"300\" name=\"Karte\">\r\n"
              "<p>Your browser is unable to display inline frames:\r\n"
              "Use a simple link instead:<a href=\"karte.htm\">Karte</a></p>\r\n"
              "</iframe>\r\nb");
    EXPECT_EQ(helpShown, QList<int>{210});

    // The fields keep their contents; Cancel inserts nothing.
    form->InterfaceLanguage = Language::English;
    Select("ab", 1, 1);
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        // Unlike the link dialog, this one still holds the values of the last OK.
        EXPECT_EQ(Edit(d, "EditName")->text(), "Karte");
        EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "Resource/Url");
        Click(d, "BitBtn2");
        return d->result();
    };
    Trigger("iFrame1");
    EXPECT_EQ(form->SynMemo1->Text(), "ab");
}

TEST_F(LinkFrameDialogTest, FramesetStartsANewDocument)
{
    // An empty, unchanged document lets the new page replace it without a question.
    Select("", 0, 0);
    prompter->fileNames = {"/tmp/seiten/menu.htm"};
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(d->windowTitle(), "Frameset");
        EXPECT_FALSE(Child<QLabel>(d, "Image2")->pixmap().isNull());
        Click(d, "Frames3");
        Child<QCheckBox>(d, "Borders")->setChecked(false);
        Edit(d, "Source1")->setText("kopf.htm");
        Click(d, "BtnSource2");
        // A blank margin width becomes marginwidth="0" in the second frame, while the untouched
        // frames get 5.
        Edit(d, "EditWidth2")->setText(" ");
        Child<QComboBox>(d, "Scrolling3")->setEditText("no");
        Child<QCheckBox>(d, "Noresize3")->setChecked(false);
        // In this dialog BitBtn3 asks for help. Together with F1 it accounts for the two 210
        // entries below.
        Click(d, "BitBtn3");
        PressF1(d);
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("Frameset1");
    EXPECT_EQ(helpShown, QList<int>({210, 210}));
    const QString page = form->SynMemo1->Text();
    // Traces each input: no borders gives the three zero attributes, the third frame keeps its
    // default source "Frame3.htm" and loses "noresize", and the layout nests a column frameset in
    // the lower row.
    EXPECT_EQ(page,
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
              "\"http://www.w3.org/TR/html4/frameset.dtd\">\r\n"
              "<html>\r\n<head>\r\n<title>Frame page</title>\r\n</head>\r\n"
              "<frameset rows=\"20%,80%\" frameborder=\"0\" framespacing=\"0\" border=\"0\">\r\n"
              "<frame src=\"kopf.htm\" name=\"Top\" scrolling=\"auto\" marginwidth=\"5\" "
              "marginheight=\"5\" frameborder=\"0\" noresize>\r\n"
              "<frameset cols=\"30%,70%\">\r\n"
              "<frame src=\"menu.htm\" name=\"Left\" scrolling=\"auto\" marginwidth=\"0\" "
              "marginheight=\"5\" frameborder=\"0\" noresize>\r\n"
              "<frame src=\"Frame3.htm\" name=\"Right\" scrolling=\"no\" marginwidth=\"5\" "
              "marginheight=\"5\" frameborder=\"0\" >\r\n"
              "</frameset>\r\n<noframes>\r\n<body>\r\n"
              "<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>\r\n"
              "</body>\r\n</noframes>\r\n</frameset></html>");
    EXPECT_TRUE(form->SynMemo1->Modified());
    EXPECT_EQ(form->CurrentFileName(), "Untitled");
    EXPECT_TRUE(prompter->messages.empty()); // no new-page question

    // Cancel: the document stays.
    Select("behalten", 0, 0);
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        Click(d, "BitBtn2");
        return d->result();
    };
    Trigger("Frameset1");
    EXPECT_EQ(form->SynMemo1->Text(), "behalten");

    // Unsaved changes kept by the save question: the page does not turn up at the next New.
    form->SynMemo1->SetText("ungespeichert");
    // Set by hand so that the command has to ask before replacing the text. OK is pressed in the
    // dialog, but Cancel answers that question.
    form->SynMemo1->SetModified(true);
    prompter->answers = {Answer::Cancel};
    prompter->onExec = [&](QDialog *d) {
        d->setResult(QDialog::Rejected);
        Click(d, "BitBtn1");
        return d->result();
    };
    Trigger("Frameset1");
    EXPECT_EQ(form->SynMemo1->Text(), "ungespeichert");
    prompter->answers = {Answer::No, Answer::No}; // discard, no template
    Trigger("FileNewItem");
    // An empty editor proves that the frameset page refused above was not kept back for the next
    // new document.
    EXPECT_EQ(form->SynMemo1->Text(), "");
}
