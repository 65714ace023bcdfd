#include "HtmlCheck.h"

#include "AsciiSearch.h"
#include "GapText.h"
#include "common/HtmlText.h"

#include <algorithm>
#include <deque>
#include <vector>

// Every step is one left-to-right pass that gives the same text as repeating its search and
// replace over the whole text would.

const TagPair kCheckedTagPairs[9] = {
    {u"<div", u"</div>"}, {u"<span", u"</span>"},      {u"<table", u"</table>"},
    {u"<tr", u"</tr>"},   {u"<td", u"</td>"},          {u"<font", u"</font>"},
    {u"<p", u"</p>"},     {u"<strong>", u"</strong>"}, {u"<b>", u"</b>"},
};

const QStringList kRestoredMarkers = {QStringLiteral("<!iv"), QStringLiteral("<!pan"),
                                      QStringLiteral("<!able"), QStringLiteral("<!d"),
                                      QStringLiteral("<!r")};

namespace {

bool IsBlankChar(QChar c)
{
    return c.unicode() < 33;
}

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

// Inserts with at pos (from 0) when pos is found, else leaves text as it is.
QString InsertAt(const QString &text, qsizetype pos, QStringView with)
{
    if (pos < 0)
        return text;
    QString out = text;
    out.insert(pos, with);
    return out;
}

} // namespace

QString QuoteAttributeValues(const QString &text)
{
    constexpr qsizetype kValueScan = 300;
    GapText t(text);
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
    return t.take();
}

QString RemoveEmptyFormatting(const QString &text)
{
    static const struct {
        const char16_t *from;
        const char16_t *to;
    } kRows[] = {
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
    QString s = text;
    for (const auto &row : kRows)
        s = ReplaceAscii(s, row.from, row.to, false);
    return s;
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

QString JoinBrokenTags(const QString &text)
{
    // The text after a break is still the original, so the original is asked.
    TagScanner tags(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' || i + 1 >= text.size() || text[i + 1] != u'\n') {
            out.append(text[i]);
        } else if (tags.IsInsideTag(i)) {
            out.append(u' ');
            ++i;
        } else {
            out.append(u'\r');
        }
    }
    return out;
}

QString CompleteSkeleton(const QString &text)
{
    QString s = text;
    if (FindAscii(s, u"<html>", 0, false) < 0) {
        const QString doctype = DoctypeDeclaration(s);
        if (!doctype.isEmpty())
            s.remove(s.indexOf(doctype), doctype.size());
        s = doctype + QStringLiteral("\r\n<html>") + s;
    }
    if (FindAscii(s, u"</html>", 0, false) < 0)
        s += u"</html>";
    if (FindAscii(s, u"<head>", 0, false) < 0) {
        const qsizetype at = FindAscii(s, u"<html>", 0, false);
        s = InsertAt(s, at < 0 ? -1 : at + 6, u"\r\n<head>");
    }
    if (FindAscii(s, u"</head>", 0, false) < 0)
        s = InsertAt(s, FindAscii(s, u"<body", 0, false), u"\r\n</head>\r\n");
    if (FindAscii(s, u"<body", 0, false) < 0) {
        const qsizetype at = FindAscii(s, u"</head>", 0, false);
        s = InsertAt(s, at < 0 ? -1 : at + 7, u"\r\n<body>");
    }
    if (FindAscii(s, u"</body>", 0, false) < 0)
        s = InsertAt(s, FindAscii(s, u"</html>", 0, false), u"\r\n</body>");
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
    const std::vector<qsizetype> opens = Occurrences(text, open);
    const std::vector<qsizetype> closes = Occurrences(text, close);
    if (opens.size() == closes.size())
        return text;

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

    QString s = text;
    QString notes;
    for (size_t oi = 0; oi < opens.size(); ++oi) {
        if (openMatched[oi])
            continue;
        DisableTagAt(s, opens[oi], open);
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
            DisableTagAt(s, closes[k], close);
            ++count;
        }
        notes += QStringLiteral("\r\n") + QString::number(count) +
                 Row(messages, CheckMessageRow::Redundant) + close +
                 Row(messages, CheckMessageRow::Deleted);
    }
    if (!TrimControls(notes).isEmpty())
        report += notes;
    return s;
}

QString SqueezeBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            out.append(text[i++]);
            continue;
        }
        qsizetype run = 0;
        while (i < text.size() && text[i] == u' ')
            ++run, ++i;
        out.append(QString((run + 63) / 64, u' '));
    }
    return out;
}

QString SqueezeBlanksInTags(const QString &text)
{
    // Each tag is squeezed where it stands. The search then goes on where its ">" stood
    // before, so a tag that lost d blanks skips the d - 1 characters after it.
    const qsizetype startLength = text.size();
    QString out;
    out.reserve(text.size());
    qsizetype done = 0; // text before this index is copied to out
    qsizetype pos = 0;
    for (;;) {
        const qsizetype a = text.indexOf(u'<', pos);
        if (a < 0)
            break;
        const qsizetype g = text.indexOf(u'>', a);
        if (g < 0 || out.size() + (g - done) >= startLength)
            break;
        out.append(QStringView(text).mid(done, a - done));
        const QString squeezed = SqueezeBlanks(text.mid(a, g - a + 1));
        out.append(squeezed);
        done = g + 1;
        const qsizetype lost = (g - a + 1) - squeezed.size();
        pos = g + std::max<qsizetype>(lost, 1);
    }
    out.append(QStringView(text).mid(done));
    return out;
}

QString RemoveBlankLines(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return !IsBlankChar(c); })) {
            if (!out.isEmpty())
                out.append(u"\r\n");
            out.append(line);
        }
        if (end >= text.size())
            break;
        start =
            end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    }
    return out;
}

QString CleanUpSource(const QString &text, const QStringList &messages, QString &report)
{
    QString s = QuoteAttributeValues(text);
    s = RemoveEmptyFormatting(s);
    const QString savedHead = SaveHeadSection(s);
    s = JoinBrokenTags(s);
    if (!TrimControls(savedHead).isEmpty())
        s = RestoreHeadSection(s, savedHead);
    s = CompleteSkeleton(s);
    for (const TagPair &pair : kCheckedTagPairs)
        s = CheckTagPair(QString::fromUtf16(pair.open), QString::fromUtf16(pair.close), s, messages,
                         report);
    s = SqueezeBlanksInTags(s);
    s = SqueezeBlanks(s);
    s = ReplaceAscii(s, u"> <", u"><", true);
    return RemoveBlankLines(s);
}

QString RestoreMarkedTags(const QString &text, const QString &marker)
{
    const QString s = TrimControls(text);
    QString start;
    if (AsciiEqualsIgnoreCase(marker, u"<!iv"))
        start = QStringLiteral("<d");
    else if (AsciiEqualsIgnoreCase(marker, u"<!pan"))
        start = QStringLiteral("<s");
    else if (AsciiEqualsIgnoreCase(marker, u"<!r") || AsciiEqualsIgnoreCase(marker, u"<!d") ||
             AsciiEqualsIgnoreCase(marker, u"<!able"))
        start = QStringLiteral("<t");
    if (start.isEmpty())
        return s;
    // The search starts in the trimmed text at the index "<body" has in the untrimmed one,
    // not shifted by the trimmed leading characters: a marker that the shift would bring
    // into reach stays switched off.
    const qsizetype body = FindAscii(text, u"<body", 0, false);
    const qsizetype from = body < 0 ? 0 : body;

    // Markers cannot overlap, and each flags the first ">" after it; several markers in
    // front of the same ">" each add one flag there.
    qsizetype nextMarker = FindAscii(s, marker, from, false);
    if (nextMarker < 0)
        return s;
    QString out;
    out.reserve(s.size() + 64);
    int waiting = 0;
    qsizetype i = 0;
    qsizetype nextGt = -2; // the first ">" at or after i once known; -1 when there is none
    while (i < s.size()) {
        if (waiting > 0 && nextGt != -1 && nextGt < i)
            nextGt = s.indexOf(u'>', i);
        const qsizetype gt = waiting > 0 ? nextGt : -1;
        if (nextMarker >= 0 && (gt < 0 || nextMarker < gt)) {
            out.append(QStringView(s).mid(i, nextMarker - i));
            out.append(start);
            out.append(QStringView(s).mid(nextMarker + 2, marker.size() - 2));
            i = nextMarker + marker.size();
            ++waiting;
            nextMarker = FindAscii(s, marker, i, false);
            continue;
        }
        if (gt < 0) {
            out.append(QStringView(s).mid(i));
            break;
        }
        out.append(QStringView(s).mid(i, gt + 1 - i));
        for (; waiting > 0; --waiting)
            out.append(u"<!CheckThis>");
        i = gt + 1;
    }
    return out;
}

namespace {

// The text under RemoveBlankFontTags: the final part, then a middle part, then the rest of
// the original text. Removals only delete characters: an opening tag (with the blanks after
// it) where the pass stands, and the closing tag (with the blanks before it) that ends the
// blank content. The middle part holds that content; it is what a removal left of the text
// between its tags, so it holds no "</font>" and no "<" after its last ">" (either would have
// made the content not blank). So "</font>" is only ever sought in the rest, and a match
// never spans the middle part's end.
class FontPassText {
public:
    explicit FontPassText(const QString &text) : orig_(text) {}

    qsizetype size() const { return done_.size() + MidLength() + orig_.size() - rest_; }
    qsizetype MidEnd() const { return done_.size() + MidLength(); }
    QChar at(qsizetype pos) const
    {
        const qsizetype i = pos - done_.size();
        return i < MidLength() ? mid_[midFront_ + i] : orig_[rest_ + i - MidLength()];
    }

    // Everything before pos is final.
    void Commit(qsizetype pos)
    {
        qsizetype n = std::min(pos, size()) - done_.size();
        const qsizetype fromMid = std::min(n, MidLength());
        done_.append(QStringView(mid_).mid(midFront_, fromMid));
        midFront_ += fromMid;
        n -= fromMid;
        done_.append(QStringView(orig_).mid(rest_, n));
        rest_ += n;
        if (MidLength() == 0) {
            mid_.clear();
            midFront_ = 0;
        }
    }

    qsizetype Find(QStringView pattern, qsizetype from) const
    {
        from = std::max(from, done_.size());
        if (from < MidEnd()) {
            const qsizetype at =
                FindAscii(QStringView(mid_).mid(midFront_), pattern, from - done_.size(), false);
            if (at >= 0)
                return done_.size() + at;
        }
        return FindInRest(pattern, std::max(from, MidEnd()));
    }
    qsizetype FindInRest(QStringView pattern, qsizetype from) const
    {
        const qsizetype at =
            FindAscii(QStringView(orig_), pattern, rest_ + (from - MidEnd()), false);
        return at < 0 ? -1 : MidEnd() + at - rest_;
    }
    qsizetype Find(QChar c, qsizetype from) const
    {
        from = std::max(from, done_.size());
        if (from < MidEnd()) {
            const qsizetype at = mid_.indexOf(c, midFront_ + from - done_.size());
            if (at >= 0)
                return done_.size() + at - midFront_;
        }
        const qsizetype at = orig_.indexOf(c, rest_ + std::max(from, MidEnd()) - MidEnd());
        return at < 0 ? -1 : MidEnd() + at - rest_;
    }

    // Deletes count characters from the closing tag at e in the rest on, with the tail
    // characters before it: the rest up to there joins the middle part.
    void DeleteClosing(qsizetype e, qsizetype tail, qsizetype count)
    {
        const qsizetype end = rest_ + (e - MidEnd());
        mid_.append(QStringView(orig_).mid(rest_, end - tail - rest_));
        rest_ = end + count;
    }
    // Deletes count characters at the committed point (which the middle part holds).
    void DeleteFront(qsizetype count) { midFront_ += count; }

    QString Take()
    {
        Commit(size());
        return std::move(done_);
    }

private:
    qsizetype MidLength() const { return mid_.size() - midFront_; }

    const QString &orig_;
    QString done_;
    QString mid_;
    qsizetype midFront_ = 0;
    qsizetype rest_ = 0;
};

// What HoldsOnlyBlankContent needs to know about the text between a ">" and a "</font>",
// read once: the tags (by the position of their ">") and the characters outside tags that
// are not blanks, each with the number of outside blanks before it. The same text is asked
// about from later ">" on, and grows at its end when a removal takes away the closing tag;
// positions shift when a removal at the front takes characters away.
class BlankContentScan {
public:
    // Whether the text from after g to e holds only blank content; reads what it has not
    // read yet.
    bool HoldsOnlyBlankContent(const FontPassText &t, qsizetype g, qsizetype e)
    {
        if (read_ < g + 1 || read_ > e) {
            tags_.clear();
            chars_.clear();
            inTag_ = false;
            blanks_ = 0;
            read_ = g + 1;
        }
        for (; read_ < e; ++read_) {
            const QChar c = t.at(read_);
            if (inTag_) {
                if (c == u'>') {
                    tags_.push_back(read_ + shift_);
                    inTag_ = false;
                }
            } else if (c == u'<') {
                inTag_ = true;
            } else if (IsBlankChar(c)) {
                ++blanks_;
            } else {
                chars_.push_back({read_ + shift_, c, blanks_});
                blanks_ = 0;
            }
        }
        while (!tags_.empty() && tags_.front() - shift_ <= g)
            tags_.pop_front();
        while (!chars_.empty() && chars_.front().pos - shift_ <= g)
            chars_.pop_front();
        if (inTag_ || chars_.size() > 6)
            return false; // a tag without its end, or too much text
        // A lone tag that ends the trimmed text stays in it.
        if (tags_.size() == 1 && (chars_.empty() || chars_.back().pos < tags_.front()))
            return false;
        QString bare;
        for (const Char &ch : chars_) {
            if (!bare.isEmpty())
                bare.append(QString(ch.blanksBefore, u' '));
            bare.append(ch.c);
            if (bare.size() > 6)
                return false;
        }
        return bare.isEmpty() || bare == u"&nbsp" || bare == u"&nbsp;";
    }

    // The tail blanks before the closing tag and the closing tag went.
    void ClosingDeleted(qsizetype tail)
    {
        read_ -= tail;
        blanks_ -= tail;
    }
    // count characters went at the front, before everything read.
    void FrontDeleted(qsizetype count)
    {
        read_ -= count;
        shift_ += count;
    }

private:
    struct Char {
        qsizetype pos;
        QChar c;
        qsizetype blanksBefore;
    };
    std::deque<qsizetype> tags_; // positions plus shift_ at the time they were read
    std::deque<Char> chars_;
    bool inTag_ = false;
    qsizetype blanks_ = 0; // outside blanks since the last character kept
    qsizetype read_ = -1;  // where reading goes on
    qsizetype shift_ = 0;  // characters deleted at the front so far
};

} // namespace

int RemoveBlankFontTags(QString &text)
{
    const qsizetype len = text.size();
    FontPassText t(text);
    BlankContentScan scan;
    int count = 0;
    // Repeated searches from nearby places meet the same ">" and "</font>" again; keep them.
    qsizetype gtFrom = -1, gtAt = -1, endFrom = -1, endAt = -1;
    qsizetype from = -1; // from 0
    for (;;) {
        from += 3;
        t.Commit(std::min(from, t.size()));
        const qsizetype p = t.Find(u"<font", from);
        if (p < 0)
            break;
        if (!(gtFrom >= 0 && p >= gtFrom && (gtAt < 0 || p <= gtAt))) {
            gtFrom = p;
            gtAt = t.Find(u'>', p);
        }
        const qsizetype g = gtAt;
        from = p - 1;
        if (g >= 0) {
            // The first "</font>" after g lies in the rest (see FontPassText).
            const qsizetype endSearch = std::max(g + 1, t.MidEnd());
            if (!(endFrom >= 0 && endSearch >= endFrom && (endAt < 0 || endSearch <= endAt))) {
                endFrom = endSearch;
                endAt = t.FindInRest(u"</font>", endSearch);
            }
            const qsizetype e = endAt;
            if (e >= 0 && scan.HoldsOnlyBlankContent(t, g, e)) {
                // The content between the tags, trimmed, takes the place of the pair.
                qsizetype lead = 0, tail = 0;
                while (g + 1 + lead < e && IsBlankChar(t.at(g + 1 + lead)))
                    ++lead;
                if (g + 1 + lead < e)
                    while (IsBlankChar(t.at(e - 1 - tail)))
                        ++tail;
                t.Commit(p);
                t.DeleteClosing(e, tail, 7);
                scan.ClosingDeleted(tail);
                t.DeleteFront(g + 1 + lead - p);
                scan.FrontDeleted(g + 1 + lead - p);
                ++count;
                gtFrom = endFrom = -1;
            }
        }
        if (from + 1 >= len)
            break;
    }
    text = t.Take();
    return count;
}

int RemoveBlankLinks(QString &text)
{
    const qsizetype len = text.size();
    GapText t(text);
    int count = 0;
    qsizetype gtFrom = -1, gtAt = -1, endFrom = -1, endAt = -1;
    qsizetype from = 0;
    for (;;) {
        t.commit(std::min(from, t.size()));
        const qsizetype p = t.indexOf(u"<a ", from, true);
        if (p < 0)
            break;
        if (!(gtFrom >= 0 && p >= gtFrom && (gtAt < 0 || p <= gtAt))) {
            gtFrom = p;
            gtAt = t.indexOf(u'>', p);
        }
        const qsizetype g = gtAt;
        if (g < 0)
            break;
        if (!(endFrom >= 0 && g >= endFrom && (endAt < 0 || g <= endAt))) {
            endFrom = g;
            endAt = t.indexOf(u"</a>", g, true);
        }
        const qsizetype e = endAt;
        if (e < 0)
            break;
        const QStringView between = t.rest(g + 1).left(std::max<qsizetype>(e - g - 1, 0));
        if (std::all_of(between.begin(), between.end(), IsBlankChar)) {
            t.commit(p);
            t.replace(p, e + 4 - p, {});
            ++count;
            gtFrom = endFrom = -1;
        }
        from = p + 3;
        if (from + 1 >= len)
            break;
    }
    text = t.take();
    return count;
}

QString StripTags(const QString &text, const QString &pattern, TagEndingText tagEndingText)
{
    if (pattern.isEmpty())
        return text;
    // A tag whose ">" is the last character of the text stays when no tag went before it,
    // unless the caller takes it away as well.
    const qsizetype startLength = text.size();
    // Removing a tag can join a new occurrence of pattern across the gap, so the search
    // goes on up to pattern.size() - 1 characters in front of it.
    const qsizetype back = pattern.size() - 1;
    GapText t(text);
    qsizetype from = 0;
    for (;;) {
        const qsizetype a = t.indexOf(pattern, from, false);
        if (a < 0)
            break;
        const qsizetype g = t.indexOf(u'>', a);
        if (g < 0 || (tagEndingText == TagEndingText::Kept && g + 1 >= startLength))
            break;
        from = std::max<qsizetype>(a - back, 0);
        t.reopen(from);
        t.commit(from);
        t.replace(a, g + 1 - a, {});
    }
    return t.take();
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

HtmlCheckResult CheckHtml(const QString &text, const QStringList &messages, bool english)
{
    HtmlCheckResult result;
    QString notes;
    result.text = CleanUpSource(text, messages, notes);
    result.blankTagCount = RemoveBlankFontTags(result.text);
    result.blankTagCount += RemoveBlankLinks(result.text);
    for (const QString &marker : kRestoredMarkers)
        result.text = RestoreMarkedTags(result.text, marker);
    result.report = CheckReportText(messages, notes, result.blankTagCount, english);
    return result;
}
