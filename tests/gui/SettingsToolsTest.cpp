#include "MainFormFixture.h"
#include "shell/ExternalTools.h"
#include "shell/HelpWindow.h"
#include "shell/SettingsCommands.h"
#include "shell/SettingsFile.h"
#include "shell/SmallWindows.h"
#include "shell/TFormSetup.h"
#include "support/ReadOnlyFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

namespace {
class SettingsTest : public MainFormTest {
protected:
    QString Ini() const { return form->DataFolder + "Htmledit.ini"; }
    void WriteIni(const QByteArray &bytes)
    {
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadIni()
    {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void TearDown() override
    {
        QFile::remove(Ini());
        MainFormTest::TearDown();
    }
};

struct Started {
    QString program;
    QStringList arguments;
};
} // namespace

TEST_F(SettingsTest, HandWrittenFileIsAppliedAndBadValuesAreSkipped)
{
    form->Settings->ScreenSize = QSize(1920, 1080);
    WriteIni("Arial\r\n14\r\nFalse\r\nhans\r\ngeheim\r\nftp.example.org\r\nUserLogin\r\n"
             "UTF-8\r\n/bin/sh\r\n255\r\nnot a colour\r\n65280;x;16711680\r\n\r\n\r\n\r\n"
             "1\r\n5000;5000\r\n\r\n");
    form->Settings->LoadSettings();
    EXPECT_EQ(form->SynMemo1->FontSize(), 14);
    EXPECT_TRUE(form->SynMemo1->GutterLineNumbers()); // only exactly "false" turns them off
    EXPECT_EQ(form->FtpServer, "ftp.example.org");
    EXPECT_EQ(form->FtpLoginMode, "UserLogin");
    EXPECT_EQ(form->Charset, "UTF-8");
    EXPECT_EQ(form->ExternalBrowser, "/bin/sh");
    const SourceEditor::AttributeColors c = form->SynMemo1->HtmlColors();
    EXPECT_EQ(c.keyword, QColor(255, 0, 0));
    EXPECT_EQ(c.identifier, QColor(Qt::blue)); // unchanged
    EXPECT_EQ(c.value, QColor(0, 255, 0));
    EXPECT_EQ(c.comment, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(c.entity, QColor(0, 0, 255));
    EXPECT_EQ(form->InterfaceLanguage, Language::English);
    EXPECT_EQ(form->height(), 1030);
    EXPECT_EQ(form->width(), 1870);
    EXPECT_EQ(form->FtpClient, DefaultFtpClient()); // blank here: the desktop's handler
    // The next write enciphers.
    form->Settings->SaveWindowSettings();
    EXPECT_TRUE(LooksEnciphered(ReadIni()));
    EXPECT_EQ(ReadSettingsFile(Ini())->value(1), "14");
}

TEST_F(SettingsTest, ShortGarbledOrMissingFilesGiveSoundValues)
{
    WriteIni("Arial\r\nbig\r\nfalse");
    form->resize(800, 600);
    form->Settings->LoadSettings();
    EXPECT_EQ(form->SynMemo1->FontSize(), 10);
    EXPECT_FALSE(form->SynMemo1->GutterLineNumbers());
    EXPECT_EQ(form->Charset, "ISO-8859-1");
    form->Settings->SaveWindowSettings();
    const QStringList lines = *ReadSettingsFile(Ini());
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.mid(0, 3), QStringList({"Arial", "big", "false"}));
    EXPECT_EQ(lines[15], QString::number(int(form->InterfaceLanguage)));
    EXPECT_EQ(lines[16], "600;800");
    EXPECT_EQ(lines[17], " ");
    QByteArray garbage(4096, Qt::Uninitialized);
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) & 0xFF);
    WriteIni(garbage);
    form->Settings->LoadSettings();
    EXPECT_GT(form->SynMemo1->FontSize(), 0);
    EXPECT_TRUE(prompter->messages.empty());
}

TEST_F(SettingsTest, UnwritableFolderWarnsAndLosesNothingElse)
{
    form->SynMemo1->SetText("text stays");
    ReadOnlyFolder lock(form->DataFolder);
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot lock a folder for this user";
    form->Settings->SaveWindowSettings();
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages[0].text, "Access denied. Cannot save INI file");
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(form->SynMemo1->Text(), "text stays");
}

TEST_F(SettingsTest, DialogShowsTheFileAndOkWritesAllLines)
{
    WriteIni(QStringList({"", "12", "true", "hans", "geheim", "ftp.example.org", "Anonymous",
                          "ISO 8859-7", "", "255", "", "65280;junk;", "r12", "r13", "r14", "",
                          "500;600", ""})
                 .join("\r\n")
                 .toLatin1());
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormSetup *>(d);
        EXPECT_EQ(dlg->windowTitle(), "Einstellungen");
        EXPECT_TRUE(dlg->CheckAnonym->isChecked());
        EXPECT_FALSE(dlg->EditUser->isEnabled());
        EXPECT_EQ(dlg->ComboISO->currentText(), "ISO 8859-7");
        EXPECT_EQ(dlg->LabelIso->text(), "Modern Greek");
        EXPECT_EQ(dlg->EditClient->text(), DefaultFtpClient());
        // Colours show as HTML colour text beside a swatch; the file keeps decimal values.
        EXPECT_EQ(dlg->EditParameter->text(), "#0000FF"); // blue, from the editor
        EXPECT_EQ(dlg->ColorValue(dlg->EditParameter), QString::number(0xFF0000));
        EXPECT_EQ(dlg->EditIdentifier->text(), "#FF0000"); // 255: red in the low byte
        EXPECT_EQ(dlg->EditValue->text(), "#00FF00");
        EXPECT_EQ(dlg->EditComment->text(), "junk"); // no colour: shown and kept as it is
        const auto *swatch = dlg->findChild<QFrame *>("EditIdentifierSwatch");
        EXPECT_TRUE(swatch && swatch->palette().color(QPalette::Window) == QColor(255, 0, 0));
        prompter->colors = {QColor(0, 0, 0x80)};
        dlg->findChild<QPushButton *>("EditAndButton")->click();
        EXPECT_EQ(dlg->EditAnd->text(), "#000080");
        dlg->CheckAnonym->setChecked(false);
        EXPECT_TRUE(dlg->EditUser->isEnabled());
        dlg->ComboISO->setCurrentIndex(5);
        EXPECT_EQ(dlg->LabelIso->text(), "UTF-8");
        dlg->RadioButton2->setChecked(true);
        dlg->EditServer->setText("sftp://files.example.org");
        dlg->BitBtn1->click();
        return d->result();
    };
    Trigger("Settings2");
    const QStringList lines = *ReadSettingsFile(Ini());
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(lines[5], "sftp://files.example.org");
    EXPECT_EQ(lines[6], "UserLogin");
    EXPECT_EQ(lines[7], "UTF-8");
    EXPECT_EQ(lines[9], "255");
    EXPECT_EQ(lines[10], QString::number(0xFF0000));
    EXPECT_EQ(lines[11], QStringLiteral("65280;junk;%1").arg(0x800000));
    EXPECT_EQ(lines.mid(12, 5), QStringList({"r12", "r13", "r14", "0", "500;600"}));
    EXPECT_EQ(lines[17], DefaultFtpClient());
    EXPECT_EQ(lines[18], "true"); // a file without line 18 keeps the preview on
    EXPECT_TRUE(LooksEnciphered(ReadIni()));
    // The main window read the file again.
    EXPECT_EQ(form->FtpServer, "sftp://files.example.org");
    EXPECT_FALSE(form->SynMemo1->GutterLineNumbers());
    // English captions, and Cancel writes nothing.
    Trigger("Englisch1");
    const QByteArray before = ReadIni();
    prompter->onExec = [&](QDialog *d) {
        auto *dlg = static_cast<TFormSetup *>(d);
        EXPECT_EQ(dlg->windowTitle(), "Settings");
        EXPECT_EQ(dlg->RadioButton1->text(), "On");
        EXPECT_EQ(dlg->BitBtn2->text(), "Cancel");
        EXPECT_EQ(dlg->BitBtn4->toolTip(), "Open path");
        dlg->EditServer->setText("changed");
        dlg->BitBtn2->click();
        return d->result();
    };
    Trigger("Settings2");
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(SettingsTest, PreviewOfWholePageChangesIsLine18)
{
    // Old files end at line 17 or before: the preview is on.
    QStringList old(16);
    old[1] = "12";
    old[15] = "0"; // German
    WriteIni(old.join("\r\n").toLatin1());
    form->PreviewChanges = false;
    form->Settings->LoadSettings();
    EXPECT_TRUE(form->PreviewChanges);
    for (const bool on : {false, true}) {
        prompter->onExec = [&](QDialog *d) {
            auto *dlg = static_cast<TFormSetup *>(d);
            EXPECT_EQ(dlg->CheckPreview->isChecked(), !on);
            EXPECT_EQ(dlg->CheckPreview->text(), "Änderungen vor dem Anwenden zeigen");
            dlg->CheckPreview->setChecked(on);
            dlg->BitBtn1->click();
            return d->result();
        };
        Trigger("Settings2");
        const QStringList lines = *ReadSettingsFile(Ini());
        ASSERT_EQ(lines.size(), 19);
        EXPECT_EQ(lines[18], on ? "true" : "false");
        EXPECT_EQ(lines[1], "12");
        EXPECT_EQ(lines[15], "0");
        EXPECT_EQ(form->PreviewChanges, on);
        // Closing the window keeps the line.
        form->Settings->SaveWindowSettings();
        EXPECT_EQ(ReadSettingsFile(Ini())->value(18), on ? "true" : "false");
    }
}

TEST_F(SettingsTest, BrowserFtpAndUpdaterStartWhatTheSettingsSay)
{
    std::vector<Started> started;
    std::vector<QUrl> opened;
    ExternalToolCommands *tools = form->Tools;
    tools->StartProgram = [&](const QString &p, const QStringList &a) {
        started.push_back({p, a});
        return true;
    };
    tools->OpenUrl = [&](const QUrl &u) {
        opened.push_back(u);
        return true;
    };
    Trigger("ToolButtonBrowser");
    EXPECT_EQ(prompter->messages.back().text, "Keine Seite geladen!");
    form->SetCurrentFileName("/tmp/a b.html");
    Trigger("ToolButtonBrowser");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile("/tmp/a b.html"));
    form->ExternalBrowser = "/usr/bin/browser";
    Trigger("ToolButtonBrowser");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/usr/bin/browser");
    EXPECT_EQ(started[0].arguments, QStringList({"file:///tmp/a%20b.html"}));

    form->FtpServer = "ftp.example.org";
    form->FtpLoginMode = "UserLogin";
    form->FtpUser = "hans";
    form->FtpPassword = "geheim";
    form->FtpClient = "/usr/bin/ftpclient";
    form->Button("ButtonNewWindow")->click();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].arguments, QStringList({"ftp://hans:geheim@ftp.example.org"}));
    form->FtpClient = "explorer.exe";
    Trigger("FTP1");
    EXPECT_EQ(opened.back(), QUrl("ftp://hans:geheim@ftp.example.org"));

    tools->UpdaterPath = form->DataFolder + "Install";
    Trigger("NachUpdatesuchen1");
    EXPECT_EQ(prompter->messages.back().text,
              "Online Update konnte nicht gestartet werden oder vom Benutzer abgebrochen!");
    QFile updater(tools->UpdaterPath);
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.close();
    Trigger("NachUpdatesuchen1");
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2].program, tools->UpdaterPath);
    EXPECT_EQ(started[2].arguments.value(0), "quillexsw3");
    EXPECT_EQ(started[2].arguments.value(1), ProgramVersionText());
    EXPECT_EQ(started[2].arguments.value(3), "0");
    tools->StartProgram = [](const QString &, const QStringList &) { return false; };
    const size_t shown = prompter->messages.size();
    Trigger("NachUpdatesuchen1");
    EXPECT_EQ(prompter->messages.size(), shown + 1);
}

TEST_F(SettingsTest, ExternalProgramsThatCannotStartAreReported)
{
    ExternalToolCommands *tools = form->Tools;
    std::vector<QUrl> opened;
    bool canOpen = true;
    tools->StartProgram = [](const QString &, const QStringList &) { return false; };
    tools->OpenUrl = [&](const QUrl &u) {
        opened.push_back(u);
        return canOpen;
    };
    // No server: said so instead of nothing.
    form->FtpServer = " ";
    Trigger("FTP1");
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages.back().text, "Keine FTP Verbindung angegeben!");
    EXPECT_TRUE(opened.empty());

    form->FtpServer = "ftp.example.org";
    form->FtpLoginMode = "UserLogin";
    form->FtpUser = "hans";
    form->FtpPassword = "geheim";
    const struct {
        const char *client;
        bool desktop;
    } clients[] = {{"", true}, {"  ", true}, {"EXPLORER.EXE", true}, {"/usr/bin/ftpclient", false}};
    for (const auto &c : clients)
        EXPECT_EQ(UsesDesktopFtpHandler(c.client), c.desktop) << c.client;

    form->FtpClient = "/no/such/ftpclient";
    Trigger("FTP1");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Error);
    EXPECT_EQ(prompter->messages.back().text,
              "Das Programm konnte nicht gestartet werden: /no/such/ftpclient");
    form->FtpClient.clear();
    canOpen = false;
    Trigger("FTP1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("ftp://hans:geheim@ftp.example.org"));
    // The password stays out of the message.
    EXPECT_EQ(prompter->messages.back().text,
              "Kein Programm zum Öffnen gefunden: ftp://hans@ftp.example.org");

    Trigger("Englisch1");
    form->SetCurrentFileName("/tmp/page.html");
    Trigger("ToolButtonBrowser");
    EXPECT_EQ(prompter->messages.back().text, "No program found to open: file:///tmp/page.html");
    form->ExternalBrowser = "/no/such/browser";
    Trigger("ToolButtonBrowser");
    EXPECT_EQ(prompter->messages.back().text, "The program could not be started: /no/such/browser");
    EXPECT_EQ(prompter->messages.size(), 5u);
}

TEST_F(SettingsTest, HelpPagesExistForEveryContextInBothLanguages)
{
    for (const char *lang : {"de", "en"})
        for (const char *page : {"index", "50", "60", "70", "80", "90", "140", "150", "200", "210"})
            EXPECT_TRUE(QFileInfo::exists(HelpRoot() + "/" + lang + "/" + page + ".html"))
                << lang << "/" << page;
    form->Tools->ShowHelp(90);
    EXPECT_TRUE(form->Tools->Help()->CurrentPage().endsWith("/de/90.html"));
    EXPECT_FALSE(form->Tools->Help()->Browser()->toPlainText().contains("not found"));
    // The pages share one style sheet: headings take its colour.
    bool styledHeading = false;
    for (QTextBlock b = form->Tools->Help()->Browser()->document()->begin(); b.isValid();
         b = b.next())
        if (b.blockFormat().headingLevel() == 1)
            styledHeading =
                b.begin().fragment().charFormat().foreground().color() == QColor("#1f4e79");
    EXPECT_TRUE(styledHeading);
    Trigger("Help1"); // source view: the contents
    EXPECT_TRUE(form->Tools->Help()->CurrentPage().endsWith("/de/index.html"));
    Trigger("Englisch1");
    form->PageControl1->setCurrentIndex(1);
    Trigger("Help1");
    EXPECT_TRUE(form->Tools->Help()->CurrentPage().endsWith("/en/70.html"));
    form->Tools->Help()->close();
}

TEST_F(SettingsTest, TextWindowPastesOnEveryShowAndFlipsWrap)
{
    QApplication::clipboard()->setText("from the clipboard");
    Trigger("Startsimpletexteditor1");
    TFormText *w = form->Tools->TextWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo->toPlainText(), "from the clipboard");
    const auto firstWrap = w->Memo->lineWrapMode();
    EXPECT_EQ(w->Button("ToolButton1")->defaultAction()->toolTip(), "Neu");
    w->Memo->setPlainText("typed");
    Trigger("Englisch1");
    Trigger("Startsimpletexteditor1");
    EXPECT_EQ(w->Memo->toPlainText(), "from the clipboard");
    EXPECT_NE(w->Memo->lineWrapMode(), firstWrap);
    EXPECT_EQ(w->Button("ToolButton1")->defaultAction()->toolTip(), "New");
    w->Button("ToolButton12")->click(); // copy the entire text
    w->Button("ToolButton1")->click();  // new
    EXPECT_EQ(w->Memo->toPlainText(), "");
    w->Button("ToolButton5")->click(); // paste
    EXPECT_EQ(w->Memo->toPlainText(), "from the clipboard");
    w->close();
}

TEST_F(SettingsTest, AboutBoxShowsTheVersionInTheLanguage)
{
    prompter->onExec = [&](QDialog *d) {
        auto *box = static_cast<TAboutBox *>(d);
        EXPECT_EQ(box->windowTitle(), "Über...");
        EXPECT_EQ(box->Version->text(), "Version " + ProgramVersionText());
        EXPECT_EQ(box->Rights->text(), "Alle Rechte vorbehalten");
        return 1;
    };
    Trigger("HelpAboutItem");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TAboutBox"}));
    Trigger("Englisch1");
    prompter->onExec = [&](QDialog *d) {
        auto *box = static_cast<TAboutBox *>(d);
        EXPECT_EQ(box->windowTitle(), "About...");
        EXPECT_TRUE(box->Version->text().startsWith("Release "));
        return 1;
    };
    Trigger("HelpAboutItem");
}

TEST_F(SettingsTest, ProgressWindowSpeaksTheLanguage)
{
    TFormProgress *p = form->Tools->ProgressWindow();
    p->Start(Language::English);
    EXPECT_EQ(p->Label->text(), "Please wait...");
    p->SetPosition(150);
    EXPECT_EQ(p->Bar->value(), 100);
    p->Finish();
    EXPECT_FALSE(p->isVisible());
    p->Start(Language::German);
    EXPECT_EQ(p->Label->text(), "Bitte warten...");
    p->Finish();
}
