#pragma once
// Searching the source text: the find dialog's search, find next with its wrap, and the
// replace dialog's Replace All. Positions count from 1 as FindInText gives them.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

struct SearchState {
    QString SearchText;
    bool MatchCase = false;
    bool WholeWord = false;
    int NextSearchPos = 0;
};

// FindInText over a document of textLength offsets: the position (from 1) of the first match
// at or after start, 0 when none.
using TextSearch = std::function<int(int start)>;

// The find dialog's search: from just after the selection, or from the top without one.
// Returns the match's position or 0; a match sets NextSearchPos to it + 1.
int DialogSearch(SearchState &state, int textLength, int selStart, int selLength,
                 const TextSearch &search);
int DialogSearch(SearchState &state, const QString &text, int selStart, int selLength);

// Find next: goes on from NextSearchPos and wraps to the top when it ran past the end.
// Returns the match's position or 0 (which resets NextSearchPos to 1); -1 when there is
// nothing to search for.
int FindNextMatch(SearchState &state, int textLength, const TextSearch &search);
int FindNextMatch(SearchState &state, const QString &text);

// FindInText over UTF-8 bytes: the byte position (from 0) of the first match at or after
// the character starting at byte from, -1 when none. Whole words and the limit count as
// they do over the text's UTF-16 form.
qsizetype FindInUtf8(QByteArrayView text, const QString &pattern, bool matchCase, bool wholeWord,
                     qsizetype from);
// ReplaceAllText over UTF-8 bytes; nullopt when nothing was replaced.
std::optional<QByteArray> ReplaceAllUtf8(QByteArrayView text, const QString &find,
                                         const QString &replacement, bool matchCase);

// Every occurrence replaced, left to right. Without match case the letters of the
// Windows-1252 code page match either case ("Ä" and "ä" alike).
QString ReplaceAllText(const QString &text, const QString &find, const QString &replacement,
                       bool matchCase);
