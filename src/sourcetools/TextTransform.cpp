#include "TextTransform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

#include "AsciiSearch.h"
#include "HtmlCheck.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "common/Win1252.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

#if defined(__SSE2__)
// The shuffle loop below reads its text at a pace the hardware does not foresee; asking
// for the text 2 KB ahead keeps the reads from waiting.
inline void Prefetch(const QChar *at)
{
    _mm_prefetch(reinterpret_cast<const char *>(at + 1024), _MM_HINT_T0);
}
#endif

constexpr QStringView kBody = u"<body";
constexpr QStringView kHead = u"<head";
constexpr QStringView kHeadEnd = u"</head>";
constexpr QStringView kScript = u"<script";
constexpr QStringView kScriptEnd = u"</script>";

// Case-insensitive (A-Z) search.
qsizetype FindCi(QStringView text, QStringView pattern, qsizetype from)
{
    return FindAscii(text, pattern, from, false);
}

// A range of the text, from begin up to end.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Joins lines into a preallocated buffer: CR LF pairs vanish and each run of k blanks
// becomes ceil(k / 64) blanks, which is what six passes of "two blanks to one" leave.
// A blank run only ends at a character that is written, so it spans chunk borders.
class LineJoiner {
public:
    explicit LineJoiner(QChar *out) : d_(out) {}
    // Joins src[from, to); a CR at to - 1 may pair with an LF before limit. Returns where
    // the next call has to go on.
    qsizetype Feed(const QChar *src, qsizetype from, qsizetype to, qsizetype limit)
    {
        qsizetype i = from;
        while (i < to) {
#if defined(__SSE2__)
            // Outside a blank run, eight characters at a time are stored as they are and
            // kept up to the first one that needs a look: a CR, or a blank that a blank or
            // CR follows (one that may start a run). The output never runs ahead of the
            // input by more than the room the caller adds, so the whole store fits.
            if (blanks_ == 0) {
                const __m128i cr = _mm_set1_epi16('\r'), blank = _mm_set1_epi16(' ');
                while (i + 9 <= to) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
                    const __m128i w =
                        _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 1));
                    const __m128i joins =
                        _mm_or_si128(_mm_cmpeq_epi16(w, blank), _mm_cmpeq_epi16(w, cr));
                    const __m128i look = _mm_or_si128(
                        _mm_cmpeq_epi16(v, cr), _mm_and_si128(_mm_cmpeq_epi16(v, blank), joins));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(d_), v);
                    const unsigned mask = unsigned(_mm_movemask_epi8(look));
                    if (mask) {
                        const qsizetype k = qCountTrailingZeroBits(mask) / 2;
                        d_ += k;
                        i += k;
                        break;
                    }
                    d_ += 8;
                    i += 8;
                }
                if (i >= to)
                    break;
            }
#endif
            const QChar c = src[i];
            if (c == u' ') {
                ++blanks_;
                ++i;
            } else if (c == u'\r' && i + 1 < limit && src[i + 1] == u'\n') {
                i += 2;
            } else {
                if (blanks_ > 0)
                    Flush();
                *d_++ = c;
                ++i;
            }
        }
        return i;
    }
    void Flush()
    {
        for (qsizetype k = (blanks_ + 63) / 64; k > 0; --k)
            *d_++ = u' ';
        blanks_ = 0;
    }
    QChar *Position() const
    {
        return d_;
    }
    void SetPosition(QChar *p)
    {
        d_ = p;
    }

private:
    QChar *d_;
    qsizetype blanks_ = 0;
};

// The script blocks that protection cuts out, as ranges of the original text, found one
// at a time: the search for the next one reads no further than the caller asks, so a
// caller going through the text in chunks reads each chunk while it is in the cache.
class ScriptBlockScan {
public:
    explicit ScriptBlockScan(QStringView text) : text_(text)
    {
        const qsizetype body = text.isEmpty() ? -1 : FindCi(text, kBody, 0);
        done_ = body < 0;
        scanFrom_ = std::max<qsizetype>(body, 0);
    }

    // The next block when it begins before `before`, else nullopt (also when none is left).
    std::optional<Span> Next(qsizetype before)
    {
        const qsizetype n = text_.size();
        if (done_)
            return std::nullopt;
        if (open_ < 0) {
            const qsizetype limit = std::min(n, before + kScript.size() - 1);
            open_ = FindCi(text_.first(limit), kScript, scanFrom_);
            if (open_ < 0) {
                scanFrom_ = std::max(scanFrom_, limit - kScript.size() + 1);
                done_ = limit == n;
                return std::nullopt;
            }
        }
        if (open_ >= before)
            return std::nullopt;
        const qsizetype a = std::exchange(open_, -1);
        const qsizetype b = FindCi(text_, kScriptEnd, a + kScript.size());
        if (b < 0) {
            done_ = unclosed_ = true;
            return std::nullopt;
        }
        // Through "</script>" and the character after it.
        const Span block{a, std::min(b + kScriptEnd.size() + 1, n)};
        const qsizetype shiftBefore = shift_;
        shift_ += ScriptPlaceholder(count_++).size() - (block.end - block.begin);
        // The placeholder holds no "<", so the search goes on behind the block. It ends
        // once the block's end reaches the text's first length.
        scanFrom_ = block.end;
        done_ = b + shiftBefore + kScriptEnd.size() + 1 >= n;
        return block;
    }

    // Whether the search stopped at a script without its end tag (which leaves an empty slot).
    bool Unclosed() const { return unclosed_; }

private:
    QStringView text_;
    bool done_ = false;
    bool unclosed_ = false;
    qsizetype scanFrom_ = 0; // where "<script" has not been sought yet
    qsizetype open_ = -1;    // a "<script" found but not yet taken
    qsizetype count_ = 0;
    qsizetype shift_ = 0; // how far the cut text's positions lie after the original ones
};

QList<Span> FindScriptBlocks(QStringView text, qsizetype *emptySlots)
{
    QList<Span> blocks;
    ScriptBlockScan scan(text);
    while (const std::optional<Span> block = scan.Next(text.size()))
        blocks.append(*block);
    *emptySlots = scan.Unclosed() ? 1 : 0;
    return blocks;
}

// How often c occurs in src[from, to); eight characters at a time where possible.
qsizetype CountChar(const QChar *src, qsizetype from, qsizetype to, char16_t c)
{
    qsizetype count = 0, i = from;
#if defined(__SSE2__)
    // Each lane of the sum counts its hits (a hit subtracts -1); lanes are added up before
    // they could overflow.
    const __m128i wanted = _mm_set1_epi16(short(c));
    const __m128i ones = _mm_set1_epi16(1);
    while (i + 8 <= to) {
        const qsizetype stop = std::min(to, i + 8 * 32767);
        __m128i sum = _mm_setzero_si128();
        for (; i + 8 <= stop; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
            sum = _mm_sub_epi16(sum, _mm_cmpeq_epi16(v, wanted));
        }
        alignas(16) qint32 lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), _mm_madd_epi16(sum, ones));
        count += qsizetype(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    }
#endif
    for (; i < to; ++i)
        count += src[i] == QChar(c);
    return count;
}

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUILLEX_SHUFFLE_BREAKS
// Line breaks after ">" by byte shuffles: each half of eight characters, with a CR LF pair
// beside it, is spread over up to twelve characters of output by the pattern that its four
// ">" flags pick.
struct BreakTable {
    alignas(16) quint8 shuffle[16][32]; // [flags]: bytes 0-7 the four characters, 8-11 CR LF
    quint8 length[16];                  // [flags]: characters written
};

const BreakTable &Breaks()
{
    static const BreakTable table = [] {
        BreakTable t{};
        for (int flags = 0; flags < 16; ++flags) {
            int o = 0;
            for (int j = 0; j < 4; ++j) {
                t.shuffle[flags][o++] = quint8(2 * j);
                t.shuffle[flags][o++] = quint8(2 * j + 1);
                if (flags & (1 << j))
                    for (int k = 0; k < 4; ++k)
                        t.shuffle[flags][o++] = quint8(8 + k);
            }
            for (; o < 32; ++o)
                t.shuffle[flags][o] = 0x80;
            t.length[flags] = quint8(4 + 2 * qPopulationCount(quint32(flags)));
        }
        return t;
    }();
    return table;
}

// Copies src[i, to) to d with a line break after every ">", eight characters at a time;
// stops where fewer than eight are left. Writes up to twelve characters past the output's
// end. Returns the new i; d moves on.
__attribute__((target("ssse3"))) qsizetype BreakAfterTagsShuffled(const QChar *src, qsizetype i,
                                                                  qsizetype to, QChar *&d)
{
    const BreakTable &t = Breaks();
    const __m128i gt = _mm_set1_epi16('>');
    const __m128i crlf = _mm_set1_epi32(int(quint32(u'\r') | quint32(u'\n') << 16));
    QChar *out = d;
    for (; i + 8 <= to; i += 8) {
        Prefetch(src + i);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const unsigned flags = unsigned(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(v, gt), _mm_setzero_si128())));
        for (int h = 0; h < 2; ++h) {
            const __m128i half = h ? _mm_unpackhi_epi64(v, crlf) : _mm_unpacklo_epi64(v, crlf);
            const unsigned f = h ? flags >> 4 : flags & 15u;
            const __m128i *s = reinterpret_cast<const __m128i *>(t.shuffle[f]);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                             _mm_shuffle_epi8(half, _mm_load_si128(s)));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8),
                             _mm_shuffle_epi8(half, _mm_load_si128(s + 1)));
            out += t.length[f];
        }
    }
    d = out;
    return i;
}
#endif

// Copies src[i, to) to d with a line break after every ">"; the vector loops write up to
// twelve characters past the end.
void BreakAfterTags(const QChar *src, qsizetype i, qsizetype to, QChar *&d)
{
#if defined(QUILLEX_SHUFFLE_BREAKS)
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle)
        i = BreakAfterTagsShuffled(src, i, to, d);
#endif
#if defined(__SSE2__)
    // Each store copies up to the next ">", after which the line break goes in and the
    // next store starts behind it. Without branches on the data: the break is always
    // written and kept only when a ">" was found; a later store overwrites it otherwise.
    const __m128i gt = _mm_set1_epi16('>');
    const quint32 crlf = quint32(u'\r') | quint32(u'\n') << 16;
    while (i + 8 <= to) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d), v);
        const unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, gt)));
        const qsizetype k = m ? qCountTrailingZeroBits(m) / 2 + 1 : 8;
        d += k;
        i += k;
        std::memcpy(static_cast<void *>(d), &crlf, sizeof crlf);
        d += m ? 2 : 0;
    }
#endif
    for (; i < to; ++i) {
        *d++ = src[i];
        if (src[i] == u'>') {
            *d++ = u'\r';
            *d++ = u'\n';
        }
    }
}

// The room vector stores may write past the end of an output.
constexpr qsizetype kOverhang = 16;
// The size of the pieces the rewrites go through the text in: a piece is read twice, the
// second time from the cache.
constexpr qsizetype kChunk = 1 << 15;

// An output written through a pointer that grows when the room runs short.
class Output {
public:
    void Start(qsizetype size)
    {
        text_ = QString(size + kOverhang, Qt::Uninitialized);
        d = text_.data();
    }
    // Whether there is room for size characters (and the overhang) from the start on.
    bool Fits(qsizetype size) const { return size + kOverhang <= text_.size(); }
    // Makes that room.
    void Reserve(qsizetype size)
    {
        if (Fits(size))
            return;
        size += kOverhang;
        const qsizetype used = d - text_.constData();
        text_.resize(std::max(size, text_.size() + text_.size() / 4));
        d = text_.data() + used;
    }
    qsizetype Written() const { return d - text_.constData(); }
    QChar *Base() { return text_.data(); }
    QString Take()
    {
        text_.truncate(Written());
        return std::move(text_);
    }
    QChar *d = nullptr;

private:
    QString text_;
};

// Puts a CR LF after every ">" outside the given span of text. The output's size is
// estimated from the first chunk with a ">", and grows when the breaks outrun it; chunks are
// counted while that may happen, right before they are copied.
QString InsertLineFeedsOutside(const QString &text, Span keep)
{
    const QChar *const src = text.constData();
    const qsizetype n = text.size();
    Output out;
    const auto copy = [&](qsizetype from, qsizetype to) {
        out.Reserve(out.Written() + to - from);
        std::memcpy(out.d, src + from, (to - from) * sizeof(QChar));
        out.d += to - from;
    };
    const auto breakAfterTags = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to;) {
            const qsizetype end = std::min(to, at + kChunk);
            if (!out.d) {
                const qsizetype tags = CountChar(src, at, end, u'>');
                if (tags == 0) {
                    at = end;
                    continue; // the text so far stays as it is
                }
                // The rest of the text at this chunk's density of breaks, and a quarter more.
                const qsizetype ahead = qsizetype(double(tags) * double(n - at) / double(end - at));
                out.Start(n + std::min(n, 2 * ahead + ahead / 2));
                copy(0, at);
            }
            // The breaks are only counted when the chunk might not fit even if it were all ">".
            if (!out.Fits(out.Written() + 3 * (end - at)))
                out.Reserve(out.Written() + (end - at) + 2 * CountChar(src, at, end, u'>'));
            BreakAfterTags(src, at, end, out.d);
            at = end;
        }
    };
    breakAfterTags(0, keep.begin);
    if (out.d)
        copy(keep.begin, keep.end);
    breakAfterTags(keep.end, n);
    return out.d ? out.Take() : text;
}

} // namespace

// --- Line feeds -----------------------------------------------------------------------

QString ScriptPlaceholder(qsizetype index)
{
    return QLatin1String("<!--Script") + QString::number(index) + QLatin1String("-->");
}

ProtectedScripts ProtectScripts(const QString &text)
{
    qsizetype emptySlots = 0;
    const QList<Span> blocks = FindScriptBlocks(text, &emptySlots);
    ProtectedScripts result;
    if (blocks.isEmpty() && emptySlots == 0) {
        result.text = text;
        return result;
    }
    result.text.reserve(text.size());
    qsizetype done = 0;
    for (const Span &block : blocks) {
        result.text.append(QStringView(text).mid(done, block.begin - done));
        result.text.append(ScriptPlaceholder(result.scripts.size()));
        result.scripts.append(text.mid(block.begin, block.end - block.begin));
        done = block.end;
    }
    result.text.append(QStringView(text).mid(done));
    for (qsizetype k = 0; k < emptySlots; ++k)
        result.scripts.append(QString());
    return result;
}

QString JoinLines(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    LineJoiner joiner(out.data());
    joiner.Feed(text.constData(), 0, text.size(), text.size());
    joiner.Flush();
    out.truncate(joiner.Position() - out.constData());
    return out;
}

QString RestoreScripts(const QString &text, const QStringList &scripts)
{
    constexpr QStringView kOpen = u"<!--script";
    QString out;
    qsizetype done = 0;
    for (qsizetype at = FindCi(text, kOpen, 0); at >= 0; at = FindCi(text, kOpen, at + 1)) {
        qsizetype digitsEnd = at + kOpen.size();
        while (digitsEnd < text.size() && text[digitsEnd] >= u'0' && text[digitsEnd] <= u'9')
            ++digitsEnd;
        const QStringView digits =
            QStringView(text).mid(at + kOpen.size(), digitsEnd - at - kOpen.size());
        if (digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == u'0') ||
            QStringView(text).mid(digitsEnd, 3) != u"-->")
            continue;
        const qsizetype index = digits.toLongLong();
        if (index >= scripts.size())
            continue;
        out.append(QStringView(text).mid(done, at - done));
        out.append(u"\r\n");
        out.append(scripts[index]);
        done = digitsEnd + 3;
        at = done - 1;
    }
    if (done == 0)
        return text;
    out.append(QStringView(text).mid(done));
    return out;
}

QString InsertLineBreaksAfterTags(const QString &text)
{
    return InsertLineFeedsOutside(text, {});
}

QString RemoveLineFeeds(const QString &text)
{
    const std::optional<HeadSection> head = FindHeadSection(text);
    const QStringView savedHead =
        head ? QStringView(text).mid(head->begin, head->end - head->begin) : QStringView();
    const qsizetype n = text.size();
    const QChar *const src = text.constData();
    ScriptBlockScan scripts(text);

    // The joined text never runs ahead of the input by more than the head section put
    // back and a line break per script; room for those is made script by script.
    Output out;
    out.Start(n + savedHead.size());
    LineJoiner joiner(out.d);

    // The head section is sought in the joined text as it grows, chunk by chunk, and put
    // back in its original form as soon as its end is known; so only the tail of the last
    // chunk has to move. Scripts are not searched: they stand for placeholders.
    bool headPending = !TrimControls(savedHead).isEmpty();
    qsizetype headBegin = -1;
    qsizetype searched = 0;
    const auto checkHead = [&](qsizetype segmentStart) {
        QChar *const base = out.Base();
        const qsizetype written = joiner.Position() - base;
        const QStringView joined(base, written);
        const qsizetype from = std::max(segmentStart, searched - (kHeadEnd.size() - 1));
        searched = written;
        if (headBegin < 0)
            headBegin = FindCi(joined, kHead, from);
        const qsizetype close = FindCi(joined, kHeadEnd, from);
        if (close < 0)
            return;
        headPending = false;
        if (headBegin < 0 || close < headBegin)
            return; // no head section left to put back: the joined text stays
        const qsizetype tailStart = close + kHeadEnd.size();
        const qsizetype tail = written - tailStart;
        QChar *const headAt = base + headBegin;
        std::memmove(headAt + savedHead.size(), base + tailStart, tail * sizeof(QChar));
        std::memcpy(headAt, savedHead.data(), savedHead.size() * sizeof(QChar));
        joiner.SetPosition(headAt + savedHead.size() + tail);
    };

    // A chunk at a time: the script search reads it first, the joiner then from the cache.
    qsizetype i = 0;
    qsizetype segmentStart = 0; // where the joined text behind the last script begins
    while (i < n) {
        const qsizetype chunkEnd = std::min(n, i + kChunk);
        const std::optional<Span> block = scripts.Next(chunkEnd);
        const qsizetype segmentEnd = block ? block->begin : n;
        i = joiner.Feed(src, i, std::min(chunkEnd, segmentEnd), segmentEnd);
        if (headPending)
            checkHead(segmentStart);
        if (!block)
            continue;
        joiner.Flush();
        // Each script starts on a line of its own and keeps its lines.
        const qsizetype length = block->end - block->begin;
        out.d = joiner.Position();
        out.Reserve(out.Written() + 2 + length + (n - block->end) + savedHead.size());
        *out.d++ = u'\r';
        *out.d++ = u'\n';
        std::memcpy(out.d, src + block->begin, length * sizeof(QChar));
        out.d += length;
        joiner.SetPosition(out.d);
        i = block->end;
        segmentStart = out.Written();
    }
    joiner.Flush();
    out.d = joiner.Position();
    return out.Take();
}

QString InsertLineFeeds(const QString &text)
{
    // Breaks only follow ">", so the head section found before is the one found after.
    // The break after "</head>" lies outside the section and stays.
    const std::optional<HeadSection> head = FindHeadSection(text);
    return InsertLineFeedsOutside(text, head ? Span{head->begin, head->end - 1} : Span{});
}

// --- Hyphenation, case, entities ------------------------------------------------------

namespace {

bool IsHyphenException(const QString &current, const QString &text, qsizetype hyphen)
{
    // A window of the current text: its part before the hyphen is the text built so far,
    // the rest is still the original. A window that would start before the text starts
    // at its first character with the same length.
    const auto window = [&](qsizetype before, qsizetype length) {
        const qsizetype start = std::max<qsizetype>(0, current.size() - before);
        const qsizetype fromCurrent = current.size() - start;
        QString w = current.mid(start);
        w.append(QStringView(text).mid(hyphen, length - fromCurrent));
        return w;
    };
    const QString near = window(4, 10);
    for (const char16_t *word : {u"-to-", u"-of-", u"Know-how", u"the-art"})
        if (near.contains(QStringView(word)))
            return true;
    return window(15, 25).contains(u"www.");
}

} // namespace

HyphenationResult RemoveHyphenation(const QString &text)
{
    HyphenationResult result;
    qsizetype from = FindCi(text, kBody, 0);
    if (from < 0)
        from = 0;
    TagScanner tags(text);
    QString &out = result.text;
    out.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype h = text.indexOf(u'-', from); h >= 0; h = text.indexOf(u'-', h + 1)) {
        const QChar next = h + 1 < text.size() ? text[h + 1] : QChar();
        if (next < u'a' || next > u'z' || tags.IsInsideTag(h))
            continue;
        out.append(QStringView(text).mid(done, h - done));
        done = h;
        if (IsHyphenException(out, text, h))
            continue;
        done = h + 1;
        ++result.hyphenCount;
    }
    if (result.hyphenCount == 0) {
        out = text;
        return result;
    }
    out.append(QStringView(text).mid(done));
    return result;
}

namespace {
const char *UmlautEntity(char16_t c)
{
    switch (c) {
    case 0x20AC: return "&euro;";
    case 0xA9: return "&copy;";
    case 0xAE: return "&reg;";
    case 0xC4: return "&Auml;";
    case 0xDC: return "&Uuml;";
    case 0xD6: return "&Ouml;";
    case 0xE4: return "&auml;";
    case 0xFC: return "&uuml;";
    case 0xF6: return "&ouml;";
    case 0xDF: return "&szlig;";
    default: return nullptr;
    }
}
} // namespace

namespace {
// Index of the first character at or above the limit from "from" on, or the end.
qsizetype FindAtLeast(const QChar *src, qsizetype from, qsizetype n, char16_t limit)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight characters at a time: subtracting limit - 1 with saturation leaves zero only
    // for characters below the limit.
    const __m128i below = _mm_set1_epi16(short(limit - 1));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, below), zero));
        if (mask != 0xFFFF)
            return i + qCountTrailingZeroBits(unsigned(~mask & 0xFFFF)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (src[i].unicode() >= limit)
            return i;
    return n;
}
} // namespace

QString ReplaceUmlauts(const QString &text)
{
    // The ten characters and their entities are disjoint, so one pass does all ten
    // replacements at once. Most text lies below the first of them and is copied in runs.
    const QChar *const src = text.constData();
    const qsizetype n = text.size();
    QString out;
    QChar *d = nullptr;
    qsizetype done = 0;
    for (qsizetype i = FindAtLeast(src, 0, n, 0xA9); i < n; i = FindAtLeast(src, i + 1, n, 0xA9)) {
        const char *entity = UmlautEntity(src[i].unicode());
        if (!entity)
            continue;
        if (!d) {
            out.resize(n + n / 4 + 16);
            d = out.data();
        }
        const qsizetype len = qstrlen(entity);
        // Grow when the entities outrun the room set aside for them.
        const qsizetype used = d - out.constData();
        if (used + (i - done) + len + (n - i) > out.size()) {
            out.resize(used + (i - done) + len + (n - i) + n / 4);
            d = out.data() + used;
        }
        std::memcpy(d, src + done, (i - done) * sizeof(QChar));
        d += i - done;
        for (qsizetype k = 0; k < len; ++k)
            *d++ = QLatin1Char(entity[k]);
        done = i + 1;
    }
    if (!d)
        return text;
    std::memcpy(d, src + done, (n - done) * sizeof(QChar));
    d += n - done;
    out.truncate(d - out.constData());
    return out;
}

QString CharacterCode(QStringView selection)
{
    if (selection.isEmpty())
        return {};
    const QChar first = selection.front();
    qint64 code = Win1252Code(first);
    if (code < 0) {
        code = first.unicode();
        if (first.isHighSurrogate() && selection.size() > 1 && selection[1].isLowSurrogate())
            code = QChar::surrogateToUcs4(first, selection[1]);
    }
    return QLatin1String("&#") + QString::number(code) + QLatin1Char(';');
}

// --- Snippets -------------------------------------------------------------------------

std::optional<QString> JavaScriptStringVariable(const QString &text)
{
    if (TrimControls(text).isEmpty())
        return std::nullopt;
    QList<QStringView> lines;
    qsizetype begin = 0;
    const auto take = [&](qsizetype end) {
        const QStringView line = QStringView(text).mid(begin, end - begin);
        if (!TrimControls(line).isEmpty())
            lines.append(line);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        take(i);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    take(text.size());
    QString out;
    out.reserve(text.size() + 5 * lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0)
            out.append(u"\r\n");
        out.append(u'\'');
        out.append(lines[k]);
        out.append(k + 1 < lines.size() ? u"'+" : u"';");
    }
    return out;
}

QString CommentText(const QString &selection)
{
    return QLatin1String("<!-- ") + selection + QLatin1String(" -->");
}

QString WithDoctype(const QString &text)
{
    return QLatin1String(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)") +
           text;
}

QString ScriptBlockText()
{
    return QStringLiteral("<script type=\"text/javascript\">\r\n\r\n</script>");
}

QString LineBreakText(const QString &selection)
{
    return selection + QLatin1String("<br>");
}

std::optional<TextEdit> StyleBlockEdit(const QString &text, TextRange selection,
                                       const QString &styleText)
{
    if (TrimControls(styleText).isEmpty())
        return std::nullopt;
    const int headEnd = FindInText(text, kHeadEnd.toString(), false, false,
                                   int(std::min<qsizetype>(text.size(), INT_MAX)), 1);
    TextEdit edit;
    edit.range = headEnd > 0 ? TextRange{headEnd - 1, kHeadEnd.size()} : selection;
    edit.replacement = QLatin1String("\r\n") + styleText + QLatin1String("\r\n") +
                       text.mid(edit.range.start, edit.range.length);
    return edit;
}

// --- Removal of formatting around the caret --------------------------------------------

int CountOccurrences(QStringView text, QStringView pattern)
{
    if (pattern.isEmpty())
        return 0;
    int count = 0;
    // Counting goes on one character after each hit and stops once that start reaches
    // the text's last character.
    for (qsizetype at = FindCi(text, pattern, 0); at >= 0; at = FindCi(text, pattern, at + 1)) {
        ++count;
        if (at + 2 >= text.size())
            break;
    }
    return count;
}

std::optional<TextRange> SelectEnclosingElement(const QString &text, qsizetype caret)
{
    caret = std::min(caret, text.size());
    if (caret <= 0)
        return std::nullopt;
    const qsizetype open = text.lastIndexOf(u'<', caret - 1);
    // A "<" that starts the text is never taken.
    if (open <= 0)
        return std::nullopt;
    const QString prefix = text.mid(open, 3);
    const qsizetype firstClose = text.indexOf(u"</", open);
    if (firstClose < 0)
        return std::nullopt;
    // A second opening tag of the same kind before the first closing tag means the element
    // nests one like it, so it ends at the next closing tag.
    const int kind =
        CountOccurrences(QStringView(text).mid(open - 1, firstClose - open + 1), prefix);
    const qsizetype close = kind >= 2 ? text.indexOf(u"</", firstClose + 2) : firstClose;
    if (close < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(u'>', close);
    if (end < 0)
        return std::nullopt;
    return TextRange{open, end - open + 1};
}

QString RemoveFormattingTags(const QString &fragment)
{
    static constexpr QStringView kSimple[] = {u"<b>",      u"</b>",      u"<i>",      u"</i>",
                                              u"<u>",      u"</u>",      u"<strike>", u"</strike>",
                                              u"<sub>",    u"</sub>",    u"<sup>",    u"</sup>",
                                              u"<strong>", u"</strong>", u"<em>",     u"</em>"};
    QString text = fragment;
    for (QStringView tag : kSimple)
        text = ReplaceAscii(text, tag, {}, false);
    static constexpr QStringView kPairs[][2] = {{u"<font", u"</font>"},
                                                {u"<p style=", u"</p>"},
                                                {u"<p class=", u"</p>"},
                                                {u"<span", u"</span>"}};
    for (const auto &pair : kPairs) {
        if (FindCi(text, pair[0], 0) < 0)
            continue;
        text = StripTags(text, pair[0].toString(), TagEndingText::Removed);
        text = ReplaceAscii(text, pair[1], {}, false);
    }
    return text;
}

std::optional<FormattingRemoval> RemoveSourceFormatting(const QString &text, qsizetype caret)
{
    const std::optional<TextRange> element = SelectEnclosingElement(text, caret);
    if (!element)
        return std::nullopt;
    const QStringView selected = QStringView(text).mid(element->start, element->length);
    if (TrimControls(selected).isEmpty())
        return std::nullopt;
    FormattingRemoval result;
    result.element = *element;
    result.text = text.left(element->start);
    result.text.append(RemoveFormattingTags(selected.toString()));
    result.text.append(QStringView(text).mid(element->start + element->length));
    return result;
}
