// The designer's text taken back as page text: the engine's serialisation made page text
// (doctype, generator block, CR LF breaks) and written as the engine's save writes it, and
// the designer selection sought again in the source.
#include "FuzzInput.h"
#include "common/TextFile.h"
#include "documents/DesignerHtml.h"
#include "views/SelectionSync.h"

namespace {
bool OnlyCrLf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

bool HasUtf8Form(const QString &text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString html = in.Text();
    const QString doctype = in.Text(64);
    const QString charset = in.Text(16);
    const bool addGenerator = in.Flag();
    DesignerSelection sel;
    sel.SelectedText = in.Text(64);
    sel.SelectedHtml = in.Text(128);
    sel.ParentHtml = in.Text(128);
    sel.ControlHtml = in.Flag() ? in.Text(64) : QString();
    sel.ElementCount = in.Number(0, 5000);
    sel.ElementIndex = in.Number(0, sel.ElementCount);

    const QString text = DesignerHtmlToText(html, doctype, addGenerator);
    FUZZ_CHECK(OnlyCrLf(text));
    if (!doctype.isEmpty())
        FUZZ_CHECK(text.startsWith(NormalizeLineBreaks(doctype + QStringLiteral("\r\n"), nullptr)));
    if (addGenerator && html.contains(QLatin1String("</HEAD>"), Qt::CaseInsensitive))
        FUZZ_CHECK(text.contains(QLatin1String("<META content=Quillex name=GENERATOR>")));
    else
        FUZZ_CHECK(text.size() >= html.size());

    // The engine's save: what it writes reads back as the same text.
    const TextFormat format = FormatOfCharset(charset);
    if (format != TextFormat::Ansi && HasUtf8Form(text)) {
        const LoadedText back = DecodeText(EncodeText(text, format, LineEnding::CrLf));
        FUZZ_CHECK(back.ok && back.text == text);
    }

    // The selection found again lies in the source, or nothing is selected.
    const SourceMatch m = FindSelectionInSource(text, sel);
    FUZZ_CHECK(m.start >= 0 && m.start <= text.size() + 1);
    const QString stripped = StripOuterTags(sel.SelectedHtml);
    FUZZ_CHECK(stripped.size() <= sel.SelectedHtml.size());
    return 0;
}
