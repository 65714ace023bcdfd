#include "HtmlBlankTags.h"

#include "AsciiSearch.h"
#include "GapText.h"
#include "HtmlCheck.h"
#include "PassText.h"

#include <algorithm>
#include <deque>

namespace {
bool IsBlankChar(QChar c)
{
    return c.unicode() < 33;
}
} // namespace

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
    FontPassText(QStringView text, QString &buffer) : orig_(text), done_(text, buffer) {}

    qsizetype size() const { return done_.Size() + MidLength() + orig_.size() - rest_; }
    qsizetype MidEnd() const { return done_.Size() + MidLength(); }
    QChar at(qsizetype pos) const
    {
        const qsizetype i = pos - done_.Size();
        return i < MidLength() ? mid_[midFront_ + i] : orig_[rest_ + i - MidLength()];
    }

    // Everything before pos is final.
    void Commit(qsizetype pos)
    {
        qsizetype n = std::min(pos, size()) - done_.Size();
        const qsizetype fromMid = std::min(n, MidLength());
        done_.Put(QStringView(mid_).mid(midFront_, fromMid));
        midFront_ += fromMid;
        n -= fromMid;
        done_.Copy(rest_, rest_ + n);
        rest_ += n;
        if (MidLength() == 0) {
            mid_.clear();
            midFront_ = 0;
        }
    }

    qsizetype Find(QStringView pattern, qsizetype from) const
    {
        from = std::max(from, done_.Size());
        if (from < MidEnd()) {
            const qsizetype at =
                FindAscii(QStringView(mid_).mid(midFront_), pattern, from - done_.Size(), false);
            if (at >= 0)
                return done_.Size() + at;
        }
        return FindInRest(pattern, std::max(from, MidEnd()));
    }
    qsizetype FindInRest(QStringView pattern, qsizetype from) const
    {
        const qsizetype at = FindAscii(orig_, pattern, rest_ + (from - MidEnd()), false);
        return at < 0 ? -1 : MidEnd() + at - rest_;
    }
    qsizetype Find(QChar c, qsizetype from) const
    {
        from = std::max(from, done_.Size());
        if (from < MidEnd()) {
            const qsizetype at = mid_.indexOf(c, midFront_ + from - done_.Size());
            if (at >= 0)
                return done_.Size() + at - midFront_;
        }
        const qsizetype at = orig_.indexOf(c, rest_ + std::max(from, MidEnd()) - MidEnd());
        return at < 0 ? -1 : MidEnd() + at - rest_;
    }

    // Deletes count characters from the closing tag at e in the rest on, with the tail
    // characters before it: the rest up to there joins the middle part.
    void DeleteClosing(qsizetype e, qsizetype tail, qsizetype count)
    {
        const qsizetype end = rest_ + (e - MidEnd());
        mid_.append(orig_.mid(rest_, end - tail - rest_));
        rest_ = end + count;
    }
    // Deletes count characters at the committed point (which the middle part holds).
    void DeleteFront(qsizetype count) { midFront_ += count; }

    // True when the text changed; the buffer then holds it.
    bool Take()
    {
        Commit(size());
        return done_.Finish();
    }

private:
    qsizetype MidLength() const { return mid_.size() - midFront_; }

    QStringView orig_;
    PassOutput done_;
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

int RemoveBlankFontTagsInto(QStringView text, QString &out, bool &changed)
{
    const qsizetype len = text.size();
    FontPassText t(text, out);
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
    changed = t.Take();
    return count;
}

int RemoveBlankLinksInto(QStringView text, QString &out, bool &changed)
{
    const qsizetype len = text.size();
    GapText t(text, out);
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
        qsizetype k = g + 1;
        while (k < e && IsBlankChar(t.at(k)))
            ++k;
        if (k >= e) {
            t.commit(p);
            t.replace(p, e + 4 - p, {});
            ++count;
            gtFrom = endFrom = -1;
        }
        from = p + 3;
        if (from + 1 >= len)
            break;
    }
    changed = t.finish();
    return count;
}

int RemoveBlankFontTags(QString &text)
{
    QString out;
    bool changed = false;
    const int count = RemoveBlankFontTagsInto(text, out, changed);
    if (changed)
        text = std::move(out);
    return count;
}

int RemoveBlankLinks(QString &text)
{
    QString out;
    bool changed = false;
    const int count = RemoveBlankLinksInto(text, out, changed);
    if (changed)
        text = std::move(out);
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
    QString out;
    GapText t(text, out);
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
    return t.finish() ? out : text;
}
