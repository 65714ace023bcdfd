/*
 * Extracts the CSS file names from a page's source and works out which edited page properties have
 * to be written back. Both functions depend only on their arguments and touch neither the dialog
 * nor the engine. PagePropertiesCommands::WriteBack carries out the list of writes in order and
 * stops at the first failure, so the order built here decides what is already in the page by then.
 */
#include "PagePropText.h"

#include "common/AsciiCase.h"
#include "common/HtmlText.h"

QStringList LinkedCssFiles(const QString &source)
{
    static const QString kCss = QStringLiteral(".css");
    // The search runs on the lowered copy and the names are cut from the original, which keeps the
    // page's letter case. This needs AsciiLower to leave each character at its position.
    const QString lower = AsciiLower(source);
    QStringList files;
    // The last quote or "=" seen while scanning forward is the nearest one before any
    // later hit; looking back from each hit instead would be quadratic.
    qsizetype mark = -1;
    qsizetype i = 0;
    while (i < lower.size()) {
        if (QStringView(lower).mid(i, kCss.size()) == kCss) {
            // For href="a.CSS" the quote is at 5 and the hit at 7, so 7 + 4 - 5 - 1 = 5 characters
            // are taken from position 6: a.CSS.
            if (mark >= 0)
                files << source.mid(mark + 1, i + kCss.size() - mark - 1);
            i += kCss.size(); // a hit holds no quote or "="
            continue;
        }
        const QChar c = lower.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('='))
            mark = i;
        ++i;
    }
    return files;
}

QList<PropertyWrite> PagePropertyWrites(const PageProperties &read, const PageProperties &edited)
{
    QList<PropertyWrite> writes;
    if (edited.title != read.title)
        writes.append({PropertyWrite::Document, QStringLiteral("title"), edited.title});
    const struct {
        PropertyWrite::Target target;
        const char *name;
        QString PageProperties::*field;
    } values[] = {
        {PropertyWrite::Document, "bgColor", &PageProperties::bgColor},
        {PropertyWrite::Document, "alinkColor", &PageProperties::aLinkColor},
        {PropertyWrite::Document, "vlinkColor", &PageProperties::vLinkColor},
        {PropertyWrite::Document, "linkColor", &PageProperties::linkColor},
        {PropertyWrite::Body, "background", &PageProperties::background},
        {PropertyWrite::Body, "leftmargin", &PageProperties::leftMargin},
        {PropertyWrite::Body, "topmargin", &PageProperties::topMargin},
        {PropertyWrite::Body, "rightmargin", &PageProperties::rightMargin},
        {PropertyWrite::Body, "bottommargin", &PageProperties::bottomMargin},
    };
    for (const auto &v : values) {
        const QString &value = edited.*v.field;
        // A colour changed from #ffffff to blank is skipped, while a change of letter case alone
        // counts as a change and is written.
        if (!TrimControls(value).isEmpty() && value != read.*v.field)
            writes.append({v.target, QString::fromLatin1(v.name), value});
    }
    return writes;
}

QString BackgroundPictureFilter()
{
    return QStringLiteral("Pictures (*.gif, *.jpg, *.png, *.bmp ...)|*.gif;*.jpg;*.jpeg;*.png;"
                          "*.bmp;*.ico;*.svg;*.webp|All (*.*)|*.*");
}
