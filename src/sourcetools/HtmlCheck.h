#pragma once
// Check HTML: repairs and checks the source text in one run (quoting of attribute values,
// empty formatting pairs, tags broken across lines, the html/head/body skeleton, the balance
// of nine tag kinds, blanks and blank lines, empty font pairs and links) and writes a report.
// Pure text functions; the command around them shows the report and fills the editor.
// Positions given to or taken from these functions count from 1.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Rows of the message table the check writes its notes with.
namespace CheckMessageRow {
constexpr int ClosingTagMissing = 12; // " closing Tag(s) missing."
constexpr int For = 13;               // "For"
constexpr int Missing = 14;           // "missing"
constexpr int Redundant = 16;         // " redundant"
constexpr int Deleted = 17;           // " deleted."
constexpr int CheckFinished = 32;     // "Code check finished."
} // namespace CheckMessageRow

// The whole check as the command runs it on the editor's text.
struct HtmlCheckResult {
    QString text;        // the new editor text
    QString report;      // the text of the closing information box
    int blankTagCount{}; // empty font pairs and empty links removed
};
// The text is taken by value: a caller that hands it over lets the check reuse its memory.
HtmlCheckResult CheckHtml(QString text, const QStringList &messages, bool english);

// The report: message row 32, the notes, and the count of removed blank tags when above 0.
QString CheckReportText(const QStringList &messages, const QString &notes, int blankTagCount,
                        bool english);

// All text repairs of the check; appends the balance notes to report.
QString CleanUpSource(const QString &text, const QStringList &messages, QString &report);

// The steps of CleanUpSource, in the order it runs them.
QString QuoteAttributeValues(const QString &text);
QString RemoveEmptyFormatting(const QString &text);
// The head section: from the first "<head" through the end of the first "</head>" (any case),
// positions from 0; nullopt when either is missing or the end comes first. The line-feed
// commands keep it as it is too.
struct HeadSection {
    qsizetype begin = 0;
    qsizetype end = 0;
};
std::optional<HeadSection> FindHeadSection(QStringView text);
QString SaveHeadSection(const QString &text);
QString JoinBrokenTags(const QString &text);
// Puts savedHead back over the head section of text; text unchanged when it has no head
// section or savedHead is empty.
QString RestoreHeadSection(const QString &text, const QString &savedHead);
QString CompleteSkeleton(const QString &text);
QString CheckTagPair(const QString &open, const QString &close, const QString &text,
                     const QStringList &messages, QString &report);
QString SqueezeBlanksInTags(const QString &text);
// Six passes of "  " to " ": a run of n blanks becomes ceil(n / 64) blanks.
QString SqueezeBlanks(const QString &text);
QString RemoveBlankLines(const QString &text);

// The opening tag patterns checked for balance, with their closing patterns.
struct TagPair {
    const char16_t *open;
    const char16_t *close;
};
extern const TagPair kCheckedTagPairs[9];

// Switches off the tag of pattern found from position - 1 on: an opening pattern becomes a
// markup declaration ("<div" -> "<!iv"), a closing one ("</div>") becomes blanks.
QString DisableTag(int position, const QString &pattern, const QString &text);

// Switches the tags disabled as marker ("<!iv", "<!pan", "<!able", "<!d", "<!r") on again and
// flags each with "<!CheckThis>" behind it; the result is trimmed.
QString RestoreMarkedTags(const QString &text, const QString &marker);
extern const QStringList kRestoredMarkers;

// Removes <font> pairs that hold nothing but tags, blanks or "&nbsp;"; returns the count.
int RemoveBlankFontTags(QString &text);
// Removes "<a " ... "</a>" pairs with blank content; returns the count.
int RemoveBlankLinks(QString &text);
// Removes every tag that begins with pattern (any case), searching again from the start after
// each removal. The check keeps a tag whose ">" is the last character of the text when it is
// the first one met; the removal of formatting around the caret takes that one away as well.
enum class TagEndingText { Kept, Removed };
QString StripTags(const QString &text, const QString &pattern,
                  TagEndingText tagEndingText = TagEndingText::Kept);
// True when no ">" follows position, or the next ">" comes before the next "<"; a ">" with no
// "<" anywhere after it does not count.
bool IsInsideTag(const QString &text, int position);

// IsInsideTag for positions that only grow (from 0 here): each "<" and ">" is sought once.
class TagScanner {
public:
    explicit TagScanner(QStringView text) : text_(text) {}
    bool IsInsideTag(qsizetype at)
    {
        const qsizetype lt = Next(u'<', at, lt_);
        const qsizetype gt = Next(u'>', at, gt_);
        return !(gt >= 0 && (lt < 0 || lt < gt));
    }

private:
    qsizetype Next(char16_t c, qsizetype at, qsizetype &cache)
    {
        if (cache >= 0 && cache < at)
            cache = kNone;
        if (cache == kNone)
            cache = text_.indexOf(QChar(c), at);
        return cache;
    }
    static constexpr qsizetype kNone = -2;
    QStringView text_;
    qsizetype lt_ = kNone;
    qsizetype gt_ = kNone;
};
