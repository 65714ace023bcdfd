#include "LineDiff.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
// A line's hash, eight bytes at a step: several times quicker than the general string hash
// for the hundreds of thousands of short lines of a large page. Equal lines are still
// compared in full.
size_t LineHash(QStringView line)
{
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char *p = reinterpret_cast<const char *>(line.data());
    size_t left = size_t(line.size()) * sizeof(QChar);
    std::uint64_t h = left * kMul;
    for (; left >= 8; left -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (std::rotl(h, 23) ^ w) * kMul;
    }
    if (left > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, left);
        h = (std::rotl(h, 23) ^ w) * kMul;
    }
    h ^= h >> 29;
    return h != 0 ? size_t(h) : 1; // 0 marks a free slot of FlatTable
}

// Line hashes (never 0) to values, by open addressing in one flat array: a probe touches one
// cache line, and the table is small, which counts as much on a large page (fresh memory is
// slow to touch).
template <typename Value> class FlatTable {
public:
    explicit FlatTable(size_t count)
    {
        size_t capacity = 16;
        while (capacity < count + count / 4)
            capacity <<= 1;
        shift_ = int(sizeof(size_t) * 8) - std::countr_zero(capacity);
        slots_.resize(capacity);
    }
    // The key's value, value-initialised when the key is new.
    Value &At(size_t key)
    {
        Slot &slot = Probe(key);
        slot.key = key;
        return slot.value;
    }
    // The key's value, or null.
    Value *Find(size_t key)
    {
        Slot &slot = Probe(key);
        return slot.key != 0 ? &slot.value : nullptr;
    }

private:
    struct Slot {
        size_t key = 0;
        Value value{};
    };
    Slot &Probe(size_t key)
    {
        // Fibonacci hashing spreads keys whose low bits agree.
        size_t at = size_t(key * 0x9E3779B97F4A7C15ull) >> shift_;
        const size_t mask = slots_.size() - 1;
        while (slots_[at].key != 0 && slots_[at].key != key)
            at = (at + 1) & mask;
        return slots_[at];
    }
    int shift_ = 0;
    std::vector<Slot> slots_;
};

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
            ha_.push_back(LineHash(line));
        for (QStringView line : b)
            hb_.push_back(LineHash(line));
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
        // Where a line occurs on each side: kNone, its index when once, kMany after that (a
        // page has fewer than 2^31 lines).
        constexpr std::int32_t kNone = -1, kMany = -2;
        struct Seen {
            std::int32_t i = kNone, j = kNone;
        };
        const auto note = [](std::int32_t &at, qsizetype index) {
            at = at == kNone ? std::int32_t(index) : kMany;
        };
        FlatTable<Seen> seen(size_t(a1 - a0));
        for (qsizetype i = a0; i < a1; ++i)
            note(seen.At(ha_[size_t(i)]).i, i);
        for (qsizetype j = b0; j < b1; ++j)
            if (Seen *s = seen.Find(hb_[size_t(j)]))
                note(s->j, j);
        // Pairs in old order; their new indexes' longest increasing run are the anchors.
        std::vector<std::pair<qsizetype, qsizetype>> pairs;
        for (qsizetype i = a0; i < a1; ++i) {
            const Seen &s = *seen.Find(ha_[size_t(i)]);
            if (s.i >= 0 && s.j >= 0 && Equal(s.i, s.j))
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

    // The shortest edit script of the stretch, when the search stays within a work budget
    // linear in the stretch and within maxEdits_ edits among the lines it looks at; false
    // otherwise. Lines the other side of the stretch lacks match nothing: the search leaves
    // them out, which keeps the longest common run and needs far fewer edits where many lines
    // were rewritten.
    bool Myers(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1)
    {
        ia_.clear();
        ib_.clear();
        if ((a1 - a0) + (b1 - b0) <= kSmall) {
            for (qsizetype i = a0; i < a1; ++i)
                ia_.push_back(i);
            for (qsizetype j = b0; j < b1; ++j)
                ib_.push_back(j);
        } else {
            FlatTable<unsigned char> sides(size_t((a1 - a0) + (b1 - b0)));
            for (qsizetype i = a0; i < a1; ++i)
                sides.At(ha_[size_t(i)]) |= 1;
            for (qsizetype j = b0; j < b1; ++j)
                sides.At(hb_[size_t(j)]) |= 2;
            for (qsizetype i = a0; i < a1; ++i)
                if (*sides.Find(ha_[size_t(i)]) == 3)
                    ia_.push_back(i);
            for (qsizetype j = b0; j < b1; ++j)
                if (*sides.Find(hb_[size_t(j)]) == 3)
                    ib_.push_back(j);
        }
        const qsizetype n = qsizetype(ia_.size()), m = qsizetype(ib_.size());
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
                while (x < n && y < m && Equal(ia_[size_t(x)], ib_[size_t(y)])) {
                    ++x;
                    ++y;
                }
                budget -= 1 + x - snakeStart;
                v[size_t(offset + k)] = x;
                if (x >= n && y >= m) {
                    trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
                    Backtrack(trace, n, m);
                    return true;
                }
            }
            if (budget < 0)
                return false;
            trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        }
        return false;
    }

    // Emits the snakes of the search's path, mapped back to line indexes.
    void Backtrack(const std::vector<std::vector<qsizetype>> &trace, qsizetype x, qsizetype y)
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
                found.push_back({startX, startX - k, x - startX});
            x = prevX;
            y = prevY;
        }
        if (x > 0)
            found.push_back({0, 0, x});
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            for (qsizetype t = 0; t < it->length; ++t)
                Emit(ia_[size_t(it->oldStart + t)], ib_[size_t(it->newStart + t)], 1);
    }

    static constexpr int kMaxDepth = 12;
    static constexpr qsizetype kSmall = 32; // stretches searched without leaving lines out
    const QList<QStringView> &a_;
    const QList<QStringView> &b_;
    const int maxEdits_;
    std::vector<size_t> ha_, hb_;
    std::vector<qsizetype> ia_, ib_; // the lines of the stretch Myers searches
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
