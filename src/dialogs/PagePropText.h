#pragma once
// The page properties without the dialog: the CSS files a page's text names and which of
// the edited values are written back to the engine's document.
#include <QList>
#include <QString>
#include <QStringList>

// For each ".css" (any letter case) the text after the nearest double quote or "=" before
// it, up to and including the ".css", as the page writes it; a ".css" with neither before
// it names nothing. One pass over the text.
QStringList LinkedCssFiles(const QString &source);

// The values the dialog edits, all as text.
struct PageProperties {
    QString title;
    QString bgColor, aLinkColor, vLinkColor, linkColor;
    QString background;
    QString leftMargin, topMargin, rightMargin, bottomMargin;
};

// One value to write: a property of the document or an attribute of the body.
struct PropertyWrite {
    enum Target { Document, Body };
    Target target;
    QString name;
    QString value;
    friend bool operator==(const PropertyWrite &, const PropertyWrite &) = default;
};

// What OK writes: only what the user changed, and never an empty colour, margin or
// background (a blank field keeps the page's value). The title is written whenever it
// differs, since the engine makes a title element even for an empty one.
QList<PropertyWrite> PagePropertyWrites(const PageProperties &read, const PageProperties &edited);

// The picture chooser's filter for the background image.
QString BackgroundPictureFilter();
