#pragma once
// Fast search of a short pattern with the text tools' case rule (only A-Z fold).
#include "common/AsciiCase.h"

#include <QStringView>

// Index from 0 of the first occurrence of pattern at or after from, -1 when none.
inline qsizetype FindAscii(QStringView text, QStringView pattern, qsizetype from, bool matchCase)
{
    if (from < 0)
        from = 0;
    if (pattern.isEmpty() || from > text.size())
        return pattern.isEmpty() && from <= text.size() ? from : -1;
    const QChar first = pattern[0];
    if (!matchCase && AsciiLowerChar(first) != AsciiUpperChar(first))
        return AsciiIndexOf(text, pattern, from, false);
    // The first character has one form only: let the library's fast scan find candidates.
    const QStringView tail = pattern.mid(1);
    const qsizetype last = text.size() - pattern.size();
    for (qsizetype i = text.indexOf(first, from); i >= 0 && i <= last;
         i = text.indexOf(first, i + 1)) {
        const QStringView here = text.mid(i + 1, tail.size());
        if (matchCase ? here == tail : AsciiEqualsIgnoreCase(here, tail))
            return i;
    }
    return -1;
}
