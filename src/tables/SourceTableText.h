#pragma once
// Table editing on the HTML text of the source view: the element around the caret, where a
// new row or cell goes, and merging and splitting cells. Positions are offsets from 0 as the
// source editor counts them (a CR LF counts 2); tag names match in any ASCII letter case.
// Every routine looks at each character a bounded number of times.
#include <QString>
#include <QStringView>
#include <optional>

// The cell and the row that the insert commands write.
QString NewCellText();
QString NewRowText();

// ---- The element around the caret -----------------------------------------------------

// Whether selecting an element opened by this pattern marks a cell (CellSelectedFlag), and
// whether it marks a row or a table (RowSelectedFlag).
bool SetsCellSelectedFlag(QStringView open);
bool SetsRowSelectedFlag(QStringView open);

struct EnclosingTag {
    enum Outcome {
        NoStart,     // no opening tag encloses the caret: nothing happens
        AtTextStart, // only the first characters of the text were left: message row 19
        NoEnd,       // no closing tag follows the opening one: nothing is selected
        Found,
    };
    Outcome outcome = NoStart;
    qsizetype start = 0; // the element, when found
    qsizetype length = 0;
    bool cellSelected = false;
    bool rowSelected = false;
};

// The element opened by open (such as "<td") and closed by close (such as "</td>") that
// encloses the caret. Going back from the caret, closing tags that end before it hide their
// opening tags; a caret right in front of an opening tag is inside that element. The element
// ends at the first closing tag behind its start that does not belong to a table nested in
// it.
EnclosingTag SelectEnclosingTag(QStringView text, qsizetype caret, QStringView open,
                                QStringView close);

// ---- Inserting rows and cells -----------------------------------------------------------

// Where the caret goes before a row (cell false) or a cell is inserted: when the caret lies
// inside such an element, just behind its closing tag (behind) or at its opening tag;
// nullopt when it stays where it is.
std::optional<qsizetype> PlaceCaretForInsert(QStringView text, qsizetype caret, bool behind,
                                             bool cell);

// One replacement of the source text.
struct TableEdit {
    qsizetype start = 0;
    qsizetype length = 0;
    QString replacement;
    qsizetype selectAt = 0; // one character is selected there afterwards
};

// The insert row or insert cell command once the position is chosen: the caret is placed,
// and the (possibly empty) selection gets the new row or cell beside it. A selected row
// takes the new cell as its first one.
TableEdit InsertRowOrCellText(QStringView text, qsizetype selStart, qsizetype selLength, bool cell,
                              bool behind);

// ---- Merging and splitting cells ------------------------------------------------------

struct MergedCells {
    QString text;            // empty when nothing is merged
    int mergedCellCount = 1; // the cells joined
    int messageRow = 0;      // 40, 41 or 42 when the merge is refused with a message
};

// One cell in place of the cells of a compacted text beginning with a cell: the first
// cell's start tag, the contents of all cells separated by blanks, and everything from the
// last "</td>" on. Row tags between the cells go. Letter case is kept.
MergedCells MergeCellsText(const QString &text);

// The text with the column span of its first cell (or of its first tag, when it begins
// with neither "<td" nor "<tr") widened by mergedCellCount - 1 cells; a count of 0 narrows
// it by one, never below 1. A cell without a span gets one only when the count is above 1.
QString AdjustColspanText(const QString &text, int mergedCellCount);

// The merge command on the selected text: compacted, merged, its span adjusted.
MergedCells MergeSelectionText(const QString &selected);

// The split command's new text for the selected cell: trimmed, its span one less.
QString SplitCellText(QStringView selected);
