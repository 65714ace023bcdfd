/*
 * Supplies the element list's entries and its texts, choosing the action text by comparing the
 * caller's caption with a fixed word.
 */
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
    // The comparison is exact and in English, whatever the interface language; a translated
    // caption passed here would count as a request for properties.
    const bool removal = actionCaption == kElementListDelete;
    // The order must follow the members of ElementListTexts: all are strings, so a swap would
    // compile unnoticed.
    return {
        InLanguage(language, "Element wählen", "Select an element"),
        InLanguage(language, "Aktuelle HTML Elemente", "Current elements"),
        removal ? InLanguage(language, QStringLiteral("Löschen"), kElementListDelete)
                : InLanguage(language, "Eigenschaften", "Properties"),
        InLanguage(language, "Abbrechen", "Cancel"),
    };
}
