#pragma once
// Searching bytes for a pattern with the text tools' case rule (only A-Z fold).
#include <QByteArray>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline bool IsAsciiLetter(unsigned char c)
{
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

inline unsigned char FoldByte(unsigned char c)
{
    return static_cast<unsigned char>(c - 'A') < 26 ? c | 0x20 : c;
}

// Finds an ASCII pattern in bytes, with A-Z folded unless the case must match. Sixteen
// positions at a time are tested for the pattern's first and last byte; only where both
// fit are the bytes between compared.
class ByteFinder {
public:
    ByteFinder(const QByteArray &pattern, bool matchCase) : pattern_(pattern), matchCase_(matchCase)
    {
        if (!matchCase_)
            for (char &c : pattern_)
                c = char(FoldByte(static_cast<unsigned char>(c)));
        const auto edge = [&](unsigned char c, unsigned char *value, unsigned char *orMask) {
            // Setting bit 5 folds exactly "A"-"Z" onto "a"-"z" for a letter; other bytes
            // are compared as they are.
            *orMask = !matchCase_ && IsAsciiLetter(c) ? 0x20 : 0;
            *value = c;
        };
        edge(static_cast<unsigned char>(pattern_.front()), &first_, &firstOr_);
        edge(static_cast<unsigned char>(pattern_.back()), &last_, &lastOr_);
    }

    qsizetype IndexOf(const char *h, qsizetype n, qsizetype from) const
    {
        const qsizetype m = pattern_.size();
        qsizetype i = from;
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi8(char(first_)), last = _mm_set1_epi8(char(last_));
        const __m128i firstOr = _mm_set1_epi8(char(firstOr_)),
                      lastOr = _mm_set1_epi8(char(lastOr_));
        for (; i + m - 1 + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + m - 1));
            unsigned mask = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), first),
                                                _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), last))));
            while (mask) {
                const qsizetype at = i + __builtin_ctz(mask);
                if (Equal(h + at, m))
                    return at;
                mask &= mask - 1;
            }
        }
#endif
        for (; i + m <= n; ++i)
            if (Equal(h + i, m))
                return i;
        return -1;
    }

    // The number of matches that do not overlap, found from the left: the count of a
    // search-only run over all matches without whole words, in one sweep.
    qsizetype CountAll(const char *h, qsizetype n) const
    {
        const qsizetype m = pattern_.size();
        qsizetype count = 0, next = 0, i = 0;
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi8(char(first_)), last = _mm_set1_epi8(char(last_));
        const __m128i firstOr = _mm_set1_epi8(char(firstOr_)),
                      lastOr = _mm_set1_epi8(char(lastOr_));
        for (; i + m - 1 + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + m - 1));
            unsigned mask = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), first),
                                                _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), last))));
            while (mask) {
                const qsizetype at = i + __builtin_ctz(mask);
                mask &= mask - 1;
                if (at >= next && Equal(h + at, m)) {
                    ++count;
                    next = at + m;
                }
            }
        }
#endif
        for (i = qMax(i, next); i + m <= n; ++i)
            if (Equal(h + i, m)) {
                ++count;
                i += m - 1;
            }
        return count;
    }

private:
    bool Equal(const char *at, qsizetype m) const
    {
        if (matchCase_)
            return std::memcmp(at, pattern_.constData(), size_t(m)) == 0;
        for (qsizetype k = 0; k < m; ++k)
            if (FoldByte(static_cast<unsigned char>(at[k])) !=
                static_cast<unsigned char>(pattern_[k]))
                return false;
        return true;
    }

    QByteArray pattern_;
    bool matchCase_;
    unsigned char first_ = 0, last_ = 0, firstOr_ = 0, lastOr_ = 0;
};
