#pragma once
// Step-by-step reference versions of the source view's table routines, written the slow
// and obvious way with positions from 1, searches from the start of the text and repeated
// deletions. Tests compare the fast versions with these.
#include "tables/SourceTableText.h"

namespace oracle {

// The scan back from the caret position by position. A table starting at the first
// character of the text is selected like any other; nested tables are skipped by the first
// "</table" behind them, which is right as long as they hold no tables themselves.
EnclosingTag SelectEnclosingTag(const QString &text, int selStart, const QString &open,
                                const QString &close);

// Every opening tag from the start of the text taken in turn to find the last one in front
// of the closing tag.
std::optional<qsizetype> PlaceCaretForInsert(const QString &text, int selStart, bool behind,
                                             bool cell);

// On the lower-cased text, removing the first cell tag again and again.
MergedCells MergeCellsText(const QString &text);

} // namespace oracle
