#pragma once
// Loading and saving the user's text files in the format they came in.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

enum class TextFormat {
    Ansi,      // 8-bit, Windows-1252
    Utf8,      // with byte-order mark
    Utf8NoBom, // valid UTF-8 holding non-ASCII bytes, no mark
    Utf16LE,   // with byte-order mark FF FE
    Utf16BE,   // with byte-order mark FE FF
};

enum class LineEnding { CrLf, Lf, Cr };

struct LoadedText {
    bool ok = false;
    QString text; // lines always joined by CR LF
    TextFormat format = TextFormat::Ansi;
    LineEnding lineEnding = LineEnding::CrLf;
    QString error;
    bool binary = false;  // refused: the bytes are not text
    bool special = false; // refused: a folder, pipe, socket or device, not a file
};

// Whether a path names a regular file (following links). Pipes, sockets and devices are
// never opened: reading one could block the editor for good.
bool IsRegularFile(const QString &path);

// Decodes file bytes: byte-order marks first, then UTF-8 when the bytes are valid UTF-8
// and not plain ASCII, else Windows-1252. Every line break becomes CR LF.
LoadedText DecodeText(const QByteArray &bytes);
LoadedText LoadTextFile(const QString &path);

// The bytes of text (CR LF lines) in a format and line-ending style.
QByteArray EncodeText(const QString &text, TextFormat format, LineEnding lineEnding);
// Writes atomically: on any failure the old file stays as it was. Returns an error text
// or an empty string.
QString SaveTextFile(const QString &path, const QString &text, TextFormat format,
                     LineEnding lineEnding);
// Writes bytes atomically; returns an error text or an empty string.
QString WriteFileAtomically(const QString &path, const QByteArray &bytes);

// Reads a whole file into buffer, reusing its memory; false when it cannot be read. On a
// regular file this costs one open, one status query, one read and one close.
bool ReadFileInto(const QString &path, QByteArray &buffer);
// The same in two steps for a file larger than firstPart bytes: when enough(its first part)
// is true, the rest is not read, buffer holds the first part only and *whole is false.
bool ReadFileStartInto(const QString &path, QByteArray &buffer, qsizetype firstPart,
                       const std::function<bool(QByteArrayView)> &enough, bool *whole);

// Writes atomically (a new file beside it, renamed over it) without waiting for the disk:
// a run over many files calls SyncFolders once at its end instead of waiting once a file.
QString WriteFileAtomicallyDeferred(const QString &path, const QByteArray &bytes);
// Waits until what was written into these folders is on disk.
void SyncFolders(const QStringList &folders);

// Converts bare LF and bare CR to CR LF; reports which style the text used.
QString NormalizeLineBreaks(const QString &text, LineEnding *style);
