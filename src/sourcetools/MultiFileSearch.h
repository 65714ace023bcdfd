#pragma once
// Search and replace across many files: the search rule and the work on one file's text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Position (from 1) of the first occurrence at or after start (at least 1), or -1. Without
// match case A-Z fold; whole words reject a match whose neighbour has code 48-57 or 65-122
// (digits, letters and the six signs between "Z" and "a"); after a rejected match the
// search goes on at its position + its length + 1.
int FindInFile(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
               int start);

struct FileRun {
    QString text; // the file's text afterwards
    int matches = 0;
};
// Counts (and unless searchOnly, replaces) the matches of one file's text, the first one
// only unless all is set. The search goes on behind each inserted replacement.
FileRun ProcessFileText(const QString &text, const QString &search, const QString &replacement,
                        bool searchOnly, bool all, bool matchCase, bool wholeWord);

struct ByteRun {
    QByteArray bytes; // the file's bytes afterwards, when changed
    bool changed = false;
    int matches = 0;
};
// The same run on a file's bytes, without decoding them: for a search (and replacement) of
// ASCII characters other than CR and LF over a file that is not UTF-16, the bytes match
// where the decoded text does. A replace run also needs a file that decoding and encoding
// give back unchanged (one line-break style). Otherwise nullopt: decode the file first.
std::optional<ByteRun> ProcessFileBytes(const QByteArray &bytes, const QString &search,
                                        const QString &replacement, bool searchOnly, bool all,
                                        bool matchCase, bool wholeWord);

// Where ProcessFileBytes finds the first match (from 0), -1 when there is none; nullopt when
// the bytes must be decoded first.
std::optional<qsizetype> FirstMatchInBytes(QByteArrayView bytes, const QString &search,
                                           bool matchCase, bool wholeWord);
