#include "ElementListText.h"

QStringList ElementListTags(const QStringList &tagNames)
{
    QStringList entries;
    entries.reserve(tagNames.size());
    for (const QString &tag : tagNames)
        entries << u'<' + tag + u'>';
    return entries;
}

QStringList ElementListBlocks()
{
    return {QStringLiteral("DIV"), QStringLiteral("SPAN"), QStringLiteral("P")};
}

ElementListTexts ElementListCaptions(Language language, const QString &actionCaption)
{
    const bool en = language == Language::English;
    const bool removal = actionCaption == kElementListDelete;
    return {
        en ? QStringLiteral("Select an element") : QStringLiteral("Element wählen"),
        en ? QStringLiteral("Current elements") : QStringLiteral("Aktuelle HTML Elemente"),
        removal ? (en ? kElementListDelete : QStringLiteral("Löschen"))
                : (en ? QStringLiteral("Properties") : QStringLiteral("Eigenschaften")),
        en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"),
    };
}
