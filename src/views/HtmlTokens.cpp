/*
 * Turns HTML into a flat list of tokens whose keys can be compared between two spellings of one
 * page. TokenizeHtml scans forward once; text is collected until markup starts, then flushed as
 * one token before the markup's own. The tokens follow each other without gap or overlap, so their
 * offsets cover the whole input. Text keys pass through DecodeEntities and line break folding,
 * while the offsets still refer to the raw text. Broken input is not refused: whatever is left
 * unclosed runs to the end.
 */
#include "HtmlTokens.h"

#include <QHash>

namespace {
// Only ASCII letters start a tag name in HTML; QChar::isLetter would also accept "ä".
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// HTML's own five blanks. QChar::isSpace would also count the no-break space, which is ordinary
// content in HTML.
bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
}

// Names are looked up with their letter case, since "auml" and "Auml" are different letters. A
// name that is not listed stays in the text as written. The table is built once, on first use.
const QHash<QString, char16_t> &NamedEntities()
{
    static const QHash<QString, char16_t> names = {
        {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},
        {"apos", '\''},     {"nbsp", 0xA0},     {"copy", 0xA9},     {"reg", 0xAE},
        {"deg", 0xB0},      {"laquo", 0xAB},    {"raquo", 0xBB},    {"middot", 0xB7},
        {"para", 0xB6},     {"sect", 0xA7},     {"shy", 0xAD},      {"auml", 0xE4},
        {"ouml", 0xF6},     {"uuml", 0xFC},     {"Auml", 0xC4},     {"Ouml", 0xD6},
        {"Uuml", 0xDC},     {"szlig", 0xDF},    {"eacute", 0xE9},   {"egrave", 0xE8},
        {"ecirc", 0xEA},    {"aacute", 0xE1},   {"agrave", 0xE0},   {"acirc", 0xE2},
        {"ccedil", 0xE7},   {"ntilde", 0xF1},   {"oacute", 0xF3},   {"iacute", 0xED},
        {"uacute", 0xFA},   {"times", 0xD7},    {"divide", 0xF7},   {"mdash", 0x2014},
        {"ndash", 0x2013},  {"hellip", 0x2026}, {"lsquo", 0x2018},  {"rsquo", 0x2019},
        {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"sbquo", 0x201A},
        {"bull", 0x2022},   {"trade", 0x2122},  {"euro", 0x20AC},   {"pound", 0xA3},
        {"yen", 0xA5},      {"cent", 0xA2},     {"plusmn", 0xB1},   {"micro", 0xB5},
        {"frac12", 0xBD},   {"frac14", 0xBC},   {"sup2", 0xB2},     {"sup3", 0xB3},
        {"larr", 0x2190},   {"rarr", 0x2192},   {"uarr", 0x2191},   {"darr", 0x2193},
        {"iexcl", 0xA1},    {"iquest", 0xBF},   {"ordf", 0xAA},     {"ordm", 0xBA},
        {"not", 0xAC},      {"macr", 0xAF},     {"acute", 0xB4},    {"cedil", 0xB8},
        {"uml", 0xA8},      {"curren", 0xA4},   {"brvbar", 0xA6},   {"zwj", 0x200D},
        {"zwnj", 0x200C},   {"thinsp", 0x2009}, {"ensp", 0x2002},   {"emsp", 0x2003},
        {"dagger", 0x2020}, {"Dagger", 0x2021}, {"permil", 0x2030},
    };
    return names;
}

// Line breaks as the engine's parser leaves them: LF.
QString WithLf(QString text)
{
    // The pairs must go first; otherwise "\r\n" would end up as two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Gives one key for different spellings: "&uuml;\r\n" and "ü\n" both become "t:ü\n".
QString TextKey(QStringView text)
{
    return QStringLiteral("t:") + WithLf(DecodeEntities(text));
}

// Elements whose content is not markup.
bool IsRawTextElement(QStringView name)
{
    for (const char *raw : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                            "noframes", "plaintext"})
        if (name.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Decodes in a single pass and never looks at its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<". A reference without its semicolon, or one that is unknown, is kept as written.
QString DecodeEntities(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('&')) {
            out += c;
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
        // Allows at most 11 characters between "&" and ";", so a lone ampersand is not paired with
        // a distant semicolon. RawOffset in SourceSplice.cpp uses the same limit, and the two must
        // stay equal.
        if (semi < 0 || semi - i > 12) {
            out += c;
            continue;
        }
        const QStringView body = text.mid(i + 1, semi - i - 1);
        bool ok = false;
        char32_t code = 0;
        if (body.startsWith(QLatin1Char('#'))) {
            // "&#xE4;" and "&#228;" both give "ä". With no digits after the "#" or "#x" the
            // conversion fails and the text stays.
            const bool hex =
                body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
            code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
            ok = ok && code > 0 && code <= 0x10FFFF;
        } else {
            const auto it = NamedEntities().constFind(body.toString());
            if (it != NamedEntities().constEnd()) {
                code = it.value();
                ok = true;
            }
        }
        if (!ok) {
            out += c;
            continue;
        }
        // A code above U+FFFF adds two QChars, so the output must be measured by its size, not by
        // the number of references.
        out += QString::fromUcs4(&code, 1);
        // Stops on the semicolon; the loop's own step moves past it.
        i = semi;
    }
    return out;
}

QList<HtmlToken> TokenizeHtml(QStringView html)
{
    QList<HtmlToken> tokens;
    const qsizetype n = html.size();
    qsizetype i = 0;
    qsizetype textStart = 0;
    // Text from textStart up to the given offset is still pending. Every branch that finds markup
    // calls this first and then moves both i and textStart behind the markup; an empty run adds no
    // token.
    auto flushText = [&](qsizetype upTo) {
        if (upTo > textStart)
            tokens.append(
                {HtmlToken::Text, textStart, upTo, TextKey(html.mid(textStart, upTo - textStart))});
    };
    while (i < n) {
        if (html[i] != QLatin1Char('<') || i + 1 >= n) {
            ++i;
            continue;
        }
        const QChar next = html[i + 1];
        // Must be tested before the general "<!" case, which would end "<!-- a > b -->" at its
        // first ">".
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            flushText(i);
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype end = close < 0 ? n : close + 3;
            const qsizetype contentEnd = close < 0 ? n : close;
            tokens.append({HtmlToken::Comment, i, end,
                           QStringLiteral("c:") + html.mid(i + 4, contentEnd - i - 4).toString()});
            i = textStart = end;
            continue;
        }
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            flushText(i);
            const qsizetype close = html.indexOf(QLatin1Char('>'), i + 2);
            const qsizetype end = close < 0 ? n : close + 1;
            const qsizetype contentEnd = close < 0 ? n : close;
            const bool doctype =
                html.mid(i + 2, 7).compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0;
            // The engine keeps "<!x>" and "<?x>" as the comments "<!--x-->" and "<!--?x-->".
            const qsizetype from = next == QLatin1Char('!') ? i + 2 : i + 1;
            // Thus "<!x>" gets the key "c:x" and "<?x>" gets "c:?x", just as the engine's comments
            // do. Every doctype has the bare key "d:", so any two of them match.
            tokens.append(
                {doctype ? HtmlToken::Declaration : HtmlToken::Comment, i, end,
                 doctype ? QStringLiteral("d:")
                         : QStringLiteral("c:") + html.mid(from, contentEnd - from).toString()});
            i = textStart = end;
            continue;
        }
        const bool endTag = next == QLatin1Char('/');
        const qsizetype nameStart = endTag ? i + 2 : i + 1;
        if (nameStart >= n || !IsAsciiLetter(html[nameStart])) {
            ++i; // a "<" that starts no tag is text
            continue;
        }
        flushText(i);
        // The name also ends at a slash, so "<br/>" and "<BR>" share the key "s:br". Attributes
        // never enter the key: two p tags with different classes match.
        qsizetype j = nameStart;
        while (j < n && !IsSpace(html[j]) && html[j] != QLatin1Char('/') &&
               html[j] != QLatin1Char('>'))
            ++j;
        const QString name = html.mid(nameStart, j - nameStart).toString().toLower();
        // The tag ends at the first ">" outside a quoted attribute value.
        QChar quote;
        while (j < n) {
            const QChar c = html[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // Only a quote right after "=" (with blanks between) opens a value.
                qsizetype k = j - 1;
                // Looks back over blanks for the "=". In <a title="x > y"> the quote opens a value
                // and the inner ">" is skipped; in <p "> it does not, and the tag ends there.
                while (k > nameStart && IsSpace(html[k]))
                    --k;
                if (html[k] == QLatin1Char('='))
                    quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
            ++j;
        }
        const qsizetype end = j < n ? j + 1 : n;
        tokens.append({endTag ? HtmlToken::EndTag : HtmlToken::StartTag, i, end,
                       (endTag ? QStringLiteral("e:") : QStringLiteral("s:")) + name});
        i = textStart = end;
        if (!endTag && IsRawTextElement(name)) {
            // Everything up to the element's end tag is its text.
            const qsizetype close =
                html.indexOf(QString(QStringLiteral("</") + name), i, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? n : close;
            if (stop > i) {
                // In textarea and title, character references count as in normal text; in the
                // other elements, such as script, "&amp;" stays as it is.
                const bool rcdata =
                    name == QLatin1String("textarea") || name == QLatin1String("title");
                const QStringView raw = html.mid(i, stop - i);
                tokens.append(
                    {HtmlToken::Text, i, stop,
                     rcdata ? TextKey(raw) : QStringLiteral("t:") + WithLf(raw.toString())});
            }
            // The end tag is not consumed: the next round reads it as an ordinary EndTag token.
            i = textStart = stop;
        }
    }
    flushText(n);
    return tokens;
}
