/*
 * Checks the search and replace code in layers, each against a slower or simpler one. Fixed
 * examples settle the rules, random texts compare ProcessFileText with the oracle, and random
 * bytes compare ProcessFileBytes with decoding, running ProcessFileText and encoding again. The
 * byte run is therefore tied to the oracle through the text run. Fixed seeds make a failing round
 * come back on the next start.
 */
#include "sourcetools/MultiFileSearch.h"
#include "common/AsciiCase.h"
#include "common/TextFile.h"
#include "support/FileSearchOracle.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(MultiFileSearch, WholeWordRuleAndTermination)
{
    // Positions count from 1: "cat" begins at index 4 and is reported as 5. The two flags are
    // match case and whole word, followed by the position to start from.
    EXPECT_EQ(FindInFile("the cat.", "cat", true, true, 1), 5);
    EXPECT_EQ(FindInFile("cat-", "cat", true, true, 1), 1);
    EXPECT_EQ(FindInFile("cat_", "cat", true, true, 1), -1); // "_" is a word character here
    EXPECT_EQ(FindInFile("Cat", "cat", false, false, 0), 1);
    EXPECT_EQ(FindInFile("Cat", "cat", true, false, 1), -1);
    // The replacement contains the search text, so the run has to go on behind what it inserted or
    // it would never end. The flags are search only, all, match case and whole word.
    const FileRun doubled = ProcessFileText("a-a-a", "a", "aa", false, true, true, false);
    EXPECT_EQ(doubled.text, "aa-aa-aa");
    EXPECT_EQ(doubled.matches, 3);
    const FileRun first = ProcessFileText("a-a-a", "a", "b", false, false, true, false);
    EXPECT_EQ(first.text, "b-a-a");
    EXPECT_EQ(first.matches, 1);
    const FileRun counted = ProcessFileText("a-a-a", "a", "b", true, true, true, false);
    EXPECT_EQ(counted.text, "a-a-a");
    EXPECT_EQ(counted.matches, 3);
    // Touching matches both count: the search resumes directly behind the first one, without
    // skipping a character.
    EXPECT_EQ(ProcessFileText("aa", "a", "b", false, true, true, false).text, "bb");
}

TEST(MultiFileSearch, MatchesTheRunAsWrittenOnRandomText)
{
    QRandomGenerator rng(9);
    // A few characters in both cases, mixed with blanks and punctuation, make matches and word
    // edges frequent in texts of at most 29 characters.
    const QString alphabet = "ab A_-.1";
    const auto random = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng.bounded(int(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = random(rng.bounded(30));
        // The search text has one or two characters and is never empty. The replacement may be
        // empty, which covers deletion.
        const QString search = random(1 + rng.bounded(2));
        const QString repl = random(rng.bounded(3));
        const bool so = rng.bounded(2), all = rng.bounded(2), mc = rng.bounded(2),
                   ww = rng.bounded(2);
        const FileRun fast = ProcessFileText(text, search, repl, so, all, mc, ww);
        const FileRun slow = oracle::ProcessFileText(text, search, repl, so, all, mc, ww);
        ASSERT_EQ(fast.text, slow.text)
            << text.toStdString() << " / " << search.toStdString() << " -> " << repl.toStdString()
            << " so=" << so << " all=" << all << " mc=" << mc << " ww=" << ww;
        ASSERT_EQ(fast.matches, slow.matches);
    }
}

// The byte run must count and write exactly what decoding, the text run and encoding give,
// whatever the file's encoding and line breaks.
TEST(MultiFileSearch, ByteRunEqualsTheDecodedRun)
{
    QRandomGenerator rng(21);
    // The single bytes E4, C3 and 80 can make a file invalid as UTF-8, while C3 followed by 80
    // happens to be valid. The zero byte is built by length, as a literal would give an empty
    // piece.
    const QList<QByteArray> pieces = {"a",        "b",    "A",    "_",    "-",
                                      " ",        "1",    "\r\n", "\n",   "\r",
                                      "\xC3\xA4", "\xE4", "\xC3", "\x80", QByteArray(1, '\0')};
    // The empty mark stands twice, so about half of the files have none.
    const QList<QByteArray> marks = {"", "", "\xEF\xBB\xBF", "\xFF\xFE"};
    const QString alphabet = "ab A_-1";
    int byteRuns = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = marks[rng.bounded(int(marks.size()))];
        const int n = rng.bounded(round % 2 ? 25 : 120); // long ones reach the 16-byte sweep
        // Mostly one line-break style, so that replace runs reach the byte path too.
        const QByteArray lineBreak = rng.bounded(2) ? "\r\n" : "\n";
        for (int i = 0; i < n; ++i) {
            const QByteArray &p = pieces[rng.bounded(int(pieces.size()))];
            // Three of four CR LF or LF pieces take the file's own style and the rest stay, so
            // some files still mix their endings. A bare CR is never swapped.
            bytes += (p == "\r\n" || p == "\n") && rng.bounded(4) ? lineBreak : p;
        }
        QString search, repl;
        for (int i = 1 + rng.bounded(2); i > 0; --i)
            search += alphabet[rng.bounded(int(alphabet.size()))];
        for (int i = rng.bounded(3); i > 0; --i)
            repl += alphabet[rng.bounded(int(alphabet.size()))];
        const bool so = rng.bounded(2), all = rng.bounded(2), mc = rng.bounded(2),
                   ww = rng.bounded(2);
        const LoadedText loaded = DecodeText(bytes);
        const FileRun text = ProcessFileText(loaded.text, search, repl, so, all, mc, ww);
        const auto run = ProcessFileBytes(bytes, search, repl, so, all, mc, ww);
        // No result means that the byte run declines this input and leaves it to the decoding
        // route, so there is nothing to compare.
        if (!run)
            continue;
        ++byteRuns;
        // An unchanged text must give back the original bytes. Encoding it again could alter mixed
        // line breaks or invalid bytes.
        const QByteArray expected = text.text == loaded.text
                                        ? bytes
                                        : EncodeText(text.text, loaded.format, loaded.lineEnding);
        ASSERT_EQ(run->matches, text.matches) << bytes.toHex().toStdString();
        ASSERT_EQ(run->changed ? run->bytes : bytes, expected)
            << bytes.toHex().toStdString() << " / " << search.toStdString() << " -> "
            << repl.toStdString() << " so=" << so << " all=" << all << " mc=" << mc << " ww=" << ww;
    }
    // Without this count the test would also pass if the byte run declined everything.
    EXPECT_GT(byteRuns, 2000); // the byte path was really taken
    // Only "A"-"Z" fold: their neighbours "@", "[", "`" and "{" are other characters.
    const QByteArray edges = "AZ aZ Az az @[ `{ AZ.............................";
    for (const auto &[search, count] : std::vector<std::pair<const char *, int>>{
             {"az", 5}, {"AZ", 5}, {"@[", 1}, {"`{", 1}, {"@{", 0}, {"`[", 0}})
        EXPECT_EQ(ProcessFileBytes(edges, search, "", true, true, false, false)->matches, count)
            << search;
    // Matches never overlap, also across the sixteen-byte steps of the sweep.
    for (int length = 0; length < 60; ++length) {
        const QByteArray runOfA(length, 'a');
        for (const char *search : {"aa", "aA", "aaa"}) {
            const auto run = ProcessFileBytes(runOfA, search, "", true, true, false, false);
            ASSERT_TRUE(run);
            // Whole division gives the count: 17 letters hold 8 times "aa", with one left over.
            EXPECT_EQ(run->matches, length / int(strlen(search))) << length << search;
        }
    }
    // UTF-16 files and non-ASCII searches are decoded first.
    EXPECT_FALSE(ProcessFileBytes("\xFF\xFE"
                                  "a\0",
                                  "a", "", true, true, true, false));
    // This file has no UTF-16 mark, so the search text alone is the reason for declining.
    EXPECT_FALSE(
        ProcessFileBytes("\xC3\xA4", QString::fromUtf8("\xC3\xA4"), "", true, true, true, false));
}
