#include "PageDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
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
    if (QFileInfo::exists(path) && !IsRegularFile(path)) {
        loaded.special = true;
        loaded.error = QStringLiteral("not a regular file");
        return loaded;
    }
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
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16 && bytes.contains('\0')) {
        loaded.binary = true;
        loaded.error = QStringLiteral("binary");
        return loaded;
    }
    Remember(path, bytes);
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

QString PageDocument::Save(const QString &path)
{
    const QByteArray bytes = EncodeText(TextString(), format_, lineEnding_);
    const QString error = WriteFileAtomically(path, bytes);
    if (error.isEmpty())
        Remember(path, bytes);
    return error;
}

void PageDocument::Remember(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    disk_ = {info.absoluteFilePath(), bytes.size(), info.lastModified(),
             qHashBits(bytes.data(), size_t(bytes.size()))};
}

bool PageDocument::ChangedOnDisk()
{
    const QFileInfo info(fileName_);
    if (IsUntitled() || info.absoluteFilePath() != disk_.path || !info.isFile())
        return false; // nothing of it was read or written here, or it is gone
    if (info.size() == disk_.size && info.lastModified() == disk_.modified)
        return false;
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (qHashBits(bytes.data(), size_t(bytes.size())) == disk_.hash && bytes.size() == disk_.size) {
        disk_.modified = info.lastModified(); // touched, not changed
        return false;
    }
    return true;
}
