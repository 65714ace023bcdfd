/*
 * Turns file bytes into CR LF text and back, and reads and writes whole files. Loading runs from
 * LoadTextFile through DecodeText, which picks the format, to NormalizeLineBreaks, which reports
 * the line ending; saving runs through EncodeText to WriteFileAtomically. Nothing is remembered
 * between the two, so format and ending have to be handed in again on saving. ReadFileStartInto
 * and WriteFileAtomicallyDeferred work on raw bytes, and SyncFolders belongs after the last
 * deferred write.
 */
#include "TextFile.h"

#include "Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Works in two passes: the first counts the breaks, the second fills a string of exactly the final
// size. "a\nb\r\nc" has 6 units and one bare break, so the result has 7.
QString NormalizeLineBreaks(const QString &text, LineEnding *style)
{
    qsizetype crlf = 0, bare = 0, bareLf = 0;
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == u'\r') {
            if (i + 1 < n && s[i + 1] == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++bare;
            }
        } else if (s[i] == u'\n') {
            ++bare;
            ++bareLf;
        }
    }
    // Lf is reported only when every break is a bare LF. Mixed breaks, bare CRs and text without a
    // break all give CrLf: "a\nb\rc" counts two bare breaks but one bare LF.
    if (style)
        *style = (crlf == 0 && bareLf > 0 && bareLf == bare) ? LineEnding::Lf : LineEnding::CrLf;
    if (bare == 0)
        return text;
    QString out(n + bare, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'\r') {
            *d++ = u'\r';
            *d++ = u'\n';
            // The LF of a pair was just written with its CR; left in place, it would be taken for
            // a bare LF and doubled.
            if (i + 1 < n && s[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            *d++ = u'\r';
            *d++ = u'\n';
        } else {
            *d++ = c;
        }
    }
    return out;
}

namespace {
// The cast matters where char is signed: there a byte such as 0xE9 is negative and would pass as
// ASCII. Empty input counts as ASCII, so DecodeText reports an empty file as Ansi.
bool IsAscii(const QByteArray &bytes)
{
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

QString DecodeWith(QStringConverter::Encoding enc, QByteArrayView bytes, bool *error = nullptr)
{
    // The file's own mark is cut off before; a second one is text (a zero-width no-break
    // space) and stays.
    QStringDecoder decoder(enc, QStringConverter::Flag::Stateless |
                                    QStringConverter::Flag::ConvertInitialBom);
    QString s = decoder(bytes);
    // The error state is known only after the conversion has run, hence the QString is made first.
    if (error)
        *error = decoder.hasError();
    return s;
}
} // namespace

LoadedText DecodeText(const QByteArray &bytes)
{
    LoadedText r;
    // Decoding has no failing outcome: bytes that match no other format end as Windows-1252, which
    // accepts every byte.
    r.ok = true;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString raw;
    // Each length test comes before the bytes it guards are read, so files of zero or one byte
    // fall through to the later branches.
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        r.format = TextFormat::Utf16LE;
        raw = DecodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        r.format = TextFormat::Utf16BE;
        raw = DecodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        r.format = TextFormat::Utf8;
        raw = DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    } else if (IsAscii(bytes)) {
        r.format = TextFormat::Ansi;
        raw = QString::fromLatin1(bytes);
    } else {
        bool bad = false;
        raw = DecodeWith(QStringConverter::Utf8, bytes, &bad);
        // One invalid sequence turns the whole file into Windows-1252. The bytes E9 20 are not
        // UTF-8 and become "é" and a space, while C3 A9 is valid and gives "é" as Utf8NoBom.
        if (bad) {
            r.format = TextFormat::Ansi;
            raw = DecodeWin1252(bytes);
        } else {
            r.format = TextFormat::Utf8NoBom;
        }
    }
    r.text = NormalizeLineBreaks(raw, &r.lineEnding);
    return r;
}

bool IsRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

LoadedText LoadTextFile(const QString &path)
{
    // A path that does not exist passes this test on purpose: opening it then fails below and
    // yields the system's error text instead of the special flag.
    if (QFileInfo::exists(path) && !IsRegularFile(path)) {
        LoadedText r;
        r.special = true;
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        LoadedText r;
        r.error = f.errorString();
        return r;
    }
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a complete one.
    if (f.error() != QFileDevice::NoError) {
        LoadedText r;
        r.error = f.errorString();
        return r;
    }
    return DecodeText(bytes);
}

namespace {
// CR LF to LF in one pass (a replace in place would move the rest of the text again for
// every batch of matches).
QString CrLfToLf(const QString &text)
{
    const qsizetype first = text.indexOf(u"\r\n");
    if (first < 0)
        return text;
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    QString out(n, Qt::Uninitialized);
    QChar *d = std::copy(s, s + first, out.data());
    for (qsizetype i = first; i < n; ++i) {
        if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            ++i;
        *d++ = s[i];
    }
    out.resize(d - out.constData());
    return out;
}
} // namespace

// Expects lines joined by CR LF; for LineEnding::CrLf the text is encoded as it stands. Lone CRs
// and LFs are not converted in any style.
QByteArray EncodeText(const QString &text, TextFormat format, LineEnding lineEnding)
{
    QString t = lineEnding == LineEnding::Lf ? CrLfToLf(text) : text;
    if (lineEnding == LineEnding::Cr)
        t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    const auto encode = [&](QStringConverter::Encoding enc, const QByteArray &mark) {
        // Without the WriteBom flag the encoder emits no mark, so the one prepended below is the
        // only one.
        QStringEncoder encoder(enc, QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder(t);
        return mark.isEmpty() ? bytes : mark + bytes;
    };
    switch (format) {
    case TextFormat::Utf8: return encode(QStringConverter::Utf8, QByteArray("\xEF\xBB\xBF"));
    case TextFormat::Utf8NoBom: return encode(QStringConverter::Utf8, {});
    case TextFormat::Utf16LE: return encode(QStringConverter::Utf16LE, QByteArray("\xFF\xFE"));
    case TextFormat::Utf16BE: return encode(QStringConverter::Utf16BE, QByteArray("\xFE\xFF"));
    case TextFormat::Ansi: break;
    }
    return EncodeWin1252(t);
}

QString WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    if (f.write(bytes) != bytes.size()) {
        // The error text is fetched before cancelWriting, and without a commit the file at path is
        // never replaced.
        const QString err = f.errorString();
        f.cancelWriting();
        return err;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

bool ReadFileInto(const QString &path, QByteArray &buffer)
{
    // A first part of 0 and an empty function switch the two-step reading off.
    return ReadFileStartInto(path, buffer, 0, {}, nullptr);
}

// On failure buffer may hold part of the file or older contents, and *whole is true all the same,
// so the result has to be checked first.
bool ReadFileStartInto(const QString &path, QByteArray &buffer, qsizetype firstPart,
                       const std::function<bool(QByteArrayView)> &enough, bool *whole)
{
    if (whole)
        *whole = true;
    const bool twoSteps = firstPart > 0 && enough;
#if defined(Q_OS_UNIX)
    // Non-blocking, so that opening a pipe without a writer returns at once; only regular
    // files are read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    // The check asks the opened descriptor, not the path, so it concerns the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Shared by all calls of fill: bytes read for the first part stay at the front of buffer, and
    // the next call continues behind them.
    qsizetype length = 0;
    // Reads until buffer is full or the file ends; false on an error. A regular file gives
    // less than asked only at its end.
    const auto fill = [&] {
        while (length < buffer.size()) {
            const ssize_t got = ::read(fd, buffer.data() + length, size_t(buffer.size() - length));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            length += got;
            if (length < buffer.size())
                break;
        }
        return true;
    };
    if (twoSteps && qsizetype(info.st_size) > firstPart) {
        buffer.resize(firstPart);
        if (!fill()) {
            ::close(fd);
            return false;
        }
        // The file may have shrunk since fstat; a first part that came up short is not offered to
        // enough, and the whole-file path below takes over.
        if (length == firstPart && enough(QByteArrayView(buffer.constData(), length))) {
            ::close(fd);
            if (whole)
                *whole = false;
            return true;
        }
    }
    // One byte more than the size: a read that does not fill the buffer has met the end,
    // so a file read whole needs no second read to learn that.
    buffer.resize(std::max(qsizetype(info.st_size), length) + 1);
    // For a file of 10 bytes the buffer has 11: the read returns 10, 10 < 11 ends the loop, and
    // the spare byte is cut off afterwards. Had the file grown to 11 or more, the buffer would be
    // full and reading would go on with 22.
    for (;;) {
        if (!fill()) {
            ::close(fd);
            return false;
        }
        if (length < buffer.size())
            break;
        buffer.resize(buffer.size() * 2); // the file grew while being read
    }
    ::close(fd);
    buffer.resize(length);
    return true;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (twoSteps && file.size() > firstPart) {
        buffer = file.read(firstPart);
        if (buffer.size() == firstPart && enough(buffer)) {
            if (whole)
                *whole = false;
            return file.error() == QFileDevice::NoError;
        }
        buffer += file.readAll();
    } else {
        buffer = file.readAll();
    }
    return file.error() == QFileDevice::NoError;
#endif
}

QString WriteFileAtomicallyDeferred(const QString &path, const QByteArray &bytes)
{
    QFileInfo info(path);
    // Like the single-file save, a link is written through to the file it names.
    if (info.isSymLink())
        info = QFileInfo(info.symLinkTarget());
    const QString target = info.absoluteFilePath();
    // The temporary file sits in the target's own folder because a rename replaces a file in one
    // step only within one file system. For page.htm its name is .page.htm. plus six generated
    // characters.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return temp.errorString();
    // The flush hands Qt's buffered bytes to the system, so a full disk shows up here, before the
    // old file is replaced.
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return temp.errorString();
    // The rename puts a new file in the old one's place, which would otherwise lose its access
    // rights.
    if (info.exists())
        temp.setPermissions(info.permissions());
    temp.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temp.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    // Auto-removal is still on here and in the earlier returns, so the temporary file goes away
    // with temp.
    if (error)
        return QString::fromStdString(error.message());
    temp.setAutoRemove(false); // renamed: nothing left to remove
    return {};
}

void SyncFolders(const QStringList &folders)
{
#if defined(Q_OS_LINUX)
    // syncfs flushes the whole file system a folder lies on, not just the folder. Folders that
    // cannot be opened are skipped, and no failure is reported.
    for (const QString &folder : folders) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
#elif defined(Q_OS_UNIX)
    if (!folders.isEmpty())
        ::sync();
#else
    Q_UNUSED(folders);
#endif
}

QString SaveTextFile(const QString &path, const QString &text, TextFormat format,
                     LineEnding lineEnding)
{
    // The bytes are complete in memory before the file is touched. With Ansi, characters outside
    // Windows-1252 are written as "?" without an error.
    return WriteFileAtomically(path, EncodeText(text, format, lineEnding));
}
