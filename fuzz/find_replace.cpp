// Find and replace: the position search against its step-by-step transcription, the
// searches over UTF-8 bytes against the searches over the text, and find next's wrap.
#include "FuzzInput.h"
#include "common/HtmlText.h"
#include "sourcetools/FindReplace.h"
#include "support/FindInTextOracle.h"

namespace {
// The transcription compares the pattern at every position.
constexpr qsizetype kMaxChars = 20000;

// A text that UTF-8 holds as it is: no lone surrogates.
bool HasUtf8Form(const QString &text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString text = in.Text();
    const QString pattern = in.Text(16);
    const QString replacement = in.Text(16);
    const bool matchCase = in.Flag(), wholeWord = in.Flag();
    const int start = in.Number(-2, int(text.size()) + 2);
    const int limit = in.Flag() ? int(text.size()) : in.Number(-2, int(text.size()) + 2);
    if (text.size() > kMaxChars)
        return 0;

    FUZZ_CHECK(FindInText(text, pattern, matchCase, wholeWord, limit, start) ==
               oracle::FindInText(text, pattern, matchCase, wholeWord, limit, start));

    const QString replaced = ReplaceAllText(text, pattern, replacement, matchCase);
    if (HasUtf8Form(text) && HasUtf8Form(pattern) && HasUtf8Form(replacement)) {
        const QByteArray utf8 = text.toUtf8();
        // Every start that begins a character: the byte search finds what the text search does.
        for (int from = 1; from <= text.size() + 1; ++from) {
            if (from - 1 < text.size() && text[from - 1].isLowSurrogate())
                continue;
            const int expected =
                FindInText(text, pattern, matchCase, wholeWord, int(text.size()), from);
            const qsizetype fromByte = QStringView(text).left(from - 1).toUtf8().size();
            const qsizetype at = FindInUtf8(utf8, pattern, matchCase, wholeWord, fromByte);
            const int got = at < 0 ? 0 : int(QString::fromUtf8(utf8.left(at)).size()) + 1;
            FUZZ_CHECK(got == qMax(0, expected));
            if (text.size() > 400)
                from += from / 8; // long texts: a sample of the starts
        }
        const auto bytes = ReplaceAllUtf8(utf8, pattern, replacement, matchCase);
        FUZZ_CHECK((bytes ? QString::fromUtf8(*bytes) : text) == replaced);
    }

    // Find next walks every match and wraps to the top; each answer is a match the search
    // gives from there.
    SearchState state;
    state.SearchText = pattern;
    state.MatchCase = matchCase;
    state.WholeWord = wholeWord;
    const int first = DialogSearch(state, text, qMax(0, start), qMax(0, limit));
    FUZZ_CHECK(first >= 0 && first <= text.size());
    for (int step = 0; step < 64; ++step) {
        const int p = FindNextMatch(state, text);
        if (p < 0) {
            FUZZ_CHECK(pattern.trimmed().isEmpty() || text.isEmpty());
            break;
        }
        if (p == 0)
            continue;
        FUZZ_CHECK(p <= text.size());
        FUZZ_CHECK(FindInText(text, pattern, matchCase, wholeWord, int(text.size()), p) == p);
    }
    return 0;
}
