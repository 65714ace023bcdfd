/*
 * Writes the dialog's fields as CSS by walking two tables, one of declarations and one of link
 * rules, and appending the filled entries to a single string. The mode decides what goes around
 * them: a style element with the selector and braces, or nothing, for use in a style attribute.
 * Output order is table order, so a new property needs only a new row.
 */
#include "CssText.h"

#include "common/HtmlText.h"

namespace {
bool Blank(const QString &field)
{
    // Trims only for the test; callers still write the untrimmed value, so " red " comes out as
    // "color: red ;".
    return TrimControls(field).isEmpty();
}
} // namespace

QString CssText(const CssFields &f, CssMode mode)
{
    const bool block = mode == CssMode::StyleBlock;
    // Empty in inline mode, so the same appends give one unbroken line: position "absolute" and
    // top "5px" become "position:absolute;top:5px;".
    const QLatin1String lb(block ? "\r\n" : "");
    QString out;
    if (block)
        out += QLatin1String("<style type=\"text/css\">") + lb + QLatin1String("<!--") + lb;
    // Inline text needs no selector. A block with a blank one skips straight to the closing marks
    // and stays an empty style element.
    if (!block || !Blank(f.selector)) {
        if (block)
            out += f.selector + QLatin1Char('{') + lb;
        // The values are references into the caller's fields, not copies; the table must not
        // outlive this call.
        struct Declaration {
            const char *opening;
            const QString &value;
            const char *closing;
        };
        const Declaration declarations[] = {
            {"position:", f.position, ";"},
            {"top:", f.top, ";"},
            {"left:", f.left, ";"},
            {"width:", f.width, ";"},
            {"margin:", f.margin, ";"},
            {"border-width:", f.borderWidth, ";"},
            {"border-color:", f.borderColor, ";"},
            {"border-style:", f.borderStyle, ";"},
            {"padding:", f.padding, ";"},
            {"font-family:", f.fontFamily, ";"},
            {"font-size:", f.fontSize, ";"},
            {"font-weight:", f.fontWeight, ";"},
            {"font-style:", f.fontStyle, ";"},
            {"color:", f.color, ";"},
            {"text-decoration:", f.textDecoration, ";"},
            {"text-align:", f.textAlign, ";"},
            {"background-image:url(", f.backgroundImage, ");"},
            {"background-repeat:", f.backgroundRepeat, ";"},
            {"background-position:", f.backgroundPosition, ";"},
            {"background-attachment:", f.backgroundAttachment, ";"},
            {"background-color:", f.backgroundColor, ";"},
        };
        for (const Declaration &d : declarations)
            if (!Blank(d.value))
                out += QLatin1String(d.opening) + d.value + QLatin1String(d.closing) + lb;
        if (block)
            out += QLatin1Char('}') + lb + lb;
        if (f.linkStyles) {
            const std::pair<const char *, const QString &> rules[] = {
                {"a:link {", f.linkRule},     {"a:visited {", f.visitedRule},
                {"a:focus {", f.focusRule},   {"a:hover {", f.hoverRule},
                {"a:active {", f.activeRule},
            };
            for (const auto &[selector, body] : rules)
                if (!Blank(body))
                    out += QLatin1String(selector) + body + QLatin1Char('}') + lb;
        }
    }
    if (block)
        out += QLatin1String("-->") + lb + QLatin1String("</style>");
    return out;
}
