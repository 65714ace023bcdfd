/*
 * Runs a replace on one file in memory and turns the difference between old and new text into a
 * bounded list of marked lines. The decoded text goes through ProcessFileText, both versions are
 * split into lines, and the diff hunks supply the totals as well as the lines.
 */
#include "ReplacePreview.h"

#include "LineDiff.h"
#include "MultiFileSearch.h"
#include "common/TextFile.h"

#include <QFileInfo>

FilePreview PreviewReplaceInFile(const QString &path, const RunOptions &o, int maxLines)
{
    FilePreview preview;
    QByteArray bytes;
    // Only regular files: reading a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile() || !ReadFileInto(path, bytes)) {
        preview.ok = false;
        return preview;
    }
    const LoadedText loaded = DecodeText(bytes);
    // The false stands for searchOnly: the replacement is carried out whatever o.searchOnly says.
    const FileRun run = ProcessFileText(loaded.text, o.search, o.replacement, false, o.all,
                                        o.matchCase, o.wholeWord);
    preview.matches = run.matches;
    // Replacing a word by itself gives matches above 0 but no change, so the texts are compared.
    preview.changed = run.text != loaded.text;
    if (!preview.changed)
        return preview;
    const QList<QStringView> before = SplitLines(loaded.text);
    const QList<QStringView> after = SplitLines(run.text);
    const auto add = [&](QChar mark, qsizetype line, QStringView text) {
        if (preview.lines.size() >= maxLines)
            return;
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        preview.lines.append({mark, line + 1, text.toString()});
    };
    for (const DiffHunk &h : DiffLines(before, after)) {
        // The totals take in whole hunks, so they can exceed the lines listed once add stops at
        // maxLines.
        preview.removed += h.oldCount;
        preview.added += h.newCount;
        for (qsizetype i = 0; i < h.oldCount; ++i)
            add(u'-', h.oldStart + i, before[h.oldStart + i]);
        for (qsizetype i = 0; i < h.newCount; ++i)
            add(u'+', h.newStart + i, after[h.newStart + i]);
    }
    return preview;
}
