/*
 * Repairs HTML text by plain scans and edits over the whole string and collects notes on what it
 * changed. CheckHtml drives it: CleanUpSource quotes attributes, drops empty formatting, completes
 * the document skeleton and disables tags without a partner, then blank font tags and links are
 * removed and counted. Disabled opening tags carry a "!" as their second character, and
 * RestoreMarkedTags turns some kinds of them back at the end. The steps rely on this order, since
 * several of them work on what an earlier one left behind.
 */
#include "HtmlCheckOracle.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

#include <vector>

// Positions here count from 0; where a rule counts from 1 the conversion is written out.
namespace check_oracle {
namespace {

qsizetype Find(const QString &s, const QString &pattern, qsizetype from)
{
    return AsciiIndexOf(s, pattern, from, false);
}

// The search goes on behind the inserted text, so a replacement is not matched again: ">>>>" with
// ">>" to ">" ends as ">>", not ">".
QString ReplaceAllIgnoringCase(QString s, const QString &from, const QString &to)
{
    qsizetype at = Find(s, from, 0);
    while (at >= 0) {
        s.replace(at, from.size(), to);
        at = Find(s, from, at + to.size());
    }
    return s;
}

QString PairsToOne(QString s)
{
    // Each pass halves a run of blanks, rounding up. Six passes bring up to 64 blanks down to one;
    // 65 go 33, 17, 9, 5, 3 and end as 2.
    for (int pass = 0; pass < 6; ++pass)
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

} // namespace

// Works from the body on, or from the start when there is none. "<td width=5>" becomes "<td
// width="5" >"; the blank before ">" is taken out by the first row of RemoveEmptyFormatting.
QString QuoteAttributeValues(QString s)
{
    const qsizetype body = Find(s, QStringLiteral("<body"), 0);
    qsizetype b = body < 0 ? 0 : body;
    for (;;) {
        const qsizetype c = s.indexOf(u'=', b);
        if (c < 0)
            break;
        if (c + 1 >= s.size() || s[c + 1] != u'"') {
            s.insert(c + 1, u'"');
            // The value ends at a blank or ">" within 300 characters. A quote met first already
            // closes it, so none is added.
            for (qsizetype i = c + 2; i < s.size() && i < c + 2 + 300; ++i) {
                if (s[i] == u'"')
                    break;
                if (s[i] == u' ' || s[i] == u'>') {
                    s.insert(i, QStringLiteral("\" "));
                    break;
                }
            }
        } else {
            // A quoted value is skipped up to its closing quote, so an "=" inside it is left
            // alone. Without a closing quote the whole pass ends here.
            const qsizetype q = s.indexOf(u'"', c + 2);
            if (q >= 0) {
                b = q;
            } else {
                b = c + 2;
                break;
            }
        }
        b += 2;
    }
    return s;
}

QString RemoveEmptyFormatting(QString s)
{
    // The rows run once each, in this order, so the order decides what nested tags leave:
    // "<i><b></b></i>" vanishes because the b rows come first, while "<b><i></i></b>" ends as
    // "<b></b>".
    const char *rows[][2] = {
        {" >", ">"},
        {"<o:p>", ""},
        {"<tr>&nbsp;</tr>", ""},
        {"<strong></strong>", ""},
        {"<strong>\r\n</strong>", ""},
        {"<strong>&nbsp;</strong>", "&nbsp;"},
        {"<strong><br></strong>", "<br>"},
        {"<b></b>", ""},
        {"<b>&nbsp;</b>", "&nbsp;"},
        {"<b><br></b>", "<br>"},
        {"<b>\r\n</b>", ""},
        {"<i></i>", ""},
        {"<i>&nbsp;</i>", "&nbsp;"},
        {"<i><br></i>", "<br>"},
        {"<i>\r\n</i>", ""},
        {"<u></u>", ""},
        {"<u>&nbsp;</u>", "&nbsp;"},
        {"<u><br></u>", "<br>"},
        {"<u>\r\n</u>", "<br>"},
        {"<<", "<"},
        {">>", ">"},
        {"< <", "<"},
        {"> >", ">"},
    };
    for (const auto &row : rows)
        s = ReplaceAllIgnoringCase(s, QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
    return s;
}

QString SaveHeadSection(const QString &s)
{
    const qsizetype a = Find(s, QStringLiteral("<head"), 0);
    const qsizetype e = Find(s, QStringLiteral("</head>"), 0);
    if (a < 0 || e < 0)
        return {};
    // 7 is the length of "</head>". The lower bound of 0 covers an end tag in front of the start
    // tag, where a negative length would make mid take the rest of the text.
    return s.mid(a, std::max<qsizetype>(e + 7 - a, 0));
}

// position counts from 1. The next brackets decide: a ">" ahead of the next "<" means inside. With
// no ">" ahead the answer is also true, so JoinBrokenTags joins the line breaks behind the last
// tag too.
bool IsInsideTag(const QString &s, int position)
{
    const QString tail = s.mid(std::max(position, 1) - 1);
    const qsizetype a = tail.indexOf(u'<') + 1; // from 1, 0 when absent
    const qsizetype g = tail.indexOf(u'>') + 1;
    return !(g > 0 && a < g);
}

QString JoinBrokenTags(QString s)
{
    qsizetype c = s.indexOf(QStringLiteral("\r\n"));
    while (c >= 0) {
        if (IsInsideTag(s, int(c + 1)))
            s.replace(c, 2, QStringLiteral(" "));
        c = s.indexOf(QStringLiteral("\r\n"), c + 1);
    }
    return s;
}

QString RestoreHeadSection(const QString &s, const QString &savedHead)
{
    // Searched afresh, because joining lines has shortened the text since the head was saved.
    const qsizetype a = Find(s, QStringLiteral("<head"), 0);
    const qsizetype e = Find(s, QStringLiteral("</head>"), 0);
    if (savedHead.isEmpty() || a < 0 || e < 0 || e + 7 <= a)
        return s; // kept rather than lost
    return s.left(a) + savedHead + s.mid(e + 7);
}

// Each part is placed by one that an earlier step may have added: "<head>" goes behind "<html>",
// "</body>" in front of "</html>". "</head>" needs a body tag and "<body>" needs "</head>", so a
// text with neither gets neither.
QString CompleteSkeleton(QString s)
{
    if (Find(s, QStringLiteral("<html>"), 0) < 0) {
        const QString doctype = DoctypeDeclaration(s);
        const qsizetype at = doctype.isEmpty() ? -1 : s.indexOf(doctype);
        if (at >= 0)
            s.remove(at, doctype.size());
        s = doctype + QStringLiteral("\r\n") + QStringLiteral("<html>") + s;
    }
    if (Find(s, QStringLiteral("</html>"), 0) < 0)
        s += QStringLiteral("</html>");
    if (Find(s, QStringLiteral("<head>"), 0) < 0) {
        const qsizetype at = Find(s, QStringLiteral("<html>"), 0);
        if (at >= 0)
            s.insert(at + 6, QStringLiteral("\r\n<head>"));
    }
    if (Find(s, QStringLiteral("</head>"), 0) < 0) {
        const qsizetype at = Find(s, QStringLiteral("<body"), 0);
        if (at >= 0)
            s.insert(at, QStringLiteral("\r\n</head>\r\n"));
    }
    if (Find(s, QStringLiteral("<body"), 0) < 0) {
        const qsizetype at = Find(s, QStringLiteral("</head>"), 0);
        if (at >= 0)
            s.insert(at + 7, QStringLiteral("\r\n<body>"));
    }
    if (Find(s, QStringLiteral("</body>"), 0) < 0) {
        const qsizetype at = Find(s, QStringLiteral("</html>"), 0);
        if (at >= 0)
            s.insert(at, QStringLiteral("\r\n</body>"));
    }
    return s;
}

// The replacement is as long as the pattern, so positions collected beforehand stay valid: "<div"
// becomes "<!iv" and "</div>" becomes six blanks.
QString DisableTag(int position, const QString &pattern, QString s)
{
    QString replacement;
    if (pattern.contains(QStringLiteral("</"))) {
        replacement = QString(pattern.size(), u' ');
    } else {
        replacement = pattern;
        if (replacement.size() >= 2)
            replacement[1] = u'!';
    }
    const qsizetype at = Find(s, pattern, std::max(position - 1, 1) - 1);
    if (at >= 0)
        s = s.left(at) + replacement + s.mid(at + pattern.size());
    return s;
}

QString CheckTagPair(const QString &open, const QString &close, QString s,
                     const QStringList &messages, QString &report)
{
    std::vector<qsizetype> O, C;
    for (qsizetype a = Find(s, open, 0); a >= 0; a = Find(s, open, a + open.size()))
        O.push_back(a);
    for (qsizetype a = Find(s, close, 0); a >= 0; a = Find(s, close, a + close.size()))
        C.push_back(a);
    const qsizetype n = qsizetype(O.size()), m = qsizetype(C.size());
    // Only the counts are compared here; equal counts leave the text alone whatever the order of
    // the tags.
    if (n == m)
        return s;
    std::vector<bool> taken(C.size(), false), matched(O.size(), false);
    // From the last opening tag back, each takes the first free closing tag behind it, so inner
    // pairs are matched first. With opens at 0 and 10 and one close at 20, the open at 10 gets it
    // and the one at 0 is disabled.
    for (qsizetype oi = n - 1; oi >= 0; --oi) {
        for (qsizetype k = 0; k < m; ++k) {
            if (!taken[k] && C[k] > O[oi]) {
                taken[k] = true;
                matched[oi] = true;
                break;
            }
        }
    }
    QString notes;
    for (qsizetype oi = 0; oi < n; ++oi) {
        if (matched[oi])
            continue;
        s = DisableTag(int(O[oi] + 1), open, s);
        notes += QStringLiteral("\r\n") + messages.value(13) + QStringLiteral(" ") + open +
                 QStringLiteral(" ") + messages.value(12);
    }
    if (n > m)
        notes += QStringLiteral("\r\n") + QString::number(n - m) + close + QStringLiteral(" ") +
                 messages.value(14);
    // Stray closing tags are blanked only when they outnumber the opening ones. count can exceed m
    // - n: closes at 0 and 5 with an open at 10 give 2, not 1.
    if (m > n) {
        int count = 0;
        for (qsizetype k = 0; k < m; ++k) {
            if (taken[k])
                continue;
            s = DisableTag(int(C[k] + 1), close, s);
            ++count;
        }
        notes += QStringLiteral("\r\n") + QString::number(count) + messages.value(16) + close +
                 messages.value(17);
    }
    if (!TrimControls(notes).isEmpty())
        report += notes;
    return s;
}

QString SqueezeBlanksInTags(QString s)
{
    const qsizetype startLength = s.size();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype a = s.indexOf(u'<', pos);
        if (a < 0)
            break;
        const qsizetype g = s.indexOf(u'>', a);
        if (g < 0 || g + 1 > startLength)
            break;
        const QString tag = s.mid(a, g - a + 1);
        // Replaced where it stands; the document's first equal tag could be an earlier one.
        s.replace(a, tag.size(), PairsToOne(tag));
        pos = g;
    }
    return s;
}

QString SqueezeBlanks(QString s)
{
    return PairsToOne(s);
}

// CRLF, lone CR and lone LF all end a line, and the result is joined with CRLF without one at the
// end: "a\r\r\nb\n" becomes "a\r\nb".
QString RemoveBlankLines(const QString &s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList kept;
    for (const QString &line : t.split(u'\n'))
        if (!TrimControls(line).isEmpty())
            kept << line;
    return kept.join(QStringLiteral("\r\n"));
}

QString CleanUpSource(const QString &text, const QStringList &messages, QString &report)
{
    QString s = QuoteAttributeValues(text);
    s = RemoveEmptyFormatting(s);
    // The head is saved before JoinBrokenTags and put back afterwards, so its own line breaks
    // survive that step.
    QString savedHead = SaveHeadSection(s);
    s = JoinBrokenTags(s);
    if (!TrimControls(savedHead).isEmpty()) {
        s = RestoreHeadSection(s, savedHead);
        savedHead.clear();
    }
    s = CompleteSkeleton(s);
    // Patterns without ">" also count tags with attributes. "<b>" needs its bracket, as "<b" would
    // count "<br" and "<body" too.
    const char *pairs[][2] = {{"<div", "</div>"}, {"<span", "</span>"},      {"<table", "</table>"},
                              {"<tr", "</tr>"},   {"<td", "</td>"},          {"<font", "</font>"},
                              {"<p", "</p>"},     {"<strong>", "</strong>"}, {"<b>", "</b>"}};
    for (const auto &pair : pairs)
        s = CheckTagPair(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]), s, messages,
                         report);
    s = SqueezeBlanksInTags(s);
    s = SqueezeBlanks(s);
    // Matches exactly one blank between tags, so it has to follow the squeezing of longer runs.
    s.replace(QStringLiteral("> <"), QStringLiteral("><"));
    return RemoveBlankLines(s);
}

// Undoes DisableTag for div, span, table, tr and td; for another marker only the trimming happens.
// "<!iv>" becomes "<div><!CheckThis>", which leaves a mark behind the restored tag.
QString RestoreMarkedTags(const QString &text, const QString &marker)
{
    QString s = TrimControls(text);
    QString start;
    const QString m = AsciiLower(marker);
    if (m == QStringLiteral("<!iv"))
        start = QStringLiteral("<d");
    else if (m == QStringLiteral("<!pan"))
        start = QStringLiteral("<s");
    else if (m == QStringLiteral("<!r") || m == QStringLiteral("<!d") ||
             m == QStringLiteral("<!able"))
        start = QStringLiteral("<t");
    if (start.isEmpty())
        return s;
    // The search starts at the place the body has in the untrimmed text.
    const qsizetype from = qMax<qsizetype>(0, Find(text, QStringLiteral("<body"), 0));
    // Starting at the body keeps the marker "<!d" from turning a "<!doctype" in front of it into
    // "<tdoctype". A restored tag no longer matches the marker, so the loop comes to an end.
    for (;;) {
        const qsizetype at = Find(s, marker, from);
        if (at < 0)
            break;
        const qsizetype g = s.indexOf(u'>', at);
        s.replace(at, 2, start);
        if (g >= 0)
            s.replace(g, 1, QStringLiteral("><!CheckThis>"));
    }
    return s;
}

int RemoveBlankFontTags(QString &s)
{
    const qsizetype len = s.size();
    int count = 0;
    qsizetype from = 0; // from 1
    do {
        from += 3;
        const qsizetype p = Find(s, QStringLiteral("<font"), from - 1);
        if (p < 0)
            break;
        const qsizetype g = s.indexOf(u'>', p);
        from = (p + 1) - 1;
        if (g < 0)
            continue;
        const qsizetype e = Find(s, QStringLiteral("</font>"), g + 1);
        if (e < 0)
            continue;
        const QString inner = TrimControls(s.mid(g + 1, e - g - 1));
        // Tags are stripped only for this test; the element is replaced by inner with its tags
        // kept, so "<font><br>&nbsp;</font>" becomes "<br>&nbsp;".
        const QString bare = TrimControls(StripTags(inner, QStringLiteral("<")));
        if (bare.isEmpty() || bare == QStringLiteral("&nbsp") || bare == QStringLiteral("&nbsp;")) {
            s.replace(p, e + 7 - p, inner);
            ++count;
        }
    } while (from < len);
    return count;
}

// Unlike the font pass, this one compares case, so "<A " is left alone, and a missing ">" or
// "</a>" ends the scan instead of moving on to the next tag.
int RemoveBlankLinks(QString &s)
{
    const qsizetype len = s.size();
    int count = 0;
    qsizetype from = 1; // from 1
    do {
        const qsizetype p = s.indexOf(QStringLiteral("<a "), from - 1);
        if (p < 0)
            break;
        const qsizetype g = s.indexOf(u'>', p);
        if (g < 0)
            break;
        const qsizetype e = s.indexOf(QStringLiteral("</a>"), g);
        if (e < 0)
            break;
        if (TrimControls(s.mid(g + 1, e - g - 1)).isEmpty()) {
            s.remove(p, e + 4 - p);
            ++count;
        }
        from = (p + 1) + 3;
    } while (from < len);
    return count;
}

QString StripTags(QString s, const QString &pattern)
{
    if (pattern.isEmpty())
        return s;
    const qsizetype startLength = s.size();
    for (;;) {
        const qsizetype a = Find(s, pattern, 0);
        if (a < 0)
            break;
        const qsizetype g = s.indexOf(u'>', a);
        // A ">" at the last place of the starting length ends the loop: "<br>" alone stays, while
        // "<b>x</b>" becomes "x", because the first removal has moved the second tag forward.
        if (g < 0 || g + 1 >= startLength)
            break;
        s.remove(a, g - a + 1);
    }
    return s;
}

Result CheckHtml(const QString &text, const QStringList &messages)
{
    Result r;
    r.text = CleanUpSource(text, messages, r.notes);
    // Runs after the pair check, so an opening font tag without a partner already reads "<!ont"
    // and is not taken for a blank one.
    r.blankTagCount = RemoveBlankFontTags(r.text);
    r.blankTagCount += RemoveBlankLinks(r.text);
    for (const char *marker : {"<!iv", "<!pan", "<!able", "<!d", "<!r"})
        r.text = RestoreMarkedTags(r.text, QString::fromLatin1(marker));
    return r;
}

} // namespace check_oracle
