#include "SourceTableOracle.h"
#include "support/TextTransformOracle.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "support/OracleText.h"

namespace oracle {

namespace {
bool Same(const QString &a, const QString &b)
{
    return AsciiLower(a) == AsciiLower(b);
}

int Find(const QString &text, const QString &pattern, int start)
{
    return FindInText(text, pattern, false, false, int(text.size()), start);
}
} // namespace

EnclosingTag SelectEnclosingTag(const QString &text, int selStart, const QString &open,
                                const QString &close)
{
    EnclosingTag r;
    const int n = int(open.size());
    const int p = selStart;
    const QString before = Copy(text, 1, p);
    const QString prefix = Copy(close, 1, n + 1);

    QList<int> positions{p + 1};
    for (int q = p - n; q >= 1 - n; --q)
        positions << q;
    int depth = 0;
    int found = 0;
    bool any = false;
    for (int q : positions) {
        if (Same(Copy(before, q, n + 1), prefix))
            ++depth;
        if (Same(Copy(text, q, n), open)) {
            if (depth > 0) {
                --depth;
            } else {
                found = q;
                any = true;
                break;
            }
        }
    }
    if (!any)
        return r;
    if (found < 1) {
        r.outcome = EnclosingTag::AtTextStart;
        return r;
    }
    int e = Find(text, close, found - 1);
    if (e <= 0) {
        r.outcome = EnclosingTag::NoEnd;
        return r;
    }
    const int len = int(close.size());
    int pos = found + n - 1;
    for (;;) {
        const int t = Find(text, "<table", pos);
        if (t <= 0 || t >= e + len)
            break;
        const int c = Find(text, "</table", pos);
        if (c <= 0)
            break;
        pos = c + 4;
        const int next = Find(text, close, pos);
        if (next > 0)
            e = next;
        if (e + len - 1 >= text.size())
            break;
    }
    r.outcome = EnclosingTag::Found;
    r.start = found - 1;
    r.length = e + len - found;
    r.cellSelected = Same(open, "<td");
    r.rowSelected = Same(open, "<tr") || Same(open, "<table");
    return r;
}

std::optional<qsizetype> PlaceCaretForInsert(const QString &text, int selStart, bool behind,
                                             bool cell)
{
    const QString open = cell ? "<td" : "<tr";
    const QString close = cell ? "</td>" : "</tr>";
    const int p = selStart;
    const int e = Find(text, close, p);
    int last = -1;
    for (int i = Find(text, open, 1); i > 0 && i <= e; i = Find(text, open, i + 1))
        last = i;
    const int o = last - 1; // -2 when there is none
    const int b = Find(text, open, p);
    if (!(e > 0 && (b == 0 || e < b)))
        return std::nullopt;
    if (behind)
        return e + 4;
    if (o < 0) // no opening tag in front: the caret stays
        return std::nullopt;
    return o;
}

MergedCells MergeCellsText(const QString &text)
{
    MergedCells r;
    const QString s = AsciiLower(text);
    const int a = Find(s, "<td", 1);
    const int g = Find(s, ">", a);
    if (g <= 0) {
        r.messageRow = 40;
        return r;
    }
    const QString head = Copy(s, 1, g);
    int z = 0;
    for (int i = Find(s, "</td>", g + 1); i > 0; i = Find(s, "</td>", i + 1))
        z = i;
    if (z == 0)
        return r;
    const QString tail = Copy(s, z, int(s.size()));
    QString inner = Copy(s, g + 1, z - g - 1);
    if (Pos(inner, "<table", 1, true) > 0) {
        r.messageRow = 41;
        return r;
    }
    inner = ReplaceAll(inner, "</td>", " ", true);
    for (int i = Pos(inner, "<td", 1, true); i > 0; i = Pos(inner, "<td", 1, true)) {
        const int j = Pos(inner, ">", i, true);
        Delete(inner, i, j > 0 ? j - i + 1 : int(inner.size())); // an unended tag: the rest
        ++r.mergedCellCount;
    }
    inner = ReplaceAll(inner, "<tr>", "", true);
    inner = ReplaceAll(inner, "</tr>", "", true);
    if (TrimControls(inner).isEmpty()) {
        r.messageRow = 42;
        return r;
    }
    r.text = head + inner + tail;
    return r;
}

} // namespace oracle
