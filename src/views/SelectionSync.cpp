/*
 * Locates the designer's selection in the source by narrowing down. An estimate from the element's
 * rank gives the starting point, the surrounding HTML is sought in a compacted copy of the source,
 * and that position starts a last search in the source itself. Positions count from 1, and 0 means
 * not found.
 */
#include "SelectionSync.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

#include <cmath>

// With 2000 characters, element 30 of 60 and margin 5 this gives 20 × (50 − 5) = 900. A percentage
// at or below the margin gives zero or less, which the caller raises to 1.
int EstimateOffset(int sourceLength, int margin, const DesignerSelection &sel)
{
    if (sel.ElementCount < 6)
        return 1;
    const double percent = std::nearbyint(double(sel.ElementIndex) / sel.ElementCount * 100);
    return int(std::nearbyint(double(sourceLength) / 100 * (percent - margin)));
}

int FindFrom(const QString &pattern, const QString &text, int start, int sourceLength)
{
    if (pattern.trimmed().isEmpty() || text.trimmed().isEmpty())
        return 0;
    if (sourceLength < pattern.size() || start >= sourceLength + 1)
        return 0;
    const QString head = pattern.left(150);
    // Case is ignored for the letters of every script.
    const qsizetype at = text.indexOf(head, qMax(0, start - 1), Qt::CaseInsensitive);
    return at < 0 ? 0 : int(at + 1);
}

// Inner tags stay: "<p><b>Hi</b> you</p>" becomes "Hi</b> you". A piece made only of tags becomes
// empty.
QString StripOuterTags(const QString &html)
{
    QString s = html;
    for (;;) {
        const QString t = s.trimmed();
        if (!t.startsWith(QLatin1Char('<')))
            break;
        const qsizetype close = t.indexOf(QLatin1Char('>'));
        if (close < 0)
            break;
        s = t.mid(close + 1);
    }
    for (;;) {
        const QString t = s.trimmed();
        if (!t.endsWith(QLatin1Char('>')))
            break;
        const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
        if (open < 0)
            break;
        s = t.left(open);
    }
    return s;
}

SourceMatch FindSelectionInSource(const QString &source, const DesignerSelection &sel)
{
    SourceMatch m;
    if (sel.Empty())
        return m;
    const QString s = CompactHtml(source);
    const int l = int(source.size());
    int start = 0, length = 0;
    QString needle, hint, first;
    if (!sel.ControlHtml.trimmed().isEmpty()) {
        start = EstimateOffset(l, 5, sel);
        needle = CompactHtml(sel.ControlHtml);
        length = int(sel.ControlHtml.size());
        hint = needle.trimmed();
    } else {
        const QString parent =
            sel.ParentHtml.size() < sel.SelectedHtml.size() ? sel.SelectedHtml : sel.ParentHtml;
        first = StripOuterTags(CompactHtml(sel.SelectedHtml));
        needle = CompactHtml(parent);
        length = int(needle.size());
        if (needle.size() > 50)
            needle = needle.left(60);
        hint = sel.SelectedText.left(10);
        start = EstimateOffset(l, 15, sel);
    }
    if (start < 1)
        start = 1;
    const int body = FindFrom(QStringLiteral("<body"), s, 1, l);
    // Keeps the search out of the head, where the same text may occur in the title.
    if (start < body)
        start = body;
    int c = FindFrom(needle, s, start, l);
    // The estimate may lie behind the selection, so a miss is tried again from the body.
    if (c == 0) {
        c = FindFrom(needle, s, body, l);
        start = body;
    }
    if (c == 0) {
        length = int(first.size());
        c = start;
    }
    if (!first.isEmpty() && first != needle) {
        const int d = FindFrom(first, source, c, l);
        if (d > 0)
            return {d, length};
    }
    // Only refines the position: if the hint is missing too, c stays.
    if (!hint.isEmpty()) {
        const int d = FindFrom(hint, source, c, l);
        if (d > 0)
            c = d;
    }
    return {c, length};
}
