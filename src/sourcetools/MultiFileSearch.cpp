#include "MultiFileSearch.h"

#include "common/AsciiCase.h"

namespace {
bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 122);
}

// The search over a text that is being rewritten: the part before `resume` is the new
// text written so far (its last character is what stands before a match at `resume`).
// When rewritten, the character before `from` is *before (none when null), not the
// original one.
int FindFrom(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
             qsizetype from, bool rewritten, const QChar *before)
{
    if (pattern.isEmpty())
        return -1;
    qsizetype at = qMax<qsizetype>(0, from);
    for (;;) {
        at = AsciiIndexOf(text, pattern, at, matchCase);
        if (at < 0)
            return -1;
        if (!wholeWord)
            return int(at);
        const bool beforeWord = (rewritten && at == from) ? before && IsWordChar(*before)
                                                          : at > 0 && IsWordChar(text[at - 1]);
        const qsizetype end = at + pattern.size();
        const bool afterWord = end < text.size() && IsWordChar(text[end]);
        if (!beforeWord && !afterWord)
            return int(at);
        at += pattern.size() + 1;
    }
}
} // namespace

int FindInFile(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
               int start)
{
    const int at =
        FindFrom(text, pattern, matchCase, wholeWord, qMax(1, start) - 1, false, nullptr);
    return at < 0 ? -1 : at + 1;
}

FileRun ProcessFileText(const QString &text, const QString &search, const QString &replacement,
                        bool searchOnly, bool all, bool matchCase, bool wholeWord)
{
    // One pass over the original text: what lies before `from` is final (the output), the
    // rest is unchanged, so the search goes on there. A match may still start at the very
    // last character.
    FileRun run;
    QString out;
    qsizetype from = 0;
    QChar last;
    bool haveLast = false;
    while (from < text.size()) {
        const int at = FindFrom(text, search, matchCase, wholeWord, from,
                                !searchOnly && run.matches > 0, haveLast ? &last : nullptr);
        if (at < 0)
            break;
        ++run.matches;
        if (!searchOnly) {
            out += QStringView(text).mid(from, at - from);
            out += replacement;
            if (!out.isEmpty()) {
                last = out.back();
                haveLast = true;
            } else {
                haveLast = false;
            }
        }
        from = at + search.size();
        if (!all)
            break;
    }
    if (searchOnly || run.matches == 0) {
        run.text = text;
        return run;
    }
    out += QStringView(text).mid(from);
    run.text = out;
    return run;
}
