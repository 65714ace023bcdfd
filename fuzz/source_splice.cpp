// The designer's way back into the source: the HTML tokens, their matching and the splice
// of an edit, and the placing of a selection.
#include "FuzzInput.h"
#include "views/HtmlTokens.h"
#include "views/SourceSplice.h"

namespace {
void CheckTokens(const QString &html, const QList<HtmlToken> &tokens)
{
    qsizetype at = 0;
    for (const HtmlToken &t : tokens) {
        FUZZ_CHECK(t.start >= at && t.start < t.end && t.end <= html.size());
        at = t.end;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString source = in.Text();
    QString before = in.Text();
    QString after = in.Text();
    const int maxEdits = in.Number(0, 64);
    const int startNode = in.Number(-1, 16), endNode = in.Number(-1, 16);
    const int startOffset = in.Number(-1, 64), endOffset = in.Number(-1, 64);
    // Most inputs are one page: the engine's texts are then the source with LF breaks, and
    // the edit a piece of text put in somewhere.
    if (before.isEmpty())
        before = QString(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (after.isEmpty()) {
        after = before;
        after.insert(in.Number(0, int(after.size())), in.Text(24));
    }

    const QList<HtmlToken> ts = TokenizeHtml(source), t0 = TokenizeHtml(before),
                           t1 = TokenizeHtml(after);
    CheckTokens(source, ts);
    CheckTokens(before, t0);
    CheckTokens(after, t1);

    // A matching keeps the order and pairs only equal keys.
    if (const auto match = MatchTokens(t0, ts, maxEdits)) {
        FUZZ_CHECK(match->size() == t0.size());
        int last = -1;
        for (qsizetype i = 0; i < match->size(); ++i) {
            const int m = (*match)[i];
            if (m < 0)
                continue;
            FUZZ_CHECK(m > last && m < ts.size());
            FUZZ_CHECK(t0[i].key == ts[m].key);
            last = m;
        }
    }

    if (const auto r = SpliceDesignerEdit(source, before, after)) {
        FUZZ_CHECK(0 <= r->from && r->from <= r->to && r->to <= r->text.size());
        if (!r->changed)
            FUZZ_CHECK(r->text == source);
    }
    const auto same = SpliceDesignerEdit(source, before, before);
    FUZZ_CHECK(same && !same->changed && same->text == source);

    const QString stamped = StampGenerator(source);
    FUZZ_CHECK(StampGenerator(stamped) == stamped);

    for (qsizetype offset :
         {qsizetype(-1), qsizetype(0), qsizetype(startOffset), source.size(), source.size() + 1}) {
        const qsizetype raw = RawOffset(source, offset);
        FUZZ_CHECK(raw >= 0 && raw <= source.size());
    }
    if (const auto span =
            MapTextSelection(source, before, startNode, startOffset, endNode, endOffset))
        FUZZ_CHECK(0 <= span->first && span->first <= span->second &&
                   span->second <= source.size());
    return 0;
}
