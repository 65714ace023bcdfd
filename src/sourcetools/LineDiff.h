#pragma once
// Line differences between two texts, for showing a change before it is made. Lines are
// compared by hash first, so a page of many megabytes costs a few passes over its lines:
// the common start and end are trimmed, lines unique to both sides anchor the rest (the
// patience rule), and what lies between anchors is compared with the Myers rule, leaving out
// lines the other side lacks, up to a cap on its edit distance. Beyond the cap a stretch is
// reported as one changed block: the result is always a correct diff, though not always the
// shortest.
#include <QList>
#include <QString>
#include <QStringView>

// One changed stretch: count lines from old index oldStart are replaced by newCount lines
// from new index newStart (indexes from 0; a count may be 0).
struct DiffHunk {
    qsizetype oldStart = 0, oldCount = 0;
    qsizetype newStart = 0, newCount = 0;
    friend bool operator==(const DiffHunk &, const DiffHunk &) = default;
};

// The lines of a text, split at LF; a CR in front of it stays with the line. A text ending
// with a line break has an empty last line.
QList<QStringView> SplitLines(QStringView text);

// The hunks that turn oldLines into newLines, in ascending order, none touching another.
// maxEdits caps the Myers search of each stretch (inserted plus deleted lines, counting only
// lines that occur on both sides of the stretch).
QList<DiffHunk> DiffLines(const QList<QStringView> &oldLines, const QList<QStringView> &newLines,
                          int maxEdits = 1000);

// A unified view of the change: for each hunk a header line "@@ -a,n +b,m @@", up to
// context unchanged lines around it, removed lines with "-", added lines with "+". At most
// maxLines lines are written; the rest is left out and counted in omittedLines.
struct UnifiedDiff {
    QString text;
    // Line index (from 0) in text of each hunk's header.
    QList<qsizetype> hunkLines;
    qsizetype removed = 0, added = 0;
    qsizetype omittedLines = 0;
};
UnifiedDiff MakeUnifiedDiff(const QList<QStringView> &oldLines, const QList<QStringView> &newLines,
                            const QList<DiffHunk> &hunks, int context = 3,
                            qsizetype maxLines = 20000);
