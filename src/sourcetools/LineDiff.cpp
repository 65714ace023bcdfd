#include "LineDiff.h"

#include <QHash>
#include <algorithm>
#include <vector>

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0)
            break;
        lines.append(text.mid(start, lf - start + 1));
        start = lf + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

namespace {
// Ranges of equal lines, found in ascending order.
struct EqualRun {
    qsizetype oldStart, newStart, length;
};

class Differ {
public:
    Differ(const QList<QStringView> &a, const QList<QStringView> &b, int maxEdits)
        : a_(a), b_(b), maxEdits_(qMax(0, maxEdits))
    {
        ha_.reserve(size_t(a.size()));
        hb_.reserve(size_t(b.size()));
        for (QStringView line : a)
            ha_.push_back(qHash(line));
        for (QStringView line : b)
            hb_.push_back(qHash(line));
    }

    std::vector<EqualRun> Run()
    {
        Diff(0, a_.size(), 0, b_.size(), 0);
        return std::move(runs_);
    }

private:
    bool Equal(qsizetype i, qsizetype j) const
    {
        return ha_[size_t(i)] == hb_[size_t(j)] && a_[i] == b_[j];
    }

    void Emit(qsizetype i, qsizetype j, qsizetype length)
    {
        if (length <= 0)
            return;
        if (!runs_.empty()) {
            EqualRun &last = runs_.back();
            if (last.oldStart + last.length == i && last.newStart + last.length == j) {
                last.length += length;
                return;
            }
        }
        runs_.push_back({i, j, length});
    }

    void Diff(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1, int depth)
    {
        qsizetype prefix = 0;
        while (a0 + prefix < a1 && b0 + prefix < b1 && Equal(a0 + prefix, b0 + prefix))
            ++prefix;
        Emit(a0, b0, prefix);
        a0 += prefix;
        b0 += prefix;
        qsizetype suffix = 0;
        while (a1 - suffix > a0 && b1 - suffix > b0 && Equal(a1 - suffix - 1, b1 - suffix - 1))
            ++suffix;
        a1 -= suffix;
        b1 -= suffix;
        if (a0 < a1 && b0 < b1) {
            // Large stretches are cut at unique lines first; small ones go to Myers directly.
            // What neither finds stays one changed block.
            const bool deeper = depth < kMaxDepth;
            if ((a1 - a0) + (b1 - b0) > 4 * qsizetype(maxEdits_) + 64) {
                if (!(deeper && Anchored(a0, a1, b0, b1, depth)))
                    Myers(a0, a1, b0, b1);
            } else if (!Myers(a0, a1, b0, b1) && deeper) {
                Anchored(a0, a1, b0, b1, depth);
            }
        }
        Emit(a1, b1, suffix);
    }

    // Lines that occur once on each side, in the longest order both sides share, split the
    // stretch; false when there are none.
    bool Anchored(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1, int depth)
    {
        struct Seen {
            int countA = 0, countB = 0;
            qsizetype i = -1, j = -1;
        };
        QHash<size_t, Seen> seen;
        seen.reserve(a1 - a0);
        for (qsizetype i = a0; i < a1; ++i) {
            Seen &s = seen[ha_[size_t(i)]];
            ++s.countA;
            s.i = i;
        }
        for (qsizetype j = b0; j < b1; ++j) {
            auto it = seen.find(hb_[size_t(j)]);
            if (it == seen.end())
                continue;
            ++it->countB;
            it->j = j;
        }
        // Pairs in old order; their new indexes' longest increasing run are the anchors.
        std::vector<std::pair<qsizetype, qsizetype>> pairs;
        for (qsizetype i = a0; i < a1; ++i) {
            const Seen &s = seen[ha_[size_t(i)]];
            if (s.countA == 1 && s.countB == 1 && Equal(s.i, s.j))
                pairs.emplace_back(s.i, s.j);
        }
        if (pairs.empty())
            return false;
        std::vector<size_t> tails;                   // index into pairs of each pile's top
        std::vector<qsizetype> before(pairs.size()); // predecessor in the run, -1 for none
        for (size_t p = 0; p < pairs.size(); ++p) {
            const auto pile =
                std::lower_bound(tails.begin(), tails.end(), pairs[p].second,
                                 [&](size_t t, qsizetype j) { return pairs[t].second < j; });
            before[p] = pile == tails.begin() ? -1 : qsizetype(*(pile - 1));
            if (pile == tails.end())
                tails.push_back(p);
            else
                *pile = p;
        }
        std::vector<std::pair<qsizetype, qsizetype>> anchors;
        for (qsizetype p = qsizetype(tails.back()); p >= 0; p = before[size_t(p)])
            anchors.push_back(pairs[size_t(p)]);
        std::reverse(anchors.begin(), anchors.end());
        qsizetype i = a0, j = b0;
        for (const auto &[ai, bj] : anchors) {
            Diff(i, ai, j, bj, depth + 1);
            Emit(ai, bj, 1);
            i = ai + 1;
            j = bj + 1;
        }
        Diff(i, a1, j, b1, depth + 1);
        return true;
    }

    // The shortest edit script of the stretch, when it needs at most maxEdits_ edits and the
    // search stays within a work budget linear in the stretch; false otherwise.
    bool Myers(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1)
    {
        const qsizetype n = a1 - a0, m = b1 - b0;
        const qsizetype maxD = std::min<qsizetype>(n + m, maxEdits_);
        qsizetype budget = 16 * (n + m) + 1000000;
        const qsizetype offset = maxD + 1;
        std::vector<qsizetype> v(size_t(2 * maxD + 3), 0);
        std::vector<std::vector<qsizetype>> trace; // v[-d..d] after step d
        for (qsizetype d = 0; d <= maxD; ++d) {
            for (qsizetype k = -d; k <= d; k += 2) {
                qsizetype x =
                    (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
                qsizetype y = x - k;
                const qsizetype snakeStart = x;
                while (x < n && y < m && Equal(a0 + x, b0 + y)) {
                    ++x;
                    ++y;
                }
                budget -= 1 + x - snakeStart;
                v[size_t(offset + k)] = x;
                if (x >= n && y >= m) {
                    trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
                    Backtrack(trace, a0, b0, n, m);
                    return true;
                }
            }
            if (budget < 0)
                return false;
            trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        }
        return false;
    }

    void Backtrack(const std::vector<std::vector<qsizetype>> &trace, qsizetype a0, qsizetype b0,
                   qsizetype x, qsizetype y)
    {
        std::vector<EqualRun> found; // from the end backwards
        for (qsizetype d = qsizetype(trace.size()) - 1; d > 0; --d) {
            const std::vector<qsizetype> &prev = trace[size_t(d - 1)];
            const auto at = [&](qsizetype k) { return prev[size_t(k + d - 1)]; };
            const qsizetype k = x - y;
            const qsizetype prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            const qsizetype prevX = at(prevK);
            const qsizetype prevY = prevX - prevK;
            // The snake after the edit step.
            const qsizetype startX = prevK == k + 1 ? prevX : prevX + 1;
            if (x > startX)
                found.push_back({a0 + startX, b0 + startX - k, x - startX});
            x = prevX;
            y = prevY;
        }
        if (x > 0)
            found.push_back({a0, b0, x});
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            Emit(it->oldStart, it->newStart, it->length);
    }

    static constexpr int kMaxDepth = 12;
    const QList<QStringView> &a_;
    const QList<QStringView> &b_;
    const int maxEdits_;
    std::vector<size_t> ha_, hb_;
    std::vector<EqualRun> runs_;
};

QStringView WithoutLineBreak(QStringView line)
{
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}
} // namespace

QList<DiffHunk> DiffLines(const QList<QStringView> &oldLines, const QList<QStringView> &newLines,
                          int maxEdits)
{
    const std::vector<EqualRun> runs = Differ(oldLines, newLines, maxEdits).Run();
    QList<DiffHunk> hunks;
    qsizetype i = 0, j = 0;
    const auto gap = [&](qsizetype toI, qsizetype toJ) {
        if (toI > i || toJ > j)
            hunks.append({i, toI - i, j, toJ - j});
    };
    for (const EqualRun &run : runs) {
        gap(run.oldStart, run.newStart);
        i = run.oldStart + run.length;
        j = run.newStart + run.length;
    }
    gap(oldLines.size(), newLines.size());
    return hunks;
}

UnifiedDiff MakeUnifiedDiff(const QList<QStringView> &oldLines, const QList<QStringView> &newLines,
                            const QList<DiffHunk> &hunks, int context, qsizetype maxLines)
{
    UnifiedDiff out;
    qsizetype written = 0;
    const auto line = [&](QChar mark, QStringView text) {
        if (written >= maxLines)
            return false;
        out.text += mark;
        out.text += u' ';
        out.text += WithoutLineBreak(text);
        out.text += u'\n';
        ++written;
        return true;
    };
    qsizetype shownUpTo = 0; // old lines before this index are written or skipped
    for (qsizetype h = 0; h < hunks.size(); ++h) {
        const DiffHunk &hunk = hunks[h];
        out.removed += hunk.oldCount;
        out.added += hunk.newCount;
        if (written >= maxLines) {
            out.omittedLines += hunk.oldCount + hunk.newCount;
            continue;
        }
        const qsizetype from = qMax(shownUpTo, hunk.oldStart - context);
        out.hunkLines.append(written);
        const QString header = QStringLiteral("@@ -%1,%2 +%3,%4 @@")
                                   .arg(hunk.oldStart + 1)
                                   .arg(hunk.oldCount)
                                   .arg(hunk.newStart + 1)
                                   .arg(hunk.newCount);
        out.text += header;
        out.text += u'\n';
        ++written;
        for (qsizetype i = from; i < hunk.oldStart; ++i)
            line(u' ', oldLines[i]);
        for (qsizetype i = 0; i < hunk.oldCount; ++i)
            if (!line(u'-', oldLines[hunk.oldStart + i]))
                ++out.omittedLines;
        for (qsizetype i = 0; i < hunk.newCount; ++i)
            if (!line(u'+', newLines[hunk.newStart + i]))
                ++out.omittedLines;
        const qsizetype end = hunk.oldStart + hunk.oldCount;
        const qsizetype next = h + 1 < hunks.size() ? hunks[h + 1].oldStart : oldLines.size();
        const qsizetype to = qMin(end + context, next);
        for (qsizetype i = end; i < to; ++i)
            line(u' ', oldLines[i]);
        shownUpTo = to;
    }
    return out;
}
