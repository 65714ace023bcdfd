/*
 * Converts colours, squeezes and trims text, and finds words and the doctype declaration in HTML
 * source. The helpers share no state; the two searches go through AsciiIndexOf, and word borders
 * are judged by Windows-1252 codes.
 */
#include "HtmlText.h"

#include "AsciiCase.h"
#include "Win1252.h"

#include <QStringList>
#include <algorithm>

// The low byte is written first, so 0x0000FF gives #FF0000.
QString Color2HTML(uint32_t color)
{
    const auto hex = [](uint32_t v) { return QString::asprintf("%02X", v & 0xFF); };
    return QLatin1Char('#') + hex(color) + hex(color >> 8) + hex(color >> 16);
}

uint32_t HTML2Color(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    // Characters after the sixth are ignored: "#11223344" gives the colour of "#112233".
    if (t.size() < 6)
        return kNoColor;
    uint32_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = t.mid(i * 2, 2).toUInt(&ok, 16);
        if (!ok)
            return kNoColor;
    }
    return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
}

QString CompactHtml(const QString &text)
{
    // Six passes of "  " to " " leave ceil(n / 64) blanks of a run of n; done in one pass, as a
    // replace in place would move the rest of the text again for every batch of matches.
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    qsizetype blanks = 0;
    const auto flush = [&] {
        // Rounds up: a run of 1 to 64 blanks leaves one, 65 leave two, and no blanks leave none.
        d = std::fill_n(d, (blanks + 63) / 64, QChar(u' '));
        blanks = 0;
    };
    for (QChar c : text) {
        // A removed character does not end the run, so blanks on both sides of a line break are
        // counted together.
        if (c == u'\r' || c == u'\n' || c == u'\t')
            continue;
        if (c == u' ') {
            ++blanks;
            continue;
        }
        flush();
        *d++ = c;
    }
    flush();
    out.resize(d - out.constData());
    return out;
}

QString ListItem(const QString &text, int index)
{
    const QStringList items = text.split(QLatin1Char(';'));
    if (index < 0 || index >= items.size())
        return {};
    return items[index].trimmed();
}

QString TrimControls(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() < 33)
        ++b;
    while (e > b && text[e - 1].unicode() < 33)
        --e;
    return text.mid(b, e - b).toString();
}

namespace {
bool IsWordLetter(const QString &text, qsizetype i)
{
    // A place outside the text is no letter, so a match at the very start or end can be a whole
    // word.
    if (i < 0 || i >= text.size())
        return false;
    const int code = Win1252Code(text[i]);
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code >= 192;
}
} // namespace

int FindInText(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
               int limit, int start)
{
    if (limit <= 0)
        return -1;
    if (pattern.isEmpty())
        return 0;
    qsizetype from = (start < 1 ? 1 : start) - 1;
    for (;;) {
        const qsizetype at = AsciiIndexOf(text, pattern, from, matchCase);
        if (at < 0)
            return 0;
        if (!wholeWord || (!IsWordLetter(text, at - 1) && !IsWordLetter(text, at + pattern.size())))
            return int(at + 1);
        // Go on from the first position after the match's position, while below the limit.
        const qsizetype next = at + 2;
        // Both numbers count from 1: a rejected match at index 4 gives next 6, which ends the
        // search when limit is 6 or less; otherwise it resumes at index 5.
        if (next >= limit)
            return 0;
        from = next - 1;
    }
}

QString DoctypeDeclaration(const QString &text)
{
    const qsizetype at = AsciiIndexOf(text, u"<!DOCTYPE", 0, false);
    if (at < 0)
        return {};
    const qsizetype end = text.indexOf(QLatin1Char('>'), at);
    return end < 0 ? QString() : text.mid(at, end - at + 1);
}
