/*
 * Turns sets of typed table fields into HTML and compares the markup character by character. The
 * markup tests go through Built, which lets RepairTableFields replace unreadable numbers before
 * TableText writes the table, so their expected strings show the effect of both steps. One test
 * stops after the repair and looks at the fields themselves, and another checks FieldInteger,
 * which decides what counts as a number.
 */
#include "dialogs/TableText.h"
#include "common/AsciiCase.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Repaired and built, as OK does.
QString Built(TableFields f)
{
    // The repair comes first so that TableText does not meet a number it cannot read. It works on
    // a copy, so the caller's fields stay as typed.
    RepairTableFields(f);
    return TableText(f);
}

const QString kCell = "<TD align=\"left\" valign=\"top\" >&nbsp;</TD>\r\n";
// Ends with the opening tag's own line break. The breaks written for the rows come on top of it,
// which is why the expected texts go on with another CR LF.
const QString kStart = "\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n";
} // namespace

TEST(TableText, WorkedExampleFromTheInitialFields)
{
    const QString text = Built(TableFields());
    EXPECT_EQ(text, kStart + "\r\n<TR>\r\n" + kCell + "</TR>\r\n</TABLE>\r\n");
    EXPECT_EQ(AsciiLower(text), "\r\n<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
                                ">\r\n\r\n<tr>\r\n<td align=\"left\" valign=\"top\" "
                                ">&nbsp;</td>\r\n</tr>\r\n</table>\r\n");
}

TEST(TableText, FieldsShapeTheTable)
{
    const QString oneCell = kStart + "\r\n<TR>\r\n" + kCell + "</TR>\r\n</TABLE>\r\n";
    struct Case {
        const char *what;
        std::function<void(TableFields &)> edit;
        QString expected;
    } cases[] = {
        {"rows abc and empty columns give one cell",
         [](TableFields &f) {
             f.rows = "abc";
             f.cols = "";
         },
         oneCell},
        {"no rows leaves only line breaks inside", [](TableFields &f) { f.rows = "0"; },
         kStart + "</TABLE>\r\n"},
        // All line breaks of the rows come first, then the rows.
        {"two rows of two cells",
         [](TableFields &f) {
             // Two rows give two line breaks after the opening tag, then two TR blocks. The
             // leading blank of " 2" does not spoil the number.
             f.rows = "2";
             f.cols = " 2";
         },
         kStart + "\r\n\r\n<TR>\r\n" + kCell + kCell + "</TR>\r\n<TR>\r\n" + kCell + kCell +
             "</TR>\r\n</TABLE>\r\n"},
        {"negative columns give empty rows", [](TableFields &f) { f.cols = "-3"; },
         kStart + "\r\n<TR>\r\n</TR>\r\n</TABLE>\r\n"},
        {"blank border writes none", [](TableFields &f) { f.border = "  "; },
         "\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" >\r\n\r\n<TR>\r\n" + kCell +
             "</TR>\r\n</TABLE>\r\n"},
        {"border x becomes 0", [](TableFields &f) { f.border = "x"; }, oneCell},
        {"emptied cell alignment writes none", [](TableFields &f) { f.cellAlign = ""; },
         kStart + "\r\n<TR>\r\n<TD valign=\"top\" >&nbsp;</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        {"a width in percent is cleared", [](TableFields &f) { f.width = "100%"; }, oneCell},
        {"red table colour",
         [](TableFields &f) {
             f.color = "#FF0000";
             f.cellColor = "#00FF00";
         },
         "\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" bgcolor=\"#FF0000\" "
         ">\r\n\r\n<TR>\r\n<TD align=\"left\" valign=\"top\" bgcolor=\"#00FF00\" "
         ">&nbsp;</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        // Table numbers and alignment go in trimmed; colours and cell values as typed.
        {"every attribute in its place",
         [](TableFields &f) {
             // Compare " 400", which comes out as 400, with the cell's " 50", which keeps its
             // blank. The table writes width and height first, the cell writes them last.
             f.width = " 400";
             f.height = "300";
             f.spacing = "2";
             f.padding = "3";
             f.border = "1";
             f.align = " center ";
             f.color = " #0000FF";
             f.cellWidth = " 50";
             f.cellHeight = "20";
             f.cellAlign = "right ";
             f.cellValign = "middle";
             f.colspan = "2";
             f.rowspan = "3";
         },
         "\r\n<TABLE width=\"400\" height=\"300\" cellspacing=\"2\" cellpadding=\"3\" "
         "border=\"1\" align=\"center\" bgcolor=\" #0000FF\" >\r\n\r\n<TR>\r\n<TD "
         "align=\"right \" valign=\"middle\" colspan=\"2\" rowspan=\"3\" width=\" 50\" "
         "height=\"20\" >&nbsp;</TD>\r\n</TR>\r\n</TABLE>\r\n"},
    };
    for (const Case &c : cases) {
        TableFields f;
        c.edit(f);
        EXPECT_EQ(Built(f), c.expected) << c.what;
    }
}

// An unreadable number falls back by field: rows and columns to 1, the border to 0, sizes and
// spans to empty, which leaves their attribute out.
TEST(TableText, RepairPutsInvalidNumbersRight)
{
    TableFields f;
    f.rows = "3 ";
    f.cols = "1e3";
    f.width = "100%";
    f.height = " 80";
    f.border = "x";
    f.padding = " ";
    f.spacing = "-1";
    f.cellWidth = "50px";
    f.cellHeight = "";
    f.colspan = "a";
    f.rowspan = "2";
    f.align = "nonsense";
    RepairTableFields(f);
    // A trailing blank makes "3 " no integer, so the row count becomes 1 and not 3.
    EXPECT_EQ(f.rows, "1");
    EXPECT_EQ(f.cols, "1");
    EXPECT_EQ(f.width, "");
    EXPECT_EQ(f.height, " 80");
    EXPECT_EQ(f.border, "0");
    // Blank padding passes as typed, and so does -1 below, since it is an integer. The repair sets
    // no lower limit there.
    EXPECT_EQ(f.padding, " ");
    EXPECT_EQ(f.spacing, "-1");
    EXPECT_EQ(f.cellWidth, "");
    EXPECT_EQ(f.cellHeight, "");
    EXPECT_EQ(f.colspan, "");
    EXPECT_EQ(f.rowspan, "2");
    EXPECT_EQ(f.align, "nonsense");
}

// Blanks and a sign may lead, then decimal digits must run to the end of the text. Beyond the
// range of int the result is nullopt, not a wrapped number: 2147483647 is accepted, 2147483648 is
// not.
TEST(TableText, IntegersAsTheFieldsAcceptThem)
{
    struct Case {
        const char *text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {"  7", 7},
        {"+3", 3},
        {"-4", -4},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"3 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

// 2147483647 squared is about 4.6e18 cells. At 44 characters a cell the length exceeds 64 bits,
// and the expected answer is an empty string, not a shortened table.
TEST(TableText, TableTooLargeForMemoryBuildsNothing)
{
    TableFields f;
    f.rows = "2147483647";
    f.cols = "2147483647";
    EXPECT_EQ(Built(f), QString());
}
