/*
 * Assembles block tags and finds style rules by plain text search, without parsing HTML or CSS.
 * Fields typed in the dialog pass through CleanDivFields and then DivStartTag; the designer's two
 * wrappers take a selection directly and use neither.
 */
#include "DivText.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

namespace {
QString RemoveFirst(QString text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    if (at >= 0)
        text.remove(at, 1);
    return text;
}

QString SelectorName(const QString &text)
{
    // At most one of each sign goes, wherever it stands: "#top" becomes "top", "#a.b" becomes
    // "ab", and "..x" keeps one dot as ".x".
    return RemoveFirst(RemoveFirst(text, u'#'), u'.');
}
} // namespace

DivFields CleanDivFields(const DivFields &fields)
{
    DivFields c;
    c.id = SelectorName(TrimControls(fields.id));
    c.className = SelectorName(TrimControls(fields.className));
    c.style = TrimControls(fields.style);
    c.align = TrimControls(fields.align);
    return c;
}

QString DivStartTag(BlockKind kind, const DivFields &f)
{
    QString tag = kind == BlockKind::Span ? QStringLiteral("<span") : QStringLiteral("<div");
    const std::pair<const char *, const QString &> attributes[] = {
        {"id", f.id}, {"class", f.className}, {"style", f.style}, {"align", f.align}};
    // An empty value drops the whole attribute, so with all four empty a DIV is just "<div>".
    for (const auto &[name, value] : attributes)
        if (!value.isEmpty())
            tag += QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value +
                   QLatin1Char('"');
    return tag + QLatin1Char('>');
}

QString StyleRuleText(const QString &source, StyleRuleKey key, const QString &name)
{
    const QString trimmed = TrimControls(name);
    if (!trimmed.isEmpty()) {
        const QString selector =
            (key == StyleRuleKey::Id ? QLatin1Char('#') : QLatin1Char('.')) + trimmed;
        // What stands before the key is not returned: for the class "note", "p.note{color:red}"
        // yields ".note{color:red}".
        const qsizetype at = source.indexOf(selector);
        if (at < 0)
            return {};
        // The search starts behind the key, and the + 1 below takes the brace itself into the
        // result. Without a closing brace the result is empty, not a partial rule.
        const qsizetype brace = source.indexOf(QLatin1Char('}'), at + selector.size());
        return brace < 0 ? QString() : source.mid(at, brace - at + 1);
    }
    const QStringView open = u"<style", close = u"</style>";
    QString blocks;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = AsciiIndexOf(source, open, from, false);
        if (at < 0)
            break;
        // A style element that is never closed ends the search; the blocks gathered before it are
        // still returned.
        const qsizetype end = AsciiIndexOf(source, close, at + open.size(), false);
        if (end < 0)
            break;
        // Going on behind the closing tag moves every turn forward, so the loop ends and no text
        // is copied twice.
        from = end + close.size();
        blocks += source.mid(at, from - at) + QLatin1String("\r\n");
    }
    return blocks;
}

QString DesignerDivHtml(const QString &selectedHtml)
{
    // No line breaks inside: pasted into the page they would become no-break spaces.
    return QStringLiteral("<div class=\"undefined\">") + CompactHtml(selectedHtml) +
           QStringLiteral("</div>");
}

QString DesignerSpanHtml(const QString &selectedText)
{
    // The text is pasted as HTML: its "<" and "&" must stay characters.
    return QStringLiteral("<span class=\"undefined\">") + selectedText.toHtmlEscaped() +
           QStringLiteral("</span>");
}
