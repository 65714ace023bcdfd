#pragma once
// Searching bytes for a pattern with the text tools' case rule (only A-Z fold).
#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// Machines with AVX2 sweep 32 positions at a time; the choice is made when the program runs.
#define QUILLEX_AVX2_SWEEP 1
#include <immintrin.h>
#endif

inline bool IsAsciiLetter(unsigned char c)
{
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

inline unsigned char FoldByte(unsigned char c)
{
    return static_cast<unsigned char>(c - 'A') < 26 ? c | 0x20 : c;
}

namespace byte_search {
// How common each byte is in HTML and English or German text, from 0 (hardly ever) up: the
// printable ASCII characters ranked by how often they stood in a few hundred pages of HTML
// documentation, with the tab and the line breaks (CR beside LF) among them; the bytes of
// UTF-8 characters after them (lead bytes of Latin letters and typographic marks first);
// control bytes last.
constexpr char kAsciiByCommonness[] = " esat>ln<oricdp/\"hum=\n\rf-bg._yvjxwkS#:,0T()C1EA;'IR2P3"
                                      "DLNO4Uz&WM5F86BHJGq\t{}9VX7[]*K|Y+`~%!Z$\\Q@?^";

struct CommonnessTable {
    unsigned char value[256] = {};
};

constexpr CommonnessTable MakeCommonness()
{
    CommonnessTable t;
    constexpr int ascii = int(sizeof(kAsciiByCommonness)) - 1;
    for (int i = 0; i < ascii; ++i)
        t.value[static_cast<unsigned char>(kAsciiByCommonness[i])] =
            static_cast<unsigned char>(255 - i);
    // UTF-8: the lead bytes of Latin-1 letters, of no-break spaces and of quotes and dashes,
    // then every continuation byte, then the other lead bytes.
    for (int b = 0x80; b < 0xC0; ++b)
        t.value[b] = 100;
    for (int b = 0xC0; b < 0x100; ++b)
        t.value[b] = 80;
    t.value[0xC3] = t.value[0xC2] = t.value[0xE2] = 200;
    return t;
}

constexpr CommonnessTable kCommonness = MakeCommonness();

// How common byte c of a pattern is as the search meets it: either case of a letter when the
// case need not match.
constexpr int Commonness(unsigned char c, bool matchCase)
{
    if (!matchCase && static_cast<unsigned char>((c | 0x20) - 'a') < 26)
        return std::max(kCommonness.value[c | 0x20], kCommonness.value[c & ~0x20]);
    return kCommonness.value[c];
}
} // namespace byte_search

// Finds a pattern (not empty) in bytes, with A-Z folded unless the case must match. Many
// positions at a time are tested for the pattern's two rarest bytes (by a table of how common
// bytes are in web pages); only where both fit is the whole pattern compared. Testing the
// first and last byte instead would stop at every "c…s" of an HTML page for "class".
class ByteFinder {
public:
    ByteFinder(const QByteArray &pattern, bool matchCase) : pattern_(pattern), matchCase_(matchCase)
    {
        if (!matchCase_)
            for (char &c : pattern_)
                c = char(FoldByte(static_cast<unsigned char>(c)));
        // The rarest byte, then the rarest at another place (the same place for one byte);
        // on a tie the earlier place, so that a match is confirmed from its front.
        const qsizetype m = pattern_.size();
        const auto commonness = [&](qsizetype i) {
            return byte_search::Commonness(static_cast<unsigned char>(pattern_[i]), matchCase_);
        };
        for (qsizetype i = 1; i < m; ++i)
            if (commonness(i) < commonness(firstAt_))
                firstAt_ = i;
        lastAt_ = firstAt_;
        for (qsizetype i = 0; i < m; ++i)
            if (i != firstAt_ && (lastAt_ == firstAt_ || commonness(i) < commonness(lastAt_)))
                lastAt_ = i;
        const auto edge = [&](unsigned char c, unsigned char *value, unsigned char *orMask) {
            // Setting bit 5 folds exactly "A"-"Z" onto "a"-"z" for a letter; other bytes
            // are compared as they are.
            *orMask = !matchCase_ && IsAsciiLetter(c) ? 0x20 : 0;
            *value = c;
        };
        edge(static_cast<unsigned char>(pattern_[firstAt_]), &first_, &firstOr_);
        edge(static_cast<unsigned char>(pattern_[lastAt_]), &last_, &lastOr_);
        reach_ = std::max(firstAt_, lastAt_);
        // A pattern of up to eight bytes is compared as one 64-bit word.
        if (pattern_.size() <= 8) {
            unsigned char mask[8] = {};
            std::memset(mask, 0xFF, size_t(pattern_.size()));
            std::memcpy(&wordMask_, mask, 8);
            char padded[8] = {};
            std::memcpy(padded, pattern_.constData(), size_t(pattern_.size()));
            std::memcpy(&word_, padded, 8);
        }
    }

    // The first match at or after from, -1 when none.
    qsizetype IndexOf(const char *h, qsizetype n, qsizetype from) const
    {
        const qsizetype m = pattern_.size();
        qsizetype found = -1;
        const auto candidate = [&](qsizetype at) {
            if (!Equal(h + at, m, h + n))
                return false;
            found = at;
            return true;
        };
        qsizetype i = Sweep(h, n, from, candidate);
        if (found >= 0)
            return found;
        for (; i + m <= n; ++i)
            if (Equal(h + i, m, h + n))
                return i;
        return -1;
    }

    // Calls found(at) for each match that does not overlap the one before, from the left.
    template <typename F> void ForEachMatch(const char *h, qsizetype n, F &&found) const
    {
        const qsizetype m = pattern_.size();
        qsizetype next = 0;
        const auto candidate = [&](qsizetype at) {
            if (at >= next && Equal(h + at, m, h + n)) {
                found(at);
                next = at + m;
            }
            return false;
        };
        for (qsizetype i = std::max(Sweep(h, n, 0, candidate), next); i + m <= n; ++i)
            if (Equal(h + i, m, h + n)) {
                found(i);
                i += m - 1;
            }
    }

    // The number of matches that do not overlap, found from the left.
    qsizetype CountAll(const char *h, qsizetype n) const
    {
        qsizetype count = 0;
        ForEachMatch(h, n, [&](qsizetype) { ++count; });
        return count;
    }

    // The two places of the pattern the sweep tests (the same one for a pattern of one byte).
    std::pair<qsizetype, qsizetype> TestedPlaces() const { return {firstAt_, lastAt_}; }

private:
    // Calls candidate(at) for every position from i on whose two tested bytes fit, in
    // order, until it returns true; returns where the positions not yet tested begin.
    template <typename F>
    qsizetype Sweep(const char *h, qsizetype n, qsizetype i, F &candidate) const
    {
#if defined(QUILLEX_AVX2_SWEEP)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2)
            return SweepAvx2(h, n, i, candidate);
#endif
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi8(char(first_)), last = _mm_set1_epi8(char(last_));
        const __m128i firstOr = _mm_set1_epi8(char(firstOr_)),
                      lastOr = _mm_set1_epi8(char(lastOr_));
        for (; i + reach_ + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + firstAt_));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + lastAt_));
            unsigned mask = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), first),
                                                _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), last))));
            for (; mask; mask &= mask - 1)
                if (candidate(i + __builtin_ctz(mask)))
                    return i;
        }
#endif
        return i;
    }

#if defined(QUILLEX_AVX2_SWEEP)
    template <typename F>
    __attribute__((target("avx2"))) qsizetype SweepAvx2(const char *h, qsizetype n, qsizetype i,
                                                        F &candidate) const
    {
        const __m256i first = _mm256_set1_epi8(char(first_)), last = _mm256_set1_epi8(char(last_));
        const __m256i firstOr = _mm256_set1_epi8(char(firstOr_)),
                      lastOr = _mm256_set1_epi8(char(lastOr_));
        for (; i + reach_ + 32 <= n; i += 32) {
            const __m256i a =
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(h + i + firstAt_));
            const __m256i b =
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(h + i + lastAt_));
            unsigned mask = unsigned(_mm256_movemask_epi8(
                _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, firstOr), first),
                                 _mm256_cmpeq_epi8(_mm256_or_si256(b, lastOr), last))));
            for (; mask; mask &= mask - 1)
                if (candidate(i + __builtin_ctz(mask)))
                    return i;
        }
        return i;
    }
#endif

    // 0x80 in every byte of x that is "A"-"Z".
    static quint64 UpperBytes(quint64 x)
    {
        constexpr quint64 ones = 0x0101010101010101ULL;
        const quint64 low = x & (ones * 127);
        return ((ones * (127 + 'Z' + 1)) - low) & ~x & (low + ones * (127 - ('A' - 1))) &
               (ones * 128);
    }

    // A candidate near the end may be shorter than the pattern: nothing is read past end.
    bool Equal(const char *at, qsizetype m, const char *end) const
    {
        if (end - at < m)
            return false;
        if (wordMask_ != 0 && at + 8 <= end) {
            quint64 x;
            std::memcpy(&x, at, 8);
            if (!matchCase_)
                x |= UpperBytes(x) >> 2;
            return (x & wordMask_) == word_;
        }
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
    quint64 word_ = 0, wordMask_ = 0;
    qsizetype firstAt_ = 0, lastAt_ = 0, reach_ = 0; // the places tested, the farther one
    unsigned char first_ = 0, last_ = 0, firstOr_ = 0, lastOr_ = 0;
};
