#pragma once
// Fast search of a short pattern with the text tools' case rule (only A-Z fold).
#include "common/AsciiCase.h"

#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// Machines with AVX2 test sixteen places at a time; the choice is made when the program runs.
#define QUILLEX_ASCII_AVX2 1
#include <immintrin.h>
#endif

#include <algorithm>

namespace ascii_search {

// A pattern character as the sweeps compare it: without matchCase a letter is compared with
// its lower-case form after setting bit 5, which folds A-Z onto a-z and nothing else onto a
// letter.
struct Probe {
    short value;
    short orBits;
};

inline Probe ProbeOf(QChar c, bool matchCase)
{
    const bool fold = !matchCase && AsciiLowerChar(c) != AsciiUpperChar(c);
    return {short((fold ? AsciiLowerChar(c) : c).unicode()), short(fold ? 0x20 : 0)};
}

#if defined(QUILLEX_ASCII_AVX2)
// Tests the places from at on, sixteen at a time, on the pattern's first, second and last
// character and asks matchesAt about those that fit all three; returns the first place it
// confirms, or -1 with at where the places not yet tested begin.
template <typename MatchesAt>
__attribute__((target("avx2"))) qsizetype SweepAvx2(const QChar *t, qsizetype n, qsizetype &at,
                                                    qsizetype m, qsizetype second, Probe first,
                                                    Probe next, Probe last, MatchesAt &matchesAt)
{
    const __m256i firstValue = _mm256_set1_epi16(first.value);
    const __m256i firstOr = _mm256_set1_epi16(first.orBits);
    const __m256i nextValue = _mm256_set1_epi16(next.value);
    const __m256i nextOr = _mm256_set1_epi16(next.orBits);
    const __m256i lastValue = _mm256_set1_epi16(last.value);
    const __m256i lastOr = _mm256_set1_epi16(last.orBits);
    for (; at + m - 1 + 16 <= n; at += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + at));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + at + second));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + at + m - 1));
        unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_or_si256(a, firstOr), firstValue),
                             _mm256_cmpeq_epi16(_mm256_or_si256(b, nextOr), nextValue)),
            _mm256_cmpeq_epi16(_mm256_or_si256(c, lastOr), lastValue))));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (matchesAt(at + bit / 2))
                return at + bit / 2;
            mask &= ~(3u << bit);
        }
    }
    return -1;
}
#endif

} // namespace ascii_search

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
    // Many places at a time are tested on the pattern's first, second and last character,
    // and only those that fit all three are compared in full; markup is full of "<", so
    // testing the first character alone would stop at nearly every tag.
    const qsizetype second = std::min<qsizetype>(1, m - 1);
#if defined(QUILLEX_ASCII_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        const qsizetype found =
            ascii_search::SweepAvx2(t, n, at, m, second, ascii_search::ProbeOf(p[0], matchCase),
                                    ascii_search::ProbeOf(p[second], matchCase),
                                    ascii_search::ProbeOf(p[m - 1], matchCase), matchesAt);
        if (found >= 0)
            return found;
    }
#endif
#if defined(__SSE2__)
    struct Folded {
        __m128i value, orBits;
        Folded(QChar c, bool matchCase)
        {
            const ascii_search::Probe probe = ascii_search::ProbeOf(c, matchCase);
            value = _mm_set1_epi16(probe.value);
            orBits = _mm_set1_epi16(probe.orBits);
        }
        __m128i Fits(const QChar *at) const
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            return _mm_cmpeq_epi16(_mm_or_si128(v, orBits), value);
        }
    };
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

// Whether pattern (A-Z folded) stands in text at at.
inline bool MatchesAsciiAt(QStringView text, qsizetype at, QStringView pattern)
{
    if (at < 0 || at + pattern.size() > text.size())
        return false;
    for (qsizetype k = 0; k < pattern.size(); ++k)
        if (AsciiLowerChar(text[at + k]) != AsciiLowerChar(pattern[k]))
            return false;
    return true;
}

// Calls f(i) for each i where text holds a or b, in order.
template <typename F> void ForEachOfTwo(QStringView text, char16_t a, char16_t b, F f)
{
    const QChar *t = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb))));
        while (mask) {
            const unsigned bit = qCountTrailingZeroBits(mask);
            f(i + bit / 2);
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i < n; ++i)
        if (t[i] == a || t[i] == b)
            f(i);
}

// Calls f(i) for each i where text holds c, in order.
template <typename F> void ForEachOf(QStringView text, char16_t c, F f)
{
    ForEachOfTwo(text, c, c, f);
}
