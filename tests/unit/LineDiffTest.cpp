#include "sourcetools/LineDiff.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// "a b c" -> the lines "a", "b", "c" (views into a list that outlives them).
struct Lines {
    explicit Lines(const char *spaced)
        : strings(QString::fromLatin1(spaced).split(u' ', Qt::SkipEmptyParts))
    {
        for (const QString &s : strings)
            views.append(s);
    }
    explicit Lines(QStringList list) : strings(std::move(list))
    {
        for (const QString &s : strings)
            views.append(s);
    }
    QStringList strings;
    QList<QStringView> views;
};

// Checks that the hunks are ordered, apart, and that the lines between them are equal;
// returns the new lines rebuilt from the old ones and the hunks.
QStringList Apply(const Lines &a, const Lines &b, const QList<DiffHunk> &hunks)
{
    QStringList out;
    qsizetype i = 0, j = 0;
    for (const DiffHunk &h : hunks) {
        EXPECT_TRUE(h.oldCount > 0 || h.newCount > 0);
        EXPECT_GE(h.oldStart, i);
        EXPECT_EQ(h.oldStart - i, h.newStart - j); // equal stretches have equal lengths
        EXPECT_TRUE(h.oldStart > i || out.isEmpty()) << "hunks touch";
        for (; i < h.oldStart; ++i, ++j) {
            EXPECT_EQ(a.strings[i], b.strings[j]);
            out << a.strings[i];
        }
        for (qsizetype k = 0; k < h.newCount; ++k)
            out << b.strings[h.newStart + k];
        i += h.oldCount;
        j += h.newCount;
    }
    EXPECT_EQ(a.strings.size() - i, b.strings.size() - j);
    for (; i < a.strings.size(); ++i)
        out << a.strings[i];
    return out;
}

qsizetype Edits(const QList<DiffHunk> &hunks)
{
    qsizetype n = 0;
    for (const DiffHunk &h : hunks)
        n += h.oldCount + h.newCount;
    return n;
}

// The fewest inserted plus deleted lines, by the longest common subsequence.
qsizetype FewestEdits(const QStringList &a, const QStringList &b)
{
    std::vector<std::vector<int>> lcs(size_t(a.size() + 1), std::vector<int>(size_t(b.size() + 1)));
    for (qsizetype i = a.size() - 1; i >= 0; --i)
        for (qsizetype j = b.size() - 1; j >= 0; --j)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    return a.size() + b.size() - 2 * lcs[0][0];
}
} // namespace

TEST(LineDiff, SplitsAtLineFeedsKeepingCarriageReturns)
{
    const QString text = QStringLiteral("a\r\nb\n\r\n");
    const QList<QStringView> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"a\r\n");
    EXPECT_EQ(lines[1], u"b\n");
    EXPECT_EQ(lines[2], u"\r\n");
    EXPECT_EQ(lines[3], u"");
    EXPECT_EQ(SplitLines(u"").size(), 1);
}

TEST(LineDiff, FindsTheChangedStretches)
{
    struct Case {
        const char *before, *after;
        QList<DiffHunk> hunks;
    } cases[] = {
        {"a b c", "a b c", {}},
        {"", "a b", {{0, 0, 0, 2}}},
        {"a b", "", {{0, 2, 0, 0}}},
        {"a b c", "a x c", {{1, 1, 1, 1}}},
        {"a b c", "a c", {{1, 1, 1, 0}}},
        {"a c", "a b c", {{1, 0, 1, 1}}},
        {"a b c d e", "x b c d y", {{0, 1, 0, 1}, {4, 1, 4, 1}}},
        {"a b c", "a b c d", {{3, 0, 3, 1}}},
        {"a a a", "a a", {{2, 1, 2, 0}}},
        {"p q r s", "x y", {{0, 4, 0, 2}}},
    };
    for (const Case &c : cases) {
        const Lines a(c.before), b(c.after);
        const QList<DiffHunk> hunks = DiffLines(a.views, b.views);
        EXPECT_EQ(hunks, c.hunks) << c.before << " -> " << c.after;
        EXPECT_EQ(Apply(a, b, hunks), b.strings) << c.before << " -> " << c.after;
    }
}

TEST(LineDiff, RandomEditsAreFoundShortestAndApplyBack)
{
    // Short texts of a few letters; and longer ones where some lines occur on one side only
    // (the old text's "x", the inserted "y" and "z"), which the search leaves out.
    struct Shape {
        int maxLines, letters, maxEdits;
        bool oneSided;
    };
    const Shape shapes[] = {{30, 5, 8, false}, {200, 6, 60, true}};
    QRandomGenerator rng(24);
    for (const Shape &shape : shapes) {
        for (int round = 0; round < 400; ++round) {
            QStringList a;
            const int n = rng.bounded(shape.maxLines);
            for (int i = 0; i < n; ++i)
                a << QString(shape.oneSided && rng.bounded(8) == 0
                                 ? QChar(u'x')
                                 : QChar(u'a' + rng.bounded(shape.letters)));
            QStringList b = a;
            for (int e = rng.bounded(shape.maxEdits); e > 0; --e) {
                const int at = rng.bounded(int(b.size()) + 1);
                if (rng.bounded(2) && at < b.size())
                    b.removeAt(at);
                else if (shape.oneSided && rng.bounded(3) == 0)
                    b.insert(at, QString(QChar(u'y' + rng.bounded(2))));
                else
                    b.insert(at, QString(QChar(u'a' + rng.bounded(shape.letters + 1))));
            }
            const Lines la(a), lb(b);
            const QList<DiffHunk> hunks = DiffLines(la.views, lb.views);
            ASSERT_EQ(Apply(la, lb, hunks), b) << a.join(u' ').toStdString();
            // Within the cap the diff is a shortest one.
            ASSERT_EQ(Edits(hunks), FewestEdits(a, b))
                << a.join(u' ').toStdString() << " -> " << b.join(u' ').toStdString();
            // A tiny cap still gives a correct diff, if a longer one.
            const QList<DiffHunk> capped = DiffLines(la.views, lb.views, 1);
            ASSERT_EQ(Apply(la, lb, capped), b);
        }
    }
}

TEST(LineDiff, LargeTextsStayExactWhereLinesAreUnique)
{
    // 200,000 lines, every 1000th changed, some lines inserted and removed; and the
    // repeated lines of real pages ("</p>") between them.
    QStringList a, b;
    for (int i = 0; i < 200000; ++i) {
        const QString line = i % 3 == 0 ? QStringLiteral("</p>") : QStringLiteral("line %1").arg(i);
        a << line;
        if (i % 1000 == 500)
            b << QStringLiteral("changed %1").arg(i);
        else if (i % 5000 == 1)
            continue;
        else
            b << line;
        if (i % 7000 == 2)
            b << QStringLiteral("new %1").arg(i);
    }
    const Lines la(a), lb(b);
    const QList<DiffHunk> hunks = DiffLines(la.views, lb.views);
    ASSERT_EQ(Apply(la, lb, hunks), b);
    EXPECT_EQ(Edits(hunks), 2 * 200 + 40 + 29);
}

TEST(LineDiff, RewrittenLinesBetweenRepeatedOnesStayExact)
{
    // Every other line rewritten, the others all alike: nothing anchors, and the rewritten
    // lines alone are far more edits than the cap; each is still its own change.
    QStringList a, b;
    for (int i = 0; i < 3000; ++i) {
        a << (i % 2 ? QStringLiteral("</p>") : QStringLiteral("old %1").arg(i));
        b << (i % 2 ? QStringLiteral("</p>") : QStringLiteral("new %1").arg(i));
    }
    const Lines la(a), lb(b);
    const QList<DiffHunk> hunks = DiffLines(la.views, lb.views);
    ASSERT_EQ(Apply(la, lb, hunks), b);
    EXPECT_EQ(Edits(hunks), 3000);
    EXPECT_EQ(hunks.size(), 1500);
}

TEST(LineDiff, EverythingChangedIsOneBlock)
{
    QStringList a, b;
    for (int i = 0; i < 100000; ++i) {
        a << QStringLiteral("\t<td>%1</td>").arg(i);
        b << QStringLiteral("<td>%1</td>").arg(i);
    }
    const Lines la(a), lb(b);
    const QList<DiffHunk> hunks = DiffLines(la.views, lb.views);
    EXPECT_EQ(hunks, QList<DiffHunk>({{0, 100000, 0, 100000}}));
}

TEST(LineDiff, UnifiedViewShowsContextAndMarksChanges)
{
    const Lines a("a b c d e f g h i j"), b("a b X d e f g h i j k");
    const QList<DiffHunk> hunks = DiffLines(a.views, b.views);
    const UnifiedDiff diff = MakeUnifiedDiff(a.views, b.views, hunks, 1);
    EXPECT_EQ(diff.text, "@@ -3,1 +3,1 @@\n  b\n- c\n+ X\n  d\n"
                         "@@ -11,0 +11,1 @@\n  j\n+ k\n");
    EXPECT_EQ(diff.hunkLines, QList<qsizetype>({0, 5}));
    EXPECT_EQ(diff.removed, 1);
    EXPECT_EQ(diff.added, 2);
    EXPECT_EQ(diff.omittedLines, 0);
    // Line breaks are not shown; a cap leaves the rest out and counts it.
    const Lines crlf(QStringList{"x\r\n", "y"}), other(QStringList{"z\r\n", "y"});
    const UnifiedDiff capped =
        MakeUnifiedDiff(crlf.views, other.views, DiffLines(crlf.views, other.views), 3, 2);
    EXPECT_EQ(capped.text, "@@ -1,1 +1,1 @@\n- x\n");
    EXPECT_EQ(capped.omittedLines, 1);
}
