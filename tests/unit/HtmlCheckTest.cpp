/*
 * Checks the HTML source check in three ways. Tables pin the result of each step and of the whole
 * CheckHtml run on short inputs. Differential tests then feed generated pages to the fast
 * functions and to the plain reference in check_oracle and require equal text, notes and counts.
 * The last test runs large malformed input against a time limit. The generators use fixed seeds,
 * so a failing page comes back on the next run.
 */
#include "sourcetools/HtmlCheck.h"
#include "support/HtmlCheckOracle.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

// Stands in for the program's message table, which the check reads by row number; the rows not set
// here stay empty. Blanks at the ends of the texts matter, because the notes are compared exactly.
QStringList Messages(bool english)
{
    QStringList rows(40);
    rows[12] = english ? Q(" closing Tag(s) missing.") : Q(" fehlt der schliessende Tag.");
    rows[13] = english ? Q("For") : Q("Für ");
    rows[14] = english ? Q("missing") : Q("fehlt(en) ");
    rows[16] = english ? Q(" redundant") : Q(" überzählige ");
    rows[17] = english ? Q(" deleted.") : Q(" gelöscht.");
    rows[32] = english ? Q("Code check finished.") : Q("Codeprüfung abgeschlossen.");
    return rows;
}

const QStringList kEnglish = Messages(true);

} // namespace

TEST(HtmlCheckSteps, RemovesEmptyFormattingPairs)
{
    // Rows work on what earlier rows left. In "<i><<b></b>/i>" the inner pair goes first, which
    // leaves "<i></i>", and then that pair goes too. A line break inside "<u>" becomes "<br>", but
    // inside "<i>" it disappears.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"a<b></b>c", "ac"},
        {"a<B></B>c", "ac"},
        {"<u>\r\n</u>", "<br>"},
        {"<i>\r\n</i>", ""},
        {"<strong>&nbsp;</strong>", "&nbsp;"},
        {"<p >x", "<p>x"},
        {"<<b>>", "<b>"},
        {"< <x> >", "<x>"},
        {"<o:p></o:p>", "</o:p>"},
        // What one row leaves behind is found by the later rows, also where the text as it
        // came held none of their patterns: a blank taken out before a ">" ...
        {">  >", ">"},
        {"<b >&nbsp;</b >", "&nbsp;"},
        {"<I ></i>x", "x"},
        {"<u><br></u >", "<br>"},
        {"<<  <", "<  <"},
        // ... and a pair taken out.
        {"<b><o:p></b>", ""},
        {"<i><<b></b>/i>", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RemoveEmptyFormatting(Q(c.in)), Q(c.out)) << c.in;
        // The reference is held to the same table, so the differential tests below compare with
        // something that is itself pinned.
        EXPECT_EQ(RemoveEmptyFormatting(Q(c.in)), check_oracle::RemoveEmptyFormatting(Q(c.in)))
            << c.in;
    }
    // So many blanks before ">" that the rows are searched through instead of around them.
    for (const char *tail : {"<b ></b>", "x", "> >", "<u>\r\n</u >"}) {
        // 3000 blanks before ">" come ahead of the tail and ten more behind it, so the interesting
        // part lies neither at the start nor at the end of the text.
        const QString in = Q(" >").repeated(3000) + Q(tail) + Q(" >x").repeated(10);
        EXPECT_EQ(RemoveEmptyFormatting(in), check_oracle::RemoveEmptyFormatting(in)) << tail;
    }
}

TEST(HtmlCheckSteps, QuotesValuesFromTheBodyOn)
{
    // A value ends at a blank or a ">", and the added closing quote brings a blank of its own,
    // hence two blanks before "text". If no end follows, as with "a=b" or these 310 characters,
    // only the opening quote is written. Text before a body tag is left alone, but text without a
    // body is quoted from its start.
    const QString longValue(310, u'x');
    struct Case {
        QString in, out;
    } cases[] = {
        {Q("<body bgcolor=#FFFFFF text=black>"), Q("<body bgcolor=\"#FFFFFF\"  text=\"black\" >")},
        {Q("1+1=2 ok"), Q("1+1=\"2\"  ok")},
        {Q("<p a=\"x\" b=y>"), Q("<p a=\"x\" b=\"y\" >")},
        {Q("<head x=1><body a=b>"), Q("<head x=1><body a=\"b\" >")},
        {Q("a=") + longValue, Q("a=\"") + longValue},
        {Q("a=b"), Q("a=\"b")},
        {Q("="), Q("=\"")},
        {Q("a=\"open"), Q("a=\"open")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuoteAttributeValues(c.in), c.out) << c.in.left(60).toStdString();
}

TEST(HtmlCheckSteps, InsideTagWhenTheNextAngleIsAClosingOne)
{
    // Positions count from 1, so 3 in the first row is the CR behind "<a". If neither angle
    // follows the position the answer is true, which also covers the empty text, where position 1
    // is already past the end.
    struct Case {
        const char *text;
        int position;
        bool inside;
    } cases[] = {
        {"<a\r\nb>c<d>", 3, true},
        {"<a>\r\nb<c>", 4, false},
        {"x\r\n", 2, true},
        {"<a\r\nb>", 3, false}, // a ">" with no "<" after it does not count as inside
        {"<a\r\n", 3, true},
        {"", 1, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsInsideTag(Q(c.text), c.position), c.inside) << c.text;
        EXPECT_EQ(check_oracle::IsInsideTag(Q(c.text), c.position), c.inside) << c.text;
    }
}

TEST(HtmlCheckSteps, JoinsTagsBrokenAcrossLinesButKeepsTheHead)
{
    // The same kind of break stands in a head tag and in a body tag. The head must come out as
    // typed, with its break and its unquoted value, while the "<p" tag is joined, quoted and freed
    // of the blank before its ">".
    const QString in =
        Q("<html><head><meta\r\nname=x>\r\n</head>\r\n<body><p\r\nclass=y>t\r\n</p>");
    QString report;
    const QString out = CleanUpSource(in, kEnglish, report);
    EXPECT_TRUE(out.contains(Q("<meta\r\nname=x>"))) << out.toStdString();
    EXPECT_TRUE(out.contains(Q("<p class=\"y\">t"))) << out.toStdString();
    // Only the break inside a tag turns into a blank; the one between two tags stays.
    EXPECT_EQ(JoinBrokenTags(Q("<a\r\nb><c>\r\n<d>")), Q("<a b><c>\r\n<d>"));
}

TEST(HtmlCheckSteps, HeadSectionIsSavedAndPutBack)
{
    const QString page = Q("<html><head><title>T</title></head><body>");
    EXPECT_EQ(SaveHeadSection(page), Q("<head><title>T</title></head>"));
    // An end tag before the start tag makes no section, so nothing is saved.
    EXPECT_EQ(SaveHeadSection(Q("</head><head>")), QString());
    EXPECT_EQ(RestoreHeadSection(Q("<html><head>X</head>"), Q("<head>Y</head>")),
              Q("<html><head>Y</head>"));
    // Without a head section to replace, the text is kept whole instead of emptied.
    EXPECT_EQ(RestoreHeadSection(Q("<html><body>"), Q("<head>Y</head>")), Q("<html><body>"));
}

TEST(HtmlCheckSteps, CompletesTheSkeleton)
{
    // The check looks for a literal "<html>". A tag with attributes does not count, and a bare one
    // is put in front of it. A missing head goes before an existing body, and a missing body goes
    // behind an existing "</head>".
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"", "\r\n<html>\r\n<head>\r\n</body></html>"},
        {"<!DOCTYPE html>x", "<!DOCTYPE html>\r\n<html>\r\n<head>x\r\n</body></html>"},
        {"<html lang=de><head></head><body></body></html>",
         "\r\n<html><html lang=de><head></head><body></body></html>"},
        {"<html><body>x", "<html>\r\n<head>\r\n</head>\r\n<body>x\r\n</body></html>"},
        {"<html><head></head>x", "<html><head></head>\r\n<body>x\r\n</body></html>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompleteSkeleton(Q(c.in)), Q(c.out)) << c.in;
}

TEST(HtmlCheckSteps, SqueezesBlanks)
{
    EXPECT_EQ(SqueezeBlanks(Q("a  b   c")), Q("a b c"));
    // The limit fits six passes that each turn two blanks into one: 64 shrinks to 32, 16, 8, 4, 2
    // and 1, while 65 shrinks to 33, 17, 9, 5, 3 and stops at 2.
    EXPECT_EQ(SqueezeBlanks(Q("a") + QString(64, u' ') + Q("b")), Q("a b"));
    EXPECT_EQ(SqueezeBlanks(Q("a") + QString(65, u' ') + Q("b")), Q("a  b"));
    // A tag that loses two blanks makes the search skip the next character: "<c" stays.
    EXPECT_EQ(SqueezeBlanksInTags(Q("<a   b><c  d>")), Q("<a b><c  d>"));
    // The first tag loses just one blank here, so the search does not skip and the second tag is
    // squeezed as well.
    EXPECT_EQ(SqueezeBlanksInTags(Q("<a  b><c  d>")), Q("<a b><c d>"));
}

TEST(HtmlCheckSteps, SqueezingATagLeavesEqualEarlierTagsAlone)
{
    // An earlier tag that differs only in case keeps its own spelling (a link target's case
    // matters on most servers).
    const QString in = Q("<a href=\"Page.html\">x</a><a  href=\"page.html\">y</a>");
    EXPECT_EQ(SqueezeBlanksInTags(in), Q("<a href=\"Page.html\">x</a><a href=\"page.html\">y</a>"));
    // Neither tag holds a blank to squeeze, so both keep their case.
    EXPECT_EQ(SqueezeBlanksInTags(Q("<B>x<b>")), Q("<B>x<b>"));
}

TEST(HtmlCheckSteps, RemovesBlankLines)
{
    // CRLF, a lone CR and a lone LF each end a line, and the kept lines are joined by CRLF without
    // one at the end. Lines of blanks and tabs count as empty.
    EXPECT_EQ(RemoveBlankLines(Q("\r\na\r\n \t\r\n\r\nb\r\n")), Q("a\r\nb"));
    EXPECT_EQ(RemoveBlankLines(Q("a\nb\r\rc")), Q("a\r\nb\r\nc"));
    EXPECT_EQ(RemoveBlankLines(Q(" \r\n")), QString());
}

TEST(TagBalance, MatchesFromTheLastOpeningTag)
{
    // In the first row the last "<div" takes the only end tag, so "<div a>" is left over and gets
    // switched off. Spare end tags are overwritten with blanks of the same length. Equal counts
    // leave the text alone, even with the end tag first. The pattern is a mere prefix, which is
    // why "<tr" also meets "<track>" and marks it as "<!rack>".
    struct Case {
        const char *open, *close, *in, *out, *notes;
    } cases[] = {
        {"<div", "</div>", "<div a><div b>x</div>", "<!iv a><div b>x</div>",
         "\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing"},
        {"<p", "</p>", "<p>a</p>b</p>", "<p>a</p>b    ", "\r\n1 redundant</p> deleted."},
        {"<div", "</div>", "</div>x<div>", "</div>x<div>", ""},
        {"<b>", "</b>", "<b>x<B>y</b>", "<!>x<B>y</b>",
         "\r\nFor <b>  closing Tag(s) missing.\r\n1</b> missing"},
        {"<td", "</td>", "</td></td><td>", "          <!d>",
         "\r\nFor <td  closing Tag(s) missing.\r\n2 redundant</td> deleted."},
        {"<tr", "</tr>", "<track><tr></tr>", "<!rack><tr></tr>",
         "\r\nFor <tr  closing Tag(s) missing.\r\n1</tr> missing"},
    };
    for (const Case &c : cases) {
        QString notes;
        EXPECT_EQ(CheckTagPair(Q(c.open), Q(c.close), Q(c.in), kEnglish, notes), Q(c.out)) << c.in;
        EXPECT_EQ(notes, Q(c.notes)) << c.in;
    }
}

TEST(TagBalance, NotesFollowTheMessageTable)
{
    QString notes;
    CheckTagPair(Q("<div"), Q("</div>"), Q("<div>"), Messages(false), notes);
    // Row 13 ends in a blank and the note adds another one, hence the two blanks after "Für". The
    // note is row 13, the tag, row 12, then the count, the end tag and row 14.
    EXPECT_EQ(notes, Q("\r\nFür  <div  fehlt der schliessende Tag.\r\n1</div> fehlt(en) "));
}

TEST(TagBalance, DisableTagRewritesInPlace)
{
    // An opening tag has the character after "<" replaced by "!", and an end tag turns into
    // blanks. Either way the text keeps its length, so positions found earlier stay valid. The
    // position is where the search starts, counted from 1: from 3 in "<p><p>" it meets the second
    // tag.
    struct Case {
        int position;
        const char *pattern, *in, *out;
    } cases[] = {
        {1, "<div", "<div a>", "<!iv a>"},
        {4, "<font", "xx <FONT>", "xx <!ont>"}, // the marker is written as the pattern is
        {1, "</div>", "</div>", "      "},
        {3, "<p", "<p><p>", "<p><!>"},
        {1, "<span", "no tag", "no tag"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DisableTag(c.position, Q(c.pattern), Q(c.in)), Q(c.out)) << c.in;
        EXPECT_EQ(check_oracle::DisableTag(c.position, Q(c.pattern), Q(c.in)), Q(c.out)) << c.in;
    }
}

TEST(MarkedTags, AreSwitchedOnAndFlagged)
{
    // The marker gets its lost letter back and a flag is put behind the next ">". Two markers
    // before one ">" put two flags there, and a marker with no ">" after it gets none. Markers
    // ahead of the body stay off.
    struct Case {
        const char *marker, *in, *out;
    } cases[] = {
        {"<!iv", " <body><!iv a>x\r\n", "<body><div a><!CheckThis>x"},
        {"<!d", "<body><!d><!r>", "<body><td><!CheckThis><!r>"},
        {"<!r", "<!r x><body><!r>", "<!r x><body><tr><!CheckThis>"},
        {"<!able", "<body><!able<!able>", "<body><table<table><!CheckThis><!CheckThis>"},
        {"<!pan", "<body><!PAN", "<body><sPAN"},
        // The search starts in the trimmed text at the index the body has in the untrimmed
        // one: 8 leading tabs put the start past a marker right behind the body, which stays
        // off, while a marker further on is still met.
        {"<!iv", "\t\t\t\t\t\t\t\t<body><!iv>", "<body><!iv>"},
        {"<!iv", "\t\t\t\t\t\t\t\t<body><!iv><p><!iv x>", "<body><!iv><p><div x><!CheckThis>"},
        {"<!iv", "\r\n<body><!iv>", "<body><div><!CheckThis>"},
        {"<!d", "  <body>x<!d>", "<body>x<td><!CheckThis>"},
    };
    // For the tab cases, the body's index 8 in the untrimmed text is used in the trimmed one,
    // where the first marker starts at 6 and is missed, while the later one starts at 14 and is
    // found.
    for (const Case &c : cases) {
        EXPECT_EQ(RestoreMarkedTags(Q(c.in), Q(c.marker)), Q(c.out)) << c.in;
        EXPECT_EQ(check_oracle::RestoreMarkedTags(Q(c.in), Q(c.marker)), Q(c.out)) << c.in;
    }
}

TEST(BlankTags, FontPairsAndLinks)
{
    // Blanks inside a removed font pair go with it, but "&nbsp;" is kept. Another tag such as
    // "<br>" counts as content and saves the pair. Font tags match in either case, link tags only
    // in lower case.
    struct Case {
        const char *in, *out;
        int fonts, links;
    } cases[] = {
        {"xx <font color=red>&nbsp;</font>", "xx &nbsp;", 1, 0},
        {"xx <FONT> <b></b> </Font>y", "xx <b></b>y", 1, 0},
        {"xx <font>text</font>", "xx <font>text</font>", 0, 0},
        {"<font></font>", "<font></font>", 0, 0}, // a tag at position 1 or 2 is never met
        {"xx <font><br></font>", "xx <font><br></font>", 0, 0},
        {"xx <font><font></font></font>", "xx <font></font>", 1, 0},
        {"<a href=x></a>", "", 0, 1},
        {"<A href=x></A>", "<A href=x></A>", 0, 0},
        {"<a href=x> </a><a href=y></a>", "<a href=y></a>", 0, 1},
        {"<a href=x>t</a><a href=y>\r\n</a>!", "<a href=x>t</a>!", 0, 1},
    };
    for (const Case &c : cases) {
        QString text = Q(c.in);
        // Both functions edit the text in place and return how many pairs they removed. The links
        // are searched in what the font step left, so the expected text shows the effect of both.
        EXPECT_EQ(RemoveBlankFontTags(text), c.fonts) << c.in;
        EXPECT_EQ(RemoveBlankLinks(text), c.links) << c.in;
        EXPECT_EQ(text, Q(c.out)) << c.in;
    }
}

TEST(BlankTags, StripTagsKeepsATagThatEndsTheTextWhenItIsTheFirst)
{
    // A removal can form a new match: taking "<font x>" out of "<<font x>font>." leaves "<font>.",
    // and that tag goes too. A tag without its ">" stays, and an empty pattern removes nothing.
    struct Case {
        const char *in, *pattern, *out;
    } cases[] = {
        {"a<b>c<i>d", "<", "acd"},
        {"<b>", "<", "<b>"},
        {"<i>x<b>", "<", "x"},
        {"x<font a>y<FONT>z", "<font", "xyz"},
        {"a<b", "<", "a<b"},
        {"<<font x>font>.", "<font", "."},
        {"", "<", ""},
        {"abc", "", "abc"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StripTags(Q(c.in), Q(c.pattern)), Q(c.out)) << c.in;
        EXPECT_EQ(check_oracle::StripTags(Q(c.in), Q(c.pattern)), Q(c.out)) << c.in;
    }
}

TEST(CheckHtml, RunsTheWholeCheck)
{
    const HtmlCheckResult r = CheckHtml(Q("<html><head></head><body><div a><div b>x</div>"
                                          "<p>1</p></p></body></html>"),
                                        kEnglish, true);
    // "<div a>" has no end tag, so it is switched off during balancing and then switched on again
    // with a flag behind it. The flag is the lasting trace in the text.
    EXPECT_TRUE(r.text.contains(Q("<div a><!CheckThis><div b>x</div>"))) << r.text.toStdString();
    // The spare "</p>" is first overwritten with four blanks, and the later squeezing takes those
    // away too.
    EXPECT_TRUE(r.text.contains(Q("<p>1</p></body>"))) << r.text.toStdString();
    EXPECT_EQ(r.report, Q("Code check finished.\r\n\r\nFor <div  closing Tag(s) missing."
                          "\r\n1</div> missing\r\n1 redundant</p> deleted."));
}

TEST(CheckHtml, EmptyDocumentAndCleanDocument)
{
    HtmlCheckResult r = CheckHtml(QString(), kEnglish, true);
    // CompleteSkeleton alone starts this text with a line break; the whole check removes it.
    EXPECT_EQ(r.text, Q("<html>\r\n<head>\r\n</body></html>"));
    // A page already in the form that the check writes must come back unchanged, so a second run
    // on such a page alters nothing.
    const QString clean = Q("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body></html>");
    r = CheckHtml(clean, kEnglish, true);
    EXPECT_EQ(r.text, clean);
    EXPECT_EQ(r.report, Q("Code check finished.\r\n"));
    EXPECT_EQ(r.blankTagCount, 0);
}

TEST(CheckHtml, ReportsRemovedBlankTagsInTheInterfaceLanguage)
{
    const QString page = Q("<html><head></head><body>x<font color=red>&nbsp;</font>"
                           "<a href=x></a></body></html>");
    const HtmlCheckResult en = CheckHtml(page, kEnglish, true);
    // One font pair and one link make the count of 2.
    EXPECT_EQ(en.blankTagCount, 2);
    EXPECT_TRUE(en.text.contains(Q("<body>x&nbsp;</body>"))) << en.text.toStdString();
    EXPECT_EQ(en.report, Q("Code check finished.\r\n\r\n2 blank tags removed."));
    // The language of the closing line about blank tags comes from the last argument and not from
    // the message table, so the two have to agree.
    const HtmlCheckResult de = CheckHtml(page, Messages(false), false);
    EXPECT_EQ(de.report, Q("Codeprüfung abgeschlossen.\r\n\r\n2 leere Tags entfernt."));
}

// ---- The fast functions against the plain reference on generated pages ----

namespace {

// Builds a page from random pieces, many of them half tags, so that neighbours can join into tags
// or leave them open. About three tokens in a hundred are special: a run of 60 to 149 blanks, a
// run of 280 to 319 letters, or a NUL character. The runs fall on both sides of the limits for
// squeezing blanks and for scanning values.
QString RandomPage(QRandomGenerator &rng, int tokens)
{
    static const char *pieces[] = {
        "<div",      "</div>",    "<div>",   "<span",  "</span>",  "<table",
        "</table>",  "<tr",       "</tr>",   "<td",    "</td>",    "<font",
        "</font>",   "<FONT>",    "<p",      "</p>",   "<P>",      "<b>",
        "</b>",      "<B>",       "<a ",     "</a>",   "<A ",      "<body",
        "<BODY>",    "<head>",    "</head>", "<html>", "</html>",  "<!DOCTYPE html>",
        "<strong>",  "</strong>", "<i>",     "</i>",   "<u>",      "</u>",
        "<br>",      "&nbsp;",    "&nbsp",   "<!iv",   "<!d",      "<!r",
        "<<",        ">>",        "< <",     "> >",    "=",        "==",
        "\"",        " ",         "  ",      "   ",    "\r\n",     "\r",
        "\n",        "\t",        "<",       ">",      "x",        "ab",
        "a=b",       "c=\"d\"",   " >",      "<o:p>",  "<header>", "<tr>&nbsp;</tr>",
        "<p style=", "<track>",
    };
    constexpr int kPieces = int(sizeof(pieces) / sizeof(pieces[0]));
    QString s;
    for (int i = 0; i < tokens; ++i) {
        const int kind = rng.bounded(100);
        if (kind == 0)
            s += QString(60 + rng.bounded(90), u' ');
        else if (kind == 1)
            s += QString(280 + rng.bounded(40), u'v');
        else if (kind == 2)
            s += QChar(u'\0');
        else {
            s += QString::fromLatin1(pieces[rng.bounded(kPieces)]);
        }
    }
    return s;
}

} // namespace

TEST(HtmlCheckDifferential, StepsMatchTheReference)
{
    QRandomGenerator rng(51);
    for (int round = 0; round < 3000; ++round) {
        // Each step gets the raw page and not the previous step's result, so it also meets text
        // that the whole check would have cleaned before.
        const QString in = RandomPage(rng, 1 + rng.bounded(40));
        const std::string shown = in.toStdString();
        ASSERT_EQ(QuoteAttributeValues(in), check_oracle::QuoteAttributeValues(in)) << shown;
        ASSERT_EQ(RemoveEmptyFormatting(in), check_oracle::RemoveEmptyFormatting(in)) << shown;
        ASSERT_EQ(SaveHeadSection(in), check_oracle::SaveHeadSection(in)) << shown;
        ASSERT_EQ(JoinBrokenTags(in), check_oracle::JoinBrokenTags(in)) << shown;
        ASSERT_EQ(CompleteSkeleton(in), check_oracle::CompleteSkeleton(in)) << shown;
        ASSERT_EQ(SqueezeBlanksInTags(in), check_oracle::SqueezeBlanksInTags(in)) << shown;
        ASSERT_EQ(SqueezeBlanks(in), check_oracle::SqueezeBlanks(in)) << shown;
        ASSERT_EQ(RemoveBlankLines(in), check_oracle::RemoveBlankLines(in)) << shown;
        // The range is 1 to the size plus 1, which includes the position just past the end.
        const int position = 1 + rng.bounded(in.size() + 1);
        ASSERT_EQ(IsInsideTag(in, position), check_oracle::IsInsideTag(in, position)) << shown;
        for (const TagPair &pair : kCheckedTagPairs) {
            const QString open = QString::fromUtf16(pair.open);
            const QString close = QString::fromUtf16(pair.close);
            // Fresh notes for each tag pair tie a difference to the pair that caused it.
            QString fastNotes, slowNotes;
            ASSERT_EQ(CheckTagPair(open, close, in, kEnglish, fastNotes),
                      check_oracle::CheckTagPair(open, close, in, kEnglish, slowNotes))
                << shown;
            ASSERT_EQ(fastNotes, slowNotes) << shown;
        }
        for (const QString &marker : kRestoredMarkers)
            ASSERT_EQ(RestoreMarkedTags(in, marker), check_oracle::RestoreMarkedTags(in, marker))
                << shown;
        for (const char *pattern : {"<", "<font", "<p style=", "<<", "<span"})
            ASSERT_EQ(StripTags(in, Q(pattern)), check_oracle::StripTags(in, Q(pattern))) << shown;
        // The count alone would not show a pair removed at the wrong place, so the edited texts
        // are compared after each call as well.
        QString fast = in, slow = in;
        ASSERT_EQ(RemoveBlankFontTags(fast), check_oracle::RemoveBlankFontTags(slow)) << shown;
        ASSERT_EQ(fast, slow) << shown;
        ASSERT_EQ(RemoveBlankLinks(fast), check_oracle::RemoveBlankLinks(slow)) << shown;
        ASSERT_EQ(fast, slow) << shown;
    }
}

// Empty font pairs nested deeply, and pages made of font tags, blanks and what can join into
// a font tag once a pair goes.
TEST(HtmlCheckDifferential, BlankFontTagsMatchTheReference)
{
    static const char *pieces[] = {"<font>",  "<FONT color=x>",
                                   "<font",   "</font>",
                                   "</FONT>", " ",
                                   "\r\n",    "&nbsp;",
                                   "&nbsp",   "<b>",
                                   "<br>",    "x",
                                   "<",       ">",
                                   "<fo",     "nt>",
                                   "</fo",    "</",
                                   "&nb",     "sp;"};
    constexpr int kPieces = int(sizeof(pieces) / sizeof(pieces[0]));
    QRandomGenerator rng(77);
    QStringList inputs;
    for (int round = 0; round < 3000; ++round) {
        QString in;
        for (int n = 1 + rng.bounded(60); n > 0; --n)
            in += QString::fromLatin1(pieces[rng.bounded(kPieces)]);
        inputs << in;
    }
    // An odd and an even depth, because of nested empty pairs only every second one goes. The
    // leading "xx " is needed, since a font tag at position 1 or 2 is not met.
    for (int depth : {299, 300})
        inputs << "xx " + QString("<font> ").repeated(depth) + QString(" </font>").repeated(depth)
               << "xx " + QString("<font>").repeated(depth) + "&nbsp;" +
                      QString("</font>&nbsp;").repeated(depth);
    for (const QString &in : inputs) {
        // Only the start of the page is shown, as the nested inputs run to thousands of
        // characters.
        const std::string shown = in.left(200).toStdString();
        QString fast = in, slow = in;
        ASSERT_EQ(RemoveBlankFontTags(fast), check_oracle::RemoveBlankFontTags(slow)) << shown;
        ASSERT_EQ(fast, slow) << shown;
    }
}

TEST(BlankTags, DeeplyNestedEmptyFontPairs)
{
    // Every second pair goes, from the outside in.
    const int depth = 20000;
    // Of 20000 nested pairs 10000 are removed in one call, and the rest stay correctly nested.
    QString text = "xx " + QString("<font>").repeated(depth) + QString("</font>").repeated(depth);
    EXPECT_EQ(RemoveBlankFontTags(text), depth / 2);
    EXPECT_EQ(text, "xx " + QString("<font>").repeated(depth / 2) +
                        QString("</font>").repeated(depth / 2));
}

TEST(HtmlCheckDifferential, WholeCheckMatchesTheReference)
{
    QRandomGenerator rng(5151);
    for (int round = 0; round < 1500; ++round) {
        const QString in = RandomPage(rng, 1 + rng.bounded(60));
        const HtmlCheckResult fast = CheckHtml(in, kEnglish, true);
        const check_oracle::Result slow = check_oracle::CheckHtml(in, kEnglish);
        ASSERT_EQ(fast.text, slow.text) << in.toStdString();
        ASSERT_EQ(fast.blankTagCount, slow.blankTagCount) << in.toStdString();
        // The reference returns bare notes, so CheckReportText builds the expected report from
        // them. This compares notes and counts; the layout of the report is pinned by the literal
        // texts further up.
        ASSERT_EQ(fast.report, CheckReportText(kEnglish, slow.notes, slow.blankTagCount, true));
    }
}

// Pages made of what the whole check takes short cuts around: a head with broken tags, blanks
// before ">" next to empty formatting, unbalanced tags of every kind in both cases, and all
// five markers, also as doctypes after the body.
TEST(HtmlCheckDifferential, WholeCheckAroundItsShortCutsMatchesTheReference)
{
    static const char *pieces[] = {
        "<head>", "<HEAD x=1>", "</head>",      "<head\r\n>", "<meta\r\nname=a>",
        "<body>", "<BODY>",     "<b >",         "</b >",      "<B>",
        "</b>",   "<i >",       "</i>",         "<u>",        "</u >",
        "&nbsp;", "<br>",       " >",           ">",          " ",
        "<",      "\r\n",       "<!DOCTYPE x>", "<!doctype",  "<!iv",
        "<!PAN",  "<!able",     "<!d",          "<!r",        "<!--",
        "<div",   "</DIV>",     "<span>",       "</span>",    "<table>",
        "<tr>",   "</td>",      "<TD>",         "<font>",     "</font>",
        "<p>",    "</P>",       "<strong>",     "</strong>",  "<o:p>",
        "x=y",    "<html>",     "</html>",
    };
    constexpr int kPieces = int(sizeof(pieces) / sizeof(pieces[0]));
    QRandomGenerator rng(2024);
    for (int round = 0; round < 2000; ++round) {
        QString in;
        for (int n = 1 + rng.bounded(50); n > 0; --n)
            in += QString::fromLatin1(pieces[rng.bounded(kPieces)]);
        QString fastNotes, slowNotes;
        // The clean-up is compared on its own before the whole check, so a failure here points to
        // the earlier stage.
        ASSERT_EQ(CleanUpSource(in, kEnglish, fastNotes),
                  check_oracle::CleanUpSource(in, kEnglish, slowNotes))
            << in.toStdString();
        ASSERT_EQ(fastNotes, slowNotes) << in.toStdString();
        const HtmlCheckResult fast = CheckHtml(in, kEnglish, true);
        const check_oracle::Result slow = check_oracle::CheckHtml(in, kEnglish);
        ASSERT_EQ(fast.text, slow.text) << in.toStdString();
        ASSERT_EQ(fast.blankTagCount, slow.blankTagCount) << in.toStdString();
    }
}

TEST(HtmlCheckDifferential, ValuesNearTheScanLimit)
{
    // Values of 290 to 310 characters, with "=" inside them and blanks behind them.
    for (int length = 290; length <= 310; ++length) {
        // The tails end the value in different ways: at a blank, at a ">", at a quote, after a
        // further "=", or not until the text that follows. The chain repeats this with "=" signs
        // in place of letters.
        for (const char *tail : {" x", ">", "\"", "=y z", ""}) {
            const QString in = Q("<body a=") + QString(length, u'v') + Q(tail) + Q(" b=c=d e");
            ASSERT_EQ(QuoteAttributeValues(in), check_oracle::QuoteAttributeValues(in)) << length;
            const QString chain = Q("=a=b") + QString(length, u'=') + Q(tail) + Q(" q");
            ASSERT_EQ(QuoteAttributeValues(chain), check_oracle::QuoteAttributeValues(chain))
                << length;
        }
    }
}

// ---- Bad input: never a crash, never a hang ----

// A linear run takes well under this; a quadratic one on these inputs takes minutes. The
// sanitizer build runs the check several times slower.
#ifdef QUILLEX_SANITIZED
constexpr qint64 kQuickMs = 30000;
#else
constexpr qint64 kQuickMs = 3000;
#endif

TEST(HtmlCheckRobustness, LargeAndMalformedInputFinishQuickly)
{
    const QString line = Q("<p class=x>some text a=b <b>bold</b> <font color=red>&nbsp;</font>"
                           "<a href=y></a> </p> ");
    QString page = Q("<html><head></head><body>");
    // Whole lines are added until the page reaches a million characters, so it ends slightly above
    // that.
    while (page.size() < 1000000)
        page += line;
    page += Q("</body></html>");
    const QString inputs[] = {
        page,                                 // 1 MB on one line
        QString(1000000, u'='),               // only "="
        Q("<body>") + QString(1000000, u'='), // only "=" after the body
        QString(500000, u'<') + QString(500000, u'>'),
        QString(500000, u'>') + QString(500000, u'<'),
        QString(1000000, QChar(u'\0')),
        Q("<body><font") + QString(1000000, u' '), // ends inside a tag
        Q("<body>") + Q("<font <a ").repeated(100000),
        Q("<body>") + Q("<font>").repeated(100000) + Q("</font>"),
        Q("<body>") + Q("<div").repeated(100000) + Q("</div>").repeated(50000),
        Q("<body>") + Q("<!iv").repeated(200000) + Q(">"),
        Q("<body>") + Q("<font <a ").repeated(100000) + Q(">"),
    };
    for (const QString &in : inputs) {
        QElapsedTimer timer;
        timer.start();
        const HtmlCheckResult r = CheckHtml(in, kEnglish, true);
        // The time is read after the call returns, so a slow run is reported but not cut short.
        // EXPECT lets the remaining inputs run after a failure.
        EXPECT_LT(timer.elapsed(), kQuickMs) << in.left(40).toStdString();
        EXPECT_FALSE(r.report.isEmpty());
    }
}
