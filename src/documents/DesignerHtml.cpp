/*
 * Turns the designer engine's HTML into page text and maps a declared character set to a file
 * format. Both functions depend on their arguments alone.
 */
#include "DesignerHtml.h"

#include "common/AsciiCase.h"

QString DesignerHtmlToText(const QString &html, const QString &doctype, bool addGenerator)
{
    QString text = html;
    if (addGenerator) {
        // The 7 characters replaced below are the closing head tag itself, which the block brings
        // back.
        const qsizetype at = AsciiIndexOf(text, u"</HEAD>", 0, false);
        if (at >= 0)
            text.replace(at, 7, QString::fromUtf16(kGeneratorBlock));
    }
    // The engine's parser hands line breaks back as bare LF; the page text holds CR LF.
    return NormalizeLineBreaks(doctype.isEmpty() ? text : doctype + QStringLiteral("\r\n") + text,
                               nullptr);
}

TextFormat FormatOfCharset(const QString &charset)
{
    const QString cs = charset.trimmed().toLower();
    if (cs == QLatin1String("windows-1252") || cs == QLatin1String("iso-8859-1"))
        return TextFormat::Ansi;
    if (cs.startsWith(QLatin1String("utf-16")))
        return TextFormat::Utf16LE;
    // An empty or unknown name ends here too.
    return TextFormat::Utf8NoBom;
}
