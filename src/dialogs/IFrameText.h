#pragma once
// One inline frame with a plain link for browsers that cannot show it.
#include <QString>

struct IFrameFields {
    QString name = QStringLiteral("Inline Page");
    QString width = QStringLiteral("400");
    QString height = QStringLiteral("400");
    QString source = QStringLiteral("Seite.htm");
};

// The values are written as entered.
QString IFrameText(const IFrameFields &fields);
