/*
 * Feeds fixed inputs to the functions behind a link dialog and compares what comes back with
 * tables of expected values. The main test hands a set of fields to LinkText and checks the HTML
 * text, the cleaned address, the anchor text and the list of problems together, because a refused
 * link still reports its address. The other tests cover the question whether an anchor points to
 * another site and the kind of link suggested by selected text. The tests share only the short
 * names and the placeholder at the top.
 */
#include "dialogs/LinkText.h"

#include <gtest/gtest.h>

namespace {
using P = LinkProtocol;
using Problems = QList<LinkProblem>;
constexpr auto kMissingAddress = LinkProblem::MissingAddress;
constexpr auto kMissingDescription = LinkProblem::MissingDescription;
constexpr auto kInvalidEmail = LinkProblem::InvalidEmail;
// Rows that leave out the language expect this text, so they also hold the default language to
// German.
const QString kGermanPlaceholder = "[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]";
} // namespace

TEST(LinkTextTest, BuildsEachKindOrNamesWhatIsMissing)
{
    // A row may stop early: members left out are empty, so a row that ends after the address
    // expects no problems.
    struct Case {
        const char *what;
        // The values are the protocol, address, description, title, target, anchor text and
        // language, in that order.
        LinkFields in;
        QString text, address, anchorText;
        // The lists are compared in order, so a missing address has to be named before a missing
        // description.
        Problems problems;
    } cases[] = {
        {"web address without a title: two blanks after the tag name",
         {P::Http, "www.example.de", "Beispiel", "", "_blank"},
         "<a  href=\"http://www.example.de\" target=\"_blank\">Beispiel</a>",
         "www.example.de"},
        {"title and description trimmed, blank target left out",
         {P::Http, "http://x.de", "  Start ", " Zur Startseite ", "  "},
         "<a title=\"Zur Startseite\" href=\"http://x.de\">Start</a>",
         "http://x.de"},
        {"an address in capitals that names its scheme gets no second one",
         {P::Http, "HTTPS://WWW.X.DE", "X", "", ""},
         "<a  href=\"HTTPS://WWW.X.DE\">X</a>",
         "HTTPS://WWW.X.DE"},
        {"ftp anywhere: no prefix",
         {P::Http, "server.de/ftp/a.zip", "a", "", "_top"},
         "<a  href=\"server.de/ftp/a.zip\" target=\"_top\">a</a>",
         "server.de/ftp/a.zip"},
        {"file: no prefix",
         {P::Http, "file:///c:/a.htm", "a", "", ""},
         "<a  href=\"file:///c:/a.htm\">a</a>",
         "file:///c:/a.htm"},
        {"as typed: never a prefix",
         {P::Plain, "seite.htm", "Seite", "T", "_self"},
         "<a title=\"T\" href=\"seite.htm\" target=\"_self\">Seite</a>",
         "seite.htm"},
        {"web address and description both missing: both named, in this order",
         {P::Http, " ", "", "", "_blank"},
         "",
         " ",
         "",
         {kMissingAddress, kMissingDescription}},
        {"as typed without a description",
         {P::Plain, "a.htm", " ", "", ""},
         "",
         "a.htm",
         "",
         {kMissingDescription}},
        {"e-mail typed with mailto: (any case) has it once",
         {P::Mailto, "MailTo:info@x.de", " Schreiben ", "ignored", "_blank"},
         "<a href=\"mailto:info@x.de\"> Schreiben </a>",
         "info@x.de"},
        {"e-mail without @: the address stays as typed",
         {P::Mailto, "mailto:info", "Mail", "", ""},
         "",
         "mailto:info",
         "",
         {kInvalidEmail}},
        {"e-mail without a description: mailto: already gone",
         {P::Mailto, "mailto:a@b.de", "", "", ""},
         "",
         "a@b.de",
         "",
         {kMissingDescription}},
        {"anchor with its title: the link and the anchor on two lines",
         {P::Anchor, "#Kapitel1", "Kapitel1", "Zu Kapitel1", "", "\"Dies ist der interner Link"},
         "<a title=\"Zu Kapitel1\" href=\"#Kapitel1\">Kapitel1</a>\r\n"
         "<a id=\"Kapitel1\" name=\"Kapitel1\">" +
             kGermanPlaceholder + "</a>\r\n",
         "Kapitel1",
         "Kapitel1"},
        {"anchor without a description uses the anchor text; English placeholder",
         {P::Anchor, "top", "  ", "", "", "\"This is an anchor", Language::English},
         "<a  href=\"#top\">\"This is an anchor</a>\r\n"
         "<a id=\"top\" name=\"top\">[place this link anywhere in your page]</a>\r\n",
         "top",
         "\"This is an anchor"},
        {"only the first # goes",
         {P::Anchor, "#a#b", "x", "", "", "d"},
         "<a  href=\"#a#b\">x</a>\r\n<a id=\"a#b\" name=\"a#b\">" + kGermanPlaceholder + "</a>\r\n",
         "a#b",
         "x"},
        {"anchor that is only #: missing address, the description becomes the anchor text",
         {P::Anchor, "#", "Oben", "", "", "d"},
         "",
         "",
         "Oben",
         {kMissingAddress}},
    };
    for (const Case &c : cases) {
        const LinkBuild b = LinkText(c.in);
        EXPECT_EQ(b.text, c.text) << c.what;
        EXPECT_EQ(b.address, c.address) << c.what;
        EXPECT_EQ(b.problems, c.problems) << c.what;
        // The anchor text has a meaning for anchors only. For the other kinds nothing is checked,
        // whatever LinkText leaves there.
        if (c.in.protocol == P::Anchor)
            EXPECT_EQ(b.anchorText, c.anchorText) << c.what;
    }
}

TEST(LinkTextTest, AnAnchorNamingAnotherSiteIsQuestioned)
{
    // This input and the next end in the same "#oben" and differ only in the site in front, so the
    // # alone does not make an anchor external.
    EXPECT_TRUE(AnchorLooksExternal("www.x.de#oben"));
    EXPECT_FALSE(AnchorLooksExternal("#oben"));
    EXPECT_FALSE(AnchorLooksExternal("WWW.X.DE")); // letter case counts
}

TEST(LinkTextTest, SelectionPresetsTheKind)
{
    const struct {
        const char *selected;
        int kind;
    } cases[] = {
        {"", 0},
        {"#", 0}, // one character: only the description
        {"Hallo Welt", 0},
        {"HTTP://X.DE", 0}, // letter case counts
        {"http://x.de", 1},
        {"www.x.de", 1},
        {"www.x.de/#oben", 3},
        {"#a", 3},
        {"a@b.de", 2},
        {"mailto:x", 2},
        {"http://x.de/#a?to=a@b.de", 2}, // the last test that matches wins
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkKindForSelection(QString::fromUtf8(c.selected)), c.kind) << c.selected;
}
