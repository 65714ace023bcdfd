#pragma once
// Fast search of a short pattern with the text tools' case rule (only A-Z fold).
#include "common/AsciiCase.h"

#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

// Index from 0 of the first occurrence of pattern at or after from, -1 when none.
inline qsizetype FindAscii(QStringView text, QStringView pattern, qsizetype from, bool matchCase)
{
    if (from < 0)
        from = 0;
    if (pattern.isEmpty() || from > text.size())
        return pattern.isEmpty() && from <= text.size() ? from : -1;
    const qsizetype m = pattern.size();
    const qsizetype n = text.size();
    const QChar *t = text.data();
    const QChar *p = pattern.data();
    const auto matchesAt = [&](qsizetype at) {
        for (qsizetype k = 0; k < m; ++k)
            if (matchCase ? t[at + k] != p[k] : AsciiLowerChar(t[at + k]) != AsciiLowerChar(p[k]))
                return false;
        return true;
    };
    qsizetype at = from;
#if defined(__SSE2__)
    // Eight places at a time are tested on the pattern's first, second and last character,
    // and only those that fit all three are compared in full; markup is full of "<", so
    // testing the first character alone would stop at nearly every tag. Without matchCase
    // a letter is compared with its lower-case form after setting bit 5, which folds A-Z
    // onto a-z and nothing else onto a letter.
    struct Folded {
        __m128i value, orBits;
        Folded(QChar c, bool matchCase)
        {
            const bool fold = !matchCase && AsciiLowerChar(c) != AsciiUpperChar(c);
            value = _mm_set1_epi16(short((fold ? AsciiLowerChar(c) : c).unicode()));
            orBits = _mm_set1_epi16(fold ? 0x20 : 0);
        }
        __m128i Fits(const QChar *at) const
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            return _mm_cmpeq_epi16(_mm_or_si128(v, orBits), value);
        }
    };
    const qsizetype second = std::min<qsizetype>(1, m - 1);
    const Folded first(p[0], matchCase), next(p[second], matchCase), last(p[m - 1], matchCase);
    for (; at + m - 1 + 8 <= n; at += 8) {
        // The candidates stop the scan at irregular places, which the hardware does not
        // foresee: the text 2 KB ahead is asked for in time.
        _mm_prefetch(reinterpret_cast<const char *>(t + at + 1024), _MM_HINT_T0);
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_and_si128(first.Fits(t + at), next.Fits(t + at + second)),
                          last.Fits(t + at + m - 1))));
        while (mask) {
            const unsigned bit = unsigned(qCountTrailingZeroBits(mask));
            if (matchesAt(at + bit / 2))
                return at + bit / 2;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; at + m <= n; ++at)
        if (matchesAt(at))
            return at;
    return -1;
}

// Replaces every occurrence of from, left to right, without looking at inserted text again.
inline QString ReplaceAscii(const QString &text, QStringView from, QStringView to, bool matchCase)
{
    qsizetype at = FindAscii(text, from, 0, matchCase);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (at >= 0) {
        out.append(QStringView(text).mid(pos, at - pos));
        out.append(to);
        pos = at + from.size();
        at = FindAscii(text, from, pos, matchCase);
    }
    out.append(QStringView(text).mid(pos));
    return out;
}
