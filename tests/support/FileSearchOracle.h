#pragma once
// The multi-file run as written: search the whole text again, replace in it, go on behind
// the replacement. The slow reference FindInFile and ProcessFileText
// (sourcetools/MultiFileSearch.h) are compared with.
#include "common/AsciiCase.h"
#include "sourcetools/MultiFileSearch.h"

#include <QString>

namespace oracle {

inline bool FileWordChar(QChar c)
{
    return (c.unicode() >= 48 && c.unicode() <= 57) || (c.unicode() >= 65 && c.unicode() <= 122);
}

inline int FindInFile(const QString &text, const QString &pattern, bool mc, bool ww, int start)
{
    const QString t = mc ? text : AsciiLower(text), p = mc ? pattern : AsciiLower(pattern);
    int from = qMax(1, start);
    for (;;) {
        const int at = int(t.indexOf(p, from - 1)) + 1;
        if (at <= 0 || p.isEmpty())
            return -1;
        const bool before = at > 1 && FileWordChar(text[at - 2]);
        const bool after = at - 1 + p.size() < text.size() && FileWordChar(text[at - 1 + p.size()]);
        if (!ww || (!before && !after))
            return at;
        from = at + int(p.size()) + 1;
    }
}

inline FileRun ProcessFileText(QString text, const QString &search, const QString &repl,
                               bool searchOnly, bool all, bool mc, bool ww)
{
    FileRun run;
    int from = 0;
    for (;;) {
        // Go on while the start lies in the text: a match may begin at the last character.
        if (text.isEmpty() || from > text.size())
            break;
        const int p = oracle::FindInFile(text, search, mc, ww, from);
        if (p < 0)
            break;
        ++run.matches;
        if (!searchOnly)
            text.replace(p - 1, search.size(), repl);
        from = p + int(searchOnly ? search.size() : repl.size());
        if (!all)
            break;
    }
    run.text = text;
    return run;
}

} // namespace oracle
