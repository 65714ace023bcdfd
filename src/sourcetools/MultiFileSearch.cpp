#include "MultiFileSearch.h"

#include "common/AsciiCase.h"
#include "common/ByteSearch.h"

#include <QStringDecoder>
#include <cstring>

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
    if (searchOnly && all && !wholeWord) {
        ByteRun run;
        run.matches = int(finder.CountAll(bytes.constData(), bytes.size()));
        return run;
    }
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

std::optional<qsizetype> FirstMatchInBytes(QByteArrayView bytes, const QString &search,
                                           bool matchCase, bool wholeWord)
{
    if (!PlainAscii(search) || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    const QByteArray pattern = search.toLatin1();
    if (pattern.isEmpty())
        return std::nullopt;
    const ByteFinder finder(pattern, matchCase);
    const auto indexOf = [&](qsizetype at) {
        return finder.IndexOf(bytes.data(), bytes.size(), at);
    };
    const auto codeAt = [&](qsizetype i) { return char16_t(static_cast<unsigned char>(bytes[i])); };
    return FindFrom(indexOf, codeAt, bytes.size(), pattern.size(), wholeWord, 0, false, -1);
}
