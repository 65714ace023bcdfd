#include "tables/SourceTableText.h"
#include "SourceTableOracle.h"
#include "common/AsciiCase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// Texts compared as UTF-8 strings read well in failure messages.
static std::string Str(const QString &text)
{
    return text.toStdString();
}

static void PrintTo(const EnclosingTag &t, std::ostream *os)
{
    *os << "{outcome " << t.outcome << ", " << t.start << "+" << t.length << ", cell "
        << t.cellSelected << ", row " << t.rowSelected << "}";
}

static bool operator==(const EnclosingTag &a, const EnclosingTag &b)
{
    if (a.outcome != b.outcome)
        return false;
    return a.outcome != EnclosingTag::Found ||
           (a.start == b.start && a.length == b.length && a.cellSelected == b.cellSelected &&
            a.rowSelected == b.rowSelected);
}

namespace {

// A fixture written with markers: "|" is the caret, "[" and "]" enclose the expected
// selection. The markers are taken out of the text.
struct Marked {
    QString text;
    qsizetype caret = -1, from = -1, to = -1;
};

Marked Parse(const char16_t *marked)
{
    Marked m;
    for (QChar c : QString::fromUtf16(marked)) {
        if (c == u'|')
            m.caret = m.text.size();
        else if (c == u'[')
            m.from = m.text.size();
        else if (c == u']')
            m.to = m.text.size();
        else
            m.text += c;
    }
    return m;
}

// --- The element around the caret ------------------------------------------------------

struct SelectCase {
    const char *name;
    const char16_t *marked;
    const char16_t *open, *close;
    EnclosingTag::Outcome outcome; // Found needs the brackets
};

class SelectEnclosingTagCases : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectEnclosingTagCases, SelectsTheElement)
{
    const SelectCase &c = GetParam();
    const Marked m = Parse(c.marked);
    const QString open = QString::fromUtf16(c.open);
    const EnclosingTag got = SelectEnclosingTag(m.text, m.caret, open, QString::fromUtf16(c.close));
    ASSERT_EQ(got.outcome, c.outcome);
    if (c.outcome == EnclosingTag::Found) {
        EXPECT_EQ(Str(m.text.mid(got.start, got.length)), Str(m.text.mid(m.from, m.to - m.from)));
        EXPECT_EQ(got.start, m.from);
        EXPECT_EQ(got.cellSelected, open == "<td");
        EXPECT_EQ(got.rowSelected, open == "<tr" || open == "<table");
    } else {
        EXPECT_FALSE(got.cellSelected);
        EXPECT_FALSE(got.rowSelected);
    }
}

constexpr auto kFound = EnclosingTag::Found;
INSTANTIATE_TEST_SUITE_P(
    Table, SelectEnclosingTagCases,
    testing::Values(
        // The two-cell table: cell, row and table around the text of the second cell; the
        // table starts the text.
        SelectCase{"cell", u"<table><tr><td>A</td>[<td>B|</td>]</tr></table>", u"<td", u"</td>",
                   kFound},
        SelectCase{"row", u"<table>[<tr><td>A</td><td>|B</td></tr>]</table>", u"<tr", u"</tr>",
                   kFound},
        SelectCase{"table", u"[<table><tr><td>A</td><td>B|</td></tr></table>]", u"<table",
                   u"</table>", kFound},
        SelectCase{"tableInPage",
                   u"<html><body>[<TABLE border=1><tr><td>A</td><td>B|</td></tr></TABLE>]",
                   u"<table", u"</table>", kFound},
        // Any letter case; a caret right in front of a cell is in that cell.
        SelectCase{"upperCase", u"<body><TABLE><TR><TD>A</TD>|[<Td x=1>B</tD>]</TR></TABLE>",
                   u"<td", u"</td>", kFound},
        // The outer cell of a nested table ends behind the nested table, at its own end.
        SelectCase{"nested",
                   u"<body><table><tr>[<td>A|<table><tr><td>x</td></tr></table>B</td>]<td>C</"
                   u"td></tr></table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"nestedTwice",
                   u"<body><table><tr>[<td>A|<table><tr><td>x</td></tr></table><table><tr><td>"
                   u"y</td></tr></table>B</td>]</tr></table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"behindNested",
                   u"<body><table><tr>[<td>A<table><tr><td>x</td></tr></table>B|</td>]</tr></"
                   u"table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"insideNested",
                   u"<body><table><tr><td>A<table><tr>[<td>x|</td>]</tr></table>B</td></tr></"
                   u"table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"nestedRow",
                   u"<body><table>[<tr><td>A|<table><tr><td>x</td></tr></table></td></tr>]<tr>"
                   u"<td>C</td></tr></table>",
                   u"<tr", u"</tr>", kFound},
        // Tables nested two deep: the outer cell still ends at its own end tag.
        SelectCase{"nestedDeep",
                   u"<body><table><tr>[<td>A|<table><tr><td><table><tr><td>i</td></tr></"
                   u"table>m</td></tr></table>B</td>]</tr></table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"outerTableDeep",
                   u"<body>[<table><tr><td>|A<table><tr><td><table><tr><td>i</td></tr></"
                   u"table></td></tr></table></td></tr></table>]<p>",
                   u"<table", u"</table>", kFound},
        // Two separate tables: the first one's cell and the first table stay apart.
        SelectCase{"firstOfTwo",
                   u"<body><table><tr>[<td>A|</td>]</tr></table><table><tr><td>B</td></tr></"
                   u"table>",
                   u"<td", u"</td>", kFound},
        SelectCase{"firstTableOfTwo",
                   u"<body>[<table><tr><td>A|</td></tr></table>]<table><tr><td>B</td></tr></"
                   u"table>",
                   u"<table", u"</table>", kFound},
        SelectCase{"form", u"<body>[<form action=x><input name=a|></form>]", u"<form", u"</form>",
                   kFound},
        // Between two cells nothing encloses the caret: the scan reaches the start of the
        // text, or, when the text begins with a cell, runs out in front of it.
        SelectCase{"between", u"<body><table><tr><td>A</td> | <td>B</td>", u"<td", u"</td>",
                   EnclosingTag::NoStart},
        SelectCase{"behindFirstCell", u"<td>A</td>|", u"<td", u"</td>", EnclosingTag::AtTextStart},
        SelectCase{"noTable", u"<html><body><p>te|xt</p>", u"<table", u"</table>",
                   EnclosingTag::NoStart},
        SelectCase{"unclosed", u"<body><table><tr><td>A|", u"<td", u"</td>", EnclosingTag::NoEnd},
        SelectCase{"empty", u"|", u"<td", u"</td>", EnclosingTag::NoStart}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Inserting rows and cells ----------------------------------------------------------

struct InsertCase {
    const char *name;
    const char16_t *marked; // "|" the caret, "[" "]" an existing selection
    bool cell, behind;
    const char16_t *expected; // "|" where one character is selected afterwards
};

class InsertRowOrCellCases : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertRowOrCellCases, InsertsBesideTheElement)
{
    const InsertCase &c = GetParam();
    const Marked m = Parse(c.marked);
    const qsizetype start = m.from >= 0 ? m.from : m.caret;
    const qsizetype length = m.from >= 0 ? m.to - m.from : 0;
    const TableEdit edit = InsertRowOrCellText(m.text, start, length, c.cell, c.behind);
    QString result = m.text;
    result.replace(edit.start, edit.length, edit.replacement);
    result.insert(edit.selectAt, u'|');
    EXPECT_EQ(Str(result), Str(QString::fromUtf16(c.expected)));
}

#define NEW_CELL u"<td align=\"left\" valign=\"top\">&nbsp;</td>"
#define NEW_ROW u"<tr>" NEW_CELL u"</tr>"
INSTANTIATE_TEST_SUITE_P(
    Table, InsertRowOrCellCases,
    testing::Values(
        InsertCase{"rowBehind", u"<table><tr><td>A|</td></tr><tr><td>B</td></tr></table>", false,
                   true, u"<table><tr><td>A</td></tr>|" NEW_ROW u"<tr><td>B</td></tr></table>"},
        InsertCase{"rowBefore", u"<table><tr><td>A</td></tr><tr><td>B|</td></tr></table>", false,
                   false, u"<table><tr><td>A</td></tr>|" NEW_ROW u"<tr><td>B</td></tr></table>"},
        InsertCase{"cellBehind", u"<tr><td>A|</td><td>B</td></tr>", true, true,
                   u"<tr><td>A</td>|" NEW_CELL u"<td>B</td></tr>"},
        InsertCase{"cellBefore", u"<tr><td>A</td><TD>|B</TD></tr>", true, false,
                   u"<tr><td>A</td>|" NEW_CELL u"<TD>B</TD></tr>"},
        // A selected row takes the new cell as its first one.
        InsertCase{"selectedRow", u"<table>[<TR><td>A</td></TR>]</table>", true, true,
                   u"<table><TR>|" NEW_CELL u"<td>A</td></TR></table>"},
        // Outside an element of the kind the new one goes behind the selection, or for a row
        // before it, at the caret.
        InsertCase{"outsideBehind", u"<p>[x]</p>", true, true, u"<p>|x" NEW_CELL u"</p>"},
        InsertCase{"outsideBefore", u"<p>[x]</p>", false, false, u"<p>|" NEW_ROW u"x</p>"},
        // A closing tag without an opening tag in front of it leaves the caret alone.
        InsertCase{"closeOnly", u"a|b</td>", true, false, u"a|" NEW_CELL u"b</td>"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Merging and splitting -------------------------------------------------------------

struct MergeCase {
    const char *name;
    const char16_t *selected;
    const char16_t *expected;
    int messageRow;
};

class MergeSelectionCases : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeSelectionCases, MergesIntoOneCell)
{
    const MergeCase &c = GetParam();
    const MergedCells m = MergeSelectionText(QString::fromUtf16(c.selected));
    EXPECT_EQ(Str(m.text), Str(QString::fromUtf16(c.expected)));
    EXPECT_EQ(m.messageRow, c.messageRow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergeSelectionCases,
    testing::Values(
        // The cell contents joined by blanks, the span added; letter case stays.
        MergeCase{"two", u"<td>A</td><td>B</td>", u"<td colspan=2 >A B</td>", 0},
        MergeCase{"spanGrows", u"<td colspan=2>A</td><td>B</td>", u"<td colspan=3>A B</td>", 0},
        MergeCase{"quotedSpan", u"<TD COLSPAN=\"2\" class=x>Hello</TD>\r\n\t<TD>World</TD>",
                  u"<TD COLSPAN=\"3\" class=x>Hello World</TD>", 0},
        MergeCase{"acrossRows", u"<td>A</td></tr>\r\n<tr><td align=left>B</td><td>C</td>",
                  u"<td colspan=3 >A B C</td>", 0},
        MergeCase{"oneCell", u"<td>A</td>", u"<td>A</td>", 0},
        MergeCase{"noEndTag", u"<td>A", u"", 0},
        // A cell tag that never ends takes the rest of the cells with it.
        MergeCase{"unendedInner", u"<td>A</td><td B</td>", u"<td colspan=2 >A </td>", 0},
        // Refusals: no cell first, an unended tag, a table inside, nothing to merge.
        MergeCase{"notACell", u" <td>A</td><td>B</td>", u"", 40},
        MergeCase{"empty", u"\r\n", u"", 40}, MergeCase{"unendedTag", u"<td", u"", 40},
        MergeCase{"nestedTable", u"<td>A</td><td><table><tr><td>x</td></tr></table></td>", u"", 41},
        MergeCase{"emptyCells", u"<td></td><td>  </td>", u"", 42}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableColspan, AdjustsTheFirstCell)
{
    struct Case {
        const char16_t *text;
        int count;
        const char16_t *expected;
    };
    for (const Case &c : {
             Case{u"<td>A</td>", 0, u"<td>A</td>"},
             Case{u"<td>A</td>", 1, u"<td>A</td>"},
             Case{u"<td>A</td>", 3, u"<td colspan=3 >A</td>"},
             Case{u"<td colspan=3>A</td>", 0, u"<td colspan=2>A</td>"},
             Case{u"<td colspan=1>A</td>", 0, u"<td colspan=1>A</td>"},
             Case{u"<td colspan='4' x=9>A</td>", 2, u"<td colspan='5' x=9>A</td>"},
             Case{u"<td colspan= x=9>A</td>", 2, u"<td colspan=2 x=9>A</td>"},
             Case{u"<tr><td colspan=2>A</td></tr>", 0, u"<tr><td colspan=1>A</td></tr>"},
             Case{u"<th colspan=2>A</th>", 0, u"<th colspan=1>A</th>"},
             Case{u"<tr>A</tr>", 0, u"<tr>A</tr>"},
             Case{u"<td", 3, u"<td"},
         })
        EXPECT_EQ(Str(AdjustColspanText(QString::fromUtf16(c.text), c.count)),
                  Str(QString::fromUtf16(c.expected)))
            << Str(QString::fromUtf16(c.text)) << " " << c.count;
    EXPECT_EQ(Str(SplitCellText(u" \r\n<td colspan=3>A</td>\r\n")), "<td colspan=2>A</td>");
}

// --- Against the step-by-step versions -------------------------------------------------

// Random small pages of tables, nested up to one level inside a cell, with forms, text,
// letter case and line breaks mixed in.
class PageMaker {
public:
    explicit PageMaker(unsigned seed) : rng_(seed) {}

    QString Page()
    {
        QString page;
        switch (Pick(4)) {
        case 0: break; // the table starts the text
        case 1: page += "<html><body>\r\n"; break;
        case 2: page += "<p>Text</p>"; break;
        default: page += "<form action=a>";
        }
        for (int t = 1 + Pick(2); t > 0; --t)
            page += Table(Pick(3) == 0 ? 0 : 1) + (Pick(2) ? "\r\n" : "");
        if (Pick(3) == 0)
            page += "</form>";
        if (Pick(2))
            page += "</body></html>";
        return page;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString Tag(const char *name)
    {
        QString tag = name;
        return Pick(4) == 0 ? AsciiUpper(tag) : tag;
    }

    QString Table(int nestings)
    {
        QString t = "<" + Tag("table") + (Pick(2) ? " border=1>" : ">");
        for (int r = 1 + Pick(3); r > 0; --r) {
            t += "<" + Tag("tr") + ">";
            for (int c = 1 + Pick(3); c > 0; --c) {
                t += "<" + Tag("td") + (Pick(3) == 0 ? " colspan=2>" : ">");
                const int content = Pick(5);
                if (content == 0 && nestings > 0)
                    t += "x" + Table(nestings - 1) + "y";
                else if (content == 1)
                    t += "<input name=i>";
                else if (content == 2)
                    t += " ";
                else
                    t += QString("Ab").repeated(1 + Pick(2));
                t += "</" + Tag("td") + ">";
            }
            t += "</" + Tag("tr") + ">" + (Pick(2) ? "\r\n" : "");
        }
        return t + "</" + Tag("table") + ">";
    }

    std::mt19937 rng_;
};

TEST(TableOracle, SelectEnclosingTagMatchesTheStepByStepScan)
{
    const std::pair<QString, QString> kinds[] = {
        {"<td", "</td>"}, {"<tr", "</tr>"}, {"<table", "</table>"}, {"<form", "</form>"}};
    PageMaker maker(11);
    int found = 0, atStart = 0;
    for (int n = 0; n < 150; ++n) {
        const QString page = maker.Page();
        for (int caret = 0; caret <= page.size(); ++caret)
            for (const auto &[open, close] : kinds) {
                const EnclosingTag want = oracle::SelectEnclosingTag(page, caret, open, close);
                ASSERT_EQ(SelectEnclosingTag(page, caret, open, close), want)
                    << page.toStdString() << " caret " << caret << " " << open.toStdString();
                found += want.outcome == EnclosingTag::Found;
                atStart += want.outcome == EnclosingTag::AtTextStart;
            }
    }
    // The pages reach the selections and the message at the start of the text.
    EXPECT_GT(found, 0);
    EXPECT_GT(atStart, 0);
}

TEST(TableOracle, PlaceCaretForInsertMatchesTheStepByStepSearch)
{
    PageMaker maker(12);
    for (int n = 0; n < 150; ++n) {
        const QString page = maker.Page();
        for (int caret = 0; caret <= page.size(); ++caret)
            for (bool cell : {false, true})
                for (bool behind : {false, true})
                    ASSERT_EQ(PlaceCaretForInsert(page, caret, behind, cell),
                              oracle::PlaceCaretForInsert(page, caret, behind, cell))
                        << page.toStdString() << " caret " << caret << " cell " << cell
                        << " behind " << behind;
    }
}

TEST(TableOracle, MergeCellsTextMatchesTheStepByStepRemoval)
{
    PageMaker maker(13);
    std::mt19937 rng(14);
    int merged = 0;
    for (int n = 0; n < 300; ++n) {
        const QString page = maker.Page();
        // Any stretch of the page from a cell start on, and any stretch at all.
        const qsizetype cell = AsciiIndexOf(page, u"<td", rng() % page.size(), false);
        const qsizetype from = cell >= 0 && n % 4 != 0 ? cell : rng() % page.size();
        const qsizetype length = rng() % (page.size() - from + 1);
        const QString text = page.mid(from, length);
        const MergedCells want = oracle::MergeCellsText(text);
        const MergedCells got = MergeCellsText(text);
        // The step-by-step version lower-cases the text; the fast one keeps it.
        EXPECT_EQ(Str(AsciiLower(got.text)), Str(want.text)) << Str(text);
        EXPECT_EQ(got.mergedCellCount, want.mergedCellCount) << text.toStdString();
        EXPECT_EQ(got.messageRow, want.messageRow) << text.toStdString();
        merged += !want.text.isEmpty() && want.mergedCellCount > 1;
    }
    EXPECT_GT(merged, 0);
    // Removing a tag can join its neighbours into a new one.
    const MergedCells joined = MergeCellsText("<td>a</td><<td>td>b</td>");
    EXPECT_EQ(Str(joined.text), Str(oracle::MergeCellsText("<td>a</td><<td>td>b</td>").text));
    EXPECT_EQ(Str(joined.text), "<td>a b</td>");
    EXPECT_EQ(joined.mergedCellCount, 3);
}

} // namespace
