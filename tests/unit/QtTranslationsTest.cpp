#include "shell/QtTranslations.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

// Qt's German catalogues belong to the application, so that they go with it, and English
// takes them away again.
TEST(QtTranslations, TheApplicationOwnsTheGermanCataloguesUntilEnglishRemovesThem)
{
    const auto owned = [] {
        return qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly).size();
    };
    ASSERT_TRUE(ApplyQtTranslations(Language::German));
    EXPECT_GT(owned(), 0);
    const qsizetype german = owned();
    // Choosing German again replaces the catalogues instead of adding more.
    ASSERT_TRUE(ApplyQtTranslations(Language::German));
    EXPECT_EQ(owned(), german);
    EXPECT_FALSE(ApplyQtTranslations(Language::English));
    EXPECT_EQ(owned(), 0);
}
