#pragma once
// Bringing a designer edit back into the source without touching what the user did not
// change. The engine's serialisation of the page before the edit (before) and after it
// (after) are compared token by token; the tokens of before are matched to the source's own
// tokens (tag names, decoded text); only the source span that stands for the changed tokens
// is replaced, by the engine's text for them. Everything else keeps its bytes: entities,
// quoting, case, line breaks, indentation.
#include "HtmlTokens.h"

#include <QString>
#include <optional>

// For each token of a, the index of the token of b it is matched to, or -1. Tokens match
// when their keys are equal; the matching keeps their order (a shortest edit script).
// Nothing when the two differ in more than maxEdits tokens.
std::optional<QList<int>> MatchTokens(const QList<HtmlToken> &a, const QList<HtmlToken> &b,
                                      int maxEdits = 20000);

struct SpliceResult {
    QString text;         // the new source
    bool changed = false; // false: before and after are the same page, text is the source
    qsizetype from = 0;   // the replaced span in the new text, for selecting it
    qsizetype to = 0;
};

// The source with the edit between before and after spliced in, with line breaks in CR LF
// as the source holds them, and the generator element stamped when anything changed.
// Nothing when the changed part cannot be placed in the source.
std::optional<SpliceResult> SpliceDesignerEdit(const QString &source, const QString &before,
                                               const QString &after);

// The source span (offsets from 0, end excluded) of a selection of the engine's document
// whose serialisation is html, given as text node indexes and offsets (see
// DesignerSelection); nothing when its text nodes cannot be placed in the source.
std::optional<std::pair<qsizetype, qsizetype>> MapTextSelection(const QString &source,
                                                                const QString &html, int startNode,
                                                                int startOffset, int endNode,
                                                                int endOffset);

// The offset in raw source text of a position counted in the text it stands for (entities
// as one character, CR LF as one).
qsizetype RawOffset(QStringView raw, qsizetype decodedOffset);

// Sets the content of the page's generator element (name "generator" in any letter case) to
// the editor's name, in the element's own quoting; a page without one gets the element
// before its "</head>" in the page's letter case. Other pages stay as they are.
QString StampGenerator(const QString &source);
