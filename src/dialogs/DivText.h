#pragma once
// The start tag of the block dialog, and the look-up of a document's style rules that the
// block and cell dialogs offer.
#include <QString>

enum class BlockKind { Div = 0, Span = 1, Element = 2 };

struct DivFields {
    QString id, className, style, align;
};

// Trimmed, and with the first "#" and then the first "." taken out of the ID and the
// class, so that a selector typed as "#top" or ".note" names the bare ID or class.
DivFields CleanDivFields(const DivFields &fields);

// "<div" (a span: "<span") with the id, class, style and align attributes that are not
// empty, in this order, and ">". The fields are used as they are: clean them first.
QString DivStartTag(BlockKind kind, const DivFields &fields);

// The designer's blocks around a selection: its HTML, compacted, in a DIV; its plain text, as
// text, in a SPAN. Both get the class "undefined" to be named later.
QString DesignerDivHtml(const QString &selectedHtml);
QString DesignerSpanHtml(const QString &selectedText);

// What the style-rule look-up searches for.
enum class StyleRuleKey { Class, Id };

// With a name: the first rule of the source for ".name" (or "#name"), letter case
// significant, from the key through the next "}". With a blank name: every style element
// of the source, each followed by CR LF. Empty when nothing is found.
QString StyleRuleText(const QString &source, StyleRuleKey key, const QString &name);
