#include "sourcetools/FindReplace.h"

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
