/*
 * Checks the source text tools twice: against tables of inputs with known results, and against
 * slower step-by-step versions in the oracle namespace. The tables pin down the rules and odd edge
 * cases by hand. Random documents, long texts and malformed markup then go through both versions,
 * which must agree even where no result was worked out beforehand. The generators use fixed seeds,
 * so a failing round comes back on the next run. A last test puts a megabyte on one line and
 * derives the expected sizes by arithmetic.
 */
#include "sourcetools/TextTransform.h"
#include "common/AsciiCase.h"
#include "support/TextTransformOracle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// Readable failure messages: texts with their controls spelled out.
static void PrintTo(const QString &text, std::ostream *os)
{
    QString shown = text;
    // Zero characters are spelled out as well, because they would otherwise be invisible in the
    // output.
    shown.replace("\r", "\\r").replace("\n", "\\n").replace(QChar(0), "\\0");
    *os << '"' << shown.toStdString() << '"';
}

// GoogleTest looks for PrintTo in the namespace of the argument's type, so these overloads stand
// outside the anonymous namespace.
static void PrintTo(const TextRange &range, std::ostream *os)
{
    *os << "{" << range.start << ", " << range.length << "}";
}

namespace {

// Reads up to the terminating zero, so a table input cannot contain a zero character. Tests that
// need one build the string with QChar(0).
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// --- Cases with known results -----------------------------------------------------------

struct TextCase {
    // Pointers to literals, which live as long as the program, so GoogleTest can copy the cases
    // freely. The test bodies turn them into QString.
    const char16_t *input;
    const char16_t *expected;
};

// Empty on purpose: a table of cases is bound to its fixture class, so suites that share TextCase
// still need a class of their own.
class RemoveLineFeedsCases : public testing::TestWithParam<TextCase> {};

TEST_P(RemoveLineFeedsCases, GivesExpectedText)
{
    EXPECT_EQ(RemoveLineFeeds(S(GetParam().input)), S(GetParam().expected));
}

// Blanks on both sides of a removed break count as one run: 2 and 3 make five, which shrink to
// one. Breaks are removed in a single pass. In "c\r\r\n\nd" the middle CR LF goes, the CR and LF
// around it meet, and that new pair stays.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoveLineFeedsCases,
    testing::Values(
        // Head and body scripts keep their lines; each script starts a line; the break
        // after a script stays.
        TextCase{u"<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p>a</p>\r\n"
                 u"<script>\r\nvar x;\r\n</script>\r\n<p>b</p>\r\n</body>\r\n</html>",
                 u"<html><head>\r\n<title>T</title>\r\n</head><body><p>a</p>\r\n<script>\r\n"
                 u"var x;\r\n</script>\r\n<p>b</p></body></html>"},
        // Scripts before the body are joined like everything else.
        TextCase{u"<script>\r\na</script>\r\n<body>", u"<script>a</script><body>"},
        // Blank runs: five become one, 65 become two; a lone CR or LF stays.
        TextCase{u"<body>a  \r\n   b", u"<body>a b"},
        TextCase{u"a                                                                 b", u"a  b"},
        TextCase{u"a\rb\nc\r\r\n\nd", u"a\rb\nc\r\nd"}, TextCase{u"", u""},
        // A script without its end tag is joined.
        TextCase{u"<body><script>\r\nvar", u"<body><script>var"},
        // Text that looks like a placeholder is the user's and stays as it is.
        TextCase{u"<body><!--Script0--><script>x</script>",
                 u"<body><!--Script0-->\r\n<script>x</script>"},
        // A head section that the cut-out scripts take apart does not cost the document.
        TextCase{u"<body x><head><script>a</head></script>",
                 u"<body x><head>\r\n<script>a</head></script>"}));

class InsertLineFeedsCases : public testing::TestWithParam<TextCase> {};

TEST_P(InsertLineFeedsCases, GivesExpectedText)
{
    EXPECT_EQ(InsertLineFeeds(S(GetParam().input)), S(GetParam().expected));
}

// Tags inside the head section get no break; the first case gains six, after html, /head, body, p,
// /p and /body. Existing breaks are not taken into account, so "<p>\r\n" ends with two. A
// "</head>" ahead of "<head>" encloses nothing, and both get their break.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertLineFeedsCases,
    testing::Values(TextCase{u"<html><head><title>x</title></head><body><p>a</p></body>",
                             u"<html>\r\n<head><title>x</title></head>\r\n<body>\r\n<p>\r\na</p>"
                             u"\r\n</body>\r\n"},
                    TextCase{u"<p>\r\n", u"<p>\r\n\r\n"}, TextCase{u"a<b", u"a<b"},
                    TextCase{u"</head><head>", u"</head>\r\n<head>\r\n"}));

TEST(InsertLineBreaksAfterTags, BreaksAfterEveryTagHeadIncluded)
{
    // Unlike InsertLineFeeds, this function does not spare the head section.
    EXPECT_EQ(InsertLineBreaksAfterTags(S(u"<head><b>x")), S(u"<head>\r\n<b>\r\nx"));
}

struct HyphenCase {
    const char16_t *input;
    const char16_t *expected;
    // Number of hyphens taken out, not of words changed: "ab-cd-ef" counts 2.
    int count;
};

class HyphenationCases : public testing::TestWithParam<HyphenCase> {};

TEST_P(HyphenationCases, RemovesOnlyWordBreaks)
{
    const HyphenationResult result = RemoveHyphenation(S(GetParam().input));
    EXPECT_EQ(result.text, S(GetParam().expected));
    EXPECT_EQ(result.hyphenCount, GetParam().count);
}

// With a body tag present, work starts there, so the "x-y" before it stays; without one, the text
// is handled from its start, as in "a-b<br>". In "a-b-to-x<br>" the first hyphen stays too,
// although "-to-" begins only at index 3, because those characters fall into the window of ten
// around it.
INSTANTIATE_TEST_SUITE_P(
    Table, HyphenationCases,
    testing::Values(
        HyphenCase{u"<body>Bei-spiel</body>", u"<body>Beispiel</body>", 1},
        HyphenCase{u"<body>ab-cd-ef</body>", u"<body>abcdef</body>", 2},
        HyphenCase{u"<body>E-Mail</body>", u"<body>E-Mail</body>", 0},
        HyphenCase{u"<body>state-of-the-art</body>", u"<body>state-of-the-art</body>", 0},
        HyphenCase{u"<body>face-to-face</body>", u"<body>face-to-face</body>", 0},
        HyphenCase{u"<body>Know-how</body>", u"<body>Know-how</body>", 0},
        HyphenCase{u"<body>see www.my-site.de</body>", u"<body>see www.my-site.de</body>", 0},
        HyphenCase{u"<body><td class=my-cell>x</td>", u"<body><td class=my-cell>x</td>", 0},
        HyphenCase{u"x-y<body>x-y</body>", u"x-y<body>xy</body>", 1},
        // After the last ">" the position counts as inside a tag.
        HyphenCase{u"<body>Bei-spiel", u"<body>Bei-spiel", 0},
        HyphenCase{u"<body>ab-", u"<body>ab-", 0},
        // The window at the text's start keeps its length of ten.
        HyphenCase{u"a-b-to-x<br>", u"a-b-to-x<br>", 0}, HyphenCase{u"a-b<br>", u"ab<br>", 1}));

// Letters outside ASCII keep their case in both directions, so "ÄBC" becomes "Äbc" and not "äbc".
TEST(ChangeCase, OnlyAsciiLettersChange)
{
    EXPECT_EQ(AsciiLower(S(u"ÄBC")), S(u"Äbc"));
    EXPECT_EQ(AsciiUpper(S(u"äbc")), S(u"äBC"));
}

class UmlautCases : public testing::TestWithParam<TextCase> {};

TEST_P(UmlautCases, ReplacesTheTenCharacters)
{
    EXPECT_EQ(ReplaceUmlauts(S(GetParam().input)), S(GetParam().expected));
}

// Characters outside the ten pass through, even "é". U+0080 stays as well: the euro sign is
// recognised as U+20AC, not by its Windows-1252 code.
INSTANTIATE_TEST_SUITE_P(
    Table, UmlautCases,
    testing::Values(TextCase{u"Größe", u"Gr&ouml;&szlig;e"},
                    TextCase{u"€©®ÄÜÖäüöß",
                             u"&euro;&copy;&reg;&Auml;&Uuml;&Ouml;&auml;&uuml;&ouml;&szlig;"},
                    TextCase{u"café \u0080 я", u"café \u0080 я"}, TextCase{u"", u""}));

class CharacterCodeCases : public testing::TestWithParam<TextCase> {};

TEST_P(CharacterCodeCases, CodesTheFirstCharacter)
{
    EXPECT_EQ(CharacterCode(S(GetParam().input)), S(GetParam().expected));
}

// The Windows-1252 code wins where there is one: the euro sign is U+20AC but gives 128. A
// surrogate pair is read as one character, so U+1F600 gives 128512 and not the number of its first
// half. Text after the first character is ignored.
INSTANTIATE_TEST_SUITE_P(Table, CharacterCodeCases,
                         testing::Values(TextCase{u"äb", u"&#228;"}, TextCase{u"€", u"&#128;"},
                                         TextCase{u"A", u"&#65;"}, TextCase{u"", u""},
                                         // No Windows-1252 code: the Unicode code point.
                                         TextCase{u"я", u"&#1103;"},
                                         TextCase{u"\U0001F600x", u"&#128512;"}));

struct JsCase {
    const char16_t *input;
    // Holds nullopt when the input has no line with visible text. That differs from an empty
    // string, which would be a result.
    std::optional<QString> expected;
};

class JavaScriptStringCases : public testing::TestWithParam<JsCase> {};

TEST_P(JavaScriptStringCases, QuotesEveryLine)
{
    EXPECT_EQ(JavaScriptStringVariable(S(GetParam().input)), GetParam().expected);
}

// Blank lines are dropped before the pieces are linked, so the "+" stands only between lines that
// remain and the last one ends with a semicolon. CR LF, LF and CR all separate lines. Blanks at
// the start of a kept line belong to the string, as in " a".
INSTANTIATE_TEST_SUITE_P(Table, JavaScriptStringCases,
                         testing::Values(JsCase{u"a\r\n\r\nb c", S(u"'a'+\r\n'b c';")},
                                         JsCase{u"x", S(u"'x';")},
                                         JsCase{u"a\r\n \t\r\nb\r\n", S(u"'a'+\r\n'b';")},
                                         JsCase{u" a\nb\rc", S(u"' a'+\r\n'b'+\r\n'c';")},
                                         JsCase{u"it's", S(u"'it's';")},
                                         JsCase{u" \r\n\t", std::nullopt},
                                         JsCase{u"", std::nullopt}));

TEST(Snippets, WrapOrFollowTheSelection)
{
    EXPECT_EQ(CommentText("x"), "<!-- x -->");
    // An empty selection still gives a complete comment; its two blanks are those that would
    // surround the text.
    EXPECT_EQ(CommentText(""), "<!--  -->");
    EXPECT_EQ(LineBreakText("word"), "word<br>");
    EXPECT_EQ(ScriptBlockText(), "<script type=\"text/javascript\">\r\n\r\n</script>");
    // The doctype goes directly in front, with no line break between it and the document.
    EXPECT_EQ(WithDoctype("<html>"),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html>");
}

TEST(StyleBlockEdit, GoesBeforeHeadEndElseBeforeSelection)
{
    const std::optional<TextEdit> head = StyleBlockEdit("<html><HEAD></HEAD>", {1, 2}, "s{}");
    ASSERT_TRUE(head);
    // "<html>" and "<HEAD>" take 12 characters, so the end tag covers 12 to 18. The selection {1,
    // 2} plays no part once a head end is found.
    EXPECT_EQ(head->range, (TextRange{12, 7}));
    // The edit replaces the end tag, so the replacement has to bring it back, in the case the user
    // typed.
    EXPECT_EQ(head->replacement, "\r\ns{}\r\n</HEAD>");
    const std::optional<TextEdit> free = StyleBlockEdit("abcdef", {2, 3}, "s");
    ASSERT_TRUE(free);
    EXPECT_EQ(free->range, (TextRange{2, 3}));
    // With no head end, the selected "cde" is replaced by the style block followed by "cde"
    // itself, so the selection is kept.
    EXPECT_EQ(free->replacement, "\r\ns\r\ncde");
    // A style of nothing but white space gives no edit, even though a head end is there.
    EXPECT_FALSE(StyleBlockEdit("</head>", {0, 0}, " \r\n"));
}

struct CountCase {
    const char *text;
    const char *pattern;
    int count;
};

class CountOccurrencesCases : public testing::TestWithParam<CountCase> {};

TEST_P(CountOccurrencesCases, CountsOverlappingHitsIgnoringCase)
{
    EXPECT_EQ(CountOccurrences(QString(GetParam().text), QString(GetParam().pattern)),
              GetParam().count);
}

// The search moves on by one character after a hit, so "aaaa" contains "aa" at 0, 1 and 2. An
// empty pattern counts 0 instead of matching everywhere.
INSTANTIATE_TEST_SUITE_P(Table, CountOccurrencesCases,
                         testing::Values(CountCase{"aaaa", "aa", 3}, CountCase{"xaaa", "aa", 2},
                                         CountCase{"<B><b>", "<b", 2}, CountCase{"", "x", 0},
                                         CountCase{"abc", "", 0}, CountCase{"abc", "abcd", 0}));

struct ElementCase {
    const char *text;
    // Index of the character the caret stands in front of. It may lie beyond the text, as the case
    // with 99 shows.
    qsizetype caret;
    std::optional<TextRange> element;
};

class SelectEnclosingElementCases : public testing::TestWithParam<ElementCase> {};

TEST_P(SelectEnclosingElementCases, FindsTheElementAroundTheCaret)
{
    EXPECT_EQ(SelectEnclosingElement(GetParam().text, GetParam().caret), GetParam().element);
}

// In "<p><b>bold</b></p>" the element runs from 3 through 13, hence {3, 11}. With nested tags the
// innermost element wins: caret 10 gives the inner {7, 8}. Caret 7 stands in front of the inner
// "<" and is not inside it yet, so the outer {3, 17} is taken. A caret past the end finds the last
// tag alone.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectEnclosingElementCases,
    testing::Values(ElementCase{"<p><b>bold</b></p>", 7, TextRange{3, 11}},
                    ElementCase{"<p><b>bold</b></p>", 0, std::nullopt},
                    // A "<" at the very start is never taken.
                    ElementCase{"<b>x</b>", 2, std::nullopt},
                    ElementCase{"<p><b>a<b>b</b>c</b></p>", 10, TextRange{7, 8}},
                    ElementCase{"<p><b>a<b>b</b>c</b></p>", 7, TextRange{3, 17}},
                    ElementCase{"x<b>text", 5, std::nullopt},
                    ElementCase{"x<b>a</b", 5, std::nullopt},
                    ElementCase{"x<b>a</b>", 99, TextRange{5, 4}}));

class RemoveFormattingCases : public testing::TestWithParam<TextCase> {};

TEST_P(RemoveFormattingCases, StripsFormattingTags)
{
    EXPECT_EQ(RemoveFormattingTags(S(GetParam().input)), S(GetParam().expected));
}

// Tag names match in either case. Taking "<font a>" out of "<fo<font a>nt b>" leaves "<font b>",
// which is then removed too, so one pass over the text is not enough. A b tag with an attribute
// stays while its end tag goes.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoveFormattingCases,
    testing::Values(TextCase{u"<B>x</B><EM>y</em><Strike>z</strike>", u"xyz"},
                    TextCase{u"<font color=red>x</FONT>", u"x"},
                    // A paragraph with a style takes every paragraph end with it.
                    TextCase{u"<p style=x>a</p><p>b</p>", u"a<p>b"},
                    TextCase{u"<p>a</p>", u"<p>a</p>"}, TextCase{u"<span class=c>a</span>", u"a"},
                    // A removal that joins a tag together removes that one too.
                    TextCase{u"<fo<font a>nt b>x</font>", u"x"},
                    // An opening tag without ">" stays.
                    TextCase{u"<font x", u"<font x"},
                    TextCase{u"<b class=x>y</b>", u"<b class=x>y"}));

TEST(RemoveSourceFormatting, ReplacesTheElementAroundTheCaret)
{
    const std::optional<FormattingRemoval> bold = RemoveSourceFormatting("<p><b>bold</b></p>", 7);
    // Stops here if nothing was found, as reading an empty optional below would be undefined.
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->text, "<p>bold</p>");
    // The range refers to the text before the removal, while the text field already holds the
    // whole document after it. Applying the range to the new text would hit the wrong characters.
    EXPECT_EQ(bold->element, (TextRange{3, 11}));
    // Caret 22 stands between the "x" and its end tag, which still counts as inside the element.
    const auto font = RemoveSourceFormatting("<div><font color=red>x</font></div>", 22);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->text, "<div>x</div>");
    EXPECT_FALSE(RemoveSourceFormatting("plain text", 5));
}

TEST(ScriptProtection, StepsRoundTrip)
{
    const QString text = "<body><script>a</script>\r\nx<SCRIPT>b</SCRIPT>";
    const ProtectedScripts cut = ProtectScripts(text);
    // A cut takes one character beyond the end tag. Here that is the CR, so the LF stays behind in
    // the text. The second script ends the document and has nothing more to take.
    EXPECT_EQ(cut.text, "<body><!--Script0-->\nx<!--Script1-->");
    EXPECT_EQ(cut.scripts, QStringList({"<script>a</script>\r", "<SCRIPT>b</SCRIPT>"}));
    // Restoring puts a CR LF in front of each script. The CR stored with the first one meets the
    // LF left in the text and forms the old break again, but the result is still longer than the
    // input.
    EXPECT_EQ(RestoreScripts(cut.text, cut.scripts),
              "<body>\r\n<script>a</script>\r\nx\r\n<SCRIPT>b</SCRIPT>");
    // Placeholders beyond the store and look-alikes stay.
    EXPECT_EQ(RestoreScripts("<!--script1--><!--Script01--><!--Script0->", {"s", "t"}),
              "\r\nt<!--Script01--><!--Script0->");
    // A script whose end is missing leaves an empty slot.
    EXPECT_EQ(ProtectScripts("<body><script>").scripts, QStringList({QString()}));
}

// --- Fast versions against the step-by-step ones -------------------------------------

QString RandomDocument(std::mt19937 &rng)
{
    // Pieces such as "<fo" and "nt>" can join into a tag, and lone brackets leave tags open. The
    // run of 70 blanks is long enough to shrink to more than one, and the doubled CR LF makes
    // breaks more frequent.
    static const QStringList tokens = {"<p>",
                                       "</p>",
                                       "<b>",
                                       "</b>",
                                       "<B>",
                                       "<i>",
                                       "</I>",
                                       "<u>",
                                       "<em>",
                                       "</strong>",
                                       "<strike>",
                                       "<sub>",
                                       "</sup>",
                                       "<body>",
                                       "<BODY bgcolor=x>",
                                       "<head>",
                                       "</head>",
                                       "<HEAD>",
                                       "</HEAD>",
                                       "<header>",
                                       "<script>",
                                       "</script>",
                                       "<SCRIPT type=x>",
                                       "</Script>",
                                       "<font color=red>",
                                       "</font>",
                                       "<span>",
                                       "</span>",
                                       "<p style=x>",
                                       "<p class=y>",
                                       "<td class=my-cell>",
                                       "<",
                                       ">",
                                       "</",
                                       "<fo",
                                       "nt>",
                                       "<b",
                                       "\r\n",
                                       "\r\n",
                                       "\r",
                                       "\n",
                                       " ",
                                       "  ",
                                       "   ",
                                       "\t",
                                       "-",
                                       "-to-",
                                       "-of-",
                                       "Know-how",
                                       "the-art",
                                       "www.",
                                       "x-y",
                                       "Bei-spiel",
                                       "E-Mail",
                                       "a",
                                       "b",
                                       "Z",
                                       "word",
                                       "q",
                                       QString(QChar(0)),
                                       S(u"ä"),
                                       S(u"Ö"),
                                       S(u"ß"),
                                       S(u"€"),
                                       S(u"©"),
                                       S(u"®"),
                                       S(u"é"),
                                       S(u"я"),
                                       S(u"中"),
                                       S(u"\U0001F600"),
                                       QString(70, ' ')};
    // A length of 0 is allowed, so empty documents take part as well.
    std::uniform_int_distribution<int> length(0, 40);
    // Both bounds are inclusive, hence the minus one; without it the index could run past the
    // list.
    std::uniform_int_distribution<int> pick(0, int(tokens.size()) - 1);
    QString text;
    for (int n = length(rng); n > 0; --n)
        text += tokens[pick(rng)];
    return text;
}

TEST(AgainstSteps, RandomDocumentsGiveTheSameResults)
{
    // The fixed seed repeats the same documents on each run with the same standard library.
    std::mt19937 rng(52);
    for (int round = 0; round < 3000; ++round) {
        const QString text = RandomDocument(rng);
        // Adds the round and its document to a failure message, since the text exists nowhere
        // else.
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << text.toStdString());
        ASSERT_EQ(RemoveLineFeeds(text), oracle::RemoveLineFeeds(text));
        ASSERT_EQ(InsertLineFeeds(text), oracle::InsertLineFeeds(text));
        ASSERT_EQ(InsertLineBreaksAfterTags(text), oracle::InsertLineBreaksAfterTags(text));
        ASSERT_EQ(JoinLines(text), oracle::JoinLines(text));
        const ProtectedScripts cut = ProtectScripts(text);
        const ProtectedScripts cutSteps = oracle::ProtectScripts(text);
        ASSERT_EQ(cut.text, cutSteps.text);
        ASSERT_EQ(cut.scripts, cutSteps.scripts);
        // Both sides start from the same cut text and scripts, already found equal above, so a
        // difference here comes from joining or restoring.
        ASSERT_EQ(RestoreScripts(JoinLines(cut.text), cut.scripts),
                  oracle::RestoreScripts(oracle::JoinLines(cut.text), cut.scripts));
        const HyphenationResult hyphens = RemoveHyphenation(text);
        const HyphenationResult hyphenSteps = oracle::RemoveHyphenation(text);
        ASSERT_EQ(hyphens.text, hyphenSteps.text);
        ASSERT_EQ(hyphens.hyphenCount, hyphenSteps.hyphenCount);
        ASSERT_EQ(ReplaceUmlauts(text), oracle::ReplaceUmlauts(text));
        ASSERT_EQ(JavaScriptStringVariable(text), oracle::JavaScriptStringVariable(text));
        ASSERT_EQ(RemoveFormattingTags(text), oracle::RemoveFormattingTags(text));
        // The remainder ranges from 0 to the text's size, so the caret can also stand behind the
        // last character. The empty text is handled apart and takes caret 0.
        const qsizetype caret = text.isEmpty() ? 0 : qsizetype(rng() % (text.size() + 1));
        ASSERT_EQ(SelectEnclosingElement(text, caret),
                  oracle::SelectEnclosingElement(text, int(caret)));
        // One to three characters from the text itself, so hits are likely. With the caret at the
        // end the pattern is empty, which tests that case as well.
        const QString pattern = text.mid(caret, 1 + rng() % 3);
        ASSERT_EQ(CountOccurrences(text, pattern), oracle::CountOccurrences(text, pattern));
    }
}

// Large texts go through the line-feed rewrites piece by piece and grow their output on
// the way: pieces of random markup, a long plain start that makes the first size estimate
// too small, and many scripts on one line.
TEST(AgainstSteps, LongDocumentsAcrossPieceBorders)
{
    std::mt19937 rng(7);
    const auto random = [&](qsizetype size) {
        QString text;
        // Adds whole documents until the size is reached, so the result may be somewhat longer. An
        // empty document just leads to another turn.
        while (text.size() < size)
            text += RandomDocument(rng);
        return text;
    };
    // The unit has 16 characters, which makes 64,000 in all. Its double blank and its CR LF give
    // the line-feed functions something to change throughout.
    const QString plain = QString("word  and\r\nmore ").repeated(4000);
    // The 40,000 p tags gain two characters each on inserting, so 120,000 characters grow to
    // 200,000 after a long stretch that hardly grows.
    const QStringList texts = {
        plain.left(30000) + random(15000),
        "<html><head>\r\n<title>x</title></head><body>" + plain + QString("<p>").repeated(40000),
        "<body>" + QString("<script>x</script><b>").repeated(300) + random(20000),
        "<body>\r\n" + plain + "<script>\r\nvar a;\r\n</script>\r\n" + random(10000)};
    for (const QString &text : texts) {
        // The first 60 characters are enough to tell the texts apart; whole ones would flood the
        // output.
        SCOPED_TRACE(text.left(60).toStdString());
        EXPECT_EQ(RemoveLineFeeds(text), oracle::RemoveLineFeeds(text));
        EXPECT_EQ(InsertLineFeeds(text), oracle::InsertLineFeeds(text));
        EXPECT_EQ(InsertLineBreaksAfterTags(text), oracle::InsertLineBreaksAfterTags(text));
        EXPECT_EQ(JoinLines(text), oracle::JoinLines(text));
    }
}

// --- Bad input ----------------------------------------------------------------------------

TEST(BadInput, EndsWithoutCrashOrHang)
{
    // Inputs that break off inside a tag, an attribute, a script or a placeholder, or hold zero
    // characters. A search for the missing end has to give up at the end of the text.
    const QStringList inputs = {"<<<>>>><",
                                "<body><p class=",
                                "<body><script>var x",
                                "<body><script></script",
                                QString(3, QChar(0)) + "<body>" + QChar(0) + "-a",
                                "</head><head",
                                "<head></head",
                                "><body>-a<",
                                "<!--Script"};
    for (const QString &text : inputs) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(RemoveLineFeeds(text), oracle::RemoveLineFeeds(text));
        EXPECT_EQ(InsertLineFeeds(text), oracle::InsertLineFeeds(text));
        EXPECT_EQ(RemoveHyphenation(text).text, oracle::RemoveHyphenation(text).text);
        EXPECT_EQ(RemoveFormattingTags(text), oracle::RemoveFormattingTags(text));
        // Starts one before the text and ends one behind its last valid caret position, so both
        // kinds of caret out of range are compared.
        for (qsizetype caret = -1; caret <= text.size() + 1; ++caret)
            EXPECT_EQ(SelectEnclosingElement(text, caret),
                      oracle::SelectEnclosingElement(text, int(caret)));
    }
}

TEST(BadInput, OneMegabyteOnOneLine)
{
    // 1 MB of words, hyphens and tags without a single line break.
    const QString unit = "<b>Bei-spiel</b>  ";
    // The unit has 18 characters, so 1,048,576 / 18 gives 58,254 whole units.
    const qsizetype units = (1 << 20) / unit.size();
    const QString text = "<body>" + unit.repeated(units) + "</body>";

    // The two blanks after each unit shrink to one; nothing else changes, as there is no break to
    // remove.
    EXPECT_EQ(RemoveLineFeeds(text),
              "<body>" + QString("<b>Bei-spiel</b> ").repeated(units) + "</body>");
    // Each unit has two tags and the body adds two more; each of them gains a CR LF of two
    // characters.
    EXPECT_EQ(InsertLineFeeds(text).size(), text.size() + 2 * (2 * units + 2));
    const HyphenationResult hyphens = RemoveHyphenation(text);
    EXPECT_EQ(hyphens.hyphenCount, units);
    EXPECT_EQ(hyphens.text.size(), text.size() - units);
    EXPECT_EQ(ReplaceUmlauts(text), text);
    EXPECT_EQ(RemoveFormattingTags(text),
              "<body>" + QString("Bei-spiel  ").repeated(units) + "</body>");
    // The 6 is the length of "<body>", which puts lastUnit on the last "<b>". Caret lastUnit + 5
    // lies within "Bei", and the element is the unit without its two blanks, 16 characters.
    // Finding it must not depend on the tens of thousands of like elements before it.
    const qsizetype lastUnit = 6 + (units - 1) * unit.size();
    EXPECT_EQ(SelectEnclosingElement(text, lastUnit + 5), (TextRange{lastUnit, unit.size() - 2}));
    // The closing bracket in the pattern keeps "<body>" from being counted, so the number of units
    // comes out exactly.
    EXPECT_EQ(CountOccurrences(text, QString("<B>")), units);
}

} // namespace
