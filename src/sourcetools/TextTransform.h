#pragma once
// The text work behind the source view's rewriting commands: line feeds, hyphenation,
// entities, character codes, JavaScript strings, snippets and the removal of formatting
// around the caret. Everything here is pure string processing; the commands themselves
// (views, message boxes, the editor) live with the main window. Every routine is linear in
// the size of its text, so the commands stay quick on very large pages.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A range of the editor text, counted in characters from 0 (a CR LF counts 2).
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// --- Line feeds -----------------------------------------------------------------------

// The text with its script blocks cut out: each block from "<script" through "</script>"
// and the one character after it (normally the CR of the line break) is replaced by the
// placeholder "<!--Script<n>-->". Only blocks from the first "<body" on are cut out.
struct ProtectedScripts {
    QString text;
    QStringList scripts; // slot n holds the block behind placeholder n; may end empty
};
ProtectedScripts ProtectScripts(const QString &text);
QString ScriptPlaceholder(qsizetype index);

// Removes every CR LF, then replaces two blanks by one six times over (a run of k blanks
// becomes ceil(k / 64) blanks). A lone CR or LF stays.
QString JoinLines(const QString &text);

// Replaces every placeholder n (any letter case) by CR LF and the script of slot n.
QString RestoreScripts(const QString &text, const QStringList &scripts);

// Replaces every ">" by ">" CR LF.
QString InsertLineBreaksAfterTags(const QString &text);

// Remove line feeds: joins the document into one line while the head section and every
// script block of the body keep their lines; each such script starts on a new line. The
// result equals ProtectScripts, JoinLines, putting the head section back and
// RestoreScripts in turn, except that text which merely looks like a placeholder is left
// alone and a head section that joining made unfindable leaves the text as joined.
QString RemoveLineFeeds(const QString &text);

// Insert line feeds: a line break after every ">" outside the head section.
QString InsertLineFeeds(const QString &text);

// --- Hyphenation, case, entities ------------------------------------------------------

struct HyphenationResult {
    QString text;
    int hyphenCount = 0;
};
// Removes the hyphens of the body that stand before a lower-case letter a-z, outside tags,
// except in "-to-", "-of-", "Know-how", "the-art" and near "www.".
HyphenationResult RemoveHyphenation(const QString &text);
// Letter case of the selection: use AsciiLower and AsciiUpper of common/AsciiCase.h.

// Replaces the euro, copyright and registered signs, the German umlauts and sharp s by
// their named entities ("&euro;", "&Auml;", ...); other characters stay.
QString ReplaceUmlauts(const QString &text);

// "&#<code>;" for the first character of the selection, its Windows-1252 code; empty when
// the selection is empty. Characters outside that code page give their Unicode code point.
QString CharacterCode(QStringView selection);

// --- Snippets -------------------------------------------------------------------------

// The document as a JavaScript string expression: blank lines are dropped, every line is
// quoted and joined by "+", the last one ends with ";". Lines are split at CR LF, CR or LF
// and joined by CR LF. Quotes inside lines are not escaped. nullopt when the text is blank
// (then the document stays as it is).
std::optional<QString> JavaScriptStringVariable(const QString &text);

QString CommentText(const QString &selection);
QString WithDoctype(const QString &text);
QString ScriptBlockText();
QString LineBreakText(const QString &selection);

// Where a style block goes and what replaces that range: directly before the first
// "</head>" (any case, which stays in place), else before the current selection. nullopt
// when the style text is blank.
struct TextEdit {
    TextRange range;
    QString replacement;
};
std::optional<TextEdit> StyleBlockEdit(const QString &text, TextRange selection,
                                       const QString &styleText);

// --- Removal of formatting around the caret --------------------------------------------

// Number of occurrences of pattern in text, any letter case; overlapping ones count.
int CountOccurrences(QStringView text, QStringView pattern);

// The element around the caret (the selection start): from the nearest "<" before it
// through the ">" of its closing tag. nullopt when no element is found.
std::optional<TextRange> SelectEnclosingElement(const QString &text, qsizetype caret);

// Removes the formatting tags (b, i, u, strike, sub, sup, strong, em, font, span and
// paragraphs with a style or class) from a fragment.
QString RemoveFormattingTags(const QString &fragment);

// The whole text after removing the formatting of the element around the caret, with the
// range that was selected; nullopt when there is no such element (the text stays).
struct FormattingRemoval {
    TextRange element;
    QString text;
};
std::optional<FormattingRemoval> RemoveSourceFormatting(const QString &text, qsizetype caret);
