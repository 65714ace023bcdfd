// Decoding a file's bytes and encoding the text back: a text read, written in the format it
// came in and read again is the same text in the same format, and a page's bytes come back
// as they were.
#include "FuzzInput.h"
#include "common/PageBytes.h"
#include "common/TextFile.h"
#include "common/Win1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadedText loaded = DecodeText(bytes);
    if (!loaded.ok)
        return 0;
    for (qsizetype i = 0; i < loaded.text.size(); ++i) {
        if (loaded.text[i] == u'\n')
            FUZZ_CHECK(i > 0 && loaded.text[i - 1] == u'\r');
        if (loaded.text[i] == u'\r')
            FUZZ_CHECK(i + 1 < loaded.text.size() && loaded.text[i + 1] == u'\n');
    }

    const QByteArray written = EncodeText(loaded.text, loaded.format, loaded.lineEnding);
    const LoadedText again = DecodeText(written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.text == loaded.text);
    FUZZ_CHECK(again.format == loaded.format);
    FUZZ_CHECK(again.lineEnding == loaded.lineEnding || !loaded.text.contains(u'\n'));
    // Written once more it gives the same bytes: the first writing is the file's final form.
    FUZZ_CHECK(EncodeText(again.text, again.format, again.lineEnding) == written);

    // A page comes back byte for byte, whatever the bytes, and agrees with the text
    // decoding wherever that loses nothing.
    const PageBytes page = DecodePageBytes(bytes);
    FUZZ_CHECK(EncodePageBytes(page.utf8, page.format, page.lineEnding, page.marks,
                               page.trailing) == bytes);
    if (!loaded.text.contains(QChar::ReplacementCharacter) &&
        !(page.format == TextFormat::Utf16LE || page.format == TextFormat::Utf16BE)) {
        FUZZ_CHECK(page.format == loaded.format);
        FUZZ_CHECK(page.utf8 == loaded.text.toUtf8());
    }

    // The 8-bit code page holds every byte.
    const QString eightBit = DecodeWin1252(bytes);
    FUZZ_CHECK(eightBit.size() == bytes.size());
    FUZZ_CHECK(EncodeWin1252(eightBit) == bytes);
    return 0;
}
