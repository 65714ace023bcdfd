#include "ReleaseServer.h"
#include "updater/Processes.h"
#include "updater/TFormUpdate.h"
#include "updater/UpdateText.h"

#include "support/TestFiles.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <deque>

#include <gtest/gtest.h>
#include <signal.h>

namespace {
class ScriptedUpdatePrompter : public UpdatePrompter {
public:
    struct Asked {
        Kind kind;
        QString text;
    };
    std::vector<Asked> asked;
    std::deque<Answer> answers;
    Answer Ask(Kind kind, const QString &text, Buttons buttons) override
    {
        asked.push_back({kind, text});
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A program that leaves a mark when it runs.
QByteArray MarkingProgram(const QString &marker, const QByteArray &id)
{
    return "#!/bin/sh\necho " + id + " > '" + marker.toUtf8() + "'\n";
}

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Started()) << "python3 http.server or openssl missing";
        folder = installDir.path() + "/";
        Write(folder + "QuillexApp", MarkingProgram(marker(), "old"));
        QFile::setPermissions(folder + "QuillexApp",
                              QFile::permissions(folder + "QuillexApp") | QFileDevice::ExeOwner);
    }
    std::unique_ptr<TFormUpdate> Window(const QStringList &args = {"quillexsw3", "5.1.0.3",
                                                                   "QuillexApp", "0"})
    {
        auto w = std::make_unique<TFormUpdate>(args, folder);
        auto p = std::make_unique<ScriptedUpdatePrompter>();
        prompter = p.get();
        w->SetPrompter(std::move(p));
        w->Config.server = server.Address();
        w->Config.publicKeyFile = server.PublicKeyFile();
        w->Limits.connectMs = 5000;
        w->RestartUpdater = [this] { ++restarts; };
        w->Quit = [this] { ++quits; };
        return w;
    }
    void Release(const QByteArray &info) { server.Put("updates/quillexsw3.inf", info); }
    void NewProgram(const QByteArray &id = "new", const char *name = "QuillexApp")
    {
        server.Put(QString("updates/") + name, MarkingProgram(marker(), id));
        ASSERT_TRUE(server.Sign(QString("updates/") + name));
    }
    QString marker() const { return markers.filePath("started"); }
    bool Started(const QByteArray &id)
    {
        return QTest::qWaitFor([&] { return ReadAll(marker()).trimmed() == id; }, 5000);
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto &a : prompter->asked)
            t << a.text;
        return t;
    }

    ReleaseServer server;
    QTemporaryDir installDir, markers;
    QString folder;
    ScriptedUpdatePrompter *prompter = nullptr;
    int restarts = 0, quits = 0;
};

using A = UpdatePrompter::Answer;
} // namespace

TEST(UpdateRules, VersionComparison)
{
    struct Case {
        const char *installed, *available;
        VersionResult result;
    } cases[] = {
        {"5.1.0.3", "5.1.0.4", VersionResult::Later},
        {"5.1.0.10", "5.2", VersionResult::Later},    // 51010 < 52000
        {"5.2", "5.1.0.10", VersionResult::Later},    // 52 < 51010
        {"5.2.0.0", "5.10", VersionResult::NotLater}, // 5200 vs 5100
        {"5.1.0.3", "5.1.0.3", VersionResult::NotLater},
        {"", "5.1", VersionResult::Blank},
        {"5.1", "...", VersionResult::Blank},
        {"5.1", "5.x", VersionResult::NotNumber},
        {"1.0", "99999999999", VersionResult::NotNumber}, // beyond 32 bits
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareVersions(c.installed, c.available), c.result)
            << c.installed << " / " << c.available;
}

TEST(UpdateRules, InstallModesNamesAndInfoLines)
{
    EXPECT_EQ(InstallKindOf(""), InstallKind::Standard);
    EXPECT_EQ(InstallKindOf("default"), InstallKind::Standard);
    EXPECT_EQ(InstallKindOf("Default"), InstallKind::File);
    EXPECT_EQ(InstallKindOf("MySetup.exe"), InstallKind::Setup);
    EXPECT_EQ(InstallKindOf("readme.txt"), InstallKind::File);
    for (const char *bad : {"", "..", ".", "../x", "a/b", "/etc/passwd", "a\\b", "c:x", "a\nb"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    for (const char *good : {"Quillex", "New Editor.bin", "a..b", "setup-1.2.run"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    const UpdateInfo two = ParseUpdateInfo("  5.2  \r\nQuillex\r\n");
    EXPECT_EQ(two.version, "5.2");
    EXPECT_EQ(two.programName, "Quillex");
    EXPECT_EQ(two.whatsNewDe, "");
    EXPECT_EQ(two.mode, "");
    EXPECT_EQ(UpdateMessages(0).size(), 23);
    EXPECT_EQ(UpdateMessages(1).size(), 23);
    EXPECT_EQ(UpdateMessages(1)[10], "Loading update... Pleas wait.");
    EXPECT_EQ(UpdateMessages(2)[3], "Verbunden");
}

TEST_F(UpdaterTest, WindowSpeaksTheLanguageParameter)
{
    auto w = Window({"quillexsw3", "5.1.0.3", "QuillexApp", "1"});
    EXPECT_EQ(w->BitBtn1->text(), "Check for updates");
    EXPECT_EQ(w->Label2->text(), "Local version:");
    EXPECT_EQ(w->LabelOffVersion->text(), "5.1.0.3");
    EXPECT_TRUE(w->windowTitle().startsWith("Updater Version "));
    auto g = Window({"quillexsw3", "5.1.0.3", "QuillexApp", "2"});
    EXPECT_EQ(g->BitBtn1->text(), "Nach Updates suchen");
    EXPECT_EQ(g->BitBtn2->text(), "Ende");
    EXPECT_EQ(g->Label4->text(), QString::fromUtf8("Verfügbare Version:"));
}

TEST_F(UpdaterTest, CheckStopsEarlyWithoutParametersOrConnection)
{
    auto bare = Window({});
    bare->BitBtn1->click();
    EXPECT_EQ(Texts(), QStringList({"Keine Updateinformationen verfügbar!"}));
    auto w = Window();
    w->Config.server = QUrl("http://127.0.0.1:1"); // nothing listens there
    w->BitBtn1->click();
    EXPECT_EQ(Texts(), QStringList({"Verbindung fehlgeschlagen!"}));
    EXPECT_EQ(prompter->asked[0].kind, UpdatePrompter::Kind::Error);
    EXPECT_EQ(w->LabelStatus->text(), "");
    EXPECT_EQ(w->ProgressBar1->value(), 0);
}

TEST_F(UpdaterTest, CheckingWhileTheAnimationRunsStopsIt)
{
    auto w = Window();
    w->show();
    w->Timer1->start();
    QTest::qWait(450);
    int visible = 0;
    for (QLabel *image : w->JvImage)
        visible += image->isVisible();
    EXPECT_EQ(visible, 1);
    w->Config.server = QUrl("http://127.0.0.1:1");
    w->BitBtn1->click();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->JvImage[0]->isVisible());
    EXPECT_FALSE(w->JvImage[1]->isVisible());
}

TEST_F(UpdaterTest, DownloadsStopOnSizeAndSilenceAndLeaveNothing)
{
    server.Put("updates/big.bin", QByteArray(200000, 'x'));
    const QString local = installDir.filePath("big.bin");
    DownloadLimits small;
    small.maxBytes = 100000;
    EXPECT_FALSE(Download(QUrl(server.Address().toString() + "/updates/big.bin"), local, small));
    EXPECT_FALSE(QFileInfo::exists(local));
    EXPECT_TRUE(Download(QUrl(server.Address().toString() + "/updates/big.bin"), local));
    EXPECT_EQ(QFileInfo(local).size(), 200000);
    // A server that accepts the connection and then says nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DownloadLimits quick;
    quick.connectMs = 300;
    QElapsedTimer t;
    t.start();
    const QString never = installDir.filePath("never.bin");
    EXPECT_FALSE(
        Download(QUrl(QString("http://127.0.0.1:%1/x").arg(silent.serverPort())), never, quick));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(never));
    EXPECT_EQ(QDir(installDir.path()).entryList({"*.bin*"}, QDir::Files), QStringList({"big.bin"}));
}

TEST_F(UpdaterTest, InformationOutcomes)
{
    auto w = Window();
    w->BitBtn1->click(); // no information file on the server
    EXPECT_EQ(Texts().back(), QString::fromUtf8("Kein Update verfügbar!"));
    EXPECT_FALSE(w->Timer1->isActive());
    for (QLabel *image : w->JvImage)
        EXPECT_FALSE(image->isVisible());
    Release("5.1.0.3\nQuillexApp\nneu\nnew\n");
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(), "Keine neuere Version verfügbar. Ihre Version ist aktuell.");
    EXPECT_FALSE(QFileInfo::exists(folder + "quillexsw3.inf"));
    const size_t asked = prompter->asked.size();
    Release("5.x\nQuillexApp\n");
    w->BitBtn1->click();
    EXPECT_EQ(prompter->asked.size(), asked); // not a number: nothing said
    EXPECT_TRUE(QFileInfo::exists(folder + "quillexsw3.inf"));
    Release("\nQuillexApp\n");
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(), "Keine Versionsinformationen verfügbar!");
}

TEST_F(UpdaterTest, StandardInstallationWithoutBackupStartsTheNewProgram)
{
    Release("5.1.0.4\nQuillexApp\nNeu: vieles\nNew: much\n");
    NewProgram();
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    w->BitBtn1->click();
    EXPECT_EQ(w->LabelWhatsNew->text(), "Neu: vieles");
    EXPECT_EQ(w->LabelOnVersion->text(), "5.1.0.4");
    EXPECT_FALSE(Texts().contains(UpdateMessages(0)[7])); // no backup, no question about it
    EXPECT_TRUE(Texts().contains("quillexsw3" + UpdateMessages(0)[6]));
    EXPECT_TRUE(Started("new"));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + "OldQuillexApp"));
    EXPECT_TRUE(QFileInfo(folder + "QuillexApp").isExecutable());
    EXPECT_FALSE(QFileInfo::exists(folder + "QuillexApp.part"));
}

TEST_F(UpdaterTest, BackupAnsweredNoThenYesIsRestoredAndBecomesTheBackup)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    Write(folder + "OldQuillexApp", "older");
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes, A::No, A::Yes, A::No};
    w->BitBtn1->click();
    // "older" went back in place, then became the backup of the new installation.
    EXPECT_EQ(ReadAll(folder + "OldQuillexApp"), "older");
    EXPECT_EQ(ReadAll(folder + "QuillexApp"), MarkingProgram(marker(), "new"));
    EXPECT_EQ(quits, 0); // no restart wanted: the window stays
    EXPECT_EQ(w->ProgressBar1->value(), 0);
}

TEST_F(UpdaterTest, BackupAnsweredNoThenNoStopsWithRow9)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    Write(folder + "OldQuillexApp", "older");
    const QByteArray current = ReadAll(folder + "QuillexApp");
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes, A::No, A::No};
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(),
              "Installation kann nicht fortgesetzt werden. Löschen Sie zuerst die alten Backups!");
    EXPECT_EQ(ReadAll(folder + "QuillexApp"), current);
    EXPECT_EQ(ReadAll(folder + "OldQuillexApp"), "older");
}

TEST_F(UpdaterTest, FailedUnsignedForeignOrTraversingDownloadsRestoreThePreviousProgram)
{
    const QByteArray current = ReadAll(folder + "QuillexApp");
    struct Case {
        const char *what;
        std::function<void()> prepare;
    } cases[] = {
        {"missing on the server", [&] { Release("5.1.0.4\nNotThere\n"); }},
        {"no signature",
         [&] {
             Release("5.1.0.4\nUnsigned\n");
             server.Put("updates/Unsigned", MarkingProgram(marker(), "bad"));
         }},
        {"foreign signature",
         [&] {
             Release("5.1.0.4\nForeign\n");
             server.Put("updates/Foreign", MarkingProgram(marker(), "bad"));
             ASSERT_TRUE(server.Sign("updates/Foreign", true));
         }},
        {"traversal name",
         [&] {
             Release("5.1.0.4\n../escaped\n");
             server.Put("escaped", MarkingProgram(marker(), "bad"));
             ASSERT_TRUE(server.Sign("escaped"));
         }},
    };
    for (const Case &c : cases) {
        c.prepare();
        auto w = Window();
        restarts = 0;
        prompter->answers = {A::Yes, A::Yes};
        w->BitBtn1->click();
        EXPECT_EQ(Texts().back(), UpdateMessages(0)[11]) << c.what;
        EXPECT_EQ(ReadAll(folder + "QuillexApp"), current) << c.what;
        EXPECT_FALSE(QFileInfo::exists(folder + "OldQuillexApp")) << c.what;
        EXPECT_EQ(restarts, 1) << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"QuillexApp"})) << c.what;
    }
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker())); // nothing unverified ever ran
}

TEST_F(UpdaterTest, SetupModeDownloadsIntoTheTemporaryFolderAndRunsIt)
{
    Release("5.1.0.4\nQuillexApp\n\n\nMySetup.exe\n");
    server.Put("download/MySetup.exe", MarkingProgram(marker(), "setup"));
    ASSERT_TRUE(server.Sign("download/MySetup.exe"));
    auto w = Window();
    prompter->answers = {A::Yes};
    w->BitBtn1->click();
    EXPECT_TRUE(Started("setup"));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(QFileInfo::exists(QDir::tempPath() + "/MySetup.exe"));
    QFile::remove(QDir::tempPath() + "/MySetup.exe");
}

TEST_F(UpdaterTest, OtherModeRunsTheNamedFileFromTheUpdaterFolder)
{
    Release("5.1.0.4\nQuillexApp\n\n\nDefault\n");
    NewProgram("run", "Default");
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes};
    w->BitBtn1->click();
    EXPECT_TRUE(Started("run"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Default"));
    EXPECT_EQ(quits, 1);
}

TEST_F(UpdaterTest, EndProgramEndsEveryRunningCopy)
{
    // Two real processes whose program file is named like the editor's.
    const QString program = folder + "QuillexRunning";
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess first, second;
    first.start(program, {"60"});
    second.start(program, {"60"});
    ASSERT_TRUE(first.waitForStarted() && second.waitForStarted());
    EXPECT_EQ(ProcessesOfProgram("QuillexRunning").size(), 2);
    auto w = Window({"quillexsw3", "5.1.0.3", "QuillexRunning", "0"});
    w->EndProgram();
    EXPECT_EQ(w->LabelActioninfo->text(), "quillexsw3wird beendet!");
    EXPECT_TRUE(first.waitForFinished(5000));
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_TRUE(ProcessesOfProgram("QuillexRunning").isEmpty());
}

TEST_F(UpdaterTest, AboutWindowShowsTheVersion)
{
    auto w = Window();
    QTimer::singleShot(0, w->FormInfo, &QDialog::accept);
    w->BitBtnInfo->click();
    EXPECT_EQ(w->FormInfo->LabelNummer->text(), UpdaterVersion());
    EXPECT_EQ(w->FormInfo->windowTitle(), "Info");
}

TEST(InstallWindow, ShowsTitledWindowAndQuitsCleanly)
{
    TFormUpdate window;
    EXPECT_TRUE(window.windowTitle().startsWith("Updater Version "));
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(50, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", temp.path().toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
