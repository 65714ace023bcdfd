#pragma once
// The HTML text of a new table: the table's own attributes and the attributes every cell
// receives, with R rows of C cells.
#include <QString>
#include <optional>

struct TableFields {
    // The table.
    QString rows = QStringLiteral("1");
    QString cols = QStringLiteral("1");
    QString width, height;
    QString border = QStringLiteral("0");
    QString padding = QStringLiteral("0");
    QString spacing = QStringLiteral("0");
    QString align;
    QString color;
    // Every cell.
    QString cellWidth, cellHeight;
    QString cellAlign = QStringLiteral("left");
    QString cellValign = QStringLiteral("top");
    QString cellColor;
    QString colspan, rowspan;
};

// The value of a field that holds a whole number: leading blanks, an optional sign and
// decimal digits up to the end, within the range of a 32-bit integer.
std::optional<int> FieldInteger(const QString &text);

// Puts invalid numbers right: rows and columns become "1", a table width or height is
// cleared, border, padding and spacing become "0", the cell sizes and spans are cleared.
// Blank fields other than rows and columns stay blank.
void RepairTableFields(TableFields &fields);

// The table as upper-case tags with CR LF line breaks. The fields are expected repaired;
// rows or columns that are not numbers count as none. Empty when the table is too large
// to be held in memory.
QString TableText(const TableFields &fields);
