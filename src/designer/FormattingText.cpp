/*
 * Builds the replacement text for formatting commands by plain string work, without parsing the
 * HTML or touching an editor. Each function takes its input by value or const reference and
 * returns the result, so the caller decides where it goes. Tags are looked for without regard to
 * ASCII case. Indents and lists can also be taken off again, by searching for the opening tag and
 * deleting it with its closing one.
 */
#include "FormattingText.h"

#include <QStringList>

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

namespace {
// Deletes the first match only, ignoring ASCII case; without a match the text comes back
// unchanged.
QString RemoveFirstCi(const QString &text, QStringView pattern)
{
    const qsizetype at = AsciiIndexOf(text, pattern, 0, false);
    return at < 0 ? text : QString(text).remove(at, pattern.size());
}
} // namespace

QString WrapText(const QString &selection, const QString &open, const QString &close)
{
    return open + selection + close;
}

std::optional<QString> OutdentText(const QString &selection)
{
    const QString text = TrimControls(CompactHtml(selection));
    // The lower-cased copy serves the search alone; the position found is applied to the text with
    // its own case.
    const QString lower = AsciiLower(text);
    qsizetype hit = lower.indexOf(QLatin1String("<p style"));
    if (hit < 0)
        hit = lower.indexOf(QLatin1String("<blockquote"));
    if (hit < 0)
        return std::nullopt;
    // Splitting here keeps earlier tags out of reach. For a<p style="x">b</p> the prefix is "a",
    // the 13 characters of the opening tag and the first </p> after it go, and "ab" is left.
    const QString prefix = text.left(hit);
    QString rest = text.mid(hit);
    const qsizetype open = rest.indexOf(QLatin1Char('<'));
    const qsizetype close = rest.indexOf(QLatin1Char('>'));
    // An opening tag without its ">" is not removed; the compacted text comes back whole.
    if (open < 0 || close < open)
        return prefix + rest;
    const QString tag = rest.mid(open, close - open + 1);
    // Nine characters are just enough for "<p style=", and cut "<blockquote" to "<blockquo".
    const QString head = AsciiLower(tag.left(9));
    if (head == QLatin1String("<p style=")) {
        rest.remove(rest.indexOf(tag), tag.size());
        rest = RemoveFirstCi(rest, u"</p>");
    } else if (head == QLatin1String("<blockquo")) {
        rest.remove(rest.indexOf(tag), tag.size());
        rest = RemoveFirstCi(rest, u"</blockquote>");
    }
    return prefix + rest;
}

QString HorizontalLineText(const QString &selection)
{
    return selection +
           QStringLiteral("<br><hr style=\"width:300px; color:gray; background-color:gray; "
                          "height:2px; text-align:center; border:1px\">");
}

QString ListText(const QString &selection, bool ordered)
{
    const QString open =
        ordered ? QStringLiteral("<ol type=\"1\">") : QStringLiteral("<ul type=\"disc\">");
    const QString close = ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    if (AsciiIndexOf(selection, u"<li>", 0, false) >= 0) {
        // The selection is a list already: its markup goes.
        QString text = AsciiReplaceAll(AsciiReplaceAll(selection, u"<li>", u""), u"</li>", u"");
        // With the items' tags gone, the first tag left should be the list's own. It is removed
        // only if it starts with <ul or <ol, so a selection of items without their list loses just
        // the item tags.
        const qsizetype lt = text.indexOf(QLatin1Char('<'));
        const qsizetype from = lt < 0 ? 0 : lt;
        const qsizetype gt = text.indexOf(QLatin1Char('>'), from);
        const QString tag = gt < 0 ? QString() : text.mid(from, gt - from + 1);
        const QString kind = AsciiLower(tag.left(3));
        if (kind == QLatin1String("<ul") || kind == QLatin1String("<ol")) {
            text = AsciiReplaceAll(text, tag, u"");
            text = AsciiReplaceAll(text, kind == QLatin1String("<ul") ? u"</ul>" : u"</ol>", u"");
        }
        return text;
    }
    // Handled apart because the clean-up below would delete the single empty item.
    if (selection.isEmpty())
        return open + QStringLiteral("\r\n<li></li>\r\n") + close;
    // Each line break closes one item and opens the next. A selection ending in a break thus gets
    // a last item holding one blank, and blank lines give empty items; the two replacements after
    // this drop both kinds.
    QString text = AsciiReplaceAll(selection, u"\r\n", u"</li>\r\n<li>");
    text = open + QStringLiteral("\r\n<li>") + text + QStringLiteral(" </li>\r\n") + close;
    text = AsciiReplaceAll(text, u"<li> </li>\r\n", u"");
    text = AsciiReplaceAll(text, u"<li></li>\r\n", u"");
    // One pass only halves a run of blanks, four becoming two, so it repeats until no pair is
    // left.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

QString DesignerListHtml(const QString &text, bool ordered)
{
    const QString open =
        ordered ? QStringLiteral("<ol type=\"1\">") : QStringLiteral("<ul type=\"disc\">");
    const QString close = ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    QStringList items;
    // Dropping the carriage returns first makes both kinds of line ending split alike. The lines
    // "a<b", blank and "c" give two items, the first written as a&lt;b.
    for (const QString &line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            items << line.toHtmlEscaped();
    if (items.isEmpty())
        return open + QStringLiteral("\r\n<li></li>\r\n") + close;
    // No blank before "</li>": pasted into the page it would become a no-break space.
    return open + QStringLiteral("<li>") + items.join(QStringLiteral("</li><li>")) +
           QStringLiteral("</li>") + close;
}

// An attribute without a value is left out; with none at all a bare FONT element results.
QString FontText(const QString &selection, const std::optional<QString> &face,
                 const std::optional<QString> &size, const std::optional<QString> &color)
{
    QString open = QStringLiteral("<font");
    if (face)
        open += QStringLiteral(" face=\"") + *face + QLatin1Char('"');
    if (size)
        open += QStringLiteral(" size=\"") + *size + QLatin1Char('"');
    if (color)
        open += QStringLiteral(" color=\"") + *color + QLatin1Char('"');
    return open + QLatin1Char('>') + selection + QStringLiteral("</font>");
}

int ClampFontSize(int size)
{
    return qBound(1, size, 8);
}
