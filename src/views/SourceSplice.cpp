#include "SourceSplice.h"

#include "common/AsciiCase.h"
#include "common/TextFile.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

std::optional<QList<int>> MatchTokens(const QList<HtmlToken> &a, const QList<HtmlToken> &b,
                                      int maxEdits)
{
    const qsizetype n = a.size(), m = b.size();
    QList<int> match(n, -1);
    std::vector<size_t> ha(n), hb(m);
    for (qsizetype i = 0; i < n; ++i)
        ha[i] = qHash(a[i].key);
    for (qsizetype j = 0; j < m; ++j)
        hb[j] = qHash(b[j].key);
    const auto equal = [&](qsizetype i, qsizetype j) {
        return ha[i] == hb[j] && a[i].key == b[j].key;
    };
    // Most of two versions of a page agree at both ends: only the middle needs the search.
    qsizetype lo = 0;
    while (lo < n && lo < m && equal(lo, lo)) {
        match[lo] = int(lo);
        ++lo;
    }
    qsizetype hiA = n, hiB = m;
    while (hiA > lo && hiB > lo && equal(hiA - 1, hiB - 1)) {
        --hiA;
        --hiB;
        match[hiA] = int(hiB);
    }
    const qsizetype N = hiA - lo, M = hiB - lo;
    if (N == 0 || M == 0)
        return match;

    // A shortest edit script by the greedy diagonal search, keeping the frontier of every
    // step (its [-d-1, d+1] slice) to walk the path back.
    const qsizetype max = qMin<qsizetype>(N + M, maxEdits);
    std::vector<qsizetype> v(2 * max + 3, 0);
    const qsizetype mid = max + 1;
    std::vector<std::vector<qsizetype>> trace;
    qsizetype found = -1;
    for (qsizetype d = 0; d <= max && found < 0; ++d) {
        trace.emplace_back(v.begin() + (mid - d - 1), v.begin() + (mid + d + 2));
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && v[mid + k - 1] < v[mid + k + 1]))
                              ? v[mid + k + 1]
                              : v[mid + k - 1] + 1;
            qsizetype y = x - k;
            while (x < N && y < M && equal(lo + x, lo + y)) {
                ++x;
                ++y;
            }
            v[mid + k] = x;
            if (x >= N && y >= M) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;
    qsizetype x = N, y = M;
    for (qsizetype d = found; d >= 0; --d) {
        const std::vector<qsizetype> &frontier = trace[d];
        const auto at = [&](qsizetype k) { return frontier[k + d + 1]; };
        const qsizetype k = x - y;
        const qsizetype prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const qsizetype prevX = d == 0 ? 0 : at(prevK);
        const qsizetype prevY = d == 0 ? 0 : prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            match[lo + x] = int(lo + y);
        }
        x = prevX;
        y = prevY;
    }
    return match;
}

namespace {
QStringView Piece(const QString &text, const HtmlToken &t)
{
    return QStringView(text).mid(t.start, t.end - t.start);
}

struct Stamp {
    QString text;
    qsizetype at = -1;      // where the text changed
    qsizetype replaced = 0; // characters of the old text replaced there
    qsizetype delta = 0;
};

// A tag that is never closed ends at the next "<": the element is not sought across it, so
// that one put in after such a tag is found again as it is.
Stamp StampGeneratorAt(const QString &source)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^<>]*\\bname\\s*=\\s*[\"']?generator\\b[^<>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression content(
        QStringLiteral("(\\bcontent\\s*=\\s*)(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
        QRegularExpression::CaseInsensitiveOption);
    Stamp s{source};
    const QRegularExpressionMatch found = meta.match(source);
    if (found.hasMatch()) {
        const QString tag = found.captured(0);
        const QRegularExpressionMatch value = content.match(tag);
        QString stamped;
        if (value.hasMatch()) {
            const QString old = value.captured(2);
            const QString quote = old.startsWith(QLatin1Char('"'))    ? QStringLiteral("\"")
                                  : old.startsWith(QLatin1Char('\'')) ? QStringLiteral("'")
                                                                      : QString();
            stamped = tag.left(value.capturedStart(2)) + quote + QStringLiteral("Quillex") + quote +
                      tag.mid(value.capturedEnd(2));
        } else {
            const qsizetype close =
                tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
            stamped = tag.left(close) + QStringLiteral(" content=\"Quillex\"") + tag.mid(close);
        }
        if (stamped != tag) {
            s.text =
                source.left(found.capturedStart(0)) + stamped + source.mid(found.capturedEnd(0));
            s.at = found.capturedStart(0);
            s.replaced = tag.size();
            s.delta = stamped.size() - tag.size();
        }
        return s;
    }
    const qsizetype head = AsciiIndexOf(source, u"</head", 0, false);
    if (head < 0)
        return s;
    // In the page's own style: its letter case, on a line of its own.
    const bool upper = source.mid(head, 6) == QLatin1String("</HEAD");
    const QString line = upper
                             ? QStringLiteral("<META name=\"GENERATOR\" content=\"Quillex\">\r\n")
                             : QStringLiteral("<meta name=\"generator\" content=\"Quillex\">\r\n");
    s.text = source.left(head) + line + source.mid(head);
    s.at = head;
    s.delta = line.size();
    return s;
}
} // namespace

QString StampGenerator(const QString &source)
{
    return StampGeneratorAt(source).text;
}

std::optional<SpliceResult> SpliceDesignerEdit(const QString &source, const QString &before,
                                               const QString &after)
{
    if (before == after)
        return SpliceResult{source, false, 0, 0};
    const QList<HtmlToken> t0 = TokenizeHtml(before), t1 = TokenizeHtml(after),
                           ts = TokenizeHtml(source);
    const qsizetype n0 = t0.size(), n1 = t1.size();
    // The changed tokens: everything between the longest equal beginning and end.
    qsizetype p = 0;
    while (p < n0 && p < n1 && Piece(before, t0[p]) == Piece(after, t1[p]))
        ++p;
    qsizetype q = 0;
    while (q < n0 - p && q < n1 - p &&
           Piece(before, t0[n0 - 1 - q]) == Piece(after, t1[n1 - 1 - q]))
        ++q;
    const std::optional<QList<int>> match = MatchTokens(t0, ts);
    if (!match)
        return std::nullopt;
    // Widen the change to the nearest tokens on both sides that the source has too.
    qsizetype a = p - 1;
    while (a >= 0 && (*match)[a] < 0)
        --a;
    qsizetype b = n0 - q;
    while (b < n0 && (*match)[b] < 0)
        ++b;
    qsizetype sourceFrom = 0;
    if (a >= 0) {
        sourceFrom = ts[(*match)[a]].end;
    } else {
        // The engine's text has no doctype: the source's stays.
        for (const HtmlToken &t : ts) {
            if (t.kind != HtmlToken::Declaration)
                break;
            sourceFrom = t.end;
        }
    }
    const qsizetype sourceTo = b < n0 ? ts[(*match)[b]].start : source.size();
    const qsizetype afterFrom = a >= 0 ? t1[a].end : 0;
    const qsizetype afterTo = b < n0 ? t1[b - n0 + n1].start : after.size();
    if (sourceTo < sourceFrom || afterTo < afterFrom)
        return std::nullopt;
    // Tags the change was widened over are ones the source leaves to the parser (an implied
    // tbody): they stay implied. The result is checked to parse as the engine's page.
    QString widened;
    qsizetype at = afterFrom;
    for (qsizetype i = a + 1; i < b - n0 + n1; ++i) {
        const HtmlToken &t = t1[i];
        // The same token of before: outside the change, or inside it when only tags' contents
        // changed and the token counts agree.
        const qsizetype j = i < p ? i : i >= n1 - q ? i - n1 + n0 : (n0 == n1 ? i : -1);
        const bool unchanged = j >= 0 && Piece(before, t0[j]) == Piece(after, t);
        const bool implied = unchanged && (*match)[j] < 0 &&
                             (t.kind == HtmlToken::StartTag || t.kind == HtmlToken::EndTag);
        widened += after.mid(at, t.start - at);
        if (!implied)
            widened += after.mid(t.start, t.end - t.start);
        at = t.end;
    }
    widened += after.mid(at, afterTo - at);
    const QString replacement = NormalizeLineBreaks(widened, nullptr);
    const QString spliced = source.left(sourceFrom) + replacement + source.mid(sourceTo);
    const Stamp stamp = StampGeneratorAt(spliced);
    SpliceResult r{stamp.text, true, sourceFrom, sourceFrom + replacement.size()};
    if (stamp.at >= 0) {
        if (stamp.at + stamp.replaced <= r.from) {
            // Stamped in front of the span: it moves.
            r.from += stamp.delta;
            r.to += stamp.delta;
        } else if (stamp.at < r.to) {
            // The generator element overlaps the span (the edit touched the head): the span
            // takes in the whole stamped element.
            r.from = std::min(r.from, stamp.at);
            r.to = std::max(r.to, stamp.at + stamp.replaced) + stamp.delta;
        }
    }
    return r;
}

qsizetype RawOffset(QStringView raw, qsizetype decodedOffset)
{
    qsizetype i = 0, d = 0;
    const qsizetype n = raw.size();
    while (d < decodedOffset && i < n) {
        if (raw[i] == QLatin1Char('&')) {
            const qsizetype semi = raw.indexOf(QLatin1Char(';'), i + 1);
            if (semi > i && semi - i <= 12) {
                const QStringView entity = raw.mid(i, semi - i + 1);
                const QString decoded = DecodeEntities(entity);
                if (decoded != entity) {
                    i = semi + 1;
                    d += decoded.size();
                    continue;
                }
            }
        } else if (raw[i] == QLatin1Char('\r') && i + 1 < n && raw[i + 1] == QLatin1Char('\n')) {
            i += 2;
            ++d;
            continue;
        }
        ++i;
        ++d;
    }
    return i;
}

std::optional<std::pair<qsizetype, qsizetype>> MapTextSelection(const QString &source,
                                                                const QString &html, int startNode,
                                                                int startOffset, int endNode,
                                                                int endOffset)
{
    if (startNode < 0 || endNode < 0)
        return std::nullopt;
    const QList<HtmlToken> t1 = TokenizeHtml(html), ts = TokenizeHtml(source);
    // The page's non-empty text nodes are the text tokens of its serialisation, in order.
    QList<qsizetype> texts;
    for (qsizetype i = 0; i < t1.size(); ++i)
        if (t1[i].kind == HtmlToken::Text && t1[i].end > t1[i].start)
            texts.append(i);
    if (startNode >= texts.size() || endNode >= texts.size())
        return std::nullopt;
    const std::optional<QList<int>> match = MatchTokens(t1, ts);
    if (!match)
        return std::nullopt;
    const auto place = [&](int node, int offset) -> qsizetype {
        const int m = (*match)[texts[node]];
        if (m < 0)
            return -1;
        const HtmlToken &t = ts[m];
        return t.start + RawOffset(QStringView(source).mid(t.start, t.end - t.start), offset);
    };
    const qsizetype from = place(startNode, startOffset), to = place(endNode, endOffset);
    if (from < 0 || to < from)
        return std::nullopt;
    return std::pair(from, to);
}
