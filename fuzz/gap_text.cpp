// The gap buffer of the check's left-to-right runs against a plain string doing the same
// edits, and its pattern search against a search one position at a time.
#include "FuzzInput.h"
#include "sourcetools/GapText.h"

namespace {
// The plain reference search. A negative start counts as 0, an empty pattern matches at the start
// itself if that is not past the end, and no match gives -1. Without matchCase both sides go
// through AsciiLowerChar, so "ab" is found in "xAB" at 1.
qsizetype FindOneByOne(const QString &text, QStringView pattern, qsizetype from, bool matchCase)
{
    from = qMax<qsizetype>(from, 0);
    for (qsizetype at = from; at + pattern.size() <= text.size(); ++at) {
        qsizetype k = 0;
        while (k < pattern.size() &&
               (matchCase ? text[at + k] == pattern[k]
                          : AsciiLowerChar(text[at + k]) == AsciiLowerChar(pattern[k])))
            ++k;
        if (k == pattern.size())
            return at;
    }
    return -1;
}
} // namespace

// Keeps a plain string and a committed position beside the gap buffer, applies each operation to
// both and compares them after every step.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    QString model = in.Text();
    GapText gap(model);
    qsizetype committed = 0;
    for (int step = 0; step < 200; ++step) {
        // Once the input is used up the provider returns the lowest value, so the remaining steps
        // are commits that move nothing.
        const int op = in.Number(0, 5);
        const qsizetype n = model.size();
        switch (op) {
        case 0: { // commit, clamped to the text
            const qsizetype pos = in.Number(int(committed) - 2, int(n) + 2);
            gap.commit(pos);
            // A commit only moves forward and stops at the text's end: with 3 committed of 10
            // characters, 1 leaves 3 and 12 gives 10.
            committed = qBound(committed, pos, n);
            break;
        }
        case 1: { // reopen
            const qsizetype pos = in.Number(-1, int(committed));
            gap.reopen(pos);
            // Reopening only moves back, and -1 reopens from the start.
            committed = qMin(committed, qMax<qsizetype>(pos, 0));
            break;
        }
        case 2: { // replace
            // Edits start at or behind the committed position, so committed never exceeds the new
            // size.
            const qsizetype pos = in.Number(int(committed), int(n));
            const qsizetype count = in.Number(0, int(n - pos));
            const QString with = in.Text(32);
            gap.replace(pos, count, with);
            model.replace(pos, count, with);
            break;
        }
        case 3: { // a character
            // Taking the character from the text itself makes hits likely; an empty text has none
            // to offer.
            const QChar c = n > 0 ? model[in.Number(0, int(n - 1))] : QChar(u'<');
            const qsizetype from = in.Number(-1, int(n) + 1);
            const qsizetype f = qMax(from, committed);
            FUZZ_CHECK(gap.indexOf(c, from) == (f >= n ? -1 : model.indexOf(c, f)));
            break;
        }
        case 4: { // a pattern
            const QString pattern = in.Text(8);
            const bool matchCase = in.Flag();
            const qsizetype from = in.Number(-1, int(n) + 1);
            const qsizetype f = qMax(from, committed);
            // Unlike the character search, a start equal to the size is still searched, because an
            // empty pattern matches there.
            const qsizetype want = f > n ? -1 : FindOneByOne(model, pattern, f, matchCase);
            FUZZ_CHECK(gap.indexOf(pattern, from, matchCase) == want);
            // FindAscii works on a plain string without a committed part, so it gets the start as
            // drawn.
            FUZZ_CHECK(FindAscii(model, pattern, from, matchCase) ==
                       (from > n ? -1 : FindOneByOne(model, pattern, from, matchCase)));
            break;
        }
        default: { // reading
            // The position may be the text's end, where the rest is empty and there is no
            // character to read.
            const qsizetype pos = in.Number(int(committed), int(n));
            FUZZ_CHECK(gap.rest(pos) == QStringView(model).mid(pos));
            if (pos < n)
                FUZZ_CHECK(gap.at(pos) == model[pos]);
            break;
        }
        }
        FUZZ_CHECK(gap.size() == model.size());
        FUZZ_CHECK(gap.committed() == committed);
    }
    FUZZ_CHECK(gap.take() == model);
    return 0;
}
