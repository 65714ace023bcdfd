/*
 * Drives the updater's window from a click to the finished installation, against a local signed
 * release server and with scripted answers in place of message boxes. A fixture sets up a
 * temporary install folder holding an old program. A typical test publishes an information file
 * and a program, makes a window, queues answers and clicks the check button. It then compares the
 * recorded texts, the files in the folder and the marker that a started program writes. The order
 * matters: the information file sets the version that programs are signed for, and a new window
 * replaces the prompter, so answers are queued after it. The rules for versions, names, redirects,
 * downloads and signatures are also tested by direct calls.
 */
#include "ReleaseServer.h"
#include "ScriptedHttpServer.h"
#include "updater/Processes.h"
#include "updater/Signature.h"
#include "updater/TFormUpdate.h"
#include "updater/UpdateText.h"

#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <deque>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// Stands in for the user: questions are recorded in order and answered from the front of a queue
// that the test fills.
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
        // A plain message is recorded but takes nothing from the queue, so a test's answers count
        // only the real questions.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        // With the queue empty the answer is No, so a question the test did not expect is declined
        // instead of blocking the run.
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
    // The shell gets the path in single quotes, so the path itself must not contain one.
    return "#!/bin/sh\necho " + id + " > '" + marker.toUtf8() + "'\n";
}

// Shared setting for the window tests: a release server, an install folder with an old program,
// and counters that replace restarting and quitting.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.Started()) << "python3 http.server or openssl missing";
        // The slash at the end lets the tests build paths as folder + name.
        folder = installDir.path() + "/";
        // The old program would write "old" to the marker, so starting the wrong file cannot pass
        // for starting the new one.
        Write(folder + "QuillexApp", MarkingProgram(marker(), "old"));
        // Adds the owner's execute bit to the permissions the file already has.
        QFile::setPermissions(folder + "QuillexApp",
                              QFile::permissions(folder + "QuillexApp") | QFileDevice::ExeOwner);
    }
    // Makes a window wired to the test server. The default arguments are the product, the
    // installed version, the program file and the language number.
    std::unique_ptr<TFormUpdate> Window(const QStringList &args = {"quillexsw3", "5.1.0.3",
                                                                   "QuillexApp", "0"})
    {
        auto w = std::make_unique<TFormUpdate>(args, folder);
        auto p = std::make_unique<ScriptedUpdatePrompter>();
        // The window takes over the prompter and the fixture keeps a bare pointer to it. Texts()
        // and the queued answers therefore belong to the window made last, and the pointer must
        // not be used once that window is gone.
        prompter = p.get();
        w->SetPrompter(std::move(p));
        w->Config.server = server.Address();
        w->Config.publicKeyFile = server.PublicKeyFile();
        w->Limits.connectMs = 5000;
        w->EndWaitMs = 1500;
        // Counted instead of carried out, since a real restart or quit would end the test program.
        // The counts run on across windows until a test resets them.
        w->RestartUpdater = [this] { ++restarts; };
        w->Quit = [this] { ++quits; };
        return w;
    }
    // Puts the information file on the server, signed by the publisher.
    void Release(const QByteArray &info)
    {
        server.Put("updates/quillexsw3.inf", info);
        version = QString::fromUtf8(info.split('\n').value(0)).trimmed();
        // Information files are signed with an empty version, which keeps them distinct from
        // release files. A failed ASSERT in this helper leaves only the helper; the test goes on
        // with the failure recorded.
        ASSERT_TRUE(server.Sign("updates/quillexsw3.inf", "quillexsw3.inf", ""));
    }
    // A new program signed for its name and the version of the last Release.
    void NewProgram(const QByteArray &id = "new", const char *name = "QuillexApp",
                    const char *folder = "updates")
    {
        // The parameter hides the fixture's member of the same name: this is a folder on the
        // server, not the install folder.
        const QString path = QString(folder) + "/" + name;
        server.Put(path, MarkingProgram(marker(), id));
        ASSERT_TRUE(server.Sign(path, name, version));
    }
    // Everything in the install folder, hidden entries too.
    QStringList FolderEntries() const
    {
        // Hidden entries are listed so that a leftover private folder or partial file shows up
        // when a test compares the whole folder.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    QString marker() const { return markers.filePath("started"); }
    bool Started(const QByteArray &id)
    {
        // Compares the contents, not just the file's existence, because the shell creates the
        // marker empty before echo fills it. The wait keeps the event loop running for up to 5
        // seconds.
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
    // The markers have a folder of their own, so a started program does not add an entry to the
    // install folder.
    QTemporaryDir installDir, markers;
    QString folder;
    ScriptedUpdatePrompter *prompter = nullptr;
    int restarts = 0, quits = 0;
    // Empty until the first Release.
    QString version;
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
        {"5.1.0.10", "5.2", VersionResult::Later}, // 51010 < 52000
        // 52 < 51010, but 5.1.0.10 is the older version: never offered.
        {"5.2", "5.1.0.10", VersionResult::NotLater},
        {"5.1", "5.0.0.9", VersionResult::NotLater}, // 51 < 5009, and again older
        {"5.1.0.9", "5.1.0.10", VersionResult::Later},
        {"5.1.0.10", "5.1.0.9", VersionResult::NotLater},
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
    // The spelling counts: "default" and an empty mode mean the standard way, while "Default" is
    // taken as the name of a file.
    EXPECT_EQ(InstallKindOf(""), InstallKind::Standard);
    EXPECT_EQ(InstallKindOf("default"), InstallKind::Standard);
    EXPECT_EQ(InstallKindOf("Default"), InstallKind::File);
    EXPECT_EQ(InstallKindOf("MySetup.exe"), InstallKind::Setup);
    EXPECT_EQ(InstallKindOf("readme.txt"), InstallKind::File);
    // Separators of both kinds, a colon, a line break and names made only of dots are refused.
    // Dots inside a name, as in "a..b", do not lead out of the folder and are accepted.
    for (const char *bad : {"", "..", ".", "../x", "a/b", "/etc/passwd", "a\\b", "c:x", "a\nb"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    for (const char *good : {"Quillex", "New Editor.bin", "a..b", "setup-1.2.run"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    // Spaces and the carriage return are trimmed and absent lines read as empty. An empty mode
    // means Standard, so a file of two lines is enough for a normal release.
    const UpdateInfo two = ParseUpdateInfo("  5.2  \r\nQuillex\r\n");
    EXPECT_EQ(two.version, "5.2");
    EXPECT_EQ(two.programName, "Quillex");
    EXPECT_EQ(two.whatsNewDe, "");
    EXPECT_EQ(two.mode, "");
    // Texts are picked by row number, so both languages need the same number of rows.
    EXPECT_EQ(UpdateMessages(0).size(), UpdateMessages(1).size());
    EXPECT_EQ(UpdateMessages(1)[22], "Available version:");
    EXPECT_EQ(UpdateMessages(1)[24], "Signature invalid! The downloaded file was discarded.");
    EXPECT_EQ(UpdateMessages(0)[24],
              "Signatur ungültig! Die heruntergeladene Datei wurde verworfen.");
    EXPECT_EQ(UpdateMessages(1)[10], "Loading update... Pleas wait.");
    // Number 2 gives German texts too, as 0 does.
    EXPECT_EQ(UpdateMessages(2)[3], "Verbunden");
    // The second argument is the updater's own file name. Case is ignored for the key file, but
    // the whole name has to match, so "Installer" is not taken for "Install".
    for (const char *own : {"update-key.pem", "UPDATE-KEY.PEM", "update-server.txt", "Install"})
        EXPECT_TRUE(IsProtectedName(own, "Install")) << own;
    for (const char *other : {"Quillex", "update-key.pem.bak", "Installer", "Old"})
        EXPECT_FALSE(IsProtectedName(other, "Install")) << other;
}

TEST(UpdateRules, RedirectsStayOnTheSameServer)
{
    // Host and port have to stay the same, where a missing port counts as 80 for http and 443 for
    // https. A move from http up to https is allowed, the way back is not, and neither are other
    // schemes or an address with a user name.
    struct Case {
        const char *from, *to;
        bool allowed;
    } cases[] = {
        {"http://a.example/x", "http://a.example/y", true},
        {"http://a.example/x", "http://a.example:80/y", true},
        {"http://a.example:8080/x", "http://a.example:8080/y", true},
        {"http://a.example/x", "https://a.example/x", true},
        {"https://a.example/x", "https://a.example:443/y", true},
        {"http://a.example/x", "http://a.example:8080/x", false},
        {"http://a.example:8080/x", "http://a.example/x", false},
        {"http://a.example/x", "http://b.example/x", false},
        {"https://a.example/x", "http://a.example/x", false},
        {"http://a.example/x", "ftp://a.example/x", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "http://user@a.example/x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RedirectAllowed(QUrl(c.from), QUrl(c.to)), c.allowed) << c.from << " -> " << c.to;
}

TEST_F(UpdaterTest, WindowSpeaksTheLanguageParameter)
{
    // The fourth argument selects the language: 1 is English, 2 is German.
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
    // With no arguments the check ends at once with a single message, before a server is needed.
    auto bare = Window({});
    bare->BitBtn1->click();
    EXPECT_EQ(Texts(), QStringList({"Keine Updateinformationen verfügbar!"}));
    // From here Texts() reads the new window's prompter, so the message above is no longer in the
    // list.
    auto w = Window();
    w->Config.server = QUrl("http://127.0.0.1:1"); // nothing listens there
    w->BitBtn1->click();
    EXPECT_EQ(Texts(), QStringList({"Verbindung fehlgeschlagen!"}));
    EXPECT_EQ(prompter->asked[0].kind, UpdatePrompter::Kind::Error);
    // A failed connection clears the status text and the progress again.
    EXPECT_EQ(w->LabelStatus->text(), "");
    EXPECT_EQ(w->ProgressBar1->value(), 0);
}

TEST_F(UpdaterTest, CheckingWhileTheAnimationRunsStopsIt)
{
    auto w = Window();
    w->show();
    w->Timer1->start();
    // Leaves the timer time to tick, so the animation is under way when the check starts.
    QTest::qWait(450);
    int visible = 0;
    for (QLabel *image : w->JvImage)
        visible += image->isVisible();
    // One image at a time, whichever step the animation has reached.
    EXPECT_EQ(visible, 1);
    w->Config.server = QUrl("http://127.0.0.1:1");
    w->BitBtn1->click();
    EXPECT_FALSE(w->Timer1->isActive());
    // Stopping goes back to the first image, not to the one that happened to be showing.
    EXPECT_TRUE(w->JvImage[0]->isVisible());
    EXPECT_FALSE(w->JvImage[1]->isVisible());
}

TEST_F(UpdaterTest, DownloadsStopOnSizeAndSilenceAndLeaveNothing)
{
    server.Put("updates/big.bin", QByteArray(200000, 'x'));
    const QString local = installDir.filePath("big.bin");
    DownloadLimits small;
    // Half the size of the file, so the download has to be broken off and its partial file
    // removed.
    small.maxBytes = 100000;
    EXPECT_FALSE(Download(QUrl(server.Address().toString() + "/updates/big.bin"), local, small));
    EXPECT_FALSE(QFileInfo::exists(local));
    // The same file passes with the default limits, which shows that the size caused the refusal
    // above.
    EXPECT_TRUE(Download(QUrl(server.Address().toString() + "/updates/big.bin"), local));
    EXPECT_EQ(QFileInfo(local).size(), 200000);
    // A server that accepts the connection and then says nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DownloadLimits quick;
    // Connecting succeeds here, so this limit has to cover the wait for the first reply as well.
    quick.connectMs = 300;
    QElapsedTimer t;
    t.start();
    const QString never = installDir.filePath("never.bin");
    EXPECT_FALSE(
        Download(QUrl(QString("http://127.0.0.1:%1/x").arg(silent.serverPort())), never, quick));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(never));
    // The pattern also matches names such as "never.bin.part", so a partial file left behind would
    // be found.
    EXPECT_EQ(QDir(installDir.path()).entryList({"*.bin*"}, QDir::Files), QStringList({"big.bin"}));
}

TEST_F(UpdaterTest, InformationOutcomes)
{
    // One window goes through all the outcomes, so a check must leave it fit for the next one. The
    // newest message is the last text.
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
    // The next outcome is silent, and the last text would still be the one from before. Only an
    // unchanged count shows that nothing was said.
    const size_t asked = prompter->asked.size();
    Release("5.x\nQuillexApp\n");
    w->BitBtn1->click();
    EXPECT_EQ(prompter->asked.size(), asked); // not a number: nothing said
    // Here the information file stays in the folder, unlike after the check that found no newer
    // version.
    EXPECT_TRUE(QFileInfo::exists(folder + "quillexsw3.inf"));
    Release("\nQuillexApp\n");
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(), "Keine Versionsinformationen verfügbar!");
}

TEST_F(UpdaterTest, InformationFileIsUsedOnlyWithTheSignatureOfThisProduct)
{
    // No Release has run yet, so the version signed here is empty. That does not matter, since the
    // cases below have to stop at the information file.
    NewProgram();
    // Each case begins with a properly signed release and then spoils one thing: the signature is
    // missing, made with another key, for another name or for a version, or the contents change
    // after signing.
    struct Case {
        const char *what;
        std::function<void()> prepare;
    } cases[] = {
        {"unsigned", [&] { QFile::remove(server.FilePath("updates/quillexsw3.inf.sig")); }},
        {"foreign key",
         [&] { ASSERT_TRUE(server.Sign("updates/quillexsw3.inf", "quillexsw3.inf", "", true)); }},
        {"another product's file",
         [&] { ASSERT_TRUE(server.Sign("updates/quillexsw3.inf", "otherproduct.inf", "")); }},
        {"signed as a release file",
         [&] { ASSERT_TRUE(server.Sign("updates/quillexsw3.inf", "quillexsw3.inf", "5.1.0.4")); }},
        {"changed after signing",
         [&] { server.Put("updates/quillexsw3.inf", "5.1.0.5\nQuillexApp\n"); }},
    };
    for (const Case &c : cases) {
        Release("5.1.0.4\nQuillexApp\nneu\nnew\n");
        c.prepare();
        auto w = Window();
        // Agrees to whatever might be asked, so the refusal cannot come from a scripted No. The
        // single expected text shows that no question was reached.
        prompter->answers = {A::Yes, A::Yes, A::Yes};
        w->BitBtn1->click();
        EXPECT_EQ(Texts(), QStringList({UpdateMessages(0)[24]})) << c.what;
        EXPECT_EQ(w->LabelOnVersion->text(), "OnVersion") << c.what; // no line was used
        EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"})) << c.what;
    }
    // Gives a program started by mistake time to write its marker; checking at once could miss it.
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(UpdaterTest, StandardInstallationWithoutBackupStartsTheNewProgram)
{
    Release("5.1.0.4\nQuillexApp\nNeu: vieles\nNew: much\n");
    NewProgram();
    auto w = Window();
    // Install, end the old program, start the new one. With no old backup in the folder there is
    // no question about one.
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    w->BitBtn1->click();
    // The German window shows the third line of the information file; the fourth line is the
    // English text.
    EXPECT_EQ(w->LabelWhatsNew->text(), "Neu: vieles");
    EXPECT_EQ(w->LabelOnVersion->text(), "5.1.0.4");
    EXPECT_FALSE(Texts().contains(UpdateMessages(0)[7])); // no backup, no question about it
    EXPECT_TRUE(Texts().contains("quillexsw3" + UpdateMessages(0)[6]));
    EXPECT_TRUE(Started("new"));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + "OldQuillexApp"));
    // The server delivers bytes without permissions, so the installation has to make the file
    // executable.
    EXPECT_TRUE(QFileInfo(folder + "QuillexApp").isExecutable());
    // After success neither the information file nor a signature, partial file or backup remains.
    EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"}));
}

TEST_F(UpdaterTest, BackupAnsweredNoThenYesIsRestoredAndBecomesTheBackup)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    Write(folder + "OldQuillexApp", "older");
    auto w = Window();
    // Install: yes; end the program: yes; delete the old backup: no; restore it: yes; start the
    // new program: no.
    prompter->answers = {A::Yes, A::Yes, A::No, A::Yes, A::No};
    w->BitBtn1->click();
    // "older" went back in place, then became the backup of the new installation.
    EXPECT_EQ(ReadAll(folder + "OldQuillexApp"), "older");
    EXPECT_EQ(ReadAll(folder + "QuillexApp"), MarkingProgram(marker(), "new"));
    EXPECT_EQ(quits, 0); // no restart wanted: the window stays
    EXPECT_EQ(w->ProgressBar1->value(), 0);
}

TEST_F(UpdaterTest, BackupAnsweredNoThenNoStopsAndAsksToDeleteOldBackupsFirst)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    Write(folder + "OldQuillexApp", "older");
    const QByteArray current = ReadAll(folder + "QuillexApp");
    auto w = Window();
    // The last two answers refuse both deleting the old backup and restoring it. Its name stays
    // taken, so the update has to stop with both files unchanged.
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
    // Row numbers in the message table, looked up in German below.
    const int downloadFailed = 11, signatureInvalid = 24;
    // Each case publishes its own information file and a download that must be refused; row is the
    // message expected last.
    struct Case {
        const char *what;
        std::function<void()> prepare;
        int row;
    } cases[] = {
        {"missing on the server", [&] { Release("5.1.0.4\nNotThere\n"); }, downloadFailed},
        {"no signature",
         [&] {
             Release("5.1.0.4\nUnsigned\n");
             server.Put("updates/Unsigned", MarkingProgram(marker(), "bad"));
         },
         signatureInvalid},
        {"foreign signature",
         [&] {
             Release("5.1.0.4\nForeign\n");
             server.Put("updates/Foreign", MarkingProgram(marker(), "bad"));
             ASSERT_TRUE(server.Sign("updates/Foreign", "Foreign", "5.1.0.4", true));
         },
         signatureInvalid},
        {"older release announced as a later version",
         [&] {
             Release("99.0\nOldRelease\n");
             server.Put("updates/OldRelease", MarkingProgram(marker(), "bad"));
             ASSERT_TRUE(server.Sign("updates/OldRelease", "OldRelease", "5.1.0.2"));
         },
         signatureInvalid},
        {"file signed under another name",
         [&] {
             Release("5.1.0.4\nRenamed\n");
             server.Put("updates/Renamed", MarkingProgram(marker(), "bad"));
             // The key and the version are right and only the signed name differs, so this case
             // depends on the name being part of the signature.
             ASSERT_TRUE(server.Sign("updates/Renamed", "QuillexHelper", "5.1.0.4"));
         },
         signatureInvalid},
        {"traversal name",
         [&] {
             // The file is on the server and signed for this very name, so only the check of the
             // name can refuse it. That happens as a failed download, before signatures matter.
             Release("5.1.0.4\n../escaped\n");
             server.Put("escaped", MarkingProgram(marker(), "bad"));
             ASSERT_TRUE(server.Sign("escaped", "../escaped", "5.1.0.4"));
         },
         downloadFailed},
    };
    for (const Case &c : cases) {
        c.prepare();
        auto w = Window();
        // The counter belongs to the fixture and would otherwise add up over the cases.
        restarts = 0;
        prompter->answers = {A::Yes, A::Yes};
        w->BitBtn1->click();
        EXPECT_EQ(Texts().back(), UpdateMessages(0)[c.row]) << c.what;
        EXPECT_EQ(ReadAll(folder + "QuillexApp"), current) << c.what;
        // The previous program is back under its own name, so no backup may remain beside it.
        EXPECT_FALSE(QFileInfo::exists(folder + "OldQuillexApp")) << c.what;
        EXPECT_EQ(restarts, 1) << c.what;
        EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"})) << c.what;
    }
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker())); // nothing unverified ever ran
}

TEST_F(UpdaterTest, SetupModeDownloadsIntoAPrivateCacheFolderAndRunsIt)
{
    // The two empty lines stand for the texts about what is new; the mode is the fifth line.
    Release("5.1.0.4\nQuillexApp\n\n\nMySetup.exe\n");
    // Setup files are fetched from the server's "download" folder instead of "updates".
    NewProgram("setup", "MySetup.exe", "download");
    // Links another user could plant in the shared temporary folder.
    const QString victim = markers.filePath("victim");
    Write(victim, "precious");
    const QString tmp = QDir::tempPath();
    for (const char *name : {"/MySetup.exe", "/MySetup.exe.part", "/MySetup.exe.part.sig"})
        ASSERT_TRUE(QFile::link(victim, tmp + name));
    QString started;
    auto w = Window();
    // The capture copies the original function before the assignment replaces it. The wrapper can
    // then note the path and still start the file, without calling itself.
    w->StartFile = [&started, start = w->StartFile](const QString &path) {
        started = path;
        return start(path);
    };
    // One Yes is enough: in this mode the installation runs to its end without a second consent.
    prompter->answers = {A::Yes};
    w->BitBtn1->click();
    EXPECT_TRUE(Started("setup"));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ReadAll(victim), "precious");
    const QFileInfo setup(started);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    EXPECT_EQ(setup.fileName(), "MySetup.exe");
    // The setup file lies in a folder of its own directly below the cache folder, not in the cache
    // folder itself.
    EXPECT_EQ(QFileInfo(setup.absolutePath()).absolutePath(), cache);
    // Qt keeps group and other permissions in the two lowest hex digits, so the mask 0x0077 must
    // leave nothing.
    EXPECT_EQ(QFile::permissions(setup.absolutePath()).toInt() & 0x0077, 0) // no group, others
        << setup.absolutePath().toStdString();
    EXPECT_EQ(ReadAll(started), MarkingProgram(marker(), "setup"));
    // The temporary folder is shared by the whole test run, so the links must not stay for later
    // tests.
    for (const char *name : {"/MySetup.exe", "/MySetup.exe.part", "/MySetup.exe.part.sig"})
        QFile::remove(tmp + name);
    QDir(setup.absolutePath()).removeRecursively();
}

TEST_F(UpdaterTest, OtherModeRunsTheNamedFileFromTheUpdaterFolder)
{
    // With a capital D this is not the standard mode but the name of a file to fetch and run.
    Release("5.1.0.4\nQuillexApp\n\n\nDefault\n");
    NewProgram("run", "Default");
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes};
    w->BitBtn1->click();
    EXPECT_TRUE(Started("run"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Default"));
    EXPECT_EQ(quits, 1);
}

namespace {
// The line the updater shows for a process it will end.
QString ProcessLine(const QProcess &p, const QString &program)
{
    // The path is canonical, with links resolved, as in the updater's own list. The process must
    // still be running and the file must exist, or the line comes out without a usable number or
    // path.
    return QString("%1  %2").arg(p.processId()).arg(QFileInfo(program).canonicalFilePath());
}
} // namespace

TEST_F(UpdaterTest, EndProgramEndsOnlyProcessesOfTheInstalledProgramFile)
{
    // The installed program running twice, and a program of the same name elsewhere.
    const QString program = folder + "QuillexApp";
    const QString elsewhere = markers.filePath("QuillexApp");
    // A real binary is needed: a shell script would run as a process of /bin/sh, not of the
    // installed file.
    ASSERT_TRUE(QFile::remove(program) && QFile::copy("/bin/sleep", program));
    ASSERT_TRUE(QFile::copy("/bin/sleep", elsewhere));
    QProcess first, second, stranger;
    first.start(program, {"60"});
    second.start(program, {"60"});
    stranger.start(elsewhere, {"60"});
    ASSERT_TRUE(first.waitForStarted() && second.waitForStarted() && stranger.waitForStarted());
    QList<qint64> found;
    for (const RunningProgram &p : ProcessesOfFile(program))
        found << p.pid;
    // The order in which processes are found is not part of the test, so the numbers are sorted
    // before comparing.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, QList<qint64>({qMin(first.processId(), second.processId()),
                                    qMax(first.processId(), second.processId())}));
    // Taken now: a process that has ended reports no number.
    const QString firstLine = ProcessLine(first, program),
                  secondLine = ProcessLine(second, program);
    auto w = Window();
    // One consent covers both processes, since they are listed in a single question.
    prompter->answers = {A::Yes};
    EXPECT_TRUE(w->EndProgram());
    EXPECT_EQ(w->LabelActioninfo->text(), "quillexsw3wird beendet!");
    // Fatal, because the next lines read the first entry.
    ASSERT_EQ(prompter->asked.size(), 1u);
    // The user was told which ones, before any of them was ended.
    const QStringList told = prompter->asked[0].text.split('\n');
    EXPECT_EQ(told.value(0), UpdateMessages(0)[26]);
    EXPECT_TRUE(told.contains(firstLine));
    EXPECT_TRUE(told.contains(secondLine));
    EXPECT_FALSE(told.contains(ProcessLine(stranger, elsewhere)));
    // QProcess learns of the end through the event loop, so its state is waited for and not read
    // just once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.state() == QProcess::NotRunning; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 5000));
    // Has the same file name but lies in another folder: programs are matched by their file, not
    // by their name.
    EXPECT_EQ(stranger.state(), QProcess::Running);
    EXPECT_TRUE(ProcessesOfFile(program).isEmpty());
    stranger.kill();
    stranger.waitForFinished();
}

TEST_F(UpdaterTest, AProgramThatDoesNotEndIsEndedForciblyOnlyWithConsent)
{
    const QString program = folder + "QuillexApp";
    ASSERT_TRUE(QFile::remove(program) && QFile::copy("/bin/sh", program));
    QProcess stubborn;
    // The shell ignores the polite request to end, and "read" keeps it waiting on its open input.
    // "ready" is printed after the trap is set, so the test cannot send the request too early.
    stubborn.start(program, {"-c", "trap '' TERM; echo ready; read x"});
    ASSERT_TRUE(stubborn.waitForReadyRead(5000)); // the trap is set
    auto w = Window();
    // The program will not react, so there is no use in waiting longer.
    w->EndWaitMs = 300;
    // Yes to ending it, No to ending it by force.
    prompter->answers = {A::Yes, A::No};
    EXPECT_FALSE(w->EndProgram());
    EXPECT_EQ(stubborn.state(), QProcess::Running);
    EXPECT_TRUE(prompter->asked.back().text.startsWith(UpdateMessages(0)[27]));
    EXPECT_TRUE(prompter->asked.back().text.split('\n').contains(ProcessLine(stubborn, program)));
    // The second call starts over and asks both questions again, so both answers are needed.
    prompter->answers = {A::Yes, A::Yes};
    EXPECT_TRUE(w->EndProgram());
    EXPECT_TRUE(QTest::qWaitFor([&] { return stubborn.state() == QProcess::NotRunning; }, 5000));
}

TEST_F(UpdaterTest, TheRunningProgramIsEndedOnlyOnceItsSuccessorIsVerified)
{
    const QString program = folder + "QuillexApp";
    ASSERT_TRUE(QFile::remove(program) && QFile::copy("/bin/sleep", program));
    const QByteArray current = ReadAll(program);
    QProcess running;
    running.start(program, {"60"});
    ASSERT_TRUE(running.waitForStarted());
    // Looks for the question that lists the processes. It reads the prompter when called, so it
    // refers to the window made last.
    const auto toldAboutProcesses = [&] {
        for (const QString &t : Texts())
            if (t.startsWith(UpdateMessages(0)[26]))
                return true;
        return false;
    };

    Release("5.1.0.4\nQuillexApp\n");
    server.Put("updates/QuillexApp", MarkingProgram(marker(), "new")); // not signed
    auto unsigned_ = Window();
    // Holds more consent than needed: had the updater asked to end the process, it would have been
    // allowed to.
    prompter->answers = {A::Yes, A::Yes, A::Yes, A::Yes};
    unsigned_->BitBtn1->click();
    EXPECT_EQ(Texts().back(), UpdateMessages(0)[24]);
    EXPECT_FALSE(toldAboutProcesses());
    EXPECT_EQ(running.state(), QProcess::Running);

    NewProgram();
    auto declined = Window();
    prompter->answers = {A::Yes, A::Yes, A::No}; // not the list of programs to end
    declined->BitBtn1->click();
    EXPECT_TRUE(toldAboutProcesses());
    // The message names the program file that could not be replaced.
    EXPECT_EQ(Texts().back(), UpdateMessages(0)[25] + program);
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(ReadAll(program), current);
    EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"}));

    auto agreed = Window();
    // Install, end the program, end the listed processes, start the new program.
    prompter->answers = {A::Yes, A::Yes, A::Yes, A::Yes};
    agreed->BitBtn1->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.state() == QProcess::NotRunning; }, 5000));
    EXPECT_TRUE(Started("new"));
    // The counter was never reset, so this also shows that the two earlier windows did not quit.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"}));
}

TEST_F(UpdaterTest, LinksPlantedInTheInstallFolderAreNeverWrittenThrough)
{
    const QString victim = markers.filePath("victim");
    Write(victim, "precious");
    // Names that a download or a backup written straight into the folder might use for its
    // intermediate files.
    const QStringList links = {"QuillexApp.part", "QuillexApp.part.sig", "quillexsw3.inf",
                               "quillexsw3.inf.part", "OldQuillexApp.part"};
    for (const QString &name : links)
        ASSERT_TRUE(QFile::link(victim, folder + name));
    // The folder listing comes sorted by name, so the expected names are sorted as well. QDir
    // ignores case and this sort does not, but both give the same order for these names.
    QStringList expected = links;
    expected << "QuillexApp";
    expected.sort();

    Release("5.1.0.4\nQuillexApp\n");
    // The first round fails on the missing signature and the second succeeds, so cleaning up and
    // installing are both tried with the links in place.
    server.Put("updates/QuillexApp", MarkingProgram(marker(), "bad")); // not signed
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes};
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(), UpdateMessages(0)[24]);
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_EQ(FolderEntries(), expected);

    NewProgram();
    auto v = Window();
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    v->BitBtn1->click();
    EXPECT_TRUE(Started("new"));
    EXPECT_EQ(ReadAll(victim), "precious");
    // The links must survive as links: neither followed, nor replaced, nor cleaned away.
    for (const QString &name : links)
        EXPECT_TRUE(QFileInfo(folder + name).isSymLink()) << name.toStdString();
    EXPECT_EQ(FolderEntries(), expected); // no private folder left behind
}

TEST_F(UpdaterTest, AProgramFileThatIsALinkIsNotReplaced)
{
    const QString victim = markers.filePath("victim");
    Write(victim, "precious");
    ASSERT_TRUE(QFile::remove(folder + "QuillexApp"));
    // The program's name now leads to a file outside the install folder, which replacing the
    // program must not touch.
    ASSERT_TRUE(QFile::link(victim, folder + "QuillexApp"));
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    w->BitBtn1->click();
    // The update is given up with the path of the program, and both the link and its target stay
    // as they were.
    EXPECT_EQ(Texts().back(), UpdateMessages(0)[25] + folder + "QuillexApp");
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_TRUE(QFileInfo(folder + "QuillexApp").isSymLink());
    EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"}));
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

namespace {
// Answers for: install? end the program? delete the old backup? (then: restore it?)
const std::deque<UpdatePrompter::Answer> kDeleteBackup = {A::Yes, A::Yes, A::Yes};
const std::deque<UpdatePrompter::Answer> kRestoreBackup = {A::Yes, A::Yes, A::No, A::Yes};
} // namespace

TEST_F(UpdaterTest, ABackupNameTakenByAFolderNeverCostsTheProgram)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    const QByteArray current = ReadAll(folder + "QuillexApp");
    for (const auto &answers : {kDeleteBackup, kRestoreBackup}) {
        ASSERT_TRUE(QDir(folder).mkdir("OldQuillexApp"));
        // A file inside means that simply removing the folder would fail too, and its contents
        // show whether anything was lost.
        Write(folder + "OldQuillexApp/inside", "kept");
        auto w = Window();
        prompter->answers = answers;
        w->BitBtn1->click();
        // The number of answers tells the two runs apart: 3 when the backup is to be deleted, 4
        // when it is to be restored.
        EXPECT_EQ(Texts().back(), UpdateMessages(0)[9]) << answers.size();
        EXPECT_EQ(ReadAll(folder + "QuillexApp"), current) << answers.size();
        EXPECT_EQ(ReadAll(folder + "OldQuillexApp/inside"), "kept") << answers.size();
        EXPECT_EQ(FolderEntries(), QStringList({"OldQuillexApp", "QuillexApp"}));
        // The next round creates the folder again, which would fail if it still existed.
        ASSERT_TRUE(QDir(folder + "OldQuillexApp").removeRecursively());
    }
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(UpdaterTest, AnImmutableBackupNeverCostsTheProgram)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    const QByteArray current = ReadAll(folder + "QuillexApp");
    const QString backup = folder + "OldQuillexApp";
    Write(backup, "older");
    // An immutable file can be neither deleted, renamed nor written, even by root. Setting the
    // flag needs a special right and a file system that knows it, so the test is skipped where
    // that is lacking.
    if (!SetImmutable(backup, true))
        GTEST_SKIP() << "this file system or user cannot make a file immutable";
    for (const auto &answers : {kDeleteBackup, kRestoreBackup}) {
        auto w = Window();
        prompter->answers = answers;
        w->BitBtn1->click();
        EXPECT_EQ(Texts().back(), UpdateMessages(0)[9]) << answers.size();
        EXPECT_EQ(ReadAll(folder + "QuillexApp"), current) << answers.size();
        EXPECT_EQ(ReadAll(backup), "older") << answers.size();
        EXPECT_EQ(FolderEntries(), QStringList({"OldQuillexApp", "QuillexApp"}));
    }
    // Must be reached, or the temporary folder could not be deleted. The loop above therefore uses
    // EXPECT, which does not leave the test on a failure.
    EXPECT_TRUE(SetImmutable(backup, false));
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(UpdaterTest, AnInstallFolderWithoutWritePermissionIsSaidSo)
{
    Release("5.1.0.4\nQuillexApp\n");
    NewProgram();
    const QByteArray current = ReadAll(folder + "QuillexApp");
    ReadOnlyFolder locked(installDir.path());
    if (!locked.Locked())
        GTEST_SKIP() << "this file system offers no way to lock the folder";
    auto w = Window();
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    w->BitBtn1->click();
    // The full list holds one message, so the folder was found to be locked before a single
    // question was asked and the queued answers stay unused.
    EXPECT_EQ(Texts(), QStringList({UpdateMessages(0)[23] + folder}));
    EXPECT_EQ(prompter->asked[0].kind, UpdatePrompter::Kind::Error);
    EXPECT_EQ(ReadAll(folder + "QuillexApp"), current);
    EXPECT_EQ(FolderEntries(), QStringList({"QuillexApp"}));
}

TEST_F(UpdaterTest, TheUpdaterNeverReplacesItsOwnFiles)
{
    // The updater runs inside the test program here, so its own file name is that of the test
    // binary.
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // File mode: the information file names one of the updater's files to install and run,
    // signed by the publisher for that name.
    for (const QString &name : {QString("update-key.pem"), QString("update-server.txt"), own}) {
        Write(folder + name, "mine");
        Release("5.1.0.4\nQuillexApp\n\n\n" + name.toUtf8() + "\n");
        // Properly signed for the protected name, so only the rule about the updater's own files
        // can refuse it.
        NewProgram("bad", name.toUtf8().constData());
        auto w = Window();
        restarts = 0;
        prompter->answers = {A::Yes, A::Yes};
        w->BitBtn1->click();
        EXPECT_EQ(Texts().back(), UpdateMessages(0)[11]) << name.toStdString();
        EXPECT_EQ(ReadAll(folder + name), "mine") << name.toStdString();
        EXPECT_EQ(restarts, 1);
        ASSERT_TRUE(QFile::remove(folder + name));
    }
    // Standard mode: the program file named by the caller is the updater's key.
    Write(folder + "update-key.pem", "mine");
    Release("5.1.0.4\nupdate-key.pem\n");
    NewProgram("bad", "update-key.pem");
    auto w = Window({"quillexsw3", "5.1.0.3", "update-key.pem", "0"});
    prompter->answers = {A::Yes, A::Yes, A::Yes};
    w->BitBtn1->click();
    EXPECT_EQ(Texts().back(), UpdateMessages(0)[11]);
    EXPECT_EQ(ReadAll(folder + "update-key.pem"), "mine");
    // The refusal leaves no backup copy of the key behind either.
    EXPECT_FALSE(QFileInfo::exists(folder + "Oldupdate-key.pem"));
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(UpdaterTest, DownloadsFollowRedirectsOnlyOnTheSameServerAndEndOnTime)
{
    // Two servers on the same machine that differ only in their port, which is enough to count as
    // another server.
    ScriptedHttpServer here, there;
    ASSERT_TRUE(here.Started() && there.Started());
    here.Route("/file", {{}, "from here"});
    there.Route("/file", {{}, "from there"});
    here.Route("/moved", {"/file", {}});
    here.Route("/other-port", {there.Address("/file").toEncoded(), {}});
    here.Route("/circle", {"/circle", {}});
    // 200 bytes at 25 ms each make 5000 ms. Data keeps arriving, so a limit on silence would not
    // end this, only the limit on the total time.
    here.Route("/trickle", {{}, QByteArray(200, 'x'), 25}); // 5 s in all, never stalling
    struct Case {
        const char *path;
        QByteArray body; // empty: the download fails
        int totalMs;
    } cases[] = {
        {"/moved", "from here", 10000},
        {"/other-port", {}, 10000},
        {"/circle", {}, 10000}, // ended by the count of redirects, long before the deadline
        {"/trickle", {}, 1000},
    };
    for (const Case &c : cases) {
        const QString local = markers.filePath("download");
        DownloadLimits limits;
        limits.totalMs = c.totalMs;
        QElapsedTimer t;
        t.start();
        const bool ok = Download(here.Address(c.path), local, limits);
        EXPECT_EQ(ok, !c.body.isEmpty()) << c.path;
        // A failed download must leave no file; ReadAll answers "<missing>" for one that does not
        // exist.
        EXPECT_EQ(ReadAll(local), ok ? c.body : QByteArray("<missing>")) << c.path;
        // Below the 5 s of the slow reply and below the 10 s deadline, so neither the slow reply
        // nor the circle can pass by simply running its course.
        EXPECT_LT(t.elapsed(), 4000) << c.path;
        QFile::remove(local);
    }
    // The other server was not even asked; throwing its reply away afterwards would not be enough.
    EXPECT_TRUE(there.requested.isEmpty());
}

TEST_F(UpdaterTest, DownloadsNeverWriteThroughALink)
{
    server.Put("updates/data.bin", "downloaded");
    const QString victim = markers.filePath("victim");
    Write(victim, "precious");
    const QString link = folder + "data.bin";
    ASSERT_TRUE(QFile::link(victim, link));
    // With a link at the destination itself the download fails; the link is neither followed nor
    // replaced.
    EXPECT_FALSE(Download(QUrl(server.Address().toString() + "/updates/data.bin"), link));
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(UpdaterTest, TheReadmeCommandsMakeSignaturesTheUpdaterAccepts)
{
    if (QStandardPaths::findExecutable("openssl").isEmpty())
        GTEST_SKIP() << "no openssl command line";
    const QString file = server.Put("updates/Quillex", "program bytes\n");
    // As the README's publisher section shows them.
    const QString script =
        "{ printf 'Quillex\\n3.1\\n'; openssl dgst -sha256 -binary Quillex; } > Quillex.tosign"
        " && openssl pkeyutl -sign -rawin -inkey \"$1\" -in Quillex.tosign -out Quillex.sig";
    QProcess sh;
    // The script uses bare file names, so it has to run in the folder of the program.
    sh.setWorkingDirectory(QFileInfo(file).absolutePath());
    // The extra "sh" fills $0, which makes the path of the key $1 as the script expects.
    sh.start("/bin/sh", {"-c", script, "sh", server.PrivateKeyFile()});
    ASSERT_TRUE(sh.waitForFinished(30000));
    ASSERT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    const QString key = server.PublicKeyFile(), sig = file + ".sig";
    EXPECT_TRUE(VerifyFileSignature(file, sig, key, "Quillex", "3.1"));
    // Each refusal changes one signed part: here the version, next the name, and last the contents
    // of the file.
    EXPECT_FALSE(VerifyFileSignature(file, sig, key, "Quillex", "3.2"));
    EXPECT_FALSE(VerifyFileSignature(file, sig, key, "Quillex2", "3.1"));
    server.Put("updates/Quillex", "program bytes!\n");
    EXPECT_FALSE(VerifyFileSignature(file, sig, key, "Quillex", "3.1"));
}

TEST_F(UpdaterTest, AboutWindowShowsTheVersion)
{
    auto w = Window();
    // Has to be set before the click, which does not return while the dialog is open. The timer
    // fires in the dialog's own event loop and closes it.
    QTimer::singleShot(0, w->FormInfo, &QDialog::accept);
    w->BitBtnInfo->click();
    EXPECT_EQ(w->FormInfo->LabelNummer->text(), UpdaterVersion());
    EXPECT_EQ(w->FormInfo->windowTitle(), "Info");
}

TEST(InstallWindow, ShowsTitledWindowAndQuitsCleanly)
{
    // Made without the fixture, so with neither arguments nor a replaced prompter.
    TFormUpdate window;
    EXPECT_TRUE(window.windowTitle().startsWith("Updater Version "));
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    // Ends the event loop even if closing the window does not, so the test cannot hang.
    QTimer::singleShot(50, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Allows a run without a display, but a platform chosen by the caller stays in force. It must
    // be set before QApplication is created, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it and the folder lasts for the
    // whole run.
    QTemporaryDir temp;
    // Redirects the temporary, data and cache folders, so the links and setup files of the tests
    // do not land in the user's real ones.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", temp.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (temp.path() + "/cache").toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
