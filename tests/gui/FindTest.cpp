/*
 * Drives the find, replace, go-to-line and special-character commands of the main form as a user
 * would: a command is triggered by name, the dialog's widgets are filled and clicked, and the
 * text, caret or selection of SynMemo1 is checked. The find and replace dialogs stay open beside
 * the form and are reached through form->Finding. Go to line takes its input from prompter->texts
 * and the special-character dialog is worked by prompter->onExec, so both must be set before the
 * command is triggered.
 */
#include "MainFormFixture.h"
#include "sourcetools/FindCommands.h"
#include "sourcetools/TFormSpecial.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TEST_F(MainFormTest, FindFindNextAndReplaceThroughTheDialogs)
{
    form->SynMemo1->SetText("aaaa");
    Trigger("Find1");
    FindDialog *find = form->Finding->FindDialog1();
    EXPECT_TRUE(find->isVisible());
    find->FindText->setText("a");
    find->FindButton->click();
    EXPECT_EQ(form->SynMemo1->SelStart(), 0);
    EXPECT_EQ(form->SynMemo1->SelLength(), 1);
    Trigger("Findnext1");
    // The match at 0 ends at 1 and the next one expected is at 2, so the neighbouring "a" at 1 is
    // passed over. From 2 the search comes round to 0 again.
    EXPECT_EQ(form->SynMemo1->SelStart(), 2);
    Trigger("Findnext1");
    EXPECT_EQ(form->SynMemo1->SelStart(), 0);
    EXPECT_TRUE(prompter->messages.empty()); // wrapping says nothing
    find->FindText->setText("zz");
    find->FindButton->click();
    EXPECT_EQ(prompter->messages.back().text, "Suchbegriff nicht gefunden.");
    find->close();

    form->SynMemo1->SetText("Ärger und ärger");
    // Cleared first, so that the flag checked below can only have been set by Replace1 itself.
    form->SynMemo1->SetModified(false);
    Trigger("Replace1");
    EXPECT_TRUE(form->SynMemo1->Modified());
    ReplaceDialog *replace = form->Finding->ReplaceDialog1();
    replace->ReplaceButton->click(); // nothing selected: nothing changes
    EXPECT_EQ(form->SynMemo1->Text(), "Ärger und ärger");
    replace->FindText->setText("ä");
    replace->ReplaceText->setText("ae");
    // The single search passes over the capital "Ä" at 0 and stops at the small one, while Replace
    // all further down changes both.
    replace->FindButton->click();
    EXPECT_EQ(form->SynMemo1->SelText(), "ä");
    replace->ReplaceButton->click();
    EXPECT_EQ(form->SynMemo1->Text(), "Ärger und aerger");
    form->SynMemo1->SetText("Ärger und ärger");
    replace->ReplaceAllButton->click();
    EXPECT_EQ(form->SynMemo1->Text(), "aerger und aerger");
    replace->close();
}

TEST_F(MainFormTest, GoToLineClampsAndRejectsNonNumbers)
{
    QString text;
    for (int i = 1; i <= 20; ++i)
        text += QString("line %1\r\n").arg(i);
    form->SynMemo1->SetText(text.chopped(2));
    prompter->texts = {QString("9999")};
    Trigger("GoToLine1");
    EXPECT_EQ(form->SynMemo1->CaretLine(), 20);
    EXPECT_EQ(form->SynMemo1->CaretColumn(), 1);
    prompter->texts = {QString("0")};
    Trigger("GoToLine1");
    EXPECT_EQ(form->SynMemo1->CaretLine(), 1);
    Trigger("Englisch1");
    prompter->texts = {QString("abc")};
    Trigger("GoToLine1");
    EXPECT_EQ(prompter->messages.back().text, "Invalid input!");
    prompter->texts = {std::nullopt};
    Trigger("GoToLine1");
    EXPECT_EQ(prompter->messages.back().text, "Invalid input!");
    // Replace and go to line are refused in the designer view.
    prompter->answers = {Answer::No}; // the unnamed text is not saved on the way
    form->PageControl1->setCurrentIndex(1);
    // The commands below behave differently in the source editor, so the test stops here if the
    // page did not change.
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    Trigger("Replace1");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Information);
    Trigger("GoToLine1");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(prompter->messages.back().text, "Switch to source editor please.");
}

TEST_F(MainFormTest, SpecialCharactersGoInFrontOfTheSelection)
{
    form->SynMemo1->SetText("Wort");
    form->SynMemo1->SetSelStart(0);
    form->SynMemo1->SetSelLength(4);
    // Stands in for the modal run and hands back the dialog's result. The cast relies on
    // Sonderzeichen1 opening a TFormSpecial.
    prompter->onExec = [](QDialog *d) {
        auto *dlg = static_cast<TFormSpecial *>(d);
        EXPECT_EQ(dlg->windowTitle(), "Sonderzeichen");
        dlg->EntityButton("&auml;")->click();
        dlg->BitBtnOk->click();
        return d->result();
    };
    Trigger("Sonderzeichen1");
    EXPECT_EQ(form->SynMemo1->Text(), "&auml;Wort");
    // OK without a choice inserts nothing; typed text goes in trimmed.
    prompter->onExec = [](QDialog *d) {
        static_cast<TFormSpecial *>(d)->BitBtnOk->click();
        return d->result();
    };
    Trigger("Sonderzeichen1");
    EXPECT_EQ(form->SynMemo1->Text(), "&auml;Wort");
    prompter->onExec = [](QDialog *d) {
        auto *dlg = static_cast<TFormSpecial *>(d);
        dlg->EntityButton("&euro;")->click();
        // The empty-set entity's button is captioned "Ø", the sign the table shows for it.
        EXPECT_EQ(dlg->EntityButton("&empty;")->text(), QString::fromUtf8("Ø"));
        // Typed text wins over the button pressed before it, so "&euro;" must not appear in the
        // result.
        dlg->Edit1->setText("  &hellip; ");
        dlg->BitBtnOk->click();
        return d->result();
    };
    form->SynMemo1->SetSelStart(0);
    Trigger("Sonderzeichen1");
    EXPECT_EQ(form->SynMemo1->Text(), "&hellip;&auml;Wort");
    // The key code of a sample character; Cancel inserts nothing.
    Trigger("Englisch1");
    prompter->onExec = [](QDialog *d) {
        auto *dlg = static_cast<TFormSpecial *>(d);
        EXPECT_EQ(dlg->BitBtn3->text(), "Key code");
        QTextCursor c = dlg->SynMemo1->textCursor();
        const int at = dlg->SynMemo1->toPlainText().indexOf(QString::fromUtf8("™"));
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        dlg->SynMemo1->setTextCursor(c);
        dlg->BitBtn3->click();
        // 153 is the place of "™" in Windows-1252; its Unicode number would give 8482.
        EXPECT_EQ(dlg->Edit1->text(), "&#153;");
        dlg->BitBtn2->click();
        return d->result();
    };
    Trigger("Sonderzeichen1");
    EXPECT_EQ(form->SynMemo1->Text(), "&hellip;&auml;Wort");
}
