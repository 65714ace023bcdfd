#include "PageDocument.h"

#include <QFile>
#ifdef __GLIBC__
#include <malloc.h>
#endif

PageDocument::PageDocument(PageText &text, QObject *parent) : QObject(parent), text_(&text) {}

QString PageDocument::TextString() const
{
    const QByteArrayView utf8 = text_->Utf8View();
    return QString::fromUtf8(utf8.data(), utf8.size());
}

void PageDocument::SetFileName(const QString &name)
{
    fileName_ = name;
    Q_EMIT FileNameChanged(name);
}

bool PageDocument::IsUntitledName(const QString &name) const
{
    return name.trimmed().isEmpty() ||
           name.compare(QLatin1String("untitled"), Qt::CaseInsensitive) == 0 ||
           (!untitledText_.isEmpty() && name == untitledText_);
}

LoadedText PageDocument::Load(const QString &path)
{
    LoadedText loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = file.errorString();
        return loaded;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loaded.error = file.errorString();
        return loaded;
    }
    qsizetype start = 0;
    if (IsUtf8WithCrLf(bytes, &loaded.format, &start)) {
        // Such bytes are taken as they are: no decoding, no copies.
        loaded.ok = true;
        loaded.lineEnding = LineEnding::CrLf;
        if (start > 0)
            bytes.remove(0, start);
        text_->LoadUtf8(bytes);
    } else {
        loaded = DecodeText(bytes);
        bytes = QByteArray();
        text_->LoadUtf8(loaded.text.toUtf8());
        loaded.text.clear(); // the text is held once, by the page text
    }
    format_ = loaded.format;
    lineEnding_ = loaded.lineEnding;
    text_->SetModified(false);
#ifdef __GLIBC__
    // Hand the file's bytes and any decoding buffers back to the system at once.
    bytes = QByteArray();
    malloc_trim(0);
#endif
    return loaded;
}

QString PageDocument::Save(const QString &path) const
{
    return SaveTextFile(path, TextString(), format_, lineEnding_);
}
