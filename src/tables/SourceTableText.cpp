#include "SourceTableText.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

namespace {
constexpr QStringView kCell = u"<td align=\"left\" valign=\"top\">&nbsp;</td>";
constexpr QStringView kTableOpen = u"<table";
constexpr QStringView kTableClose = u"</table";

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool MatchAt(QStringView text, qsizetype at, QStringView pattern)
{
    return at >= 0 && at + pattern.size() <= text.size() &&
           AsciiEqualsIgnoreCase(text.mid(at, pattern.size()), pattern);
}

// Start of the last occurrence of pattern that starts at or before at; -1 when none.
qsizetype AsciiLastIndexOf(QStringView text, QStringView pattern, qsizetype at)
{
    for (qsizetype i = qMin(at, text.size() - pattern.size()); i >= 0; --i)
        if (MatchAt(text, i, pattern))
            return i;
    return -1;
}

// The "</table" that closes the table opened at open, nested tables counted; -1 when none.
qsizetype MatchingTableClose(QStringView text, qsizetype open)
{
    int depth = 1;
    for (qsizetype i = open + kTableOpen.size(); i < text.size(); ++i) {
        if (text[i] != u'<')
            continue;
        if (MatchAt(text, i, kTableClose)) {
            if (--depth == 0)
                return i;
        } else if (MatchAt(text, i, kTableOpen)) {
            ++depth;
        }
    }
    return -1;
}

// Removes every "<td" with the rest of its tag, counting them. Removing a tag can join the
// characters on both sides into a new "<td"; that one goes too.
QString RemoveCellStartTags(QStringView text, int &count)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        out.append(text[i++]);
        if (out.size() < 3 || !AsciiEqualsIgnoreCase(QStringView(out).last(3), u"<td"))
            continue;
        out.chop(3);
        ++count;
        const qsizetype end = text.indexOf(u'>', i);
        // A tag that never ends takes the rest of the text with it.
        i = end < 0 ? text.size() : end + 1;
    }
    return out;
}
} // namespace

QString NewCellText()
{
    return kCell.toString();
}

QString NewRowText()
{
    return QStringLiteral("<tr>") + NewCellText() + QStringLiteral("</tr>");
}

bool SetsCellSelectedFlag(QStringView open)
{
    return AsciiEqualsIgnoreCase(open, u"<td");
}

bool SetsRowSelectedFlag(QStringView open)
{
    return AsciiEqualsIgnoreCase(open, u"<tr") || AsciiEqualsIgnoreCase(open, kTableOpen);
}

EnclosingTag SelectEnclosingTag(QStringView text, qsizetype caret, QStringView open,
                                QStringView close)
{
    EnclosingTag r;
    const qsizetype n = open.size();
    if (n == 0 || close.isEmpty())
        return r;
    caret = qBound<qsizetype>(0, caret, text.size());
    const QStringView before = text.first(caret);
    const QStringView closePrefix = close.first(qMin(n + 1, close.size()));
    const QChar openFirst = AsciiLowerChar(open[0]);
    const QChar closeFirst = AsciiLowerChar(closePrefix[0]);

    // Each position examined: a closing tag that ends before the caret hides one opening
    // tag further back; an opening tag not hidden is the start.
    int depth = 0;
    auto isStart = [&](qsizetype at) {
        if (MatchAt(before, at, closePrefix))
            ++depth;
        if (!MatchAt(text, at, open))
            return false;
        if (depth == 0)
            return true;
        --depth;
        return false;
    };
    // The character behind the caret first, then back from the first position whose
    // closing tag could end before the caret.
    qsizetype start = isStart(caret) ? caret : -1;
    const qsizetype from = caret - n - 1;
    for (qsizetype i = from; start < 0 && i >= 0; --i) {
        const QChar c = AsciiLowerChar(text[i]);
        if ((c == openFirst || c == closeFirst) && isStart(i))
            start = i;
    }
    if (start < 0) {
        // The scan runs n positions past the first character, each of which reads the text
        // from its first character again: an opening tag there hidden by fewer than n
        // closing tags comes out as a start in front of the text.
        const qsizetype repeats = from < -n ? 0 : qMin<qsizetype>(from, -1) + n + 1;
        for (qsizetype k = 0; k < repeats; ++k)
            if (isStart(0)) {
                r.outcome = EnclosingTag::AtTextStart;
                return r;
            }
        return r;
    }

    const qsizetype closeAt = AsciiIndexOf(text, close, qMax<qsizetype>(start - 1, 0), false);
    if (closeAt < 0) {
        r.outcome = EnclosingTag::NoEnd;
        return r;
    }
    qsizetype end = closeAt + close.size();
    // Tables nested in the element end before it does: their closing tags are skipped.
    qsizetype at = start + n - 1;
    while (end < text.size()) {
        const qsizetype table = AsciiIndexOf(text.first(end), kTableOpen, at, false);
        if (table < 0)
            break;
        const qsizetype tableClose = MatchingTableClose(text, table);
        if (tableClose < 0)
            break;
        at = tableClose + 4;
        const qsizetype next = AsciiIndexOf(text, close, at, false);
        if (next >= 0)
            end = next + close.size();
    }
    r.outcome = EnclosingTag::Found;
    r.start = start;
    r.length = end - start;
    r.cellSelected = SetsCellSelectedFlag(open);
    r.rowSelected = SetsRowSelectedFlag(open);
    return r;
}

std::optional<qsizetype> PlaceCaretForInsert(QStringView text, qsizetype caret, bool behind,
                                             bool cell)
{
    const QStringView open = cell ? u"<td" : u"<tr";
    const QStringView close = cell ? u"</td>" : u"</tr>";
    // The character in front of the caret belongs to the search.
    const qsizetype from = qMax<qsizetype>(caret - 1, 0);
    const qsizetype closeAt = AsciiIndexOf(text, close, from, false);
    if (closeAt < 0)
        return std::nullopt;
    // Inside an element only when no opening tag comes before the next closing tag.
    const qsizetype nextOpen = AsciiIndexOf(text, open, from, false);
    if (nextOpen >= 0 && nextOpen < closeAt)
        return std::nullopt;
    if (behind)
        return closeAt + close.size();
    // A closing tag with no opening tag in front of it leaves the caret where it is.
    const qsizetype openAt = AsciiLastIndexOf(text, open, closeAt);
    if (openAt < 0)
        return std::nullopt;
    return openAt;
}

TableEdit InsertRowOrCellText(QStringView text, qsizetype selStart, qsizetype selLength, bool cell,
                              bool behind)
{
    TableEdit edit;
    selStart = qBound<qsizetype>(0, selStart, text.size());
    edit.start = selStart;
    edit.length = qBound<qsizetype>(0, selLength, text.size() - selStart);
    if (const auto caret = PlaceCaretForInsert(text, selStart, behind, cell)) {
        edit.start = *caret;
        edit.length = 0;
    }
    const QStringView selected = text.mid(edit.start, edit.length);
    if (cell) {
        // A selected row gets the new cell just behind its "<tr>".
        if (AsciiEqualsIgnoreCase(QStringView(TrimControls(selected)).left(4), u"<tr>")) {
            edit.start = qMin(edit.start + 4, text.size());
            edit.length = 0;
            edit.replacement = NewCellText();
        } else {
            edit.replacement = selected.toString() + NewCellText();
        }
    } else {
        edit.replacement =
            behind ? selected.toString() + NewRowText() : NewRowText() + selected.toString();
    }
    edit.selectAt = edit.start;
    return edit;
}

MergedCells MergeCellsText(const QString &text)
{
    MergedCells r;
    const qsizetype cellAt = AsciiIndexOf(text, u"<td", 0, false);
    const qsizetype headEnd = text.indexOf(u'>', qMax<qsizetype>(cellAt, 0));
    if (headEnd < 0) {
        r.messageRow = 40;
        return r;
    }
    const qsizetype tailAt = AsciiLastIndexOf(text, u"</td>", text.size());
    if (tailAt <= headEnd)
        return r;
    QString inner = text.mid(headEnd + 1, tailAt - headEnd - 1);
    if (AsciiIndexOf(inner, kTableOpen, 0, false) >= 0) {
        r.messageRow = 41;
        return r;
    }
    inner = AsciiReplaceAll(inner, u"</td>", u" ");
    inner = RemoveCellStartTags(inner, r.mergedCellCount);
    inner = AsciiReplaceAll(inner, u"<tr>", u"");
    inner = AsciiReplaceAll(inner, u"</tr>", u"");
    if (TrimControls(inner).isEmpty()) {
        r.messageRow = 42;
        return r;
    }
    r.text = text.left(headEnd + 1) + inner + text.mid(tailAt);
    return r;
}

QString AdjustColspanText(const QString &text, int mergedCellCount)
{
    const QStringView h = text;
    qsizetype tagAt = 0;
    if (MatchAt(h, 0, u"<td") || MatchAt(h, 0, u"<tr"))
        tagAt = AsciiIndexOf(h, u"<td", 0, false);
    if (tagAt < 0)
        return text;
    const qsizetype tagEnd = h.indexOf(u'>', tagAt);
    if (tagEnd < 0)
        return text;
    const QStringView tag = h.mid(tagAt, tagEnd - tagAt);
    constexpr QStringView kColspan = u"colspan=";
    const qsizetype attr = AsciiIndexOf(tag, kColspan, 0, false);
    if (attr < 0) {
        if (mergedCellCount <= 1)
            return text;
        return text.left(tagEnd) + QStringLiteral(" colspan=%1 ").arg(mergedCellCount) +
               text.mid(tagEnd);
    }
    // The value runs to the next blank or the tag's end; its first digits are the span,
    // quotes around them stay. A value without digits counts as one cell.
    const qsizetype valueAt = tagAt + attr + kColspan.size();
    qsizetype valueEnd = valueAt;
    while (valueEnd < tagEnd && h[valueEnd].unicode() > u' ')
        ++valueEnd;
    qsizetype digitsAt = valueAt;
    while (digitsAt < valueEnd && !IsAsciiDigit(h[digitsAt]))
        ++digitsAt;
    qsizetype digitsEnd = digitsAt;
    while (digitsEnd < valueEnd && IsAsciiDigit(h[digitsEnd]))
        ++digitsEnd;
    qint64 span = 1;
    if (digitsEnd > digitsAt) {
        bool ok = false;
        span = h.mid(digitsAt, digitsEnd - digitsAt).toLongLong(&ok);
        if (!ok) // more digits than any table has columns
            return text;
    } else {
        digitsAt = valueAt;
        digitsEnd = valueEnd;
    }
    const qint64 newSpan = qMax<qint64>(1, span + mergedCellCount - 1);
    return text.left(digitsAt) + QString::number(newSpan) + text.mid(digitsEnd);
}

MergedCells MergeSelectionText(const QString &selected)
{
    const QString compact = CompactHtml(selected);
    if (TrimControls(compact).isEmpty() || !MatchAt(compact, 0, u"<td")) {
        MergedCells refused;
        refused.messageRow = 40;
        return refused;
    }
    MergedCells merged = MergeCellsText(compact);
    if (merged.mergedCellCount > 1 && !merged.text.isEmpty())
        merged.text = AdjustColspanText(merged.text, merged.mergedCellCount);
    return merged;
}

QString SplitCellText(QStringView selected)
{
    return AdjustColspanText(TrimControls(selected), 0);
}
