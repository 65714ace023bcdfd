// The designer's page properties: read from the engine's document, written back by OK, the
// style sheet found in the source, and the cases where the dialog does not open.
#include "DesignerFixture.h"
#include "dialogs/PagePropertiesCommands.h"
#include "dialogs/TfrmPageProp.h"
#include "documents/DocumentCommands.h"
#include "support/DialogChildren.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

const char *const kPage =
    "<!DOCTYPE html>\r\n<html><head><title>Seite</title>\r\n"
    "<link rel=\"stylesheet\" href=\"style/main.css\">\r\n<script>var x = 1;</script></head>\r\n"
    "<body bgcolor=\"#FFFFFF\" link=\"#0000FF\" background=\"bg.png\" leftmargin=\"10\">\r\n"
    "<p><a href=\"a.html\">a</a> <a href=\"b.html\">b</a> <img src=\"x.png\"></p>\r\n"
    "<form action=\"x\"></form><iframe src=\"about:blank\"></iframe>\r\n</body></html>";

QColor Swatch(QDialog *d, const char *name)
{
    return Child<QFrame>(d, name)->palette().color(QPalette::Window);
}

class PagePropertiesTest : public DesignerFixture {
protected:
    // The main page with its style sheet beside it.
    void OpenMainPage()
    {
        QDir(dir.path()).mkpath("style");
        Write(dir.filePath("style/main.css"), "p { color: red }");
        OpenInDesigner(Page("seite.html", kPage));
    }
    // Runs the command; the dialog, when it opens, is handed to act, whose result closes it.
    void RunPageProperties(std::function<int(TfrmPageProp *)> act)
    {
        prompter->onExec = [act](QDialog *d) {
            auto *dialog = qobject_cast<TfrmPageProp *>(d);
            EXPECT_NE(dialog, nullptr);
            return dialog ? act(dialog) : int(QDialog::Rejected);
        };
        Trigger("ToolButton20");
        prompter->onExec = nullptr;
    }
    QString Source() { return form->SynMemo1->Text(); }
};

} // namespace

TEST_F(PagePropertiesTest, FieldsShowThePageAsTheEngineHasIt)
{
    OpenMainPage();
    bool shown = false;
    RunPageProperties([&](TfrmPageProp *d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Seiteneigenschaften");
        const PageProperties p = d->Properties();
        EXPECT_EQ(
            QStringList({p.title, p.bgColor, p.aLinkColor, p.vLinkColor, p.linkColor, p.background,
                         p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
            QStringList({"Seite", "#FFFFFF", "", "", "#0000FF", "bg.png", "10", "", "", ""}));
        // Links, images, scripts, forms, frames, style sheets.
        QStringList counts;
        for (const char *name :
             {"EditLinks", "EditImages", "EditScript", "EditForms", "EditFrames", "EditStyles"})
            counts << Edit(d, name)->text();
        EXPECT_EQ(counts, QStringList({"2", "1", "1", "1", "1", "1"}));
        EXPECT_EQ(Swatch(d, "Panel1"), QColor(Qt::white));
        EXPECT_EQ(Swatch(d, "Panel2"), d->palette().color(QPalette::Button)); // blank field
        EXPECT_EQ(Swatch(d, "Panel4"), QColor(Qt::blue));
        auto *css = Child<QComboBox>(d, "ComboBox1");
        EXPECT_EQ(css->count(), 1);
        EXPECT_EQ(css->currentText(), "style/main.css");
        // Design mode is off: the style sheet can be looked up in the source.
        EXPECT_FALSE(Child<QPushButton>(d, "BitBtn8")->isHidden());
        EXPECT_TRUE(Child<QPushButton>(d, "BitBtn8")->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompter->messages.empty());

    // The same page in English with design mode on: the find button is hidden.
    form->InterfaceLanguage = Language::English;
    DesignModeOn();
    RunPageProperties([&](TfrmPageProp *d) {
        EXPECT_EQ(d->windowTitle(), "Page properties");
        EXPECT_EQ(Child<QGroupBox>(d, "GroupBox1")->title(), "Number of..");
        EXPECT_EQ(Child<QLabel>(d, "Label16")->toolTip(), "Styles in documente");
        EXPECT_EQ(Child<QPushButton>(d, "BitBtn2")->text(), "Cancel");
        EXPECT_TRUE(Child<QPushButton>(d, "BitBtn8")->isHidden());
        return int(QDialog::Rejected);
    });
    // Cancel writes nothing.
    EXPECT_EQ(Doc().Text("title").value_or(QString()), "Seite");
    EXPECT_EQ(form->windowTitle(), "seite.html[*] \u2013 Quillex");
}

TEST_F(PagePropertiesTest, PageWithoutStyleSheetsHasNothingToFind)
{
    OpenInDesigner(Page("leer.html", "<html><body><p>x</p></body></html>"));
    RunPageProperties([&](TfrmPageProp *d) {
        EXPECT_EQ(Edit(d, "EditStyles")->text(), "0");
        EXPECT_EQ(Edit(d, "EditLinks")->text(), "0");
        EXPECT_EQ(Edit(d, "edTitle")->text(), "");
        EXPECT_EQ(Child<QComboBox>(d, "ComboBox1")->count(), 0);
        EXPECT_FALSE(Child<QPushButton>(d, "BitBtn8")->isEnabled());
        // OK without a change writes nothing: no title element appears, design mode stays off.
        return Click(d, "BitBtn1");
    });
    EXPECT_FALSE(Doc().OuterHtml().value_or("<title>").contains("<title>"));
    EXPECT_FALSE(form->DesignModeOn());
}

TEST_F(PagePropertiesTest, OkWritesWhatChangedAndItComesBackToTheSource)
{
    OpenMainPage();
    DesignModeOn();
    prompter->colors.push_back(QColor(0, 255, 0));
    RunPageProperties([&](TfrmPageProp *d) {
        // Blanks around and between words: the caption shows what the engine made of it.
        Edit(d, "edTitle")->setText(" Neue  Seite ");
        Click(d, "BitBtn3"); // the background colour from the chooser
        EXPECT_EQ(Edit(d, "cmbBackColor")->text(), "#00FF00");
        EXPECT_EQ(Swatch(d, "Panel1"), QColor(0, 255, 0));
        Edit(d, "bgImage")->clear(); // keeps the old background
        Edit(d, "EditTop")->setText("5");
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(form->windowTitle(), "seite.html[*] \u2013 Quillex [Neue Seite]");
    form->PageControl1->setCurrentIndex(0);
    const QString source = Source();
    EXPECT_TRUE(source.contains("<title> Neue  Seite </title>")) << source.toStdString();
    EXPECT_TRUE(source.contains("<body bgcolor=\"#00FF00\" link=\"#0000FF\" background=\"bg.png\" "
                                "leftmargin=\"10\" topmargin=\"5\">"))
        << source.toStdString();
    // Everything else is the page as it was.
    EXPECT_TRUE(source.contains("<link rel=\"stylesheet\" href=\"style/main.css\">"));
    EXPECT_TRUE(source.contains("<iframe src=\"about:blank\"></iframe>"));
}

TEST_F(PagePropertiesTest, OkWithDesignModeOffSwitchesItOnSoTheEditReachesTheSource)
{
    OpenMainPage();
    ASSERT_FALSE(form->DesignModeOn());
    RunPageProperties([&](TfrmPageProp *d) {
        Edit(d, "cmbVLinkColor")->setText("purple");
        return Click(d, "BitBtn1");
    });
    EXPECT_TRUE(form->DesignModeOn());
    EXPECT_TRUE(form->DesignModeUsed);
    EXPECT_EQ(Doc().Text("docGet", {"vlinkColor"}).value_or(QString()), "purple");
    EXPECT_EQ(form->windowTitle(), "seite.html[*] \u2013 Quillex [Seite]");
    form->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(Source().contains("vlink=\"purple\"")) << Source().toStdString();
}

TEST_F(PagePropertiesTest, FindButtonSelectsTheStyleSheetInTheSource)
{
    OpenMainPage();
    RunPageProperties([&](TfrmPageProp *d) {
        Edit(d, "edTitle")->setText("not applied");
        return Click(d, "BitBtn8");
    });
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->SynMemo1->SelText(), "style/main.css");
    EXPECT_EQ(form->SynMemo1->SelStart(), QString::fromUtf8(kPage).indexOf("style/main.css"));
    // The other fields were not applied.
    EXPECT_EQ(Source(), QString::fromUtf8(kPage));
    EXPECT_EQ(form->windowTitle(), "seite.html[*] \u2013 Quillex");
}

TEST_F(PagePropertiesTest, WhereTheDialogDoesNotOpen)
{
    // Source view: the view guard asks for the browser.
    Trigger("ToolButton20");
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages.back().text, "Bitte zur Browseransicht wechseln.");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Information);

    // A frameset: row 52, then the element properties command takes over.
    OpenInDesigner(Page("frames.html", "<html><head></head><FRAMESET cols=\"50%,50%\"><frame "
                                       "src=\"a.html\"><frame src=\"b.html\"></FRAMESET></html>"));
    prompter->messages.clear();
    prompter->dialogsRun.clear();
    Trigger("ToolButton20");
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_EQ(prompter->messages.front().text, "Nicht verfügbar bei Framesets!");
    EXPECT_EQ(prompter->messages.front().kind, MessageKind::Information);
    EXPECT_FALSE(prompter->dialogsRun.contains("TfrmPageProp"));
    // Whatever the element properties command does, it answers.
    EXPECT_GE(prompter->messages.size() + size_t(prompter->dialogsRun.size()), 2u);
}

TEST_F(PagePropertiesTest, WithoutAPageTheStatusBarSaysSo)
{
    prompter->answers = {Answer::No}; // leaving the untitled source view asks once
    form->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    prompter->messages.clear();
    Trigger("ToolButton20");
    EXPECT_TRUE(prompter->messages.empty());
    EXPECT_TRUE(prompter->dialogsRun.isEmpty());
    EXPECT_EQ(form->statusBar()->currentMessage(), "Keine Seite geladen!");
}

TEST_F(MainFormTest, PagePropertiesDialogButtons)
{
    TfrmPageProp *d = form->PageProps->PagePropDialog();
    d->SourceText = "<link href=\"css/Site.CSS\">";
    d->FormShow();
    auto *css = Child<QComboBox>(d, "ComboBox1");
    EXPECT_EQ(css->currentText(), "css/Site.CSS");
    EXPECT_EQ(Child<QPushButton>(d, "BitBtn8")->toolTip(), "Stylesheet im Quellcode finden");

    // The picture chooser gives the full path; cancelling it keeps the field.
    prompter->fileNames = {"/home/u/bilder/hg.png", ""};
    Click(d, "BitBtn7");
    EXPECT_EQ(Edit(d, "bgImage")->text(), "/home/u/bilder/hg.png");
    Click(d, "BitBtn7");
    EXPECT_EQ(Edit(d, "bgImage")->text(), "/home/u/bilder/hg.png");

    // A cancelled colour chooser keeps the field and its swatch.
    Edit(d, "cmbLinkColor")->setText("#FF0000");
    Click(d, "BitBtn6");
    EXPECT_EQ(Edit(d, "cmbLinkColor")->text(), "#FF0000");
    EXPECT_EQ(Swatch(d, "Panel4"), QColor(255, 0, 0));

    // Finding: nothing chosen, a name the source does not hold (case counts), a name it does.
    const struct {
        Language language;
        const char *choice;
        const char *message; // empty when the dialog closes to find it
    } cases[] = {
        {Language::German, "  ", "Bitte zuerst einen Dateinamen auswählen."},
        {Language::English, "", "Select a filename pls."},
        {Language::English, "css/site.css", "Datei  nicht gefunden!"},
        {Language::German, " css/Site.CSS ", ""},
    };
    for (const auto &c : cases) {
        d->InterfaceLanguage = c.language;
        d->FormShow();
        d->show();
        css->setEditText(QString::fromUtf8(c.choice));
        prompter->messages.clear();
        const int result = Click(d, "BitBtn8");
        if (*c.message) {
            ASSERT_EQ(prompter->messages.size(), 1u) << c.choice;
            EXPECT_EQ(prompter->messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompter->messages[0].kind, MessageKind::Confirmation);
            EXPECT_EQ(prompter->messages[0].buttons, MessageButtons::Ok);
            EXPECT_TRUE(d->isVisible()) << c.choice;
            EXPECT_TRUE(d->FoundName.isEmpty());
        } else {
            EXPECT_TRUE(prompter->messages.empty());
            EXPECT_EQ(result, TfrmPageProp::FindInSource);
            EXPECT_EQ(d->FoundName, "css/Site.CSS");
            EXPECT_FALSE(d->isVisible());
        }
    }
}
