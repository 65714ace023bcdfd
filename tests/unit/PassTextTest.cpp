// The buffers of the whole-text passes: output compared with the input as it is written, and
// the two buffers of a chain that never write into a text someone else holds.
#include "sourcetools/PassText.h"
#include "sourcetools/GapText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// One write to a PassOutput: a copy of the input from..to, or literal text.
struct Write {
    // A half-open range, as in {0, 2} for the first two characters. Both stay -1 in an entry that
    // carries literal text.
    int from = -1, to = -1;
    // Null marks the entry as a copy of the range; otherwise the range is ignored.
    const char16_t *text = nullptr;
    // Above 1, only the first character of the text is written, that many times, through the
    // overload of Put that takes a count.
    int repeat = 1;
};

} // namespace

TEST(PassOutput, WritesTheOutputOnlyWhereItDiffersFromTheInput)
{
    // The two blanks sit at 2 and 3 and "cd" starts at 4. Copying 0 to 3 and then 4 to 6 thus
    // drops one blank and gives "ab cd".
    const QString in = QStringLiteral("ab  cd");
    struct Case {
        const char *name;
        std::vector<Write> writes;
        // Whether Finish must report a difference. It compares characters, not the way they were
        // written: a literal "ab  " followed by a copy of 4 to 6 is still unchanged. Output that
        // merely stops early counts as changed.
        bool changed;
        QString out;
    } cases[] = {
        {"everything copied", {{0, 6}}, false, in},
        {"copied in pieces", {{0, 2}, {2, 4}, {4, 6}}, false, in},
        {"literal equal to the input", {{-1, -1, u"ab  "}, {4, 6}}, false, in},
        {"repeated blank equal to the input", {{0, 2}, {-1, -1, u" ", 2}, {4, 6}}, false, in},
        {"a prefix only", {{0, 4}}, true, QStringLiteral("ab  ")},
        {"nothing", {}, true, QString()},
        {"a blank left out", {{0, 3}, {4, 6}}, true, QStringLiteral("ab cd")},
        {"the repeat runs past the input's blanks",
         {{0, 2}, {-1, -1, u" ", 3}, {4, 6}},
         true,
         QStringLiteral("ab   cd")},
        {"the repeat differs at once", {{0, 1}, {-1, -1, u"x", 2}}, true, QStringLiteral("axx")},
        {"something added", {{0, 6}, {-1, -1, u"!"}}, true, QStringLiteral("ab  cd!")},
        {"copied out of order", {{2, 6}, {0, 2}}, true, QStringLiteral("  cdab")},
    };
    for (const Case &c : cases) {
        // Starts with foreign content, so the test can tell a buffer left alone from one that was
        // filled with a copy of the input.
        QString buffer = QStringLiteral("old");
        PassOutput o(in, buffer);
        for (const Write &w : c.writes) {
            if (w.text == nullptr)
                o.Copy(w.from, w.to);
            else if (w.repeat > 1)
                o.Put(QChar(w.text[0]), w.repeat);
            else
                o.Put(QStringView(w.text));
        }
        // Finish comes after the last write, because only then is it known whether the output
        // ended short of the input.
        EXPECT_EQ(o.Finish(), c.changed) << c.name;
        if (c.changed)
            EXPECT_EQ(buffer, c.out) << c.name;
        else
            EXPECT_EQ(buffer, QStringLiteral("old")) << c.name;
    }
}

TEST(PassOutput, GrowsPastTheInputSize)
{
    const QString in = QStringLiteral("x").repeated(1000);
    QString buffer;
    PassOutput o(in, buffer);
    // The output parts from the input at its second character, and each round adds three
    // characters for one read, so the buffer ends at 3000 characters for an input of 1000.
    for (int i = 0; i < 1000; ++i) {
        o.Copy(i, i + 1);
        o.Put(QStringView(u"<>"));
    }
    ASSERT_TRUE(o.Finish());
    EXPECT_EQ(buffer, QStringLiteral("x<>").repeated(1000));
}

TEST(PassChain, LeavesTheCallersTextAsItWasAndReusesItsBuffers)
{
    const QString original = QStringLiteral("one two three");
    PassChain chain(original);
    // The shape of a pass: it reads the view, writes through a PassOutput into the buffer it is
    // handed, and returns whether the text changed. On false the buffer holds no result, so the
    // chain must keep its current text.
    const auto upper = [](QStringView in, QString &out) {
        PassOutput o(in, out);
        for (qsizetype i = 0; i < in.size(); ++i)
            o.Put(in[i].toUpper());
        return o.Finish();
    };
    chain.Run(upper);
    EXPECT_EQ(chain.Text(), QStringLiteral("ONE TWO THREE"));
    chain.Run(upper); // nothing to change: the text stays where it is
    // Edits the chain's current text in place, giving "BNE TWO THREE". The next pass must read
    // this edit, which is why its copy of the first three characters is "BNE".
    chain.Writable()[0] = u'B';
    chain.Run([](QStringView in, QString &out) {
        PassOutput o(in, out);
        o.Copy(0, 3);
        return o.Finish();
    });
    EXPECT_EQ(chain.Take(), QStringLiteral("BNE"));
    EXPECT_EQ(original, QStringLiteral("one two three"));

    // Edits in place before any pass changed the text copy it first.
    PassChain untouched(original);
    // Here the chain's current text is still the caller's, unlike above, where a pass had already
    // produced a text of its own.
    untouched.Writable()[0] = u'O';
    EXPECT_EQ(untouched.Take(), QStringLiteral("One two three"));
    EXPECT_EQ(original, QStringLiteral("one two three"));
}

TEST(GapText, EditsAcrossTheBufferAndTheSourceAndTellsWhenNothingChanged)
{
    const QString src = QStringLiteral("<a><b><c>");
    {
        QString buffer = QStringLiteral("old");
        GapText t(src, buffer);
        // Committing alone edits nothing, so finish below still reports no change and leaves the
        // buffer as it was.
        t.commit(3);
        EXPECT_EQ(t.indexOf(u"<c", 0, true), 6);
        EXPECT_EQ(t.rest(4), QStringView(u"b><c>"));
        EXPECT_FALSE(t.finish());
        EXPECT_EQ(buffer, QStringLiteral("old"));
    }
    {
        QString buffer;
        GapText t(src, buffer);
        // One character out, three in: 9 - 1 + 3 = 11. Everything behind the edit moves up by two,
        // so the "b" that stands at 4 in the source is now at 6.
        t.replace(1, 1, u"xyz"); // "<xyz><b><c>"
        EXPECT_EQ(t.size(), 11);
        EXPECT_EQ(t.at(3), u'z');
        EXPECT_EQ(t.at(6), u'b');
        // A match that begins in the edited part and ends in the untouched source.
        EXPECT_EQ(t.indexOf(u"Z><B", 0, false), 3);
        EXPECT_EQ(t.indexOf(u"Z><B", 0, true), -1);
        EXPECT_EQ(t.indexOf(u'>', 5), 7);
        t.commit(5);
        t.replace(8, 3, {}); // "<xyz><b>"
        // Position 2 lies before the committed 5, and edits are made only at or behind the
        // committed position, so it has to be reopened first.
        t.reopen(2);
        t.replace(2, 1, u"Y");
        EXPECT_EQ(t.rest(2), QStringView(u"Yz><b>"));
        ASSERT_TRUE(t.finish());
        EXPECT_EQ(buffer, QStringLiteral("<xYz><b>"));
    }
    {
        // A text of its own, which the caller may change meanwhile.
        QString text = src;
        GapText t(text);
        // Changes the caller's string while t is in use. The result of t must still come from
        // "<a><b><c>", whereas untouched, made afterwards, sees the "!".
        text.replace(0, 3, QStringLiteral("!"));
        t.replace(0, 3, {});
        EXPECT_EQ(t.take(), QStringLiteral("<b><c>"));
        GapText untouched(text);
        EXPECT_EQ(untouched.take(), QStringLiteral("!<b><c>"));
    }
}

// Random runs of commits, reopenings, edits, searches and reads against a plain string doing
// the same edits.
TEST(GapText, FollowsAPlainStringThroughRandomEdits)
{
    // Short pieces in both letter cases make partial and case-blind matches frequent. The empty
    // piece also yields empty insertions and, when drawn twice, an empty search pattern.
    static const char16_t *pieces[] = {u"<", u">", u"a", u"B", u"ab", u"<b>", u"=", u" ", u""};
    constexpr int kPieces = int(std::size(pieces));
    // A fixed seed, so a failing round comes back the same on the next run.
    QRandomGenerator rng(4);
    for (int round = 0; round < 400; ++round) {
        QString model;
        for (int n = rng.bounded(40); n > 0; --n)
            model += QStringView(pieces[rng.bounded(kPieces)]);
        GapText gap(model);
        // The model's own idea of the committed position, kept by the rules that commit and reopen
        // should follow and compared after each step.
        qsizetype committed = 0;
        for (int step = 0; step < 60; ++step) {
            const qsizetype n = model.size();
            // Both ends are included, hence the + 1: number(0, 0) is always 0.
            const auto number = [&](qsizetype lo, qsizetype hi) {
                return lo + qsizetype(rng.bounded(int(hi - lo + 1)));
            };
            switch (rng.bounded(6)) {
            case 0: {
                // Reaches two beyond either limit on purpose. With committed 3 and n 10, a
                // position of 1 leaves 3 in place and 12 commits up to 10.
                const qsizetype pos = number(committed - 2, n + 2);
                gap.commit(pos);
                committed = std::clamp(pos, committed, n);
                break;
            }
            case 1: {
                // Reopening only moves back: -1 counts as 0, and the committed position itself
                // changes nothing.
                const qsizetype pos = number(-1, committed);
                gap.reopen(pos);
                committed = std::min(committed, std::max<qsizetype>(pos, 0));
                break;
            }
            case 2: {
                // Kept within the uncommitted part, the precondition of replace, and the count
                // below never runs past the end.
                const qsizetype pos = number(committed, n);
                const qsizetype count = number(0, n - pos);
                // Repeated zero to two times, so some steps purely delete.
                const QString with =
                    QStringView(pieces[rng.bounded(kPieces)]).toString().repeated(rng.bounded(3));
                gap.replace(pos, count, with);
                model.replace(pos, count, with);
                break;
            }
            case 3: {
                const QChar c = n > 0 ? model[number(0, n - 1)] : QChar(u'<');
                // A search never looks before the committed position: with committed 3, a start of
                // -1 becomes 3.
                const qsizetype from = number(-1, n + 1), f = std::max(from, committed);
                ASSERT_EQ(gap.indexOf(c, from), f >= n ? -1 : model.indexOf(c, f));
                break;
            }
            case 4: {
                const QString pattern = QStringView(pieces[rng.bounded(kPieces)]).toString() +
                                        QStringView(pieces[rng.bounded(kPieces)]).toString();
                const bool matchCase = rng.bounded(2);
                const qsizetype from = number(-1, n + 1), f = std::max(from, committed);
                // Unlike the character search, a start exactly at the end is still passed on,
                // since an empty pattern matches there.
                ASSERT_EQ(gap.indexOf(pattern, from, matchCase),
                          f > n
                              ? -1
                              : model.indexOf(pattern, f,
                                              matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                    << model.toStdString() << " / " << pattern.toStdString();
                break;
            }
            default: {
                // The end itself is a valid start for rest, which is then empty, but not for at,
                // hence the check.
                const qsizetype pos = number(committed, n);
                if (pos < n) {
                    ASSERT_EQ(gap.at(pos), model[pos]);
                }
                if (rng.bounded(4) == 0) {
                    ASSERT_EQ(gap.rest(pos), QStringView(model).mid(pos));
                }
                break;
            }
            }
            ASSERT_EQ(gap.size(), model.size());
            ASSERT_EQ(gap.committed(), committed);
        }
        // The checks inside the loop see only parts of the text; this one compares all of it, the
        // committed part included.
        ASSERT_EQ(gap.take(), model);
    }
}
