/*
 * Loads both language tables once, at construction, and serves rows from a copy of one of them.
 * Select swaps that copy, so a row reference taken earlier must not be used after a language
 * change.
 */
#include "MessageTable.h"

#include <QFile>

namespace {
QStringList ReadRows(const QString &resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("message table %s missing", qPrintable(resource));
    QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // A shorter file is padded with empty strings, so both tables hold exactly kRows rows.
    rows.resize(TFormData::kRows); // drops the empty piece after the last line break
    return rows;
}
} // namespace

TFormData::TFormData()
    : MemoMDeutsch(ReadRows(QStringLiteral(":/messages/de.txt"))),
      MemoMEnglish(ReadRows(QStringLiteral(":/messages/en.txt")))
{
    MemoMain = MemoMDeutsch;
}

void TFormData::Select(Language language)
{
    MemoMain = language == Language::English ? MemoMEnglish : MemoMDeutsch;
}

const QString &TFormData::Row(int row) const
{
    static const QString empty;
    // The static empty string keeps the returned reference valid for a row out of range.
    return row >= 0 && row < MemoMain.size() ? MemoMain[row] : empty;
}

QString FormatCaretText(const QString &format, int line, int column)
{
    // Replace the two "%3d" fields in order; the rows hold nothing else to format.
    QString out = format;
    const int values[2] = {line, column};
    qsizetype from = 0;
    for (int v : values) {
        const qsizetype at = out.indexOf(QLatin1String("%3d"), from);
        if (at < 0)
            break;
        const QString num = QString::number(v).rightJustified(3, QLatin1Char(' '));
        out.replace(at, 3, num);
        // The search goes on behind the inserted number, so the column lands in the second field
        // and not in the first.
        from = at + num.size();
    }
    return out;
}
