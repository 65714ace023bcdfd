#pragma once
// The source view's side of the formatting commands: the text that replaces the selection.
#include <QString>
#include <optional>

// Opening text, selected text, closing text.
QString WrapText(const QString &selection, const QString &open, const QString &close);

// Removes one indent wrapper ("<p style…" first, else "<blockquote…") from the selection,
// which comes back compacted; nothing when the selection has neither.
std::optional<QString> OutdentText(const QString &selection);

// The selected text followed by a line break and a grey rule.
QString HorizontalLineText(const QString &selection);

// A list built from the selected lines, or the list markup removed when the selection
// already holds "<li>" (any case).
QString ListText(const QString &selection, bool ordered);

// The designer's list made of a selection's plain text: one item per line (blank lines make
// none), the text kept as text; an empty list item when there is no text.
QString DesignerListHtml(const QString &text, bool ordered);

// A FONT element around the selection with the attributes that take part.
QString FontText(const QString &selection, const std::optional<QString> &face,
                 const std::optional<QString> &size, const std::optional<QString> &color);

// The size box's value kept within 1 to 8.
int ClampFontSize(int size);
