#pragma once
// The one way the designer's HTML becomes page text, for the way back to the source view,
// the designer's Save and the engine's own save.
#include "common/TextFile.h"

#include <QString>

// The generator element put before the first "</HEAD>" of a page that has none.
inline constexpr char16_t kGeneratorBlock[] =
    u"\r\n<META content=Quillex name=GENERATOR>\r\n</HEAD>\r\n";

// The page text for the engine's serialisation html: the doctype declaration in front of it
// (followed by CR LF) when there is one, and with addGenerator the generator block in place
// of the first "</HEAD>" (any letter case; none when there is no such tag). Line breaks
// become CR LF, as the page text holds them.
QString DesignerHtmlToText(const QString &html, const QString &doctype, bool addGenerator);

// The format the engine's save writes a page in, from the character set the page declares:
// 8-bit for Windows-1252 and ISO-8859-1, UTF-16 for UTF-16, else UTF-8 without a mark.
TextFormat FormatOfCharset(const QString &charset);
