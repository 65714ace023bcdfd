// File bytes to editor text and back: nothing the text cannot show is lost.
#include "common/PageBytes.h"
#include "common/TextFile.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {
// Hands everything that decoding found back to the encoder. Leaving out the marks would lose
// unusual line ends, and leaving out the trailing part would lose an odd last byte of a UTF-16
// file.
QByteArray RoundTrip(const QByteArray &bytes)
{
    const PageBytes page = DecodePageBytes(bytes);
    return EncodePageBytes(page.utf8, page.format, page.lineEnding, page.marks, page.trailing);
}

// Bytes are compared as hex so that a failure stays readable even when they are no valid text.
std::string Hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}
} // namespace

TEST(PageBytes, WhatTheTextCannotShowSurvivesLoadAndSave)
{
    const struct {
        const char *name;
        // Rows with zero bytes give their length, because a plain literal would end at the first
        // zero.
        QByteArray bytes;
        TextFormat format;
        // The usual ending is the most frequent one in these rows: "mixed endings" has LF three
        // times, CR LF once and CR once. A file without line breaks gets CR LF.
        LineEnding ending;
        // Line breaks are CR LF here whatever the file uses. A lone surrogate is kept as three
        // bytes, so D800 becomes ED A0 80, while the pair D83D DE00 becomes the normal four-byte
        // form.
        QByteArray utf8; // the editor's text
        std::vector<LineEndMark> marks;
    } cases[] = {
        {"invalid byte after a UTF-8 mark",
         "\xEF\xBB\xBFgr\xE9n\r\n\xC3\xA4",
         TextFormat::Utf8,
         LineEnding::CrLf,
         "gr\xE9n\r\n\xC3\xA4",
         {}},
        {"cut sequence at the end",
         "\xEF\xBB\xBF\x61\xE2\x82",
         TextFormat::Utf8,
         LineEnding::CrLf,
         "a\xE2\x82",
         {}},
        {"lone high surrogate",
         QByteArray("\xFF\xFE\x61\0\x00\xD8\x62\0", 8),
         TextFormat::Utf16LE,
         LineEnding::CrLf,
         "a\xED\xA0\x80"
         "b",
         {}},
        {"lone low surrogate, big-endian",
         QByteArray("\xFE\xFF\xDC\x01\0\n", 6),
         TextFormat::Utf16BE,
         LineEnding::Lf,
         "\xED\xB0\x81\r\n",
         {}},
        {"pair kept a pair",
         QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6),
         TextFormat::Utf16LE,
         LineEnding::CrLf,
         "\xF0\x9F\x98\x80",
         {}},
        {"odd length",
         QByteArray("\xFF\xFE\x61\0\x62", 5),
         TextFormat::Utf16LE,
         LineEnding::CrLf,
         "a",
         {}},
        {"mixed endings",
         "a\r\nb\nc\rd\ne\n",
         TextFormat::Ansi,
         LineEnding::Lf,
         "a\r\nb\r\nc\r\nd\r\ne\r\n",
         {{0, LineEnding::CrLf}, {2, LineEnding::Cr}}},
        {"bare CR", "a\rb\r", TextFormat::Ansi, LineEnding::Cr, "a\r\nb\r\n", {}},
        {"mixed UTF-16",
         QByteArray("\xFF\xFE\x61\0\r\0\x62\0\n\0\x63\0\n\0", 14),
         TextFormat::Utf16LE,
         LineEnding::Lf,
         "a\r\nb\r\nc\r\n",
         {{0, LineEnding::Cr}}},
        {"not UTF-8 is Windows-1252",
         "\x80\x81\x8D\xE4\n",
         TextFormat::Ansi,
         LineEnding::Lf,
         "\xE2\x82\xAC\xC2\x81\xC2\x8D\xC3\xA4\r\n",
         {}},
        {"UTF-8 without mark",
         "\xC3\xA4\r\n",
         TextFormat::Utf8NoBom,
         LineEnding::CrLf,
         "\xC3\xA4\r\n",
         {}},
        {"empty", "", TextFormat::Ansi, LineEnding::CrLf, "", {}},
    };
    for (const auto &c : cases) {
        const PageBytes page = DecodePageBytes(c.bytes);
        EXPECT_EQ(page.format, c.format) << c.name;
        EXPECT_EQ(page.lineEnding, c.ending) << c.name;
        EXPECT_EQ(Hex(page.utf8), Hex(c.utf8)) << c.name;
        EXPECT_EQ(page.marks, c.marks) << c.name;
        // The comparison covers the whole way back, so it also fails when a mark, a line end or a
        // trailing byte is dropped.
        EXPECT_EQ(Hex(RoundTrip(c.bytes)), Hex(c.bytes)) << c.name;
    }
}

TEST(PageBytes, EditedTextTakesTheUsualEndingWhereItHasNoMark)
{
    // Line 1 was typed in by the user; lines 0 and 2 keep their own endings.
    const std::vector<LineEndMark> marks{{0, LineEnding::Cr}, {2, LineEnding::CrLf}};
    // The last line, "d", has no line break in the text and gets none in the file.
    EXPECT_EQ(EncodePageBytes("a\r\nnew\r\nc\r\nd", TextFormat::Ansi, LineEnding::Lf, marks),
              "a\rnew\nc\r\nd");
    // A lone LF put into the text by a tool stays as it is.
    EXPECT_EQ(EncodePageBytes("a\nb\r\nc", TextFormat::Ansi, LineEnding::Cr, {}), "a\nb\rc");
    // Characters Windows-1252 has no code for become question marks, as before.
    EXPECT_EQ(EncodePageBytes("a\xE4\xB8\xAD", TextFormat::Ansi, LineEnding::CrLf, {}), "a?");
    // The format alone makes the encoder write the byte order mark, followed by 00 E4 for the
    // letter.
    EXPECT_EQ(Hex(EncodePageBytes("\xC3\xA4", TextFormat::Utf16BE, LineEnding::CrLf, {})),
              Hex(QByteArray("\xFE\xFF\x00\xE4", 4)));
}

TEST(PageBytes, RandomBytesInEveryFormatComeBackAsTheyWere)
{
    QRandomGenerator random(22);
    const QByteArray marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    // Mostly text with line breaks of every kind, now and then any byte at all.
    const char alphabet[] = "ab<>\r\n\r\n\xC3\xA4\xE9\xED\xA0\x80\xF0\x9F\x98\x80\xFF";
    for (int round = 0; round < 4000; ++round) {
        // Each of the four marks starts a quarter of the rounds.
        QByteArray bytes = marks[round % 4];
        const int length = random.bounded(40);
        // About one byte in eight is drawn from all 256 values. The size is reduced by one to
        // leave out the zero that ends the literal.
        for (int i = 0; i < length; ++i)
            bytes += random.bounded(8) == 0 ? char(random.bounded(256))
                                            : alphabet[random.bounded(int(sizeof alphabet - 1))];
        // Looks at the bytes and not at the chosen mark, since a round without a mark can produce
        // FF FE by chance and is then UTF-16.
        if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
            bytes.replace('\0', 'z'); // NUL outside UTF-16 is refused before this
        ASSERT_EQ(Hex(RoundTrip(bytes)), Hex(bytes)) << round;
    }
}

TEST(PageBytes, Utf8CheckAgreesWithTheStrictDecoder)
{
    QRandomGenerator random(8);
    // Besides valid text the pieces hold overlong forms (C0 80, E0 9F BF), a surrogate (ED A0 80),
    // a value above U+10FFFF (F4 90 80 80) and stray or cut bytes. ED 9F BF is the last valid
    // value before the surrogates. Joining can repair a piece: E2 82 followed by 80 is a valid
    // character.
    const char pieces[][5] = {"a",
                              "\xC3\xA4",
                              "\xC0\x80",
                              "\xE0\x9F\xBF",
                              "\xED\xA0\x80",
                              "\xED\x9F\xBF",
                              "\xF4\x90\x80\x80",
                              "\xF0\x9F\x98\x80",
                              "\x80",
                              "\xE2\x82",
                              "\xF8"};
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        for (int i = random.bounded(12); i > 0; --i)
            bytes += pieces[random.bounded(int(std::size(pieces)))];
        // Stateless makes a cut sequence at the end an error instead of a wait for more bytes. The
        // decoder works only when its result is turned into a QString, so the cast below has to
        // come before hasError(). A new decoder in each round keeps an earlier error from carrying
        // over.
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)QString(strict(bytes));
        EXPECT_EQ(IsValidUtf8(bytes), !strict.hasError()) << Hex(bytes);
    }
}

TEST(PageBytes, AgreeWithTheTextDecoderWhereItLosesNothing)
{
    // Other text files are decoded to characters; for bytes that decoding can show, a page
    // gets the same format and the same text.
    QRandomGenerator random(3);
    // F0 9F and 98 80 form one character only when they meet in this order. Otherwise they are
    // invalid, and a file without a mark is then read as Windows-1252.
    const char pieces[][4] = {"a", "\r", "\n", "\xC3\xA4", "\xE4", "\xF0\x9F", "\x98\x80", "<"};
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes = random.bounded(4) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (int i = random.bounded(12); i > 0; --i)
            bytes += pieces[random.bounded(8)];
        const LoadedText text = DecodeText(bytes);
        if (text.text.contains(QChar::ReplacementCharacter))
            continue; // invalid UTF-8 after a mark: only the page keeps those bytes
        const PageBytes page = DecodePageBytes(bytes);
        ASSERT_EQ(page.format, text.format) << Hex(bytes);
        // Equal text includes the line breaks, so both decoders have to bring CR, LF and CR LF to
        // the same form.
        ASSERT_EQ(Hex(page.utf8), Hex(text.text.toUtf8())) << Hex(bytes);
    }
}
