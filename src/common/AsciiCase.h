#pragma once
// Case rules of the text tools: only the letters A-Z and a-z change case.
#include <QString>

inline QChar AsciiLowerChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') ? QChar(char16_t(u + 32)) : c;
}

inline QChar AsciiUpperChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c;
}

QString AsciiLower(QStringView text);
QString AsciiUpper(QStringView text);
bool AsciiEqualsIgnoreCase(QStringView a, QStringView b);
// Every occurrence of pattern (A-Z folded) replaced, left to right; the replacement is not
// searched again.
QString AsciiReplaceAll(const QString &text, QStringView pattern, QStringView replacement);
// Index from 0 of the first occurrence of pattern at or after from, -1 when none.
qsizetype AsciiIndexOf(QStringView text, QStringView pattern, qsizetype from, bool matchCase);
