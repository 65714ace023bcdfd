#include "shell/SettingsFile.h"
#include "shell/ExternalTools.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QStringList kPlainLines = {"Courier New", "12",         "true",
                                 "hans",        "geheim",     "ftp.example.org",
                                 "UserLogin",   "ISO 8859-1", "/usr/bin/firefox",
                                 "8388608",     "16711680",   "4210688;8421504;128",
                                 " ",           " ",          " ",
                                 "1",           "700;1000",   "explorer.exe"};
}

TEST(SettingsCipher, RoundTripsAnyBytesAndAddsTheKeyBytewise)
{
    EXPECT_EQ(SettingsKey(), "plim");
    const char expected[] = {char(97 + 'p'), char(97 + 'l'), char(97 + 'i'), char(97 + 'm'),
                             char(97 + 'p')};
    EXPECT_EQ(VigenereEncipher("aaaaa", "plim"), QByteArray(expected, 5));
    QRandomGenerator rng(5);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(rng.bounded(300), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        EXPECT_EQ(VigenereDecipher(VigenereEncipher(bytes, "plim"), "plim"), bytes);
    }
}

TEST(SettingsCipher, LooksEncipheredTellsFileKinds)
{
    const QByteArray plain = kPlainLines.join("\r\n").toLatin1() + "\r\n";
    struct Case {
        const char *what;
        QByteArray text;
        bool enciphered;
    } cases[] = {
        {"enciphered settings", VigenereEncipher(plain, "plim"), true},
        {"hand-written settings", plain, false},
        {"old file with blank lines and tabs", "Arial\r\n10\r\n\r\n\t\r\n \r\n", false},
        {"a plain path with an umlaut", "C:\\Programme\\Bl\xE4tter\\explorer.exe\r\n", false},
        {"empty", "", false},
        {"binary garbage", QByteArray("\x01\x02\xF0\xF1\x80\x90\xA0", 7), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LooksEnciphered(c.text), c.enciphered) << c.what;
}

TEST(SettingsFile, ReadsEncipheredAndPlainFilesAlike)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Htmledit.ini");
    ASSERT_EQ(WriteSettingsFile(path, kPlainLines), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(LooksEnciphered(f.readAll()));
    f.close();
    EXPECT_EQ(ReadSettingsFile(path), kPlainLines);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kPlainLines.join("\n").toLatin1());
    f.close();
    EXPECT_EQ(ReadSettingsFile(path), kPlainLines);
    EXPECT_FALSE(ReadSettingsFile(dir.filePath("missing.ini")).has_value());
}

TEST(SettingsFile, WindowSizeAndStartLanguageRules)
{
    const QSize screen(1920, 1080);
    struct Case {
        const char *line;
        std::optional<int> height, width;
    } cases[] = {
        {"5000;5000", 1030, 1870},           {"600;800", 600, 800},
        {"1080;1920", 1030, 1870},           {"abc;800", std::nullopt, 800},
        {"", std::nullopt, std::nullopt},    {"700", 700, std::nullopt},
        {"1;1", std::nullopt, std::nullopt}, {"199;200", std::nullopt, 200},
    };
    for (const Case &c : cases) {
        const WindowSize s = WindowSizeFromLine(c.line, screen);
        EXPECT_EQ(s.height, c.height) << c.line;
        EXPECT_EQ(s.width, c.width) << c.line;
    }
    EXPECT_EQ(StartLanguage(false, "", "en_US"), 0);
    EXPECT_EQ(StartLanguage(true, "1", "de_DE"), 1);
    EXPECT_EQ(StartLanguage(true, "0", "en_US"), 0);
    EXPECT_EQ(StartLanguage(true, " ", "de_DE"), 0);
    EXPECT_EQ(StartLanguage(true, "", "de_AT"), 1);
    EXPECT_EQ(StartLanguage(true, "", "en_GB"), 1);
}

TEST(SettingsFile, ValuesThatCannotBeMeantGiveTheDefaults)
{
    const struct {
        QString line, charset;
    } charsets[] = {
        {"UTF-8", "UTF-8"},
        {"ISO 8859-13", "ISO 8859-13"}, // as the settings dialog writes it
        {" windows-1252 ", "windows-1252"},
        {"", "ISO-8859-1"},
        {"12", "ISO-8859-1"},
        {"utf 8", "ISO-8859-1"},
        {QString(41, u'a'), "ISO-8859-1"},
        {QStringLiteral("\u00fc"), "ISO-8859-1"},
        {"x;rm", "ISO-8859-1"},
    };
    for (const auto &c : charsets)
        EXPECT_EQ(CharsetFromLine(c.line), c.charset) << c.line.toStdString();
    const struct {
        QString line, command;
    } commands[] = {
        {"/bin/sh", "/bin/sh"},
        {"sh", "sh"}, // found on the search path
        {"/nonexistent/filezilla", "fallback"},
        {"", "fallback"},
        {"  ", "fallback"},
        {"ftp\x01x", "fallback"},
        {"a\tb", "fallback"},
        {QString(1025, u'a'), "fallback"},
        {QStringLiteral("C:\\Programme\\Ftp Client\\ftp.exe"), "fallback"},
    };
    for (const auto &c : commands)
        EXPECT_EQ(CommandFromLine(c.line, "fallback"), c.command) << c.line.toStdString();
    // A large file is not a settings file.
    QTemporaryDir dir;
    const QString path = dir.filePath("Htmledit.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 200000; ++i)
        f.write("12\r\n");
    f.close();
    EXPECT_FALSE(ReadSettingsFile(path).has_value());
}

TEST(ExternalTools, AddressesAndArguments)
{
    EXPECT_EQ(BrowserArgument("/home/a b/c d.html"), "file:///home/a%20b/c%20d.html");
    EXPECT_EQ(BrowserArgument("C:\\a b.html"), "file:///C:\\a%20b.html");
    struct Case {
        const char *server, *mode, *expected;
    } cases[] = {
        {"ftp.example.org", "UserLogin", "ftp://hans:geheim@ftp.example.org"},
        {"ftp.example.org", "Anonymous", "ftp://ftp.example.org"},
        {"sftp://host.example.org/dir", "UserLogin", "sftp://hans:geheim@host.example.org/dir"},
        {"ftp.example.org", "", "ftp://hans:geheim@ftp.example.org"},
        {"ftp.example.org", "anonymous", "ftp://hans:geheim@ftp.example.org"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FtpAddress(c.server, c.mode, "hans", "geheim"), c.expected) << c.server;
    EXPECT_EQ(ProgramVersionText().split('.').size(), 4);
    EXPECT_EQ(UpdaterArguments("1.2.3.4", "Quillex", 1),
              QStringList({"quillexsw3", "1.2.3.4", "Quillex", "1"}));
    EXPECT_EQ(UpdaterArguments("1.2.3.4", "My Editor", 0),
              QStringList({"quillexsw3", "1.2.3.4", "My", "Editor", "0"}));
}
