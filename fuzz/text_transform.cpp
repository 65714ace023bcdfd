// The source view's text transformations against their step-by-step transcriptions.
#include "FuzzInput.h"
#include "sourcetools/TextTransform.h"
#include "support/TextTransformOracle.h"

namespace {
// The transcriptions search the whole text again at every step.
constexpr qsizetype kMaxChars = 2500;
} // namespace

// Runs each transformation and its transcription on the same input and requires equal results; the
// three routines that have no transcription are checked for properties of their result instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString text = in.Text();
    const QString other = in.Text(64);
    const qsizetype caret = in.Number(0, int(text.size()));
    // The length is drawn from what the caret leaves, so caret + length never passes the end: a
    // text of 10 with the caret at 7 allows 0 to 3.
    const qsizetype length = in.Number(0, int(text.size() - caret));
    if (text.size() > kMaxChars)
        return 0;

    FUZZ_CHECK(RemoveLineFeeds(text) == oracle::RemoveLineFeeds(text));
    FUZZ_CHECK(InsertLineFeeds(text) == oracle::InsertLineFeeds(text));
    FUZZ_CHECK(InsertLineBreaksAfterTags(text) == oracle::InsertLineBreaksAfterTags(text));
    FUZZ_CHECK(JoinLines(text) == oracle::JoinLines(text));

    const ProtectedScripts cut = ProtectScripts(text);
    const ProtectedScripts cutSteps = oracle::ProtectScripts(text);
    FUZZ_CHECK(cut.text == cutSteps.text);
    FUZZ_CHECK(cut.scripts == cutSteps.scripts);
    // Both sides restore the same cut.scripts into the same cut text, so a difference here comes
    // from JoinLines or RestoreScripts and not from the cutting.
    FUZZ_CHECK(RestoreScripts(JoinLines(cut.text), cut.scripts) ==
               oracle::RestoreScripts(oracle::JoinLines(cut.text), cut.scripts));
    // Putting the scripts back into the text that was not joined.
    FUZZ_CHECK(RestoreScripts(cut.text, cut.scripts) ==
               oracle::RestoreScripts(cut.text, cut.scripts));

    const HyphenationResult hyphens = RemoveHyphenation(text);
    const HyphenationResult hyphenSteps = oracle::RemoveHyphenation(text);
    FUZZ_CHECK(hyphens.text == hyphenSteps.text);
    FUZZ_CHECK(hyphens.hyphenCount == hyphenSteps.hyphenCount);

    FUZZ_CHECK(ReplaceUmlauts(text) == oracle::ReplaceUmlauts(text));
    FUZZ_CHECK(JavaScriptStringVariable(text) == oracle::JavaScriptStringVariable(text));
    FUZZ_CHECK(RemoveFormattingTags(text) == oracle::RemoveFormattingTags(text));
    FUZZ_CHECK(SelectEnclosingElement(text, caret) ==
               oracle::SelectEnclosingElement(text, int(caret)));
    // Without a drawn pattern up to three characters at the caret are taken, which occur in the
    // text at least once; a caret at the end gives an empty pattern, so both counters meet that
    // case too.
    const QString pattern = other.isEmpty() ? text.mid(caret, 3) : other;
    FUZZ_CHECK(CountOccurrences(text, pattern) == oracle::CountOccurrences(text, pattern));

    // The routines without a transcription stay inside the text they were given.
    if (const auto removal = RemoveSourceFormatting(text, caret)) {
        FUZZ_CHECK(removal->element.start >= 0 && removal->element.length >= 0);
        FUZZ_CHECK(removal->element.start + removal->element.length <= text.size());
        // What stands before and after the element must come through unchanged; the range checks
        // above come first because left() and mid() cut by these numbers.
        FUZZ_CHECK(removal->text.startsWith(QStringView(text).left(removal->element.start)));
        FUZZ_CHECK(removal->text.endsWith(
            QStringView(text).mid(removal->element.start + removal->element.length)));
    }
    if (const auto edit = StyleBlockEdit(text, {caret, length}, other)) {
        FUZZ_CHECK(edit->range.start >= 0 && edit->range.length >= 0);
        FUZZ_CHECK(edit->range.start + edit->range.length <= text.size());
    }
    const QString code = CharacterCode(QStringView(text).mid(caret, length));
    // A selection gives an empty code exactly when it is empty itself.
    FUZZ_CHECK(code.isEmpty() == (length == 0));
    return 0;
}
