// A designer edit brought back into the source: only the changed span is replaced, the rest
// of the source keeps its bytes.
#include "views/SourceSplice.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(HtmlTokens, KeysIgnoreWhatTheEngineRewrites)
{
    const QString source = "<P Class=x>A&#8212;&amp;\r\nB</P><br/><!x><script>a<b</script>";
    const QString engine = "<p class=\"x\">A\u2014&amp;\nB</p><br><!--x--><script>a<b</script>";
    const QList<HtmlToken> s = TokenizeHtml(source), e = TokenizeHtml(engine);
    ASSERT_EQ(s.size(), e.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].key, e[i].key) << i;
    EXPECT_EQ(s.last().key, "e:script");
    EXPECT_EQ(s[s.size() - 2].key, "t:a<b"); // script text is not markup
    // The tokens cover the text without gaps.
    qsizetype at = 0;
    for (const HtmlToken &t : s) {
        EXPECT_EQ(t.start, at);
        at = t.end;
    }
    EXPECT_EQ(at, source.size());
}

TEST(MatchTokens, KeepsOrderAndMatchesOnlyEqualKeys)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        QList<HtmlToken> a, b;
        const int n = random.bounded(60);
        for (int i = 0; i < n; ++i) {
            const QString key = QString::number(random.bounded(5));
            a.append({HtmlToken::Text, 0, 0, key});
            if (random.bounded(4) != 0)
                b.append({HtmlToken::Text, 0, 0, key}); // kept
            if (random.bounded(5) == 0)
                b.append({HtmlToken::Text, 0, 0, QStringLiteral("new")});
        }
        const auto match = MatchTokens(a, b);
        ASSERT_TRUE(match);
        int last = -1, matched = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if ((*match)[i] < 0)
                continue;
            EXPECT_GT((*match)[i], last);
            last = (*match)[i];
            EXPECT_EQ(a[i].key, b[last].key);
            ++matched;
        }
        // Every kept token can be matched, so a shortest script matches at least as many.
        int kept = 0;
        for (const HtmlToken &t : b)
            kept += t.key != QLatin1String("new");
        EXPECT_GE(matched, kept);
    }
}

TEST(SourceSplice, OnlyTheEditedSpanChanges)
{
    const struct {
        const char *name;
        QString source, before, after, expected;
    } cases[] = {
        {"bold word keeps entities, quoting and line breaks",
         "<!DOCTYPE html>\r\n<html><head><title>T</title></head>\r\n<body>\r\n"
         "<p>A &#8212; <span>Wort</span> hier</p>\r\n<p class=x>B</p>\r\n</body></html>\r\n",
         "<html><head><title>T</title></head>\n<body>\n<p>A \u2014 <span>Wort</span> hier</p>\n"
         "<p class=\"x\">B</p>\n\n</body></html>",
         "<html><head><title>T</title></head>\n<body>\n<p>A \u2014 <span><b>Wort</b></span> "
         "hier</p>\n<p class=\"x\">B</p>\n\n</body></html>",
         "<!DOCTYPE html>\r\n<html><head><title>T</title><meta name=\"generator\" "
         "content=\"Quillex\">\r\n</head>\r\n<body>\r\n<p>A &#8212; <span><b>Wort</b></span> "
         "hier</p>\r\n<p class=x>B</p>\r\n</body></html>\r\n"},
        {"implied elements are skipped", "<TABLE><TR><TD>x</TD><TD>z</TD></TR></TABLE>",
         "<html><head></head><body><table><tbody><tr><td>x</td><td>z</td></tr></tbody></table>"
         "</body></html>",
         "<html><head></head><body><table><tbody><tr><td>y\nw</td><td>z</td></tr></tbody>"
         "</table></body></html>",
         "<TABLE><TR><TD>y\r\nw</TD><TD>z</TD></TR></TABLE>"},
        {"an implied tbody next to a changed table tag stays implied",
         "<table border=1><tr><td class=a>x</td></tr></table>",
         "<html><head></head><body><table border=\"1\"><tbody><tr><td class=\"a\">x</td></tr>"
         "</tbody></table></body></html>",
         "<html><head></head><body><table border=\"3\"><tbody><tr><td class=\"b\">x</td></tr>"
         "</tbody></table></body></html>",
         "<table border=\"3\"><tr><td class=\"b\">x</td></tr></table>"},
        {"an existing generator element is updated in its own style",
         "<HTML><HEAD><META NAME=Generator CONTENT='Other'></HEAD><BODY><P>a</P></BODY></HTML>",
         "<html><head><meta name=\"Generator\" content=\"Other\"></head><body><p>a</p></body>"
         "</html>",
         "<html><head><meta name=\"Generator\" content=\"Other\"></head><body><p>ab</p></body>"
         "</html>",
         "<HTML><HEAD><META NAME=Generator CONTENT='Quillex'></HEAD><BODY><P>ab</P></BODY>"
         "</HTML>"},
    };
    for (const auto &c : cases) {
        const auto r = SpliceDesignerEdit(c.source, c.before, c.after);
        ASSERT_TRUE(r) << c.name;
        EXPECT_TRUE(r->changed) << c.name;
        EXPECT_EQ(r->text, c.expected) << c.name;
        EXPECT_LE(r->from, r->to) << c.name;
    }
}

// The span to select is the edited passage of the new text, also when the generator element
// is stamped inside it or in front of it.
TEST(SourceSplice, TheSpanCoversTheEditAfterTheGeneratorIsStamped)
{
    const struct {
        const char *name;
        QString source, after, text, span;
    } cases[] = {
        {"the edit starts at the generator element",
         "<html><head><meta name=generator content='Other'><title>A</title></head><body>x</body>"
         "</html>",
         "<html><head><meta name=generator content='Other more text'><title>B</title></head>"
         "<body>x</body></html>",
         "<html><head><meta name=generator content='Quillex'><title>B</title></head><body>x"
         "</body></html>",
         "<meta name=generator content='Quillex'><title>B"},
        {"the generator element goes in inside the edit",
         "<html><head><title>A</title></head><body><p>x</p></body></html>",
         "<html><head><title>B</title></head><body><p>y</p></body></html>",
         "<html><head><title>B</title><meta name=\"generator\" content=\"Quillex\">\r\n</head>"
         "<body><p>y</p></body></html>",
         "B</title><meta name=\"generator\" content=\"Quillex\">\r\n</head><body><p>y"},
        {"the generator element goes in before the edit",
         "<html><head><title>A</title></head><body><p>x</p></body></html>",
         "<html><head><title>A</title></head><body><p>y</p></body></html>",
         "<html><head><title>A</title><meta name=\"generator\" content=\"Quillex\">\r\n</head>"
         "<body><p>y</p></body></html>",
         "y"},
    };
    for (const auto &c : cases) {
        const auto r = SpliceDesignerEdit(c.source, c.source, c.after);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->text, c.text) << c.name;
        EXPECT_EQ(r->text.mid(r->from, r->to - r->from), c.span) << c.name;
    }
}

TEST(SourceSplice, NoEditLeavesTheSourceAsItIs)
{
    const QString source = "<p>a &amp; b</p>\r\n";
    const auto r = SpliceDesignerEdit(source, "<p>a &amp; b</p>\n", "<p>a &amp; b</p>\n");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->changed);
    EXPECT_EQ(r->text, source);
}

TEST(SourceSplice, GeneratorGoesInOnceInThePagesCase)
{
    EXPECT_EQ(StampGenerator("<HEAD></HEAD>"),
              "<HEAD><META name=\"GENERATOR\" content=\"Quillex\">\r\n</HEAD>");
    EXPECT_EQ(StampGenerator("<p>no head</p>"), "<p>no head</p>");
    const QString stamped = StampGenerator("<head><meta content=x name=\"generator\"></head>");
    EXPECT_EQ(stamped, "<head><meta content=Quillex name=\"generator\"></head>");
    EXPECT_EQ(StampGenerator(stamped), stamped);
    // A meta tag left open before the head's end keeps its text; the element goes in once.
    const QString open = "<HEAD><META NAME=Generato CONTENT='Other</HEAD>";
    const QString once = StampGenerator(open);
    EXPECT_EQ(once, "<HEAD><META NAME=Generato CONTENT='Other<META name=\"GENERATOR\" "
                    "content=\"Quillex\">\r\n</HEAD>");
    EXPECT_EQ(StampGenerator(once), once);
}

TEST(SourceSplice, ASelectionOfThePagesTextLandsOnTheSameCharactersInTheSource)
{
    // Text nodes of the engine's page: "T", "A — Wort & mehr", "\n", "B".
    const QString source = "<html><head><title>T</title></head><body><p>A &#8212; Wort &amp; "
                           "mehr</p>\r\n<p class=x>B</p></body></html>";
    const QString html = "<html><head><title>T</title></head><body><p>A \u2014 Wort &amp; "
                         "mehr</p>\n<p class=\"x\">B</p></body></html>";
    const struct {
        int startNode, startOffset, endNode, endOffset;
        const char *selected;
    } cases[] = {
        {1, 4, 1, 8, "Wort"},        // behind an entity
        {1, 2, 1, 3, "&#8212;"},     // the entity itself
        {1, 9, 1, 15, "&amp; mehr"}, // from an escaped sign on
        {1, 4, 3, 1, "Wort &amp; mehr</p>\r\n<p class=x>B"},
        {0, 0, 0, 1, "T"},
    };
    for (const auto &c : cases) {
        const auto span =
            MapTextSelection(source, html, c.startNode, c.startOffset, c.endNode, c.endOffset);
        ASSERT_TRUE(span) << c.selected;
        EXPECT_EQ(source.mid(span->first, span->second - span->first), c.selected);
    }
    EXPECT_FALSE(MapTextSelection(source, html, 9, 0, 9, 1)); // no such text node
    EXPECT_FALSE(MapTextSelection(source, html, -1, 0, 1, 1));
}
