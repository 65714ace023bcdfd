/*
 * Ties the editor's text to a file on disk. Load checks and decodes the bytes and keeps format,
 * line ending and trailing data, from which FileBytes later rebuilds the bytes for Save. After a
 * load or a successful write, Remember notes the file's path, size, time and hash; Save uses them
 * to skip a needless write, and ChangedOnDisk to notice another program's.
 */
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
    // A missing path passes this test and gets its error text from the failed read below.
    if (QFileInfo::exists(path) && !IsRegularFile(path)) {
        loaded.special = true;
        loaded.error = QStringLiteral("not a regular file");
        return loaded;
    }
    QByteArray bytes;
    if (!ReadFileInto(path, bytes)) {
        // Opened again only to obtain the system's error text.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        loaded.error = file.errorString();
        return loaded;
    }
    // UTF-16 has zero bytes in ordinary Latin text, so its byte order mark must exempt a file from
    // the zero-byte test.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16 && bytes.contains('\0')) {
        loaded.binary = true;
        loaded.error = QStringLiteral("binary");
        return loaded;
    }
    // Has to come before the move below, which gives the bytes away.
    Remember(path, bytes);
    PageBytes page = DecodePageBytes(std::move(bytes));
    text_->LoadUtf8(page.utf8);
    page.utf8 = QByteArray();
    text_->SetLineEndMarks(page.marks);
    loaded.ok = true;
    loaded.format = format_ = page.format;
    loaded.lineEnding = lineEnding_ = page.lineEnding;
    trailing_ = page.trailing;
    text_->SetModified(false);
#ifdef __GLIBC__
    // Hand the file's bytes and any decoding buffers back to the system at once.
    malloc_trim(0);
#endif
    return loaded;
}

QByteArray PageDocument::FileBytes() const
{
    return EncodePageBytes(text_->Utf8View(), format_, lineEnding_, text_->LineEndMarks(),
                           trailing_);
}

QString PageDocument::Save(const QString &path)
{
    const QByteArray bytes = FileBytes();
    const QFileInfo info(path);
    // The cheap tests come first. A matching hash is no proof, so the file is read and compared
    // before the write is skipped.
    if (info.absoluteFilePath() == disk_.path && info.size() == disk_.size &&
        info.lastModified() == disk_.modified && bytes.size() == disk_.size &&
        qHashBits(bytes.data(), size_t(bytes.size())) == disk_.hash) {
        QByteArray onDisk;
        if (ReadFileInto(path, onDisk) && onDisk == bytes)
            return {}; // the file holds these bytes already: nothing to write
    }
    const QString error = WriteFileAtomically(path, bytes);
    // After a failed write the old record stays.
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
    // Equal size and time count as unchanged, which spares reading the file.
    if (info.size() == disk_.size && info.lastModified() == disk_.modified)
        return false;
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (qHashBits(bytes.data(), size_t(bytes.size())) == disk_.hash && bytes.size() == disk_.size) {
        // Storing the new time lets the next check end at the quick test above.
        disk_.modified = info.lastModified(); // touched, not changed
        return false;
    }
    return true;
}
