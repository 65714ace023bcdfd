#pragma once
// The source tools' position search as its steps read, one position at a time: the slow
// reference the fast FindInText (common/HtmlText.h) is compared with.
#include "common/AsciiCase.h"
#include "common/Win1252.h"

#include <QString>

namespace oracle {

inline int FindInText(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
                      int limit, int start)
{
    if (limit <= 0)
        return -1;
    if (pattern.isEmpty())
        return 0;
    const QString t = matchCase ? text : AsciiLower(text);
    const QString p = matchCase ? pattern : AsciiLower(pattern);
    const auto letter = [&](int i) {
        if (i < 0 || i >= text.size())
            return false;
        const int c = Win1252Code(text[i]);
        return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c >= 192;
    };
    int from = start < 1 ? 1 : start;
    for (;;) {
        int found = 0;
        for (int i = from - 1; i + p.size() <= t.size(); ++i)
            if (t.mid(i, p.size()) == p) {
                found = i + 1;
                break;
            }
        if (found == 0)
            return 0;
        if (!wholeWord || (!letter(found - 2) && !letter(found - 1 + p.size())))
            return found;
        if (found + 1 >= limit)
            return 0;
        from = found + 1;
    }
}

} // namespace oracle
