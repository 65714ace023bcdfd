#include "HtmlCheck.h"

#include "AsciiSearch.h"
#include "GapText.h"
#include "HtmlBlankTags.h"
#include "PassText.h"
#include "common/HtmlText.h"

#include <algorithm>
#include <optional>
#include <vector>

// Every step is one left-to-right pass that gives the same text as repeating its search and
// replace over the whole text would. The steps write into the two buffers of a PassChain, and
// a step that finds nothing to change leaves the text where it is.

const TagPair kCheckedTagPairs[9] = {
    {u"<div", u"</div>"}, {u"<span", u"</span>"},      {u"<table", u"</table>"},
    {u"<tr", u"</tr>"},   {u"<td", u"</td>"},          {u"<font", u"</font>"},
    {u"<p", u"</p>"},     {u"<strong>", u"</strong>"}, {u"<b>", u"</b>"},
};

const QStringList kRestoredMarkers = {QStringLiteral("<!iv"), QStringLiteral("<!pan"),
                                      QStringLiteral("<!able"), QStringLiteral("<!d"),
                                      QStringLiteral("<!r")};

namespace {

// Keeps the first-found tag of a scan known to hold no stopper between lo and hi, so that
// overlapping 300-character scans of neighbouring values do not read the same text again.
class StopperScan {
public:
    explicit StopperScan(const GapText &t) : t_(t) {}

    // Position of the first double quote, blank or ">" in [from, limit), or -1.
    qsizetype Find(qsizetype from, qsizetype limit)
    {
        limit = std::min(limit, t_.size());
        qsizetype i = from;
        if (valid_ && from >= lo_ && from <= hi_)
            i = hi_;
        else
            lo_ = from;
        for (; i < limit; ++i) {
            const QChar c = t_.at(i);
            if (c == u'"' || c == u' ' || c == u'>')
                break;
        }
        valid_ = true;
        hi_ = std::max(i, from);
        return i < limit ? i : -1;
    }

    // Keeps the cache true across an edit of count characters at pos, inserting size chars.
    void Edited(qsizetype pos, qsizetype count, qsizetype size)
    {
        if (!valid_ || hi_ <= pos)
            return;
        if (pos + count > hi_) {
            valid_ = false;
            return;
        }
        lo_ = lo_ >= pos + count ? lo_ + size - count : pos + size;
        hi_ += size - count;
    }

private:
    const GapText &t_;
    bool valid_ = false;
    qsizetype lo_ = 0, hi_ = 0; // no stopper in [lo_, hi_)
};

QString MarkerOf(const QString &pattern)
{
    if (pattern.contains(u"</"))
        return QString(pattern.size(), u' ');
    QString marker = pattern;
    if (marker.size() >= 2)
        marker[1] = u'!';
    return marker;
}

// DisableTag on a text that is edited in place; position from 0.
void DisableTagAt(QString &text, qsizetype position, const QString &pattern)
{
    const qsizetype at = FindAscii(text, pattern, std::max<qsizetype>(position - 1, 0), false);
    if (at < 0)
        return;
    const QString marker = MarkerOf(pattern);
    std::copy(marker.begin(), marker.end(), text.begin() + at);
}

std::vector<qsizetype> Occurrences(const QString &text, const QString &pattern)
{
    std::vector<qsizetype> found;
    if (pattern.isEmpty())
        return found;
    for (qsizetype at = FindAscii(text, pattern, 0, false); at >= 0;
         at = FindAscii(text, pattern, at + pattern.size(), false))
        found.push_back(at);
    return found;
}

QString Row(const QStringList &messages, int row)
{
    return messages.value(row);
}

// Inserts with at pos (from 0) when pos is found.
void InsertAt(QString &text, qsizetype pos, QStringView with)
{
    if (pos >= 0)
        text.insert(pos, with);
}

// Runs a step that takes a text and gives the changed one on its own text.
template <typename Step> QString RunAlone(const QString &text, Step step)
{
    PassChain chain(text);
    step(chain);
    return chain.Take();
}

bool QuoteAttributeValuesInto(QStringView text, QString &out)
{
    constexpr qsizetype kValueScan = 300;
    GapText t(text, out);
    StopperScan stoppers(t);
    const qsizetype body = FindAscii(text, u"<body", 0, false);
    qsizetype b = body < 0 ? 0 : body;
    for (;;) {
        // Every later search and edit lies at or after b.
        t.commit(b);
        const qsizetype c = t.indexOf(u'=', b);
        if (c < 0)
            break;
        if (c + 1 >= t.size() || t.at(c + 1) != u'"') {
            t.replace(c + 1, 0, u"\"");
            stoppers.Edited(c + 1, 0, 1);
            const qsizetype s = stoppers.Find(c + 2, c + 2 + kValueScan);
            if (s >= 0 && t.at(s) != u'"') {
                t.replace(s, 0, u"\" ");
                stoppers.Edited(s, 0, 2);
            }
        } else {
            const qsizetype q = t.indexOf(u'"', c + 2);
            if (q < 0)
                break;
            b = q;
        }
        b += 2;
    }
    return t.finish();
}

// Pairs of formatting tags around nothing, and doubled angle brackets, in the order they are
// replaced.
struct EmptyFormattingRow {
    QStringView from, to;
};
constexpr EmptyFormattingRow kEmptyFormattingRows[] = {
    {u" >", u">"},
    {u"<o:p>", u""},
    {u"<tr>&nbsp;</tr>", u""},
    {u"<strong></strong>", u""},
    {u"<strong>\r\n</strong>", u""},
    {u"<strong>&nbsp;</strong>", u"&nbsp;"},
    {u"<strong><br></strong>", u"<br>"},
    {u"<b></b>", u""},
    {u"<b>&nbsp;</b>", u"&nbsp;"},
    {u"<b><br></b>", u"<br>"},
    {u"<b>\r\n</b>", u""},
    {u"<i></i>", u""},
    {u"<i>&nbsp;</i>", u"&nbsp;"},
    {u"<i><br></i>", u"<br>"},
    {u"<i>\r\n</i>", u""},
    {u"<u></u>", u""},
    {u"<u>&nbsp;</u>", u"&nbsp;"},
    {u"<u><br></u>", u"<br>"},
    {u"<u>\r\n</u>", u"<br>"},
    {u"<<", u"<"},
    {u">>", u">"},
    {u"< <", u"<"},
    {u"> >", u">"},
};
constexpr int kEmptyFormattingRowCount = int(std::size(kEmptyFormattingRows));

// Rows from 1 on by their first character ("<" or ">") and the one after it, lower case.
struct EmptyFormattingTable {
    quint32 rows[2][128] = {};
    qsizetype longest = 0;
};

const EmptyFormattingTable &RowsByStart()
{
    static_assert(kEmptyFormattingRowCount <= 32);
    static const EmptyFormattingTable table = [] {
        EmptyFormattingTable t;
        for (int k = 1; k < kEmptyFormattingRowCount; ++k) {
            const QStringView p = kEmptyFormattingRows[k].from;
            t.rows[p[0] == u'<'][AsciiLowerChar(p[1]).unicode() & 127] |= 1u << k;
            t.longest = std::max(t.longest, p.size());
        }
        return t;
    }();
    return table;
}

// The rows from 1 on that begin at i, of those in wanted (text[i] is "<" or ">").
quint32 RowsAt(QStringView text, qsizetype i, quint32 wanted)
{
    if (i + 1 >= text.size() || text[i + 1].unicode() >= 128)
        return 0;
    quint32 found = 0;
    quint32 rows =
        RowsByStart().rows[text[i] == u'<'][AsciiLowerChar(text[i + 1]).unicode()] & wanted;
    for (; rows; rows &= rows - 1) {
        const int k = qCountTrailingZeroBits(rows);
        if (MatchesAsciiAt(text, i, kEmptyFormattingRows[k].from))
            found |= 1u << k;
    }
    return found;
}

// Which rows occur in text, in one scan: the first row (" >") is known by its ">", every
// other row begins with "<" or ">" and is looked for by the character after that.
quint32 OccurringRows(QStringView text)
{
    quint32 found = 0;
    ForEachOfTwo(text, u'<', u'>', [&](qsizetype i) {
        if (text[i] == u'>' && i > 0 && text[i - 1] == u' ')
            found |= 1;
        found |= RowsAt(text, i, ~found);
    });
    return found;
}

// Which rows from 1 on occur in text so that they hold one of the sites (ascending). A start
// is looked at once, with the first site after it: a match that holds a later site holds that
// one too.
quint32 RowsAtSites(QStringView text, const std::vector<qsizetype> &sites)
{
    const qsizetype longest = RowsByStart().longest;
    quint32 found = 0;
    qsizetype next = 0; // the first start not yet looked at
    for (const qsizetype s : sites) {
        for (qsizetype at = std::max(next, s - longest + 1); at <= s; ++at) {
            if (text[at] != u'<' && text[at] != u'>')
                continue;
            for (quint32 rows = RowsAt(text, at, ~found); rows; rows &= rows - 1) {
                const int k = qCountTrailingZeroBits(rows);
                if (at + kEmptyFormattingRows[k].from.size() > s)
                    found |= 1u << k;
            }
        }
        next = std::max(next, s + 1);
    }
    return found;
}

void RemoveEmptyFormattingIn(PassChain &chain)
{
    // A row can only find something that is in the text as it comes or that an earlier row's
    // replacement made. So a row that does not occur in the text is skipped as long as no row
    // has changed anything. When only the first row changed something, its replacements (one
    // ">" each) are the only places where the text differs: a row that does not occur in the
    // text as it came finds something then only in a match that holds one of those ">". The
    // text stays as the first row left it until another row changes it, so the rows found
    // around those places are looked for once.
    const quint32 occurs = OccurringRows(chain.Text());
    std::vector<qsizetype> sites;
    bool changed = false, firstChanged = false;
    std::optional<quint32> atSites;
    for (int k = 0; k < kEmptyFormattingRowCount; ++k) {
        const EmptyFormattingRow &row = kEmptyFormattingRows[k];
        if (!changed && !(occurs & (1u << k))) {
            if (!firstChanged)
                continue;
            if (!atSites)
                atSites = RowsAtSites(chain.Text(), sites);
            if (!(*atSites & (1u << k)))
                continue;
        }
        chain.Run([&](QStringView in, QString &out) {
            const bool first = k == 0;
            if (!ReplaceAsciiInto(in, row.from, row.to, false, out, first ? &sites : nullptr))
                return false;
            // Many replacements by the first row: looking at each would cost more than
            // searching the rows through.
            (first && qsizetype(sites.size()) * 8 <= in.size() ? firstChanged : changed) = true;
            return true;
        });
    }
}

} // namespace

QString QuoteAttributeValues(const QString &text)
{
    QString out;
    return QuoteAttributeValuesInto(text, out) ? out : text;
}

QString RemoveEmptyFormatting(const QString &text)
{
    return RunAlone(text, RemoveEmptyFormattingIn);
}

std::optional<HeadSection> FindHeadSection(QStringView text)
{
    const qsizetype a = FindAscii(text, u"<head", 0, false);
    const qsizetype e = FindAscii(text, u"</head>", 0, false);
    if (a < 0 || e < a)
        return std::nullopt;
    return HeadSection{a, e + 7};
}

QString SaveHeadSection(const QString &text)
{
    const std::optional<HeadSection> head = FindHeadSection(text);
    return head ? text.mid(head->begin, head->end - head->begin) : QString();
}

QString RestoreHeadSection(const QString &text, const QString &savedHead)
{
    const std::optional<HeadSection> head = FindHeadSection(text);
    // Without a head section to put it over, the text is kept rather than lost.
    if (savedHead.isEmpty() || !head)
        return text;
    QString out = text;
    out.replace(head->begin, head->end - head->begin, savedHead);
    return out;
}

bool IsInsideTag(const QString &text, int position)
{
    return TagScanner(text).IsInsideTag(std::max(position, 1) - 1);
}

namespace {

// Joins the tags broken across lines, except in the head section keep (when there is one).
bool JoinBrokenTagsInto(QStringView text, std::optional<HeadSection> keep, QString &out)
{
    // The text after a break is still the original, so the original is asked.
    TagScanner tags(text);
    PassOutput o(text, out);
    qsizetype copied = 0;
    for (qsizetype i = text.indexOf(u'\r'); i >= 0 && i + 1 < text.size();
         i = text.indexOf(u'\r', i + 1)) {
        if (keep && i >= keep->begin && i < keep->end) {
            i = keep->end - 1;
            continue;
        }
        if (text[i + 1] != u'\n' || !tags.IsInsideTag(i))
            continue;
        o.Copy(copied, i);
        o.Put(u' ');
        copied = i + 2;
    }
    o.Copy(copied, text.size());
    return o.Finish();
}

bool HasSkeleton(QStringView s)
{
    for (const char16_t *tag : {u"<html>", u"</html>", u"<head>", u"</head>", u"<body", u"</body>"})
        if (FindAscii(s, tag, 0, false) < 0)
            return false;
    return true;
}

// The steps of CompleteSkeleton, on a text of one's own.
void CompleteSkeletonIn(QString &s)
{
    if (FindAscii(s, u"<html>", 0, false) < 0) {
        const QString doctype = DoctypeDeclaration(s);
        if (!doctype.isEmpty())
            s.remove(s.indexOf(doctype), doctype.size());
        s.insert(0, doctype + QStringLiteral("\r\n<html>"));
    }
    if (FindAscii(s, u"</html>", 0, false) < 0)
        s += u"</html>";
    if (FindAscii(s, u"<head>", 0, false) < 0) {
        const qsizetype at = FindAscii(s, u"<html>", 0, false);
        InsertAt(s, at < 0 ? -1 : at + 6, u"\r\n<head>");
    }
    if (FindAscii(s, u"</head>", 0, false) < 0)
        InsertAt(s, FindAscii(s, u"<body", 0, false), u"\r\n</head>\r\n");
    if (FindAscii(s, u"<body", 0, false) < 0) {
        const qsizetype at = FindAscii(s, u"</head>", 0, false);
        InsertAt(s, at < 0 ? -1 : at + 7, u"\r\n<body>");
    }
    if (FindAscii(s, u"</body>", 0, false) < 0)
        InsertAt(s, FindAscii(s, u"</html>", 0, false), u"\r\n</body>");
}

// The balance of one tag kind, from the positions of its opening and closing patterns:
// calls disable(position, pattern) for each tag switched off and adds the notes to report.
template <typename Disable>
void BalanceTagPair(const QString &open, const QString &close, const std::vector<qsizetype> &opens,
                    const std::vector<qsizetype> &closes, const QStringList &messages,
                    QString &report, Disable disable)
{
    if (opens.size() == closes.size())
        return;

    // From the last opening tag to the first, each takes the nearest free closing tag after
    // it: walking backwards, the free closing tags seen so far form a stack, nearest on top.
    std::vector<bool> openMatched(opens.size(), false), closeTaken(closes.size(), false);
    std::vector<size_t> free;
    size_t ci = closes.size();
    for (size_t oi = opens.size(); oi-- > 0;) {
        while (ci > 0 && closes[ci - 1] > opens[oi])
            free.push_back(--ci);
        if (!free.empty()) {
            closeTaken[free.back()] = true;
            free.pop_back();
            openMatched[oi] = true;
        }
    }

    QString notes;
    for (size_t oi = 0; oi < opens.size(); ++oi) {
        if (openMatched[oi])
            continue;
        disable(opens[oi], open);
        notes += QStringLiteral("\r\n") + Row(messages, CheckMessageRow::For) + u' ' + open + u' ' +
                 Row(messages, CheckMessageRow::ClosingTagMissing);
    }
    const qsizetype n = qsizetype(opens.size()), m = qsizetype(closes.size());
    if (n > m)
        notes += QStringLiteral("\r\n") + QString::number(n - m) + close + u' ' +
                 Row(messages, CheckMessageRow::Missing);
    if (m > n) {
        int count = 0;
        for (size_t k = 0; k < closes.size(); ++k) {
            if (closeTaken[k])
                continue;
            disable(closes[k], close);
            ++count;
        }
        notes += QStringLiteral("\r\n") + QString::number(count) +
                 Row(messages, CheckMessageRow::Redundant) + close +
                 Row(messages, CheckMessageRow::Deleted);
    }
    if (!TrimControls(notes).isEmpty())
        report += notes;
}

// CheckTagPair for all nine kinds in one scan. The patterns hold "<" only in front and no
// blank and no "!", so no two of them meet the same place and switching a tag off (to "<!…"
// or blanks) neither makes nor breaks a tag of another kind: each kind finds in the text
// what it would find after the kinds before it, at the same places.
void CheckTagPairsIn(PassChain &chain, const QStringList &messages, QString &report)
{
    constexpr int kKinds = int(std::size(kCheckedTagPairs));
    QStringView openPatterns[kKinds], closePatterns[kKinds];
    for (int k = 0; k < kKinds; ++k) {
        openPatterns[k] = kCheckedTagPairs[k].open;
        closePatterns[k] = kCheckedTagPairs[k].close;
    }
    std::vector<qsizetype> opens[kKinds], closes[kKinds];
    const QStringView text = chain.Text();
    ForEachOf(text, u'<', [&](qsizetype i) {
        if (i + 1 >= text.size())
            return;
        const bool closing = text[i + 1] == u'/';
        const QStringView *patterns = closing ? closePatterns : openPatterns;
        for (int k = 0; k < kKinds; ++k) {
            // The closing patterns differ from their third character on.
            const QStringView pattern = patterns[k];
            if (AsciiLowerChar(pattern[closing ? 2 : 1]) ==
                    AsciiLowerChar(text[std::min(i + (closing ? 2 : 1), text.size() - 1)]) &&
                MatchesAsciiAt(text, i, pattern)) {
                (closing ? closes : opens)[k].push_back(i);
                break;
            }
        }
    });
    for (int k = 0; k < kKinds; ++k) {
        const QString open = QString::fromUtf16(kCheckedTagPairs[k].open);
        const QString close = QString::fromUtf16(kCheckedTagPairs[k].close);
        BalanceTagPair(open, close, opens[k], closes[k], messages, report,
                       [&](qsizetype at, const QString &pattern) {
                           const QString marker = MarkerOf(pattern);
                           std::copy(marker.begin(), marker.end(), chain.Writable().begin() + at);
                       });
    }
}

constexpr QStringView kTwoBlanks(u"  ");

bool SqueezeBlanksInto(QStringView text, QString &out)
{
    PassOutput o(text, out);
    qsizetype copied = 0;
    for (qsizetype at = FindAscii(text, kTwoBlanks, 0, true); at >= 0;
         at = FindAscii(text, kTwoBlanks, copied, true)) {
        qsizetype end = at + 2;
        while (end < text.size() && text[end] == u' ')
            ++end;
        o.Copy(copied, at);
        o.Put(u' ', (end - at + 63) / 64);
        copied = end;
    }
    o.Copy(copied, text.size());
    return o.Finish();
}

bool SqueezeBlanksInTagsInto(QStringView text, QString &out)
{
    // Each tag is squeezed where it stands. The search then goes on where its ">" stood
    // before, so a tag that lost d blanks skips the d - 1 characters after it.
    PassOutput o(text, out);
    const QChar *s = text.data();
    const qsizetype n = text.size();
    qsizetype copied = 0; // text before this index is written
    qsizetype pos = 0;
    for (;;) {
        const qsizetype a = text.indexOf(u'<', pos);
        if (a < 0)
            break;
        // The tag's end, and the blanks that squeezing its runs takes away.
        qsizetype g = a, run = 0, lost = 0;
        for (; g < n && s[g] != u'>'; ++g) {
            if (s[g] == u' ') {
                ++run;
                continue;
            }
            if (run > 1)
                lost += run - (run + 63) / 64;
            run = 0;
        }
        if (g >= n)
            break;
        if (run > 1)
            lost += run - (run + 63) / 64;
        if (lost > 0) {
            o.Copy(copied, a);
            qsizetype from = a;
            for (qsizetype at = FindAscii(text.first(g), kTwoBlanks, a, true); at >= 0;
                 at = FindAscii(text.first(g), kTwoBlanks, from, true)) {
                qsizetype end = at + 2;
                while (end < g && s[end] == u' ')
                    ++end;
                o.Copy(from, at);
                o.Put(u' ', (end - at + 63) / 64);
                from = end;
            }
            o.Copy(from, g + 1);
            copied = g + 1;
        }
        pos = g + std::max<qsizetype>(lost, 1);
    }
    o.Copy(copied, n);
    return o.Finish();
}

bool RemoveBlankLinesInto(QStringView text, QString &out)
{
    PassOutput o(text, out);
    const QChar *s = text.data();
    const qsizetype n = text.size();
    bool any = false; // a line is written
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        bool blank = true;
        for (; end < n; ++end) {
            const char16_t c = s[end].unicode();
            if (c == u'\r' || c == u'\n')
                break;
            if (c >= 33)
                blank = false;
        }
        if (!blank) {
            if (any)
                o.Put(u"\r\n");
            o.Copy(start, end);
            any = true;
        }
        if (end >= n)
            break;
        start = end + ((s[end] == u'\r' && end + 1 < n && s[end + 1] == u'\n') ? 2 : 1);
    }
    return o.Finish();
}

void CleanUpSourceIn(PassChain &chain, const QStringList &messages, QString &report)
{
    chain.Run(QuoteAttributeValuesInto);
    RemoveEmptyFormattingIn(chain);
    // The head section keeps its line breaks: the text joined in it is put back as it was.
    const std::optional<HeadSection> head = FindHeadSection(chain.Text());
    chain.Run([&](QStringView in, QString &out) { return JoinBrokenTagsInto(in, head, out); });
    if (!HasSkeleton(chain.Text()))
        CompleteSkeletonIn(chain.Writable());
    CheckTagPairsIn(chain, messages, report);
    chain.Run(SqueezeBlanksInTagsInto);
    chain.Run(SqueezeBlanksInto);
    chain.Run([](QStringView in, QString &out) {
        return ReplaceAsciiInto(in, u"> <", u"><", true, out);
    });
    chain.Run(RemoveBlankLinesInto);
}

// RestoreMarkedTags; a marker the caller knows to be missing from text is not sought.
bool RestoreMarkedTagsInto(QStringView text, const QString &marker, QString &out,
                           bool mayOccur = true)
{
    qsizetype lead = 0, trail = text.size();
    while (lead < trail && text[lead].unicode() < 33)
        ++lead;
    while (trail > lead && text[trail - 1].unicode() < 33)
        --trail;
    // s is the trimmed text; o writes the result, which is s with the tags switched on.
    const QStringView s = text.sliced(lead, trail - lead);
    PassOutput o(text, out);
    QString start;
    if (AsciiEqualsIgnoreCase(marker, u"<!iv"))
        start = QStringLiteral("<d");
    else if (AsciiEqualsIgnoreCase(marker, u"<!pan"))
        start = QStringLiteral("<s");
    else if (AsciiEqualsIgnoreCase(marker, u"<!r") || AsciiEqualsIgnoreCase(marker, u"<!d") ||
             AsciiEqualsIgnoreCase(marker, u"<!able"))
        start = QStringLiteral("<t");
    // The search starts in the trimmed text at the index "<body" has in the untrimmed one,
    // not shifted by the trimmed leading characters: a marker that the shift would bring
    // into reach stays switched off.
    if (!mayOccur)
        start.clear();
    const qsizetype body = start.isEmpty() ? -1 : FindAscii(text, u"<body", 0, false);
    const qsizetype from = body < 0 ? 0 : body;
    qsizetype nextMarker = start.isEmpty() ? -1 : FindAscii(s, marker, from, false);
    if (nextMarker < 0) {
        o.Copy(lead, trail);
        return o.Finish();
    }

    // Markers cannot overlap, and each flags the first ">" after it; several markers in
    // front of the same ">" each add one flag there.
    int waiting = 0;
    qsizetype i = 0;
    qsizetype nextGt = -2; // the first ">" at or after i once known; -1 when there is none
    while (i < s.size()) {
        if (waiting > 0 && nextGt != -1 && nextGt < i)
            nextGt = s.indexOf(u'>', i);
        const qsizetype gt = waiting > 0 ? nextGt : -1;
        if (nextMarker >= 0 && (gt < 0 || nextMarker < gt)) {
            o.Copy(lead + i, lead + nextMarker);
            o.Put(start);
            o.Copy(lead + nextMarker + 2, lead + nextMarker + marker.size());
            i = nextMarker + marker.size();
            ++waiting;
            nextMarker = FindAscii(s, marker, i, false);
            continue;
        }
        if (gt < 0) {
            o.Copy(lead + i, trail);
            break;
        }
        o.Copy(lead + i, lead + gt + 1);
        for (; waiting > 0; --waiting)
            o.Put(u"<!CheckThis>");
        i = gt + 1;
    }
    return o.Finish();
}

} // namespace

QString JoinBrokenTags(const QString &text)
{
    QString out;
    return JoinBrokenTagsInto(text, std::nullopt, out) ? out : text;
}

QString CompleteSkeleton(const QString &text)
{
    if (HasSkeleton(text))
        return text;
    QString s = text;
    CompleteSkeletonIn(s);
    return s;
}

QString DisableTag(int position, const QString &pattern, const QString &text)
{
    QString s = text;
    DisableTagAt(s, qsizetype(position) - 1, pattern);
    return s;
}

QString CheckTagPair(const QString &open, const QString &close, const QString &text,
                     const QStringList &messages, QString &report)
{
    QString s = text;
    BalanceTagPair(open, close, Occurrences(text, open), Occurrences(text, close), messages, report,
                   [&](qsizetype at, const QString &pattern) { DisableTagAt(s, at, pattern); });
    return s;
}

QString SqueezeBlanks(const QString &text)
{
    QString out;
    return SqueezeBlanksInto(text, out) ? out : text;
}

QString SqueezeBlanksInTags(const QString &text)
{
    QString out;
    return SqueezeBlanksInTagsInto(text, out) ? out : text;
}

QString RemoveBlankLines(const QString &text)
{
    QString out;
    return RemoveBlankLinesInto(text, out) ? out : text;
}

QString CleanUpSource(const QString &text, const QStringList &messages, QString &report)
{
    return RunAlone(text, [&](PassChain &chain) { CleanUpSourceIn(chain, messages, report); });
}

QString RestoreMarkedTags(const QString &text, const QString &marker)
{
    QString out;
    return RestoreMarkedTagsInto(text, marker, out) ? out : text;
}

QString CheckReportText(const QStringList &messages, const QString &notes, int blankTagCount,
                        bool english)
{
    QString report = Row(messages, CheckMessageRow::CheckFinished) + QStringLiteral("\r\n") + notes;
    if (blankTagCount > 0)
        report += QStringLiteral("\r\n") + QString::number(blankTagCount) +
                  (english ? QStringLiteral(" blank tags removed.")
                           : QStringLiteral(" leere Tags entfernt."));
    return report;
}

HtmlCheckResult CheckHtml(QString text, const QStringList &messages, bool english)
{
    HtmlCheckResult result;
    QString notes;
    PassChain chain(std::move(text));
    CleanUpSourceIn(chain, messages, notes);
    for (const auto step : {RemoveBlankFontTagsInto, RemoveBlankLinksInto})
        chain.Run([&](QStringView in, QString &out) {
            bool changed = false;
            result.blankTagCount += step(in, out, changed);
            return changed;
        });
    // Switching tags on takes markers away and adds none ("<!CheckThis>" is none), so a
    // marker missing from the text now stays missing; one scan over the "!" finds them all.
    const QStringView checked = chain.Text();
    std::vector<bool> occurs(size_t(kRestoredMarkers.size()), false);
    ForEachOf(checked, u'!', [&](qsizetype i) {
        if (i > 0 && checked[i - 1] == u'<')
            for (size_t k = 0; k < occurs.size(); ++k)
                if (!occurs[k] && MatchesAsciiAt(checked, i - 1, kRestoredMarkers[qsizetype(k)]))
                    occurs[k] = true;
    });
    for (qsizetype k = 0; k < kRestoredMarkers.size(); ++k)
        chain.Run([&](QStringView in, QString &out) {
            return RestoreMarkedTagsInto(in, kRestoredMarkers[k], out, occurs[size_t(k)]);
        });
    result.text = chain.Take();
    result.report = CheckReportText(messages, notes, result.blankTagCount, english);
    return result;
}
