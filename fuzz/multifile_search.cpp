// The multi-file run's matcher on one buffer: the search and the run over a file's text
// against the run as written, and the run over the file's bytes against decoding, the text
// run and encoding.
#include "FuzzInput.h"
#include "common/TextFile.h"
#include "sourcetools/MultiFileSearch.h"
#include "support/FileSearchOracle.h"

namespace {
// The transcription searches the whole text again after every replacement.
constexpr qsizetype kMaxChars = 20000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QByteArray bytes = in.Bytes();
    const QString search = in.Text(16);
    const QString replacement = in.Text(16);
    const bool searchOnly = in.Flag(), all = in.Flag(), matchCase = in.Flag(),
               wholeWord = in.Flag();
    const int start = in.Number(-2, int(bytes.size()) + 2);
    if (bytes.size() > kMaxChars)
        return 0;

    const LoadedText loaded = DecodeText(bytes);
    const QString &text = loaded.text;
    FUZZ_CHECK(FindInFile(text, search, matchCase, wholeWord, start) ==
               oracle::FindInFile(text, search, matchCase, wholeWord, start));

    const FileRun fast =
        ProcessFileText(text, search, replacement, searchOnly, all, matchCase, wholeWord);
    const FileRun slow =
        oracle::ProcessFileText(text, search, replacement, searchOnly, all, matchCase, wholeWord);
    FUZZ_CHECK(fast.text == slow.text);
    FUZZ_CHECK(fast.matches == slow.matches);

    if (const auto run =
            ProcessFileBytes(bytes, search, replacement, searchOnly, all, matchCase, wholeWord)) {
        FUZZ_CHECK(run->matches == fast.matches);
        const QByteArray expected =
            fast.text == text ? bytes : EncodeText(fast.text, loaded.format, loaded.lineEnding);
        FUZZ_CHECK((run->changed ? run->bytes : bytes) == expected);
    }
    return 0;
}
