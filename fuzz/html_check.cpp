// The HTML check and its steps against their step-by-step transcriptions.
#include "FuzzInput.h"
#include "sourcetools/HtmlCheck.h"
#include "support/HtmlCheckOracle.h"

#include <QStringList>

namespace {
// Every row has its own text, so a report that uses the wrong row differs from the expected one.
// The list is built on the first call and shared by all later inputs.
const QStringList &Messages()
{
    static const QStringList rows = [] {
        QStringList r;
        for (int i = 0; i < 216; ++i)
            r << QStringLiteral("row%1 ").arg(i);
        return r;
    }();
    return rows;
}

// The transcriptions search the whole text again at every step: longer texts only slow the
// run without reaching other paths.
constexpr qsizetype kMaxChars = 2500;
} // namespace

// Runs each function and its transcription on the same input and stops at the first difference in
// a result, a report or a text changed in place.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString text = in.Text();
    const QString other = in.Text(64);
    // Reaches two places beyond either end, so a text of 10 characters is asked about positions -2
    // to 12.
    const int position = in.Number(-2, int(text.size()) + 2);
    if (text.size() > kMaxChars)
        return 0;
    const QStringList &messages = Messages();

    const HtmlCheckResult fast = CheckHtml(text, messages, true);
    const check_oracle::Result slow = check_oracle::CheckHtml(text, messages);
    FUZZ_CHECK(fast.text == slow.text);
    FUZZ_CHECK(fast.blankTagCount == slow.blankTagCount);
    // The transcription returns loose notes and a count; CheckReportText turns them into a report
    // that can be compared with the finished one.
    FUZZ_CHECK(fast.report == CheckReportText(messages, slow.notes, slow.blankTagCount, true));

    // Each side writes a report of its own, compared separately because equal texts do not prove
    // equal reports.
    QString fastReport, slowReport;
    FUZZ_CHECK(CleanUpSource(text, messages, fastReport) ==
               check_oracle::CleanUpSource(text, messages, slowReport));
    FUZZ_CHECK(fastReport == slowReport);

    FUZZ_CHECK(QuoteAttributeValues(text) == check_oracle::QuoteAttributeValues(text));
    FUZZ_CHECK(RemoveEmptyFormatting(text) == check_oracle::RemoveEmptyFormatting(text));
    FUZZ_CHECK(SaveHeadSection(text) == check_oracle::SaveHeadSection(text));
    FUZZ_CHECK(RestoreHeadSection(text, other) == check_oracle::RestoreHeadSection(text, other));
    FUZZ_CHECK(JoinBrokenTags(text) == check_oracle::JoinBrokenTags(text));
    FUZZ_CHECK(CompleteSkeleton(text) == check_oracle::CompleteSkeleton(text));
    FUZZ_CHECK(SqueezeBlanksInTags(text) == check_oracle::SqueezeBlanksInTags(text));
    FUZZ_CHECK(SqueezeBlanks(text) == check_oracle::SqueezeBlanks(text));
    FUZZ_CHECK(RemoveBlankLines(text) == check_oracle::RemoveBlankLines(text));
    FUZZ_CHECK(IsInsideTag(text, position) == check_oracle::IsInsideTag(text, position));

    for (const TagPair &pair : kCheckedTagPairs) {
        // The tags are UTF-16 strings ended by a zero, since fromUtf16 is given no length.
        const QString open = QString::fromUtf16(pair.open);
        const QString close = QString::fromUtf16(pair.close);
        // Fresh for each pair, so that a difference in the notes belongs to the pair being
        // checked.
        QString fastNotes, slowNotes;
        FUZZ_CHECK(CheckTagPair(open, close, text, messages, fastNotes) ==
                   check_oracle::CheckTagPair(open, close, text, messages, slowNotes));
        FUZZ_CHECK(fastNotes == slowNotes);
        // The position is the one drawn above and may lie outside the text; opening and closing
        // tag are both tried with it.
        FUZZ_CHECK(DisableTag(position, open, text) ==
                   check_oracle::DisableTag(position, open, text));
        FUZZ_CHECK(DisableTag(position, close, text) ==
                   check_oracle::DisableTag(position, close, text));
    }
    for (const QString &marker : kRestoredMarkers)
        FUZZ_CHECK(RestoreMarkedTags(text, marker) ==
                   check_oracle::RestoreMarkedTags(text, marker));
    // The fixed patterns run on every input, and the fuzzer's own text joins them unless it is
    // empty.
    for (const QString &pattern : {QStringLiteral("<"), QStringLiteral("<font"),
                                   QStringLiteral("<p style="), QStringLiteral("<span"), other})
        if (!pattern.isEmpty())
            FUZZ_CHECK(StripTags(text, pattern) == check_oracle::StripTags(text, pattern));

    // These functions change their argument and also return a value, so each side needs its own
    // copy and both outcomes are compared.
    QString fastFonts = text, slowFonts = text;
    FUZZ_CHECK(RemoveBlankFontTags(fastFonts) == check_oracle::RemoveBlankFontTags(slowFonts));
    FUZZ_CHECK(fastFonts == slowFonts);
    QString fastLinks = text, slowLinks = text;
    FUZZ_CHECK(RemoveBlankLinks(fastLinks) == check_oracle::RemoveBlankLinks(slowLinks));
    FUZZ_CHECK(fastLinks == slowLinks);

    // The scanner answers as the one-off question does, for positions that only grow.
    TagScanner scanner(text);
    // Steps grow with the position: 0 to 8 one by one, then 10, 12, 14, 16, 19 and so on, which
    // keeps long texts quick. They must never go back, because the scanner is asked in rising
    // order only. It counts positions from 0 and IsInsideTag from 1, hence the added 1.
    for (qsizetype at = 0; at <= text.size(); at += 1 + at / 8)
        FUZZ_CHECK(scanner.IsInsideTag(at) == IsInsideTag(text, int(at) + 1));
    return 0;
}
