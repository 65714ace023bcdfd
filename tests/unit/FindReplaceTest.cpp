#include "sourcetools/FindReplace.h"

#include "common/HtmlText.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

TEST(FindReplace, WholeWordsAndFindNextWrap)
{
    SearchState s;
    s.SearchText = "cat";
    s.WholeWord = true;
    EXPECT_EQ(DialogSearch(s, "cat concat", 0, 0), 1);
    EXPECT_EQ(FindNextMatch(s, "cat concat"), 0); // "concat" holds no whole word
    EXPECT_EQ(s.NextSearchPos, 1);
    EXPECT_EQ(DialogSearch(s, "the cat.", 0, 0), 5);
    EXPECT_EQ(DialogSearch(s, "the cats", 0, 0), 0);

    SearchState a;
    a.SearchText = "a";
    EXPECT_EQ(DialogSearch(a, "aaaa", 0, 0), 1);
    EXPECT_EQ(FindNextMatch(a, "aaaa"), 3);
    EXPECT_EQ(FindNextMatch(a, "aaaa"), 1); // wrapped to the top
    // The dialog searches from just after a selection.
    EXPECT_EQ(DialogSearch(a, "aaaa", 1, 2), 4);
    // Nothing to search for.
    SearchState none;
    EXPECT_EQ(FindNextMatch(none, "text"), -1);
}

TEST(FindReplace, CaseRulesOfFindAndReplaceAll)
{
    SearchState s;
    s.SearchText = "Ä";
    EXPECT_EQ(DialogSearch(s, "ä", 0, 0), 0); // the search folds A-Z only
    struct Case {
        const char16_t *text, *find, *replacement;
        bool matchCase;
        const char16_t *expected;
    } cases[] = {
        {u"Ärger ärger", u"ä", u"ae", false, u"aerger aerger"}, // all code-page letters fold
        {u"Ärger ärger", u"ä", u"ae", true, u"Ärger aerger"},
        {u"aXa", u"a", u"", false, u"X"}, // empty replacement deletes
        {u"ŠŒŽ", u"šœž", u"-", false, u"-"},
        {u"aaa", u"aa", u"b", true, u"ba"}, // left to right, no overlap
        {u"abc", u"", u"x", false, u"abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceAllText(QString::fromUtf16(c.text), QString::fromUtf16(c.find),
                                 QString::fromUtf16(c.replacement), c.matchCase),
                  QString::fromUtf16(c.expected));
}

// The searches over the editor's bytes give what the searches over its text give, for
// every start, with letters of the 8-bit code page, signs outside it and surrogate pairs.
TEST(FindReplace, Utf8SearchesEqualTheTextSearches)
{
    QRandomGenerator rng(17);
    const QStringList pieces = {"a",      "A",      "b",
                                " ",      "-",      "1",
                                "\u00e4", "\u00c4", "\u00d7",
                                "\u00f7", "\u0160", "\u0161",
                                "\u0178", "\u00ff", "\u20ac",
                                "\u0152", "\u0153", "\u017d",
                                "\u017e", "\u00df", QString::fromUtf8("\xF0\x9F\x98\x80"),
                                "\r\n"};
    const auto random = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += pieces[rng.bounded(int(pieces.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = random(rng.bounded(round % 2 ? 12 : 60));
        const QString pattern = random(1 + rng.bounded(2));
        const QString with = random(rng.bounded(3));
        const bool mc = rng.bounded(2), ww = rng.bounded(2);
        const QByteArray utf8 = text.toUtf8();
        for (int start = 1; start <= text.size() + 1; ++start) {
            // Starts inside a surrogate pair have no byte position of their own.
            if (start - 1 < text.size() && text[start - 1].isLowSurrogate())
                continue;
            const int expected = FindInText(text, pattern, mc, ww, int(text.size()), start);
            const qsizetype from = QStringView(text).left(start - 1).toUtf8().size();
            const qsizetype at = FindInUtf8(utf8, pattern, mc, ww, from);
            const int got = at < 0 ? 0 : int(QString::fromUtf8(utf8.left(at)).size()) + 1;
            ASSERT_EQ(got, qMax(0, expected))
                << text.toStdString() << " / " << pattern.toStdString() << " mc=" << mc
                << " ww=" << ww << " start=" << start;
        }
        const QString replaced = ReplaceAllText(text, pattern, with, mc);
        const auto bytes = ReplaceAllUtf8(utf8, pattern, with, mc);
        ASSERT_EQ(bytes ? QString::fromUtf8(*bytes) : text, replaced)
            << text.toStdString() << " / " << pattern.toStdString() << " mc=" << mc;
    }
    // After a rejected whole word the search stops short of the last character.
    EXPECT_EQ(FindInText("a--", "-", true, true, 3, 1), 0);
    EXPECT_EQ(FindInUtf8("a--", "-", true, true, 0), -1);
    EXPECT_EQ(FindInUtf8("a---", "-", true, true, 0), 2);
}
