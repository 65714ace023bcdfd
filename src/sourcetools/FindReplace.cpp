/*
 * Finds and replaces text in two forms, over QString and over UTF-8 bytes. DialogSearch and
 * FindNextMatch only decide where a search starts and what NextSearchPos becomes; the search
 * itself is a passed-in function, so the same rules serve a string and the editor's bytes.
 * Matching without case in the replace functions rests on folding that keeps every character's
 * length, so that positions found in the folded copy apply to the original.
 */
#include "FindReplace.h"

#include "common/ByteSearch.h"
#include "common/HtmlText.h"
#include "common/Win1252.h"

#include <cstring>
#include <vector>

namespace {
// Holds both arguments by reference, so the result must not outlive them; the overloads below use
// it within one call.
TextSearch OverText(const SearchState &state, const QString &text)
{
    return [&state, &text](int start) {
        return FindInText(text, state.SearchText, state.MatchCase, state.WholeWord,
                          int(text.size()), start);
    };
}
} // namespace

int DialogSearch(SearchState &state, int textLength, int selStart, int selLength,
                 const TextSearch &search)
{
    // The selection start counts from 0 and the search from 1: a selection at 4 of length 3 ends
    // before offset 7, so the search starts at position 8.
    const int start = selLength > 0 ? selStart + selLength + 1 : 1;
    const int p = textLength > 0 ? search(start) : 0;
    // A miss leaves NextSearchPos as it was.
    if (p > 0)
        state.NextSearchPos = p + 1;
    return qMax(0, p);
}

int DialogSearch(SearchState &state, const QString &text, int selStart, int selLength)
{
    return DialogSearch(state, int(text.size()), selStart, selLength, OverText(state, text));
}

int FindNextMatch(SearchState &state, int textLength, const TextSearch &search)
{
    // Search text made of blanks alone is refused here, though DialogSearch accepts it.
    if (state.SearchText.trimmed().isEmpty() || textLength == 0)
        return -1;
    int b = state.NextSearchPos;
    // The wrap depends on the stored position alone: with length 10, a stored 12 starts at 1. A
    // miss further down is not retried from the top within the same call.
    b = (b >= textLength || b < 0) ? 1 : b + 1;
    const int p = search(b);
    if (p <= 0) {
        state.NextSearchPos = 1;
        return 0;
    }
    state.NextSearchPos = p + int(state.SearchText.size()) + 1;
    return p;
}

int FindNextMatch(SearchState &state, const QString &text)
{
    return FindNextMatch(state, int(text.size()), OverText(state, text));
}

namespace {
int Utf8Length(unsigned char lead)
{
    // A stray continuation byte counts as length 1, so stepping by this length always moves
    // forward.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

char32_t DecodeAt(const unsigned char *t, qsizetype n, qsizetype i)
{
    const unsigned char lead = t[i];
    const int length = Utf8Length(lead);
    // A sequence cut off by the end of the text yields its lead byte instead of reading past the
    // end.
    if (length == 1 || i + length > n)
        return lead;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 84
    // gives 3 * 64 + 4 = 0xC4, "Ä".
    char32_t u = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k)
        u = (u << 6) | (t[i + k] & 0x3F);
    return u;
}

// Whether the character starting at byte i (or ending just before byte end) is a letter of
// the 8-bit code page; false outside the text.
bool LetterAt(const unsigned char *t, qsizetype n, qsizetype i)
{
    if (i < 0 || i >= n)
        return false;
    const char32_t u = DecodeAt(t, n, i);
    // The cast below would cut such a character to 16 bits and could turn it into a letter:
    // U+10041 would become "A".
    if (u > 0xFFFF)
        return false;
    const int code = Win1252Code(QChar(char16_t(u)));
    // Digits and the underscore are not letters, so a whole word match may stand right beside
    // them.
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code >= 192;
}

bool LetterBefore(const unsigned char *t, qsizetype n, qsizetype end)
{
    // Steps back over at most three continuation bytes to the start of the character. With end 0
    // the loop does not run and the result is false.
    qsizetype start = end - 1;
    while (start > 0 && end - start < 4 && (t[start] & 0xC0) == 0x80)
        --start;
    return end > 0 && LetterAt(t, n, start);
}

// Whether the text from byte i on holds at most `units` UTF-16 code units.
bool AtMostUnits(const unsigned char *t, qsizetype n, qsizetype i, int units)
{
    for (int seen = 0; i < n; i += Utf8Length(t[i])) {
        // Four-byte characters are surrogate pairs in UTF-16 and count twice. Stopping at the
        // limit keeps the cost independent of the remaining text.
        seen += Utf8Length(t[i]) == 4 ? 2 : 1;
        if (seen > units)
            return false;
    }
    return true;
}

// Lower case for the letters the 8-bit code page has, as FoldWin1252 gives it; each
// folded character keeps its length in UTF-8, so positions carry over.
QByteArray FoldUtf8(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    auto *d = reinterpret_cast<unsigned char *>(out.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        // The unsigned cast makes one comparison enough: "@" gives -1, which becomes 255 and fails
        // the test.
        d[i] = static_cast<unsigned char>(c - 'A') < 26 ? c | 0x20 : c;
    }
    // C3 occurs in UTF-8 only as a lead byte, so memchr can jump from one candidate to the next.
    for (unsigned char *p = d; (p = static_cast<unsigned char *>(std::memchr(p, 0xC3, d + n - p)));
         ++p)
        if (p + 1 < d + n && p[1] >= 0x80 && p[1] <= 0x9E && p[1] != 0x97)
            p[1] += 0x20; // À-Þ but ×
    for (unsigned char *p = d; (p = static_cast<unsigned char *>(std::memchr(p, 0xC5, d + n - p)));
         ++p) {
        if (p + 1 >= d + n)
            break;
        if (p[1] == 0xA0 || p[1] == 0x92 || p[1] == 0xBD) {
            ++p[1]; // Š Œ Ž
        } else if (p[1] == 0xB8) {
            p[0] = 0xC3; // Ÿ becomes ÿ
            p[1] = 0xBF;
        }
    }
    return out;
}
} // namespace

qsizetype FindInUtf8(QByteArrayView text, const QString &pattern, bool matchCase, bool wholeWord,
                     qsizetype from)
{
    const QByteArray needle = pattern.toUtf8();
    if (needle.isEmpty())
        return -1;
    const auto *t = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    const ByteFinder finder(needle, matchCase);
    for (from = qMax<qsizetype>(0, from);;) {
        const qsizetype at = finder.IndexOf(text.data(), n, from);
        if (at < 0)
            return -1;
        // Both neighbours must be non-letters; the text's edges count as such.
        if (!wholeWord || (!LetterBefore(t, n, at) && !LetterAt(t, n, at + needle.size())))
            return at;
        // Go on from the character after the match's start, while below the limit.
        if (AtMostUnits(t, n, at, 2))
            return -1;
        // Moves on by one character, not by the match length, so an overlapping candidate is still
        // tested.
        from = at + Utf8Length(t[at]);
    }
}

std::optional<QByteArray> ReplaceAllUtf8(QByteArrayView text, const QString &find,
                                         const QString &replacement, bool matchCase)
{
    QByteArray needle = find.toUtf8();
    if (needle.isEmpty())
        return std::nullopt;
    // Declared outside the block because haystack is a view into it.
    QByteArray folded;
    QByteArrayView haystack = text;
    if (!matchCase) {
        folded = FoldUtf8(text);
        needle = FoldUtf8(needle);
        haystack = folded;
    }
    // Case matters to the finder here, since both sides are already folded if needed.
    const ByteFinder finder(needle, true);
    const QByteArray with = replacement.toUtf8();
    // The matches are found in one sweep, so that the result is written once into a buffer
    // of its final size.
    std::vector<qsizetype> matches;
    finder.ForEachMatch(haystack.data(), haystack.size(),
                        [&](qsizetype at) { matches.push_back(at); });
    if (matches.empty())
        return std::nullopt;
    // Three matches of 2 bytes replaced by 5 in a text of 20 give 20 + 3 * 3 = 29 bytes. The
    // copying relies on matches that ascend and do not overlap.
    QByteArray out(text.size() + qsizetype(matches.size()) * (with.size() - needle.size()),
                   Qt::Uninitialized);
    char *d = out.data();
    qsizetype done = 0;
    for (const qsizetype at : matches) {
        // Copies from the original, not from the folded text, so untouched parts keep their case.
        std::memcpy(d, text.data() + done, size_t(at - done));
        d += at - done;
        std::memcpy(d, with.constData(), size_t(with.size()));
        d += with.size();
        done = at + needle.size();
    }
    std::memcpy(d, text.data() + done, size_t(text.size() - done));
    return out;
}

namespace {
// Lower case for the letters the 8-bit code page has; every other character stays.
QString FoldWin1252(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text) {
        // Changes a letter only if both of its cases are in the code page; "Ā" stays as it is.
        const QChar lower = c.toLower();
        *d++ = (lower != c && Win1252Code(c) >= 0 && Win1252Code(lower) >= 0) ? lower : c;
    }
    return out;
}
} // namespace

QString ReplaceAllText(const QString &text, const QString &find, const QString &replacement,
                       bool matchCase)
{
    // An empty needle would match without advancing and the loop would never end.
    if (find.isEmpty())
        return text;
    // Folding keeps every character in its place, so positions carry over.
    const QString haystack = matchCase ? text : FoldWin1252(text);
    const QString needle = matchCase ? find : FoldWin1252(find);
    QString out;
    qsizetype done = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0;
         at = haystack.indexOf(needle, at + needle.size())) {
        if (out.isEmpty())
            out.reserve(text.size());
        out += QStringView(text).mid(done, at - done);
        out += replacement;
        done = at + needle.size();
    }
    // Still 0 only without a match, since a match ends at least one character in.
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}
