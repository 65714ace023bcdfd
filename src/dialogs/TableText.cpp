/*
 * Checks and repairs the number fields of a table and writes the table as HTML. RepairTableFields
 * and TableText both rely on FieldInteger, so a number that passes the repair is read the same way
 * by the build. TableText composes one opening tag and one cell, computes the exact length of the
 * whole text, and only then allocates and repeats them. An overflow or a failed allocation gives
 * an empty text.
 */
#include "TableText.h"

#include "common/HtmlText.h"

#include <limits>
#include <new>

namespace {
const QLatin1String kBreak("\r\n");

// name="value" and a blank, when the value is not blank.
void AddAttribute(QString &tag, const char *name, const QString &value, bool trimmed)
{
    const QString t = TrimControls(value);
    if (t.isEmpty())
        return;
    // The test for blank uses the trimmed text, but trimmed decides which one is written: a width
    // of " 50" becomes width="50" in the table tag and width=" 50" in a cell.
    tag +=
        QLatin1String(name) + QLatin1String("=\"") + (trimmed ? t : value) + QLatin1String("\" ");
}

void RepairField(QString &field, const QString &replacement, bool blankIsValid)
{
    if (blankIsValid && TrimControls(field).isEmpty())
        return;
    // A valid number is left exactly as typed, including leading blanks and sign, so "-5" stays.
    if (!FieldInteger(field))
        field = replacement;
}

// a * b + c without overflow; nothing when it does not fit.
std::optional<qint64> MulAdd(qint64 a, qint64 b, qint64 c)
{
    qint64 r;
    // The builtins return true on overflow. The addition runs only if the product fitted, so r is
    // valid when it is read.
    if (__builtin_mul_overflow(a, b, &r) || __builtin_add_overflow(r, c, &r))
        return std::nullopt;
    return r;
}
} // namespace

std::optional<int> FieldInteger(const QString &text)
{
    qsizetype i = 0;
    // Only the space character is skipped; a leading tab makes the text invalid.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Catches an empty text, blanks alone and a lone sign.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked after every digit, so value stays small enough for the next multiplication
        // however long the text is. The extra 1 lets 2147483648 through for the sake of
        // "-2147483648"; without a minus sign the range check below rejects it.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

void RepairTableFields(TableFields &f)
{
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    RepairField(f.rows, one, false);
    RepairField(f.cols, one, false);
    for (QString *field : {&f.width, &f.height})
        RepairField(*field, QString(), true);
    for (QString *field : {&f.border, &f.padding, &f.spacing})
        RepairField(*field, zero, true);
    for (QString *field : {&f.cellWidth, &f.cellHeight, &f.colspan, &f.rowspan})
        RepairField(*field, QString(), true);
}

QString TableText(const TableFields &f)
{
    QString table = QStringLiteral("<TABLE ");
    AddAttribute(table, "width", f.width, true);
    AddAttribute(table, "height", f.height, true);
    AddAttribute(table, "cellspacing", f.spacing, true);
    AddAttribute(table, "cellpadding", f.padding, true);
    AddAttribute(table, "border", f.border, true);
    AddAttribute(table, "align", f.align, true);
    AddAttribute(table, "bgcolor", f.color, false);
    table += QLatin1Char('>');

    QString cell = QStringLiteral("<TD ");
    AddAttribute(cell, "align", f.cellAlign, false);
    AddAttribute(cell, "valign", f.cellValign, false);
    AddAttribute(cell, "bgcolor", f.cellColor, false);
    AddAttribute(cell, "colspan", f.colspan, false);
    AddAttribute(cell, "rowspan", f.rowspan, false);
    AddAttribute(cell, "width", f.cellWidth, false);
    AddAttribute(cell, "height", f.cellHeight, false);
    cell += QLatin1String(">&nbsp;</TD>") + kBreak;

    // A negative number passes the repair, so it is cut to zero here: "-3" rows give a table
    // without rows.
    const qint64 rows = std::max(0, FieldInteger(f.rows).value_or(0));
    const qint64 cols = std::max(0, FieldInteger(f.cols).value_or(0));
    const QLatin1String rowStart("<TR>\r\n"), rowEnd("</TR>\r\n"), tableEnd("</TABLE>\r\n");

    // Every row adds a line break in front of all rows, and its own cells behind them.
    const auto rowLength = MulAdd(cols, cell.size(), rowStart.size() + rowEnd.size() + 2);
    // The row's extra 2 is its leading line break. With all attributes blank a cell has 18
    // characters, so 3 columns give 3 * 18 + 6 + 7 + 2 = 69, and 2 rows give 2 * 69 + 2 + 8 + 2 +
    // 10 = 160. Any change to the text built below has to be matched here.
    const auto length =
        rowLength ? MulAdd(rows, *rowLength, 2 + table.size() + 2 + tableEnd.size()) : std::nullopt;
    // A QString character takes two bytes, so a quarter of the range keeps the size in bytes well
    // within qsizetype.
    if (!length || *length > std::numeric_limits<qsizetype>::max() / 4)
        return {};
    try {
        QString text;
        // One allocation for the whole text; a table that does not fit in memory fails here,
        // before any row is built.
        text.reserve(qsizetype(*length));
        text += kBreak + table + kBreak;
        for (qint64 r = 0; r < rows; ++r)
            text += kBreak;
        // All rows are alike, so one is built and then appended as often as needed.
        QString row;
        row.reserve(qsizetype(*rowLength));
        row += rowStart;
        for (qint64 c = 0; c < cols; ++c)
            row += cell;
        row += rowEnd;
        for (qint64 r = 0; r < rows; ++r)
            text += row;
        text += tableEnd;
        return text;
    } catch (const std::bad_alloc &) {
        return {};
    }
}
