#include "MultiFileSearch.h"

#include "common/AsciiCase.h"

#include <QStringDecoder>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool IsWordChar(char16_t u)
{
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 122);
}

char16_t UnitCode(QChar c)
{
    return c.unicode();
}
char16_t UnitCode(char c)
{
    return static_cast<unsigned char>(c);
}

// The search over a text that is being rewritten: the part before `from` may be new text
// written so far. When rewritten, the unit before `from` is `before` (-1: none), not the
// original one. indexOf(at) gives the next plain match at or after at; codeAt(i) the code
// of unit i, where every unit of a multi-unit character counts as above 127.
template <typename IndexOf, typename CodeAt>
qsizetype FindFrom(IndexOf indexOf, CodeAt codeAt, qsizetype size, qsizetype patternSize,
                   bool wholeWord, qsizetype from, bool rewritten, int before)
{
    if (patternSize == 0)
        return -1;
    qsizetype at = qMax<qsizetype>(0, from);
    for (;;) {
        at = indexOf(at);
        if (at < 0)
            return -1;
        if (!wholeWord)
            return at;
        const bool beforeWord = (rewritten && at == from)
                                    ? before >= 0 && IsWordChar(char16_t(before))
                                    : at > 0 && IsWordChar(codeAt(at - 1));
        const qsizetype end = at + patternSize;
        const bool afterWord = end < size && IsWordChar(codeAt(end));
        if (!beforeWord && !afterWord)
            return at;
        // After a rejected match the search skips one more character. In bytes that may
        // land inside a character, where an ASCII pattern cannot match either.
        at += patternSize + 1;
    }
}

// One pass over the original text: what lies before `from` is final (the output), the rest
// is unchanged, so the search goes on there. A match may still start at the very last unit.
template <typename Str, typename IndexOf, typename CodeAt>
int Run(const Str &text, Str *out, IndexOf indexOf, CodeAt codeAt, qsizetype patternSize,
        const Str &replacement, bool searchOnly, bool all, bool wholeWord)
{
    int matches = 0;
    qsizetype from = 0;
    int last = -1;
    while (from < text.size()) {
        const qsizetype at = FindFrom(indexOf, codeAt, text.size(), patternSize, wholeWord, from,
                                      !searchOnly && matches > 0, last);
        if (at < 0)
            break;
        ++matches;
        if (!searchOnly) {
            out->append(text.constData() + from, at - from);
            out->append(replacement);
            last = out->isEmpty() ? -1 : int(UnitCode(out->back()));
        }
        from = at + patternSize;
        if (!all)
            break;
    }
    if (!searchOnly && matches > 0)
        out->append(text.constData() + from, text.size() - from);
    return matches;
}

bool PlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() == 0 || c.unicode() > 127 || c == u'\r' || c == u'\n')
            return false;
    return true;
}

// Line breaks all CR LF or all LF, and valid UTF-8 after a UTF-8 mark: decoding and
// encoding such a file again gives its bytes back.
bool RoundTrips(const QByteArray &bytes)
{
    const char *b = bytes.constData(), *end = b + bytes.size();
    qsizetype lfs = 0, crlfs = 0, crs = 0;
    for (const char *p = b; (p = static_cast<const char *>(std::memchr(p, '\n', end - p))); ++p) {
        ++lfs;
        crlfs += p > b && p[-1] == '\r';
    }
    for (const char *p = b; (p = static_cast<const char *>(std::memchr(p, '\r', end - p))); ++p)
        ++crs;
    if (crs != 0 && !(crs == crlfs && lfs == crlfs))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString unused = decoder(QByteArrayView(bytes).sliced(3));
        return !decoder.hasError();
    }
    return true;
}

bool IsAsciiLetter(unsigned char c)
{
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

unsigned char FoldByte(unsigned char c)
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
} // namespace

int FindInFile(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
               int start)
{
    const auto indexOf = [&](qsizetype at) { return AsciiIndexOf(text, pattern, at, matchCase); };
    const auto codeAt = [&](qsizetype i) { return text[i].unicode(); };
    const qsizetype at = FindFrom(indexOf, codeAt, text.size(), pattern.size(), wholeWord,
                                  qMax(1, start) - 1, false, -1);
    return at < 0 ? -1 : int(at) + 1;
}

FileRun ProcessFileText(const QString &text, const QString &search, const QString &replacement,
                        bool searchOnly, bool all, bool matchCase, bool wholeWord)
{
    FileRun run;
    QString out;
    const auto indexOf = [&](qsizetype at) { return AsciiIndexOf(text, search, at, matchCase); };
    const auto codeAt = [&](qsizetype i) { return text[i].unicode(); };
    run.matches =
        Run(text, &out, indexOf, codeAt, search.size(), replacement, searchOnly, all, wholeWord);
    run.text = searchOnly || run.matches == 0 ? text : out;
    return run;
}

std::optional<ByteRun> ProcessFileBytes(const QByteArray &bytes, const QString &search,
                                        const QString &replacement, bool searchOnly, bool all,
                                        bool matchCase, bool wholeWord)
{
    if (!PlainAscii(search) || (!searchOnly && !PlainAscii(replacement)))
        return std::nullopt;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    const QByteArray pattern = search.toLatin1();
    if (pattern.isEmpty())
        return std::nullopt;
    const ByteFinder finder(pattern, matchCase);
    const auto indexOf = [&](qsizetype at) {
        return finder.IndexOf(bytes.constData(), bytes.size(), at);
    };
    const auto codeAt = [&](qsizetype i) { return char16_t(static_cast<unsigned char>(bytes[i])); };
    ByteRun run;
    QByteArray out;
    if (!searchOnly)
        out.reserve(bytes.size());
    run.matches = Run(bytes, &out, indexOf, codeAt, pattern.size(), replacement.toLatin1(),
                      searchOnly, all, wholeWord);
    if (!searchOnly && run.matches > 0) {
        if (!RoundTrips(bytes))
            return std::nullopt;
        run.bytes = out;
        run.changed = out != bytes;
    }
    return run;
}
