/*
 * Checks the colour, blank-run, list, ASCII case, Windows-1252 and text search helpers against
 * fixed examples. CompactHtml and FindInText are also run on generated text and compared with a
 * reference: one written out step by step in the test itself, the other taken from the oracle
 * namespace. The generators have fixed seeds, so a failing round comes back on the next run. The
 * tests share no state and can run in any order.
 */
#include "common/HtmlText.h"
#include "common/AsciiCase.h"
#include "common/Win1252.h"
#include "support/FindInTextOracle.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(HtmlColor, WritesRedGreenBlueFromLowByteUp)
{
    // The number holds red in its lowest byte, so 0x804020 splits into red 20, green 40 and blue
    // 80.
    EXPECT_EQ(Color2HTML(0x0000FF), "#FF0000");
    EXPECT_EQ(Color2HTML(0x804020), "#204080");
    EXPECT_EQ(Color2HTML(0), "#000000");
}

TEST(HtmlColor, ReadsBackOrGivesNoColor)
{
    // Blanks around the text, a missing # and digits after the sixth are accepted; fewer than six
    // hex digits give kNoColor.
    struct Case {
        const char *text;
        uint32_t color;
    } cases[] = {
        {"#FF0000", 0x0000FF}, {" #204080 ", 0x804020}, {"204080", 0x804020},
        {"#ff8000", 0x0080FF}, {"#20408099", 0x804020}, {"", kNoColor},
        {"#12345", kNoColor},  {"#GG0000", kNoColor},   {"red", kNoColor},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HTML2Color(QString::fromLatin1(c.text)), c.color) << c.text;
}

TEST(CompactHtml, DropsBreaksAndTabsThenHalvesBlankRunsSixTimes)
{
    EXPECT_EQ(CompactHtml("a\r\nb\tc"), "abc");
    EXPECT_EQ(CompactHtml("a  b"), "a b");
    // 65 blanks halve six times: 65,33,17,9,5,3,2 -> two blanks stay.
    EXPECT_EQ(CompactHtml("a" + QString(65, ' ') + "b"), "a  b");
    EXPECT_EQ(CompactHtml("a" + QString(64, ' ') + "b"), "a b");
}

TEST(CompactHtml, MatchesItsStepwiseFormOnLongMixedText)
{
    // Breaks and tabs inside blank runs, and far more runs than a replace handles at once.
    static const char *pieces[] = {" ", "  ", "   ", "\t", "\r\n", "\n", "x", "<p>", "\r"};
    QRandomGenerator rng(9);
    for (int round = 0; round < 20; ++round) {
        QString text;
        for (int i = 0; i < 4000; ++i)
            text += QString::fromLatin1(pieces[rng.bounded(int(std::size(pieces)))]);
        QString slow = text;
        // Breaks and tabs have to go first: blank, break, blank then becomes one run of two and
        // shrinks to one, while halving first would leave both blanks.
        slow.remove(u'\r').remove(u'\n').remove(u'\t');
        // A pass does not look again at what it wrote, so a run of 5 becomes 3 and not 1.
        for (int pass = 0; pass < 6; ++pass)
            slow.replace(QLatin1String("  "), QLatin1String(" "));
        ASSERT_EQ(CompactHtml(text), slow) << round;
    }
}

TEST(ListItem, TakesTrimmedItemsFromZero)
{
    EXPECT_EQ(ListItem(" 10 ; 20;30", 0), "10");
    EXPECT_EQ(ListItem(" 10 ; 20;30", 1), "20");
    EXPECT_EQ(ListItem(" 10 ; 20;30", 2), "30");
    EXPECT_EQ(ListItem("10;20", 5), "");
    EXPECT_EQ(ListItem("", 0), "");
    EXPECT_EQ(ListItem("a", -1), "");
}

TEST(AsciiCase, FoldsOnlyAtoZ)
{
    // The signs tested here sit directly before and after the letter ranges in ASCII, so a range
    // one too wide would change them.
    EXPECT_EQ(AsciiLower(u"ÄBc[@]Z"), u"Äbc[@]z");
    EXPECT_EQ(AsciiUpper(u"äbC{`}z"), u"äBC{`}Z");
    EXPECT_TRUE(AsciiEqualsIgnoreCase(u"<TABLE>", u"<table>"));
    EXPECT_FALSE(AsciiEqualsIgnoreCase(u"Ä", u"ä"));
}

TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString decoded = DecodeWin1252(all);
    EXPECT_EQ(decoded[0x80], QChar(0x20AC));
    EXPECT_EQ(decoded[0xE4], QChar(u'ä'));
    // Byte 0x81 has no character in Windows-1252; it maps to the code point of the same number so
    // that it can be encoded back.
    EXPECT_EQ(decoded[0x81], QChar(0x81));
    EXPECT_EQ(EncodeWin1252(decoded), all);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Win1252Code(decoded[i]), i);
}

TEST(Win1252, UnencodableBecomesQuestionMark)
{
    EXPECT_EQ(Win1252Code(QChar(0x4E2D)), -1);
    EXPECT_EQ(EncodeWin1252(u"a\u4E2D€"), QByteArray("a?\x80"));
}

TEST(FindInText, Examples)
{
    struct Case {
        const char16_t *text, *pattern;
        bool matchCase, wholeWord;
        // Positions count from 1; an expected 0 means not found, and a start of -5 searches from
        // the beginning.
        int start, expected;
    } cases[] = {
        {u"abc ABC", u"ABC", true, false, 1, 5},
        {u"abc ABC", u"ABC", false, false, 1, 1},
        {u"abc ABC", u"abc", false, false, 2, 5},
        {u"Äbc äbc", u"äbc", false, false, 1, 5}, // only A-Z fold
        {u"cats cat", u"cat", false, true, 1, 6},
        {u"cat_cat", u"cat", false, true, 1, 1},  // "_" is no letter
        {u"écat cat", u"cat", false, true, 1, 6}, // é (233) is a letter
        {u"x1cat1", u"cat", false, true, 1, 3},   // digits are no letters
        {u"abc", u"", false, false, 1, 0},
        {u"abc", u"abc", false, false, -5, 1},
        {u"abc", u"x", false, false, 1, 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text), pat = QString::fromUtf16(c.pattern);
        EXPECT_EQ(FindInText(text, pat, c.matchCase, c.wholeWord, text.size(), c.start), c.expected)
            << text.toStdString() << " / " << pat.toStdString();
    }
    // A limit of zero or less gives -1, distinct from the 0 for no match, even though the letter
    // is at position 1.
    EXPECT_EQ(FindInText("abc", "a", false, false, 0, 1), -1);
    EXPECT_EQ(FindInText("abc", "a", false, false, -3, 1), -1);
}

TEST(FindInText, MatchesTheStepwiseSearchOnRandomText)
{
    QRandomGenerator rng(42);
    const QString alphabet = QString::fromUtf16(u"aAbB _1éÉ-");
    const auto randomText = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng.bounded(int(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(rng.bounded(40));
        const QString pat = randomText(1 + rng.bounded(3));
        const bool mc = rng.bounded(2), ww = rng.bounded(2);
        // Starts run from -1 to 44 while texts have at most 39 characters, so both ends are
        // overstepped.
        const int start = rng.bounded(-1, 45);
        const int limit = rng.bounded(6) == 0 ? rng.bounded(-2, 3) : int(text.size());
        ASSERT_EQ(FindInText(text, pat, mc, ww, limit, start),
                  oracle::FindInText(text, pat, mc, ww, limit, start))
            << text.toStdString() << " / " << pat.toStdString() << " mc=" << mc << " ww=" << ww
            << " start=" << start << " limit=" << limit;
    }
}
