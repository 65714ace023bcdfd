/*
 * Turns a page's bytes into UTF-8 with CR LF line breaks and back into the bytes of its file.
 * DecodePageBytes picks the format from a byte-order mark or the bytes themselves, converts, and
 * lets NormalizeEnds record the usual line ending and a mark for each line that differs.
 * EncodePageBytes needs those same values again: it first puts the line endings back in UTF-8 and
 * then converts to the format. Lone surrogates and an odd last byte of UTF-16 are carried along so
 * that they are not lost.
 */
#include "PageBytes.h"

#include "Win1252.h"

#include <QString>
#include <cstring>

namespace {
using uchar8 = unsigned char;

// Tests eight bytes at once by their high bits; memcpy reads the word at any alignment, and the
// second loop takes the up to seven bytes left over.
bool IsAscii(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar8 *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

// The length of the generalized UTF-8 sequence at p (surrogates allowed, as a UTF-16 file's
// lone surrogates are held that way), with its code in *code; 0 when the bytes form none.
int SequenceAt(const uchar8 *p, qsizetype left, char32_t *code)
{
    const uchar8 b = p[0];
    int len;
    char32_t c, min;
    if (b < 0x80) {
        *code = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        // The bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no sequence.
        return 0;
    }
    if (left < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Refuses a code written longer than needed: E0 80 80 gives 0, below the 0x800 a three-byte
    // form must reach. F4 90 80 80 gives 0x110000, past the last code.
    if (c < min || c > 0x10FFFF)
        return 0;
    *code = c;
    return len;
}

struct EndCounts {
    qsizetype crlf = 0, lf = 0, cr = 0;
};

EndCounts CountEnds(QByteArrayView text)
{
    EndCounts n;
    const char *p = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < size && p[i + 1] == '\n') {
                ++n.crlf;
                // Steps over the LF so that a pair is not counted again as a lone LF.
                ++i;
            } else {
                ++n.cr;
            }
        } else if (p[i] == '\n') {
            ++n.lf;
        }
    }
    return n;
}

// Every line break becomes CR LF; lines whose ending is not the usual one are marked.
void NormalizeEnds(PageBytes &page)
{
    const EndCounts n = CountEnds(page.utf8);
    // Between equals CR LF wins over both others and LF wins over CR; a text without breaks counts
    // as CR LF.
    if (n.lf > n.crlf && n.lf >= n.cr)
        page.lineEnding = LineEnding::Lf;
    else if (n.cr > n.crlf && n.cr > n.lf)
        page.lineEnding = LineEnding::Cr;
    else
        page.lineEnding = LineEnding::CrLf;
    if (n.lf == 0 && n.cr == 0)
        return; // all CR LF already: taken as it is
    const QByteArray in = std::move(page.utf8);
    // Exact size: a lone LF or CR grows by one byte and a pair keeps its two, so no truncation
    // follows.
    QByteArray out(in.size() + n.lf + n.cr, Qt::Uninitialized);
    char *d = out.data();
    const char *s = in.constData();
    const qsizetype size = in.size();
    qsizetype line = 0;
    const auto end = [&](LineEnding e) {
        if (e != page.lineEnding)
            page.marks.push_back({line, e});
        *d++ = '\r';
        *d++ = '\n';
        ++line;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = s[i];
        if (c == '\r') {
            if (i + 1 < size && s[i + 1] == '\n') {
                ++i;
                end(LineEnding::CrLf);
            } else {
                end(LineEnding::Cr);
            }
        } else if (c == '\n') {
            end(LineEnding::Lf);
        } else {
            *d++ = c;
        }
    }
    page.utf8 = std::move(out);
}

const char *EndingBytes(LineEnding e)
{
    switch (e) {
    case LineEnding::Lf: return "\n";
    case LineEnding::Cr: return "\r";
    case LineEnding::CrLf: break;
    }
    return "\r\n";
}

// UTF-16 units to generalized UTF-8; a lone surrogate keeps its three-byte form.
QByteArray Utf16ToUtf8(QByteArrayView bytes, bool bigEndian)
{
    const auto *p = reinterpret_cast<const uchar8 *>(bytes.data());
    // An odd last byte falls out of the division; DecodePageBytes keeps it in trailing.
    const qsizetype units = bytes.size() / 2;
    // Three bytes a unit is enough, since a surrogate pair takes four bytes for its two units.
    QByteArray out(units * 3, Qt::Uninitialized);
    char *d = out.data();
    const auto unitAt = [&](qsizetype i) -> char16_t {
        return bigEndian ? char16_t(p[2 * i] << 8 | p[2 * i + 1])
                         : char16_t(p[2 * i + 1] << 8 | p[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        char32_t c = unitAt(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            *d++ = char(c);
        } else if (c < 0x800) {
            *d++ = char(0xC0 | c >> 6);
            *d++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *d++ = char(0xE0 | c >> 12);
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        } else {
            *d++ = char(0xF0 | c >> 18);
            *d++ = char(0x80 | ((c >> 12) & 0x3F));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(d - out.constData());
    return out;
}

// Generalized UTF-8 to UTF-16 units with a byte-order mark; a byte that starts no sequence
// becomes U+FFFD.
QByteArray Utf8ToUtf16(QByteArrayView utf8, bool bigEndian)
{
    const auto *p = reinterpret_cast<const uchar8 *>(utf8.data());
    const qsizetype n = utf8.size();
    // Two bytes for the mark, then at most one unit for each UTF-8 byte; a four-byte sequence
    // makes two units.
    QByteArray out(2 + 2 * n, Qt::Uninitialized);
    char *d = out.data();
    const auto put = [&](char16_t u) {
        *d++ = char(bigEndian ? u >> 8 : u & 0xFF);
        *d++ = char(bigEndian ? u & 0xFF : u >> 8);
    };
    put(0xFEFF);
    for (qsizetype i = 0; i < n;) {
        char32_t c;
        const int len = SequenceAt(p + i, n - i, &c);
        if (len == 0) {
            put(0xFFFD);
            // Only one byte is passed over, so a sequence starting at the next byte is still read.
            ++i;
            continue;
        }
        i += len;
        if (c >= 0x10000) {
            put(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            put(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            put(char16_t(c));
        }
    }
    out.truncate(d - out.constData());
    return out;
}
} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar8 *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (!(word & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        const int len = SequenceAt(p + i, n - i, &c);
        // SequenceAt lets surrogates through, but strict UTF-8 has none.
        if (len == 0 || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

PageBytes DecodePageBytes(QByteArray bytes)
{
    PageBytes page;
    const auto *b = reinterpret_cast<const uchar8 *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool big = b[0] == 0xFE;
        page.format = big ? TextFormat::Utf16BE : TextFormat::Utf16LE;
        const QByteArrayView units = QByteArrayView(bytes).sliced(2);
        if (units.size() % 2)
            page.trailing = QByteArray(1, units.back());
        page.utf8 = Utf16ToUtf8(units, big);
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        page.format = TextFormat::Utf8; // taken as it is, invalid bytes and all
        bytes.remove(0, 3);
        page.utf8 = std::move(bytes);
    } else if (IsAscii(bytes)) {
        // Pure ASCII is also valid UTF-8, so this test has to come before that one for the page to
        // be Ansi.
        page.format = TextFormat::Ansi;
        page.utf8 = std::move(bytes);
    } else if (IsValidUtf8(bytes)) {
        page.format = TextFormat::Utf8NoBom;
        page.utf8 = std::move(bytes);
    } else {
        page.format = TextFormat::Ansi;
        page.utf8 = DecodeWin1252(bytes).toUtf8();
    }
    NormalizeEnds(page);
    return page;
}

QByteArray EncodePageBytes(QByteArrayView utf8, TextFormat format, LineEnding lineEnding,
                           const std::vector<LineEndMark> &marks, QByteArrayView trailing)
{
    // The line endings first, in the editor's UTF-8.
    QByteArray lines;
    QByteArrayView text = utf8;
    // With CR LF throughout, the text is used as it stands and lines stays null, which the returns
    // below use to tell the two cases apart.
    if (lineEnding != LineEnding::CrLf || !marks.empty()) {
        const EndCounts n = CountEnds(utf8);
        lines.reserve(utf8.size() + n.lf + n.cr);
        const char *s = utf8.data();
        const qsizetype size = utf8.size();
        auto mark = marks.begin();
        qsizetype line = 0, from = 0;
        for (qsizetype i = 0; i < size; ++i) {
            if (s[i] != '\r' && s[i] != '\n')
                continue;
            const bool crlf = s[i] == '\r' && i + 1 < size && s[i + 1] == '\n';
            lines.append(s + from, i - from);
            // Marks are walked once beside the lines, so they must be sorted by line. A marked
            // line gets its own ending, another CR LF becomes the usual ending, and an unmarked
            // lone CR or LF stays as it is.
            while (mark != marks.end() && mark->line < line)
                ++mark;
            if (mark != marks.end() && mark->line == line)
                lines.append(EndingBytes(mark->ending));
            else if (crlf)
                lines.append(EndingBytes(lineEnding));
            else
                lines.append(s[i]);
            if (crlf)
                ++i;
            from = i + 1;
            ++line;
        }
        lines.append(s + from, size - from);
        // text now points into lines, so lines must not change from here on.
        text = lines;
    }
    QByteArray out;
    switch (format) {
    case TextFormat::Utf8:
        out.reserve(text.size() + 3);
        out.append("\xEF\xBB\xBF");
        out.append(text);
        return out;
    case TextFormat::Utf8NoBom: return lines.isNull() ? text.toByteArray() : lines;
    case TextFormat::Utf16LE:
    case TextFormat::Utf16BE:
        out = Utf8ToUtf16(text, format == TextFormat::Utf16BE);
        // The odd byte goes back after the last whole unit.
        out.append(trailing);
        return out;
    case TextFormat::Ansi: break;
    }
    // ASCII has the same bytes in Windows-1252, so the conversion through QString is saved.
    if (IsAscii(text))
        return lines.isNull() ? text.toByteArray() : lines;
    return EncodeWin1252(QString::fromUtf8(text));
}
