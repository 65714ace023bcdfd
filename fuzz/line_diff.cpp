// Line differences: the hunks always rebuild the new text from the old one, lie in order
// and apart, and the unified view counts what they change.
#include "FuzzInput.h"
#include "sourcetools/LineDiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString before = in.Text();
    QString after = in.Text();
    // Most inputs carry one text: the second is the first with some lines changed then.
    if (after.isEmpty() && !before.isEmpty()) {
        QStringList lines = before.split(u'\n');
        for (int k = in.Number(0, 8); k > 0 && !lines.isEmpty(); --k) {
            const qsizetype at = in.Number(0, int(lines.size() - 1));
            switch (in.Number(0, 2)) {
            case 0: lines.removeAt(at); break;
            case 1: lines.insert(at, in.Text(40)); break;
            default: lines[at] = lines[at] + QStringLiteral("x");
            }
        }
        after = lines.join(u'\n');
    }
    const int maxEdits = in.Flag() ? 1000 : in.Number(0, 40);
    const int context = in.Number(0, 5);
    const qsizetype maxLines = in.Flag() ? 20000 : in.Number(0, 30);

    const QList<QStringView> a = SplitLines(before);
    const QList<QStringView> b = SplitLines(after);
    // Every character in exactly one line, each line break ending one.
    qsizetype joined = 0;
    for (QStringView line : a)
        joined += line.size();
    FUZZ_CHECK(joined == before.size() && a.size() == before.count(u'\n') + 1);

    const QList<DiffHunk> hunks = DiffLines(a, b, maxEdits);
    QList<QStringView> rebuilt;
    qsizetype i = 0, j = 0, removed = 0, added = 0;
    for (const DiffHunk &h : hunks) {
        FUZZ_CHECK(h.oldCount > 0 || h.newCount > 0);
        FUZZ_CHECK(h.oldStart >= i && h.newStart >= j);
        FUZZ_CHECK(h.oldStart - i == h.newStart - j);
        FUZZ_CHECK(h.oldStart > i || rebuilt.isEmpty()); // hunks never touch
        FUZZ_CHECK(h.oldStart + h.oldCount <= a.size() && h.newStart + h.newCount <= b.size());
        for (; i < h.oldStart; ++i, ++j) {
            FUZZ_CHECK(a[i] == b[j]);
            rebuilt << a[i];
        }
        for (qsizetype k = 0; k < h.newCount; ++k)
            rebuilt << b[h.newStart + k];
        i += h.oldCount;
        j += h.newCount;
        removed += h.oldCount;
        added += h.newCount;
    }
    FUZZ_CHECK(a.size() - i == b.size() - j);
    for (; i < a.size(); ++i)
        rebuilt << a[i];
    FUZZ_CHECK(rebuilt == b);

    const UnifiedDiff view = MakeUnifiedDiff(a, b, hunks, context, maxLines);
    FUZZ_CHECK(view.removed == removed && view.added == added);
    FUZZ_CHECK(view.hunkLines.size() <= hunks.size());
    const qsizetype written = view.text.count(u'\n');
    FUZZ_CHECK(written <= qMax<qsizetype>(maxLines, 0));
    FUZZ_CHECK(written == 0 || view.text.endsWith(u'\n'));
    for (qsizetype line : view.hunkLines)
        FUZZ_CHECK(line >= 0 && line < written);
    return 0;
}
