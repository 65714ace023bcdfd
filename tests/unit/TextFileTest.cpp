/*
 * Loads, decodes, encodes and saves text files and checks that a file's format and line ending
 * survive the trip. Decoded text uses CR LF inside the program, whatever the file had, and the
 * detected format and line ending travel beside it so that saving can restore the bytes. The
 * remaining tests cover damaged input, paths that cannot be read or written, and characters the
 * 8-bit format lacks.
 */
#include "common/TextFile.h"

#include "support/TestFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(TextFile, DetectsFormatAndKeepsEveryFormatByteForByte)
{
    struct Case {
        const char *name;
        // Literals are split after a hex escape because a following "a" or "b" would be read as
        // another hex digit. Those with zero bytes also need their length, or QByteArray would
        // stop at the first zero.
        QByteArray bytes;
        TextFormat format;
        LineEnding eol;
        // Line breaks are CR LF here even for files with LF. Only the first byte order mark is
        // taken off; further ones stay as U+FEFF.
        QString text;
    } cases[] = {
        {"utf16le",
         QByteArray("\xFF\xFE"
                    "a\0\xE4\0\r\0\n\0"
                    "b\0",
                    12),
         TextFormat::Utf16LE, LineEnding::CrLf, u"aä\r\nb"_qs},
        {"utf16be",
         QByteArray("\xFE\xFF"
                    "\0a\0\xE4\0\n\0b",
                    10),
         TextFormat::Utf16BE, LineEnding::Lf, u"aä\r\nb"_qs},
        {"utf8bom",
         QByteArray("\xEF\xBB\xBF"
                    "a\xC3\xA4\r\nb"),
         TextFormat::Utf8, LineEnding::CrLf, u"aä\r\nb"_qs},
        {"utf8", QByteArray("a\xC3\xA4\nb\n"), TextFormat::Utf8NoBom, LineEnding::Lf,
         u"aä\r\nb\r\n"_qs},
        {"ansi", QByteArray("a\xE4\x80\r\nb"), TextFormat::Ansi, LineEnding::CrLf, u"aä€\r\nb"_qs},
        {"ascii-lf", QByteArray("<p>\n</p>\n"), TextFormat::Ansi, LineEnding::Lf,
         u"<p>\r\n</p>\r\n"_qs},
        {"utf16be-two-marks", QByteArray("\xFE\xFF\xFE\xFF\xFE\xFF)<", 8), TextFormat::Utf16BE,
         LineEnding::CrLf, u"\uFEFF\uFEFF\u293C"_qs},
        {"utf8-two-marks",
         QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "a"),
         TextFormat::Utf8, LineEnding::CrLf, u"\uFEFFa"_qs},
        {"empty", QByteArray(), TextFormat::Ansi, LineEnding::CrLf, QString()},
        {"binary", QByteArray("\x00\x01\xFF\x00z", 5), TextFormat::Ansi, LineEnding::CrLf,
         QString::fromUtf16(u"\0\u0001ÿ\0z", 5)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        Write(path, c.bytes);
        const LoadedText loaded = LoadTextFile(path);
        // Ends the test at once, since comparing and saving a text that did not load would say
        // nothing.
        ASSERT_TRUE(loaded.ok) << c.name;
        EXPECT_EQ(loaded.format, c.format) << c.name;
        EXPECT_EQ(loaded.lineEnding, c.eol) << c.name;
        EXPECT_EQ(loaded.text, c.text) << c.name;
        // An empty string means that saving worked; otherwise it holds the error.
        EXPECT_EQ(SaveTextFile(path, loaded.text, loaded.format, loaded.lineEnding), "") << c.name;
        EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
    }
}

TEST(TextFile, BadInputLoadsAsWellAsItCan)
{
    // A UTF-16 file of odd length keeps what it can and marks the lost byte.
    LoadedText odd = DecodeText(QByteArray("\xFF\xFE"
                                           "a\0b",
                                           5));
    EXPECT_TRUE(odd.ok);
    EXPECT_EQ(odd.format, TextFormat::Utf16LE);
    // The "a" has both its bytes, the "b" only its first. Just the whole character is compared.
    EXPECT_TRUE(odd.text.startsWith(u'a'));
    // Mixed line endings become CR LF throughout and are saved that way.
    LoadedText mixed = DecodeText("a\r\nb\nc\rd");
    // The lone CR before "d" counts as a line break too, so three different endings become one.
    EXPECT_EQ(mixed.text, "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(mixed.lineEnding, LineEnding::CrLf);
    // Broken UTF-8 falls back to 8-bit without losing a byte.
    const QByteArray broken("\xC3\x28 \xE4");
    LoadedText ansi = DecodeText(broken);
    // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it. The whole text is then read
    // as 8-bit, where each byte has a character to return from.
    EXPECT_EQ(ansi.format, TextFormat::Ansi);
    EXPECT_EQ(EncodeText(ansi.text, ansi.format, ansi.lineEnding), broken);
}

TEST(TextFile, UnreadableFileReportsAnError)
{
    QTemporaryDir dir;
    const LoadedText missing = LoadTextFile(dir.filePath("nope.html"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    const LoadedText folder = LoadTextFile(dir.path());
    EXPECT_FALSE(folder.ok);
}

TEST(TextFile, FailedSaveReportsAndWritesNothing)
{
    QTemporaryDir dir;
    // The parent folder does not exist, and saving reports that without creating it.
    EXPECT_NE(
        SaveTextFile(dir.filePath("missing/page.html"), "new", TextFormat::Ansi, LineEnding::CrLf),
        "");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/page.html")));
    // A folder standing where the file should go stays a folder.
    QDir(dir.path()).mkdir("page.html");
    EXPECT_NE(SaveTextFile(dir.filePath("page.html"), "new", TextFormat::Ansi, LineEnding::CrLf),
              "");
    EXPECT_TRUE(QFileInfo(dir.filePath("page.html")).isDir());
}

TEST(TextFile, EightBitOutputWritesQuestionMarks)
{
    // U+4E2D has no 8-bit code and becomes one question mark, while the CR LF shrinks to LF.
    EXPECT_EQ(EncodeText(u"a\u4E2D\r\nb"_qs, TextFormat::Ansi, LineEnding::Lf), "a?\nb");
}

TEST(TextFile, LfOutputTurnsEveryCrLfOfALongTextIntoLf)
{
    // Many thousand breaks, and carriage returns of their own that stay.
    const QString text = u"zeile \u00E4\r\n"_qs.repeated(5000) + u"x\r\r\ny\r"_qs;
    // In "x\r\r\ny\r" only the CR directly before the LF goes. The first CR and the last one are
    // text and stay, giving "x\r\ny\r".
    const QByteArray lf = QByteArray("zeile \xC3\xA4\n").repeated(5000) + "x\r\ny\r";
    EXPECT_EQ(EncodeText(text, TextFormat::Utf8NoBom, LineEnding::Lf), lf);
    EXPECT_EQ(EncodeText(text, TextFormat::Utf8, LineEnding::Lf), "\xEF\xBB\xBF" + lf);
    EXPECT_EQ(EncodeText(text, TextFormat::Ansi, LineEnding::Lf),
              QByteArray("zeile \xE4\n").repeated(5000) + "x\r\ny\r");
    EXPECT_EQ(EncodeText(text, TextFormat::Utf8NoBom, LineEnding::CrLf),
              QByteArray("zeile \xC3\xA4\r\n").repeated(5000) + "x\r\r\ny\r");
}
