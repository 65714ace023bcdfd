/*
 * Checks the exact text CssText builds from a set of dialog fields, both as a style element and as
 * inline declarations. Small builders supply the fields: FontOnly gives a base, WithLinks adds
 * link rules to it, and Every fills each declaration with its own marker. A table of cases
 * compares whole strings, so order, line breaks and blanks all count. A separate test covers the
 * switch for link rules.
 */
#include "dialogs/CssText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Picked up by GoogleTest when a comparison fails; it spells out CR and LF, which would otherwise
// be invisible in the message.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << QString(text).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}

namespace {
// The font fields at the dialog's first values, as in the worked example.
CssFields FontOnly(const QString &selector)
{
    CssFields f;
    f.selector = selector;
    f.fontFamily = "Arial,Helvetica";
    f.fontSize = "12pt";
    return f;
}

// Takes its fields by value, so the caller's set is untouched. The visited rule holds only spaces
// and the hover rule is empty, so both kinds of blank are covered: expected texts go from a:link
// to a:focus and then to a:active.
CssFields WithLinks(CssFields f)
{
    f.linkStyles = true;
    f.linkRule = "color:blue;";
    f.visitedRule = "  ";
    f.focusRule = "color:red;";
    f.hoverRule = "";
    f.activeRule = "color:black;";
    return f;
}

CssFields Every()
{
    CssFields f;
    f.selector = "#box";
    // The array follows the order in which the declarations are expected in the output, not just
    // any order. The values run from v1 for position to v21 for background-color, so a swapped or
    // misrouted field shows up as a wrong number.
    QString *fields[] = {&f.position,
                         &f.top,
                         &f.left,
                         &f.width,
                         &f.margin,
                         &f.borderWidth,
                         &f.borderColor,
                         &f.borderStyle,
                         &f.padding,
                         &f.fontFamily,
                         &f.fontSize,
                         &f.fontWeight,
                         &f.fontStyle,
                         &f.color,
                         &f.textDecoration,
                         &f.textAlign,
                         &f.backgroundImage,
                         &f.backgroundRepeat,
                         &f.backgroundPosition,
                         &f.backgroundAttachment,
                         &f.backgroundColor};
    int i = 0;
    for (QString *field : fields)
        *field = QString("v%1").arg(++i);
    return f;
}
} // namespace

TEST(CssText, BlockAndInlineTexts)
{
    // The wrapper is kept apart from the rules because it is expected even when the selector is
    // blank and nothing stands between the two parts.
    const QString open = "<style type=\"text/css\">\r\n<!--\r\n";
    const QString close = "-->\r\n</style>";
    struct Case {
        const char *what;
        CssFields fields;
        CssMode mode;
        QString expected;
    } cases[] = {
        {"worked example", FontOnly(".myClass"), CssMode::StyleBlock,
         open + ".myClass{\r\nfont-family:Arial,Helvetica;\r\nfont-size:12pt;\r\n}\r\n\r\n" +
             close},
        {"worked example inline", FontOnly(".myClass"), CssMode::Inline,
         "font-family:Arial,Helvetica;font-size:12pt;"},
        {"blank selector: an empty style element, link rules too are left out",
         WithLinks(FontOnly("  ")), CssMode::StyleBlock, open + close},
        {"inline ignores the selector and runs the link rules on", WithLinks(FontOnly(" ")),
         CssMode::Inline,
         "font-family:Arial,Helvetica;font-size:12pt;"
         "a:link {color:blue;}a:focus {color:red;}a:active {color:black;}"},
        {"link rules follow the rule, blank ones left out", WithLinks(FontOnly(".l")),
         CssMode::StyleBlock,
         open + ".l{\r\nfont-family:Arial,Helvetica;\r\nfont-size:12pt;\r\n}\r\n\r\n" +
             "a:link {color:blue;}\r\na:focus {color:red;}\r\na:active {color:black;}\r\n" + close},
        {"every declaration in its place", Every(), CssMode::StyleBlock,
         open +
             "#box{\r\nposition:v1;\r\ntop:v2;\r\nleft:v3;\r\nwidth:v4;\r\nmargin:v5;\r\n"
             "border-width:v6;\r\nborder-color:v7;\r\nborder-style:v8;\r\npadding:v9;\r\n"
             "font-family:v10;\r\nfont-size:v11;\r\nfont-weight:v12;\r\nfont-style:v13;\r\n"
             "color:v14;\r\ntext-decoration:v15;\r\ntext-align:v16;\r\n"
             "background-image:url(v17);\r\nbackground-repeat:v18;\r\n"
             "background-position:v19;\r\nbackground-attachment:v20;\r\n"
             "background-color:v21;\r\n}\r\n\r\n" +
             close},
        {"blanks only write nothing, a padded value keeps its blanks",
         [] {
             CssFields f;
             f.top = "   ";
             // Blanks around a real value must come through unchanged, while the spaces-only value
             // above must drop its whole declaration.
             f.fontWeight = " bold ";
             f.color = "#0000FF";
             return f;
         }(),
         CssMode::Inline, "font-weight: bold ;color:#0000FF;"},
        {"an empty rule still has its braces", CssFields{".e"}, CssMode::StyleBlock,
         open + ".e{\r\n}\r\n\r\n" + close},
    };
    for (const Case &c : cases) {
        // Adds the case's description to a failure, since all the cases share one comparison line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CssText(c.fields, c.mode), c.expected);
    }
}

TEST(CssText, LinkRulesNeedTheCheckBox)
{
    CssFields f = WithLinks(FontOnly(".x"));
    // The rules stay filled in, so only the switch can be what keeps them out.
    f.linkStyles = false;
    // Searching for "a:" is enough here, because neither the selector nor the two font
    // declarations contain it.
    EXPECT_FALSE(CssText(f, CssMode::StyleBlock).contains("a:"));
    EXPECT_EQ(CssText(f, CssMode::Inline), "font-family:Arial,Helvetica;font-size:12pt;");
}
