#pragma once
// Searching the source text: the find dialog's search, find next with its wrap, and the
// replace dialog's Replace All. Positions count from 1 as FindInText gives them.
#include <QString>

struct SearchState {
    QString SearchText;
    bool MatchCase = false;
    bool WholeWord = false;
    int NextSearchPos = 0;
};

// The find dialog's search: from just after the selection, or from the top without one.
// Returns the match's position or 0; a match sets NextSearchPos to it + 1.
int DialogSearch(SearchState &state, const QString &text, int selStart, int selLength);

// Find next: goes on from NextSearchPos and wraps to the top when it ran past the end.
// Returns the match's position or 0 (which resets NextSearchPos to 1); -1 when there is
// nothing to search for.
int FindNextMatch(SearchState &state, const QString &text);

// Every occurrence replaced, left to right. Without match case the letters of the
// Windows-1252 code page match either case ("Ä" and "ä" alike).
QString ReplaceAllText(const QString &text, const QString &find, const QString &replacement,
                       bool matchCase);
