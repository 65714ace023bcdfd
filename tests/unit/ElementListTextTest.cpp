/*
 * Checks the texts of an element list dialog that serves two uses. ElementListTags wraps tag names
 * in angle brackets, ElementListBlocks gives a fixed list, and ElementListCaptions picks the
 * captions by language and by the caller's name.
 */
#include "dialogs/ElementListText.h"

#include <gtest/gtest.h>

TEST(ElementListText, EntriesOfItsTwoUses)
{
    EXPECT_EQ(ElementListTags({"B", "P", "BODY"}), QStringList({"<B>", "<P>", "<BODY>"}));
    EXPECT_TRUE(ElementListTags({}).isEmpty());
    EXPECT_EQ(ElementListBlocks(), QStringList({"DIV", "SPAN", "P"}));
}

TEST(ElementListText, ActionCaptionByUseAndLanguage)
{
    // Only the exact word "Delete" gives the delete caption. The lower-case "delete" falls through
    // to the properties caption, and the language of the caller's word does not matter.
    struct Case {
        Language language;
        QString caller;
        const char *action;
    } cases[] = {
        {Language::German, "Delete", "Löschen"},
        {Language::English, "Delete", "Delete"},
        {Language::German, "Properties", "Eigenschaften"},
        {Language::English, "Eigenschaften", "Properties"},
        {Language::German, "delete", "Eigenschaften"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ElementListCaptions(c.language, c.caller).action, QString::fromUtf8(c.action))
            << c.caller.toStdString();
    const ElementListTexts de = ElementListCaptions(Language::German, "Delete");
    EXPECT_EQ(de.caption, "Element wählen");
    EXPECT_EQ(de.heading, "Aktuelle HTML Elemente");
    EXPECT_EQ(de.cancel, "Abbrechen");
    const ElementListTexts en = ElementListCaptions(Language::English, "Delete");
    EXPECT_EQ(en.caption, "Select an element");
    EXPECT_EQ(en.heading, "Current elements");
    EXPECT_EQ(en.cancel, "Cancel");
}
