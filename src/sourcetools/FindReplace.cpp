#include "FindReplace.h"

#include "common/HtmlText.h"
#include "common/Win1252.h"

int DialogSearch(SearchState &state, const QString &text, int selStart, int selLength)
{
    const int start = selLength > 0 ? selStart + selLength + 1 : 1;
    const int p = FindInText(text, state.SearchText, state.MatchCase, state.WholeWord,
                             int(text.size()), start);
    if (p > 0)
        state.NextSearchPos = p + 1;
    return qMax(0, p);
}

int FindNextMatch(SearchState &state, const QString &text)
{
    if (state.SearchText.trimmed().isEmpty() || text.isEmpty())
        return -1;
    int b = state.NextSearchPos;
    b = (b >= text.size() || b < 0) ? 1 : b + 1;
    const int p =
        FindInText(text, state.SearchText, state.MatchCase, state.WholeWord, int(text.size()), b);
    if (p <= 0) {
        state.NextSearchPos = 1;
        return 0;
    }
    state.NextSearchPos = p + int(state.SearchText.size()) + 1;
    return p;
}

namespace {
// Lower case for the letters the 8-bit code page has; every other character stays.
QString FoldWin1252(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text) {
        const QChar lower = c.toLower();
        *d++ = (lower != c && Win1252Code(c) >= 0 && Win1252Code(lower) >= 0) ? lower : c;
    }
    return out;
}
} // namespace

QString ReplaceAllText(const QString &text, const QString &find, const QString &replacement,
                       bool matchCase)
{
    if (find.isEmpty())
        return text;
    // Folding keeps every character in its place, so positions carry over.
    const QString haystack = matchCase ? text : FoldWin1252(text);
    const QString needle = matchCase ? find : FoldWin1252(find);
    QString out;
    qsizetype done = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0;
         at = haystack.indexOf(needle, at + needle.size())) {
        if (out.isEmpty())
            out.reserve(text.size());
        out += QStringView(text).mid(done, at - done);
        out += replacement;
        done = at + needle.size();
    }
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}
