#pragma once
// Finding the designer's selection again in the source text: a best-effort search led by
// where the selected element stands among all elements of the page.
#include <QString>

struct DesignerSelection {
    int ElementCount = 0;
    int ElementIndex = 0;
    QString SelectedText;
    QString SelectedHtml;
    QString ParentHtml;
    QString ControlHtml;
    // The selection as text positions of the page: the index of the start and end text
    // nodes among the page's non-empty text nodes, and the offsets in them; -1 when the
    // selection does not start and end in text.
    int StartNode = -1, StartOffset = 0, EndNode = -1, EndOffset = 0;
    bool Empty() const
    {
        return SelectedText.isEmpty() && SelectedHtml.trimmed().isEmpty() && ControlHtml.isEmpty();
    }
};

// 1 for fewer than 6 elements; else round(L / 100 × (round(index / count × 100) − margin)),
// halves to the even neighbour.
int EstimateOffset(int sourceLength, int margin, const DesignerSelection &sel);

// Position from 1 of the first occurrence of the pattern's first 150 characters in text at
// or after start, ignoring case; 0 when pattern or text is blank, when the source is
// shorter than the pattern, or when start lies at or beyond the source's end.
int FindFrom(const QString &pattern, const QString &text, int start, int sourceLength);

// What to select in the source: start from 1 and length; start 0 when nothing is searched.
struct SourceMatch {
    int start = 0;
    int length = 0;
};
SourceMatch FindSelectionInSource(const QString &source, const DesignerSelection &sel);

// Removes leading and then trailing tags from an HTML piece.
QString StripOuterTags(const QString &html);
