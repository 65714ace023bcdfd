/*
 * Checks the text side of a dialog for DIV and SPAN elements by comparing results with literal
 * strings. CleanDivFields turns typed values into field values, DivStartTag writes such values as
 * a start tag, and StyleRuleText looks up a rule in a page's source. The tests share no state;
 * each runs a table of cases through one function.
 */
#include "dialogs/DivText.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a QString in a
// failure message. CR and LF are spelled out so that a differing line break can be seen.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << QString(text).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}

TEST(DivText, SelectorMarksAreTakenOutOnce)
{
    // At most one "." and one "#" go, wherever they stand: "#a.b#" loses its first "#" and the dot
    // and becomes "ab#", while ".." keeps one dot.
    struct Case {
        QString typed, name;
    } cases[] = {
        {".my.class", "my.class"},
        {"#top", "top"},
        {" top ", "top"},
        {"#a.b#", "ab#"},
        {"x.y", "xy"},
        {"..", "."},
        {".#z", "z"},
        {"   ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const DivFields clean = CleanDivFields({c.typed, c.typed, " s ", " center "});
        EXPECT_EQ(clean.id, c.name);
        EXPECT_EQ(clean.className, c.name);
        EXPECT_EQ(clean.style, "s");
        EXPECT_EQ(clean.align, "center");
    }
}

TEST(DivText, StartTags)
{
    struct Case {
        BlockKind kind;
        DivFields fields;
        QString expected;
    } cases[] = {
        {BlockKind::Div,
         {"top", "note", "color:red;", "center"},
         "<div id=\"top\" class=\"note\" style=\"color:red;\" align=\"center\">"},
        {BlockKind::Span, {"", "", "display:block;", ""}, "<span style=\"display:block;\">"},
        {BlockKind::Div, {}, "<div>"},
        {BlockKind::Div, {"", "c", "", "left"}, "<div class=\"c\" align=\"left\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DivStartTag(c.kind, c.fields), c.expected);
}

TEST(DivText, StyleRuleLookup)
{
    // The last style element has no end tag, so the blank-name case must not return its "p{}".
    // That case also expects a line break after each element, which the source lacks behind the
    // second one.
    const QString source = "<html><head><STYLE type=\"text/css\">\r\n.note{color:red}\r\n"
                           "#top { margin:0 }</Style>\r\n<style>.Wide{width:100%}</style>"
                           "</head><body><style>p{}";
    struct Case {
        const char *what;
        StyleRuleKey key;
        QString name, expected;
    } cases[] = {
        {"class", StyleRuleKey::Class, "note", ".note{color:red}"},
        {"ID, name trimmed", StyleRuleKey::Id, " top ", "#top { margin:0 }"},
        {"letter case counts", StyleRuleKey::Class, "wide", ""},
        {"class named like the ID", StyleRuleKey::Class, "top", ""},
        {"not defined", StyleRuleKey::Class, "missing", ""},
        {"every closed style element", StyleRuleKey::Class, "  ",
         "<STYLE type=\"text/css\">\r\n.note{color:red}\r\n#top { margin:0 }</Style>\r\n"
         "<style>.Wide{width:100%}</style>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StyleRuleText(source, c.key, c.name), c.expected);
    }
    EXPECT_EQ(StyleRuleText(".open{color:red", StyleRuleKey::Class, "open"), "");
    EXPECT_EQ(StyleRuleText("<p>no styles</p>", StyleRuleKey::Id, ""), "");
}
