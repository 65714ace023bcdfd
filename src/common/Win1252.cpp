/*
 * Converts between Windows-1252 and UTF-16 with one table for 0x80..0x9F, indexed when decoding
 * and searched when encoding; other codes equal their Unicode values.
 */
#include "Win1252.h"

namespace {
// 0x80..0x9F; the undefined codes keep their C1 value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QChar Win1252Char(unsigned char code)
{
    return (code >= 0x80 && code <= 0x9F) ? QChar(kHigh[code - 0x80]) : QChar(char16_t(code));
}

int Win1252Code(QChar c)
{
    const char16_t u = c.unicode();
    // U+0080..U+009F must go through the search: U+0081 is in the table and gives 0x81, U+0080 is
    // not and gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QString DecodeWin1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char b : bytes)
        *d++ = Win1252Char(static_cast<unsigned char>(b));
    return out;
}

QByteArray EncodeWin1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (QChar c : text) {
        const int code = Win1252Code(c);
        *d++ = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}
