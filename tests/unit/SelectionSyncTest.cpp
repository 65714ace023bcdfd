#include "views/SelectionSync.h"
#include "common/HtmlText.h"
#include "designer/Overlays.h"
#include "views/ViewCommands.h"

#include <gtest/gtest.h>

TEST(SelectionSync, EstimateOffsetRoundsHalvesToEven)
{
    DesignerSelection s;
    s.ElementCount = 5;
    s.ElementIndex = 4;
    EXPECT_EQ(EstimateOffset(1000, 15, s), 1); // fewer than 6 elements
    s.ElementCount = 200;
    s.ElementIndex = 100; // 50 %
    EXPECT_EQ(EstimateOffset(1000, 15, s), 350);
    s.ElementIndex = 5; // 2.5 % rounds to 2
    EXPECT_EQ(EstimateOffset(1000, 5, s), -30);
    s.ElementIndex = 7; // 3.5 % rounds to 4
    EXPECT_EQ(EstimateOffset(1000, 5, s), -10);
}

TEST(SelectionSync, FindFromRules)
{
    EXPECT_EQ(FindFrom("<BODY", "x<body>", 1, 7), 2);
    EXPECT_EQ(FindFrom("b", "abcb", 3, 4), 4);
    EXPECT_EQ(FindFrom("", "abc", 1, 3), 0);
    EXPECT_EQ(FindFrom("abc", "  ", 1, 3), 0);
    EXPECT_EQ(FindFrom("abcd", "abcd", 1, 3), 0); // source shorter than the pattern
    EXPECT_EQ(FindFrom("a", "abc", 4, 3), 0);     // start beyond the source
    const QString longPattern = QString(150, 'x') + "TAIL";
    EXPECT_EQ(FindFrom(longPattern, "--" + QString(150, 'x'), 1, 400), 3); // first 150 only
}

TEST(SelectionSync, FindsATextSelectionAgain)
{
    const QString source =
        "<html><head><title>t</title></head>\r\n<body>\r\n<p>Erster Absatz</p>\r\n"
        "<p>Zweiter <b>fetter</b> Absatz</p>\r\n</body></html>";
    DesignerSelection sel;
    sel.ElementCount = 8;
    sel.ElementIndex = 6;
    sel.SelectedText = "fetter";
    sel.SelectedHtml = "<b>fetter</b>";
    sel.ParentHtml = "<b>fetter</b>";
    const SourceMatch m = FindSelectionInSource(source, sel);
    ASSERT_GT(m.start, 0);
    EXPECT_EQ(source.mid(m.start - 1, 6), "fetter");
    // A control selection is found by its HTML.
    DesignerSelection control;
    control.ElementCount = 8;
    control.ElementIndex = 5;
    control.ControlHtml = "<p>Erster Absatz</p>";
    const SourceMatch c = FindSelectionInSource(source, control);
    EXPECT_EQ(source.mid(c.start - 1, c.length), "<p>Erster Absatz</p>");
    EXPECT_EQ(FindSelectionInSource(source, DesignerSelection()).start, 0);
    EXPECT_EQ(StripOuterTags(" <p><b>x</b> y</p> "), "x</b> y");
}

TEST(Overlays, GlyphTableAndBorderStyleText)
{
    EXPECT_TRUE(GlyphTableText().startsWith(
        "%%p^^%%res://tagpix.dll/HTML/pbgn^^%%0^^%%3^^%%3^^%%4^^%%20^^%%15^^%%20^^%%15^^**"));
    EXPECT_EQ(GlyphTableText().count("^^**"), 14);
    EXPECT_EQ(StripBorderStyleText("<head>\r\n<STYLE title=tmpie8style>TABLE {border-width: 1px}"
                                   "</STYLE></head>"),
              "<head>\r\n </head>");
    EXPECT_EQ(StripBorderStyleText("a<style title=\"tmpie8style\"></style>b"), "a b");
    EXPECT_EQ(StripBorderStyleText("nothing here"), "nothing here");
    EXPECT_EQ(DoctypeDeclaration("x<!doctype html>y<!DOCTYPE z>"), "<!doctype html>");
    EXPECT_EQ(DoctypeDeclaration("<html>"), "");
    EXPECT_TRUE(IsEditableExtension("/a/B.HTM"));
    EXPECT_FALSE(IsEditableExtension("/a/b.php"));
    EXPECT_TRUE(IsOnlinePage(QUrl("http://x.org/")));
    EXPECT_FALSE(IsOnlinePage(QUrl::fromLocalFile("/a.html")));
}
