// The byte search of the multi-file run and of find in UTF-8 text: which bytes of a pattern it
// sweeps for, and that every choice finds exactly what a search one place at a time finds.
#include "common/ByteSearch.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Matches that do not overlap, from the left, found one place at a time.
std::vector<qsizetype> MatchesOneByOne(const QByteArray &text, const QByteArray &pattern,
                                       bool matchCase)
{
    const auto same = [&](char a, char b) {
        return matchCase ? a == b
                         : FoldByte(static_cast<unsigned char>(a)) ==
                               FoldByte(static_cast<unsigned char>(b));
    };
    std::vector<qsizetype> found;
    for (qsizetype i = 0; i + pattern.size() <= text.size();) {
        qsizetype k = 0;
        while (k < pattern.size() && same(text[i + k], pattern[k]))
            ++k;
        if (k == pattern.size()) {
            found.push_back(i);
            i += pattern.size();
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace

TEST(ByteFinder, SweepsForThePatternsRarestBytes)
{
    struct Case {
        const char *pattern;
        bool matchCase;
        qsizetype first, second;
    } cases[] = {
        {"class", true, 0, 1},  // "c" and "l" are rarer in pages than "a" and "s"
        {"CLASS", false, 0, 1}, // folded: the same letters
        {"a", true, 0, 0},      // one byte: one place
        {"aaa", true, 0, 1},    // all alike: the first two places
        {"Type", true, 0, 1},   // an upper-case "T" is rare ...
        {"Type", false, 1, 2},  // ... but "t" in either case is not
        {"stra\xC3\x9F"
         "e",
         true, 5, 4}, // the bytes of "ß" before the ASCII letters
        {"<!--", true, 1, 2},
        {"x\r\n", true, 0, 1}, // CR ranks beside LF (pages with CR LF are common), after "x"
    };
    for (const Case &c : cases) {
        const ByteFinder finder(QByteArray(c.pattern), c.matchCase);
        const auto [first, second] = finder.TestedPlaces();
        EXPECT_EQ(first, c.first) << c.pattern << " matchCase=" << c.matchCase;
        EXPECT_EQ(second, c.second) << c.pattern << " matchCase=" << c.matchCase;
    }
}

TEST(ByteFinder, FindsWhatASearchOnePlaceAtATimeFinds)
{
    // Patterns whose tested places lie at the front, in the middle and at the end, texts made
    // of pieces that hold their rare bytes without the rest, in both cases, at every offset
    // against the sixteen- and thirty-two-byte steps of the sweep.
    const QList<QByteArray> patterns = {"a",
                                        "aaa",
                                        "class",
                                        "CLASS",
                                        "Type",
                                        "Stra\xC3\x9F"
                                        "e",
                                        "<!--",
                                        "xyzzy-long-pattern"};
    const QList<QByteArray> pieces = {"a",    "aa",       "class", "Class",  "cl",     "ss",
                                      "type", "TYPE",     "y",     "p",      "ty",     "\xC3",
                                      "\x9F", "\xC3\x9F", "Stra",  "e",      "<!",     "--",
                                      "<!--", " ",        "xyzzy", "-long-", "pattern"};
    QRandomGenerator rng(17);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text(rng.bounded(80), 'q');
        for (int n = rng.bounded(30); n > 0; --n)
            text += pieces[rng.bounded(int(pieces.size()))];
        const QByteArray &pattern = patterns[rng.bounded(int(patterns.size()))];
        const bool matchCase = rng.bounded(2);
        const std::vector<qsizetype> want = MatchesOneByOne(text, pattern, matchCase);
        const ByteFinder finder(pattern, matchCase);
        std::vector<qsizetype> got;
        finder.ForEachMatch(text.constData(), text.size(),
                            [&](qsizetype at) { got.push_back(at); });
        ASSERT_EQ(got, want) << text.toStdString() << " / " << pattern.toStdString();
        ASSERT_EQ(finder.CountAll(text.constData(), text.size()), qsizetype(want.size()));
        const qsizetype from = rng.bounded(int(text.size()) + 1);
        const std::vector<qsizetype> after = MatchesOneByOne(text.mid(from), pattern, matchCase);
        ASSERT_EQ(finder.IndexOf(text.constData(), text.size(), from),
                  after.empty() ? -1 : from + after.front())
            << text.toStdString() << " / " << pattern.toStdString() << " from " << from;
        found += int(want.size());
    }
    EXPECT_GT(found, 1000); // the patterns were really met
}
