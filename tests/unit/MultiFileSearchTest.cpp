#include "sourcetools/MultiFileSearch.h"
#include "common/AsciiCase.h"
#include "common/TextFile.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
bool WordChar(QChar c)
{
    return (c.unicode() >= 48 && c.unicode() <= 57) || (c.unicode() >= 65 && c.unicode() <= 122);
}

// The run as written: search, replace in the text, go on behind the replacement.
int FindInFileSteps(const QString &text, const QString &pattern, bool mc, bool ww, int start)
{
    const QString t = mc ? text : AsciiLower(text), p = mc ? pattern : AsciiLower(pattern);
    int from = qMax(1, start);
    for (;;) {
        const int at = int(t.indexOf(p, from - 1)) + 1;
        if (at <= 0 || p.isEmpty())
            return -1;
        const bool before = at > 1 && WordChar(text[at - 2]);
        const bool after = at - 1 + p.size() < text.size() && WordChar(text[at - 1 + p.size()]);
        if (!ww || (!before && !after))
            return at;
        from = at + int(p.size()) + 1;
    }
}

FileRun ProcessSteps(QString text, const QString &search, const QString &repl, bool searchOnly,
                     bool all, bool mc, bool ww)
{
    FileRun run;
    int from = 0;
    for (;;) {
        // Go on while the start lies in the text: a match may begin at the last character.
        if (text.isEmpty() || from > text.size())
            break;
        const int p = FindInFileSteps(text, search, mc, ww, from);
        if (p < 0)
            break;
        ++run.matches;
        if (!searchOnly)
            text.replace(p - 1, search.size(), repl);
        from = p + int(searchOnly ? search.size() : repl.size());
        if (!all)
            break;
    }
    run.text = text;
    return run;
}
} // namespace

TEST(MultiFileSearch, WholeWordRuleAndTermination)
{
    EXPECT_EQ(FindInFile("the cat.", "cat", true, true, 1), 5);
    EXPECT_EQ(FindInFile("cat-", "cat", true, true, 1), 1);
    EXPECT_EQ(FindInFile("cat_", "cat", true, true, 1), -1); // "_" is a word character here
    EXPECT_EQ(FindInFile("Cat", "cat", false, false, 0), 1);
    EXPECT_EQ(FindInFile("Cat", "cat", true, false, 1), -1);
    const FileRun doubled = ProcessFileText("a-a-a", "a", "aa", false, true, true, false);
    EXPECT_EQ(doubled.text, "aa-aa-aa");
    EXPECT_EQ(doubled.matches, 3);
    const FileRun first = ProcessFileText("a-a-a", "a", "b", false, false, true, false);
    EXPECT_EQ(first.text, "b-a-a");
    EXPECT_EQ(first.matches, 1);
    const FileRun counted = ProcessFileText("a-a-a", "a", "b", true, true, true, false);
    EXPECT_EQ(counted.text, "a-a-a");
    EXPECT_EQ(counted.matches, 3);
    EXPECT_EQ(ProcessFileText("aa", "a", "b", false, true, true, false).text, "bb");
}

TEST(MultiFileSearch, MatchesTheRunAsWrittenOnRandomText)
{
    QRandomGenerator rng(9);
    const QString alphabet = "ab A_-.1";
    const auto random = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng.bounded(int(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = random(rng.bounded(30));
        const QString search = random(1 + rng.bounded(2));
        const QString repl = random(rng.bounded(3));
        const bool so = rng.bounded(2), all = rng.bounded(2), mc = rng.bounded(2),
                   ww = rng.bounded(2);
        const FileRun fast = ProcessFileText(text, search, repl, so, all, mc, ww);
        const FileRun slow = ProcessSteps(text, search, repl, so, all, mc, ww);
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
    const QList<QByteArray> pieces = {"a",        "b",    "A",    "_",    "-",
                                      " ",        "1",    "\r\n", "\n",   "\r",
                                      "\xC3\xA4", "\xE4", "\xC3", "\x80", QByteArray(1, '\0')};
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
        if (!run)
            continue;
        ++byteRuns;
        const QByteArray expected = text.text == loaded.text
                                        ? bytes
                                        : EncodeText(text.text, loaded.format, loaded.lineEnding);
        ASSERT_EQ(run->matches, text.matches) << bytes.toHex().toStdString();
        ASSERT_EQ(run->changed ? run->bytes : bytes, expected)
            << bytes.toHex().toStdString() << " / " << search.toStdString() << " -> "
            << repl.toStdString() << " so=" << so << " all=" << all << " mc=" << mc << " ww=" << ww;
    }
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
            EXPECT_EQ(run->matches, length / int(strlen(search))) << length << search;
        }
    }
    // UTF-16 files and non-ASCII searches are decoded first.
    EXPECT_FALSE(ProcessFileBytes("\xFF\xFE"
                                  "a\0",
                                  "a", "", true, true, true, false));
    EXPECT_FALSE(
        ProcessFileBytes("\xC3\xA4", QString::fromUtf8("\xC3\xA4"), "", true, true, true, false));
}
