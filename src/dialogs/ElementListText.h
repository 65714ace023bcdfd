#pragma once
// The element list: which entries it offers and what its texts say in each language.
#include "common/Language.h"

#include <QString>
#include <QStringList>

// The action caption that asks for removal; any other caption asks for properties.
inline const QString kElementListDelete = QStringLiteral("Delete");

// The element at the caret and its ancestors, innermost first, each as "<TAG>".
QStringList ElementListTags(const QStringList &tagNames);
// The block elements a removal can take away.
QStringList ElementListBlocks();

struct ElementListTexts {
    QString caption;
    QString heading;
    QString action;
    QString cancel;
};
ElementListTexts ElementListCaptions(Language language, const QString &actionCaption);
