/*
 * Transforms HTML text by plain repeated searching, as a yardstick for faster versions. Pos and
 * Copy carry nearly everything: positions count from 1 and 0 means not found, so a position p is
 * index p - 1 in a QString. RemoveLineFeeds and InsertLineFeeds chain the smaller steps: the head
 * section is saved from the untouched text and put back after the body has been changed. Scripts
 * are swapped for placeholders before lines are joined and return last, so their own line breaks
 * survive.
 */
#include "TextTransformOracle.h"

#include "OracleText.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"

namespace oracle {

namespace {
// Replaces the characters from..to (from 1, inclusive) as an editor selection would.
void ReplaceRange(QString &text, int from, int to, const QString &with)
{
    const int last = std::min<int>(to, text.size());
    text = Copy(text, 1, from - 1) + with + Copy(text, last + 1, text.size());
}
} // namespace

// An empty pattern is never found, which also keeps ReplaceAll from looping forever. A start below
// 1 is read as 1. Without matchCase only ASCII letters are folded.
int Pos(const QString &text, const QString &pattern, int from, bool matchCase)
{
    if (pattern.isEmpty())
        return 0;
    for (int i = std::max(from, 1); i + pattern.size() - 1 <= text.size(); ++i) {
        const QString part = text.mid(i - 1, pattern.size());
        if (matchCase ? part == pattern : AsciiLower(part) == AsciiLower(pattern))
            return i;
    }
    return 0;
}

QString ReplaceAll(const QString &text, const QString &pattern, const QString &replacement,
                   bool matchCase)
{
    QString result;
    int from = 1;
    for (int at = Pos(text, pattern, from, matchCase); at > 0;
         at = Pos(text, pattern, from, matchCase)) {
        result += Copy(text, from, at - from) + replacement;
        // The search goes on behind the match in the source text, so a replacement that contains
        // the pattern is not replaced again: ">" can become ">" plus a line break.
        from = at + pattern.size();
    }
    return result + Copy(text, from, text.size());
}

QString SaveHeadSection(const QString &text)
{
    const int a = Pos(text, "<head", 1, false);
    const int e = Pos(text, "</head>", 1, false);
    if (a == 0 || e == 0)
        return {};
    // The 7 is the length of "</head>", so the closing tag is included. If the closing tag stands
    // before the opening one the count is not positive and Copy gives an empty string.
    return Copy(text, a, e + 7 - a);
}

QString RestoreHeadSection(const QString &text, const QString &savedHead)
{
    const int a = Pos(text, "<head", 1, false);
    const int e = Pos(text, "</head>", 1, false);
    if (a == 0 || e == 0 || e < a || savedHead.isEmpty())
        return text;
    return Copy(text, 1, a - 1) + savedHead + Copy(text, e + 7, text.size());
}

// Looks only forward: with a "<" still ahead, the position is inside a tag if a ">" comes before
// it. With no ">" ahead the answer is true.
bool IsInsideTag(const QString &text, int position)
{
    const QString rest = Copy(text, position, text.size());
    const int a = Pos(rest, "<", 1, true);
    const int g = Pos(rest, ">", 1, true);
    return !(g > 0 && a < g);
}

QString StripTags(QString text, const QString &pattern)
{
    const int length = text.size();
    for (;;) {
        // Searches from the start again each time, because a removal can join its two sides into a
        // new match: "<fo<font x>nt y>" becomes "<font y>", which goes too.
        const int a = Pos(text, pattern, 1, false);
        if (a == 0)
            break;
        const int g = Pos(text, ">", a, true);
        if (g == 0)
            break;
        Delete(text, a, g - a + 1);
        // length is the size before any removal, so this can end the loop only on the first round,
        // when the tag closes at the very end.
        if (g >= length)
            break;
    }
    return text;
}

ProtectedScripts ProtectScripts(QString text)
{
    ProtectedScripts result;
    int start = Pos(text, "<body", 1, false);
    if (!text.isEmpty() && start > 0) {
        const int length = text.size();
        for (int n = 0;; ++n) {
            const int a = Pos(text, "<script", start, false);
            if (a == 0)
                break;
            start = a + 7;
            // The entry is added before the closing tag is looked for, so an unclosed script
            // leaves an empty string in the list and its text in place.
            result.scripts.append(QString());
            const int b = Pos(text, "</script>", start, false);
            if (b == 0)
                break;
            // b + 9 is the character after "</script>", and it is saved and replaced along with
            // the script. In "<body><script></script>x", a is 7 and b is 15, so positions 7 to 24
            // are taken, "x" included.
            result.scripts[n] = Copy(text, a, b + 9 - a + 1);
            ReplaceRange(text, a, b + 9, ScriptPlaceholder(n));
            if (!(b + 9 < length))
                break;
        }
    }
    result.text = text;
    return result;
}

QString JoinLines(QString text)
{
    text = ReplaceAll(text, "\r\n", "", true);
    // A pass halves a run of spaces, rounding up, so six passes bring up to 64 spaces down to one;
    // 65 go 33, 17, 9, 5, 3 and end as 2.
    for (int pass = 0; pass < 6; ++pass)
        text = ReplaceAll(text, "  ", " ", true);
    return text;
}

QString RestoreScripts(QString text, const QStringList &scripts)
{
    for (int n = 0; n < scripts.size(); ++n)
        text = ReplaceAll(text, ScriptPlaceholder(n), "\r\n" + scripts[n], false);
    return text;
}

QString InsertLineBreaksAfterTags(const QString &text)
{
    return ReplaceAll(text, ">", ">\r\n", true);
}

QString RemoveLineFeeds(const QString &text)
{
    const QString savedHead = SaveHeadSection(text);
    const ProtectedScripts protectedText = oracle::ProtectScripts(text);
    QString joined = oracle::JoinLines(protectedText.text);
    if (!TrimControls(savedHead).isEmpty())
        joined = RestoreHeadSection(joined, savedHead);
    return oracle::RestoreScripts(joined, protectedText.scripts);
}

QString InsertLineFeeds(const QString &text)
{
    const QString savedHead = SaveHeadSection(text);
    QString result = oracle::InsertLineBreaksAfterTags(text);
    // The head returns without the added breaks, but the one inserted after "</head>" stays, as it
    // lies outside the replaced range.
    if (!TrimControls(savedHead).isEmpty())
        result = RestoreHeadSection(result, savedHead);
    return result;
}

HyphenationResult RemoveHyphenation(QString text)
{
    HyphenationResult result;
    int start = Pos(text, "<body", 1, false);
    if (start == 0)
        start = 1;
    for (int h = Pos(text, "-", start, true); h > 0; h = Pos(text, "-", h + 1, true)) {
        // h counts from 1, so text[h] is the character after the hyphen; only a to z lets the
        // hyphen be removed.
        const char16_t next = h < text.size() ? text[h].unicode() : 0;
        if (next < 97 || next > 122 || IsInsideTag(text, h))
            continue;
        // Away from the start of the text, near holds 4 characters before the hyphen and 5 after,
        // and wide 15 before and 9 after, enough to recognise the exceptions below.
        const QString near = Copy(text, std::max(1, h - 4), 10);
        const QString wide = Copy(text, std::max(1, h - 15), 25);
        if (near.contains("-to-") || near.contains("-of-") || near.contains("Know-how") ||
            near.contains("the-art") || wide.contains("www."))
            continue;
        // The next letter moves to h, and the search resumes at h + 1; nothing is missed, since
        // that letter is no hyphen.
        Delete(text, h, 1);
        ++result.hyphenCount;
    }
    result.text = text;
    return result;
}

QString ReplaceUmlauts(QString text)
{
    const QList<QPair<QString, QString>> table = {
        {QString(QChar(0x20AC)), "&euro;"}, {QString(QChar(0xA9)), "&copy;"},
        {QString(QChar(0xAE)), "&reg;"},    {QString(QChar(0xC4)), "&Auml;"},
        {QString(QChar(0xDC)), "&Uuml;"},   {QString(QChar(0xD6)), "&Ouml;"},
        {QString(QChar(0xE4)), "&auml;"},   {QString(QChar(0xFC)), "&uuml;"},
        {QString(QChar(0xF6)), "&ouml;"},   {QString(QChar(0xDF)), "&szlig;"}};
    // The entities are pure ASCII, so a later row cannot alter what an earlier one wrote.
    for (const auto &[character, entity] : table)
        text = ReplaceAll(text, character, entity, true);
    return text;
}

std::optional<QString> JavaScriptStringVariable(const QString &text)
{
    if (TrimControls(text).isEmpty())
        return std::nullopt;
    QString unified = text;
    // Pairs go first; otherwise a CR LF would turn into two line breaks.
    unified.replace("\r\n", "\n");
    unified.replace('\r', '\n');
    QStringList lines = unified.split('\n');
    // Runs backwards so that removals do not shift the indexes still to be visited.
    for (int i = lines.size() - 1; i >= 0; --i)
        if (TrimControls(lines[i]).isEmpty())
            lines.removeAt(i);
    // "a", a blank line and "b" give 'a'+ and 'b'; on two lines.
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = "'" + lines[i] + "'" + (i + 1 < lines.size() ? "+" : ";");
    return lines.join("\r\n");
}

int CountOccurrences(const QString &text, const QString &pattern)
{
    int count = 0;
    int start = 1;
    for (;;) {
        const int a = Pos(text, pattern, start, false);
        if (a == 0)
            break;
        ++count;
        // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
        start = a + 1;
        if (!(start < text.size()))
            break;
    }
    return count;
}

std::optional<TextRange> SelectEnclosingElement(const QString &text, int selStart)
{
    int s = 0;
    for (int i = std::min<int>(selStart, text.size()); i >= 1; --i) {
        if (text[i - 1] == '<') {
            s = i;
            break;
        }
    }
    if (s == 0)
        return std::nullopt;
    const QString prefix = Copy(text, s, 3);
    const int e = Pos(text, "</", s, true);
    if (e == 0)
        return std::nullopt;
    // Counts openings with the same first three characters before the first closing tag. With the
    // caret in the outer tag of " <b><b>x</b></b>" there are two, so the second "</" is taken and
    // the result is start 1, length 15.
    const int k = CountOccurrences(Copy(text, s - 1, e - 1 - (s - 1) + 1), prefix);
    const int close = k >= 2 ? Pos(text, "</", e + 2, true) : e;
    if (close == 0)
        return std::nullopt;
    const int g = Pos(text, ">", close, true);
    if (g == 0 || s < 2)
        return std::nullopt;
    return TextRange{s - 1, g - s + 1};
}

QString RemoveFormattingTags(QString text)
{
    // These match as whole tags, so a "<b" with attributes stays.
    for (const char *tag :
         {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<strike>", "</strike>", "<sub>", "</sub>",
          "<sup>", "</sup>", "<strong>", "</strong>", "<em>", "</em>"})
        text = ReplaceAll(text, tag, "", false);
    const char *pairs[][2] = {
        {"<font", "</font>"}, {"<p style=", "</p>"}, {"<p class=", "</p>"}, {"<span", "</span>"}};
    for (const auto &pair : pairs) {
        // Closing tags are touched only if their opening pattern occurs, so a lone "</span>"
        // survives.
        if (Pos(text, pair[0], 1, false) == 0)
            continue;
        text = StripTags(text, pair[0]);
        text = ReplaceAll(text, pair[1], "", false);
    }
    return text;
}

} // namespace oracle
