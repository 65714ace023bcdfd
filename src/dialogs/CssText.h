#pragma once
// The text of the CSS dialog: a style element with one rule and the link rules, or the
// bare declarations for a style attribute.
#include <QString>

struct CssFields {
    QString selector; // a class such as ".myClass" or an ID; only the style block uses it
    // The declarations, in the order they are written.
    QString position, top, left, width, margin;
    QString borderWidth, borderColor, borderStyle, padding;
    QString fontFamily, fontSize, fontWeight, fontStyle, color, textDecoration, textAlign;
    QString backgroundImage; // the address inside url( )
    QString backgroundRepeat, backgroundPosition, backgroundAttachment, backgroundColor;
    // The bodies of the rules for a:link, a:visited, a:focus, a:hover and a:active.
    bool linkStyles = false;
    QString linkRule, visitedRule, focusRule, hoverRule, activeRule;
};

enum class CssMode { StyleBlock, Inline };

// Fields holding nothing but blanks are left out; the others are written as entered.
// A style block without a selector holds no rules at all, not even the link rules.
QString CssText(const CssFields &fields, CssMode mode);
