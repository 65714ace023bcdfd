#pragma once
// What a multi-file replace would change, found without writing anything.
#include "MultiFileRun.h"

#include <QList>
#include <QString>

struct PreviewLine {
    QChar mark;     // '-' a line as it is, '+' as it would be
    qsizetype line; // from 1, in the text it belongs to
    QString text;
};

struct FilePreview {
    bool ok = true; // false: the file cannot be read
    int matches = 0;
    bool changed = false;
    qsizetype removed = 0, added = 0; // lines
    QList<PreviewLine> lines;         // the first maxLines of them
};

// Runs the replacement of options on the file's text in memory and lists the changed lines.
FilePreview PreviewReplaceInFile(const QString &path, const RunOptions &options,
                                 int maxLines = 200);
