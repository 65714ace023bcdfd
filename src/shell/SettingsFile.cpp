/*
 * Reads and writes the settings file and turns single lines into checked values. Reading takes the
 * raw bytes, deciphers them if LooksEnciphered says so, decodes them as Windows-1252 and splits
 * them at uniform line breaks; writing runs the reverse way without such a test. The functions for
 * single lines keep no state and answer unusable input with a fallback or with no value.
 */
#include "SettingsFile.h"

#include "common/HtmlText.h"
#include "common/TextFile.h"
#include "common/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

#ifndef QUILLEX_SETTINGS_KEY
// Reading and writing must use the same key: settings enciphered under one value come out garbled
// under another.
#define QUILLEX_SETTINGS_KEY "plim"
#endif

QByteArray SettingsKey()
{
    return QByteArray(QUILLEX_SETTINGS_KEY);
}

QByteArray VigenereEncipher(const QByteArray &text, const QByteArray &key)
{
    if (key.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    // The key repeats along the text and sums wrap at 256: text byte 200 with key byte 100 gives
    // 300, stored as 44. Deciphering takes 44 - 100 = -56, which wraps back to 200.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(quint8(text[i]) + quint8(key[i % key.size()]));
    return out;
}

QByteArray VigenereDecipher(const QByteArray &text, const QByteArray &key)
{
    if (key.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(quint8(text[i]) - quint8(key[i % key.size()]));
    return out;
}

// Judges by the share of printable ASCII. Line breaks, tabs, spaces and "exe" are dropped first,
// then the bytes from 33 to 126 are counted among the rest.
bool LooksEnciphered(const QByteArray &text)
{
    // Plain settings hold program paths; their "exe" says nothing either way.
    static const QByteArray kIgnored("exe");
    QByteArray b;
    b.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\t' || c == ' ')
            continue;
        if (i + 3 <= text.size() && text.mid(i, 3).toLower() == kIgnored) {
            i += 2;
            continue;
        }
        b.append(c);
    }
    QByteArray p;
    for (char c : b)
        if (quint8(c) >= 33 && quint8(c) <= 126)
            p.append(c);
    // Nothing but printable characters means plain text; an empty file ends here too.
    if (p == b)
        return false;
    // Rounded to the nearest integer, halves to the even neighbour.
    const double limit = std::nearbyint(double(b.size()) / 1.4);
    // With 100 bytes left the limit is 71: 70 printable ones count as enciphered, 71 as plain. A
    // few accented letters therefore do not make a plain file look enciphered.
    return p.isEmpty() || double(p.size()) < limit;
}

std::optional<QStringList> ReadSettingsFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Settings take a few hundred bytes; a large file is something else and is not read.
    constexpr qint64 kLargest = 64 * 1024;
    if (f.size() > kLargest)
        return std::nullopt;
    // Asking for one byte more than allowed reveals a file that grew after the size check.
    QByteArray bytes = f.read(kLargest + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kLargest)
        return std::nullopt;
    if (LooksEnciphered(bytes))
        bytes = VigenereDecipher(bytes, SettingsKey());
    QString text = NormalizeLineBreaks(DecodeWin1252(bytes), nullptr);
    // Writing ends the last line with a break. Left in, it would read as an additional empty line,
    // and each load and save would lengthen the file.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

QString WriteSettingsFile(const QString &path, const QStringList &lines)
{
    const QByteArray plain =
        EncodeWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return WriteFileAtomically(path, VigenereEncipher(plain, SettingsKey()));
}

WindowSize WindowSizeFromLine(const QString &line, const QSize &screen)
{
    WindowSize size;
    const auto value = [](const QString &item, int screenExtent) -> std::optional<int> {
        bool ok = false;
        const int v = item.toInt(&ok);
        if (!ok || v < 200)
            return std::nullopt;
        // On a screen 1080 high, 1079 stays, while 1080 and 1200 both become 1030.
        return v >= screenExtent ? screenExtent - 50 : v;
    };
    size.height = value(ListItem(line, 0), screen.height());
    size.width = value(ListItem(line, 1), screen.width());
    return size;
}

const QStringList &SetupCharsets()
{
    static const QStringList names{"ISO 8859-1", "ISO 8859-13", "ISO 8859-7",
                                   "ISO 8859-2", "ISO 8859-5",  "UTF-8"};
    return names;
}

QString CharsetFromLine(const QString &line)
{
    const QString name = line.trimmed();
    // The offered names are tested first because most contain a space, which the character check
    // below rejects.
    if (SetupCharsets().contains(name))
        return name;
    bool letter = false;
    for (const QChar c : name) {
        const bool allowed = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                             c == QLatin1Char('-') || c == QLatin1Char('_') ||
                             c == QLatin1Char(':');
        if (!allowed)
            return QStringLiteral("ISO-8859-1");
        letter = letter || (c.unicode() < 128 && c.isLetter());
    }
    return letter && name.size() <= 40 ? name : QStringLiteral("ISO-8859-1");
}

QString CommandFromLine(const QString &line, const QString &fallback)
{
    if (line.trimmed().isEmpty() || line.size() > 1024)
        return fallback;
    for (const QChar c : line)
        if (c.unicode() < 32 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return fallback;
    // The whole line is taken as the program, so a command followed by arguments normally fails
    // both tests and gives the fallback.
    if (QFileInfo(line).isFile() || !QStandardPaths::findExecutable(line).isEmpty())
        return line;
    return fallback;
}

int StartLanguage(bool fileExists, const QString &line15, const QString &systemLocaleName)
{
    if (!fileExists)
        return 0;
    bool ok = false;
    const int value = line15.trimmed().toInt(&ok);
    if (ok)
        return value == 1 ? 1 : 0;
    return systemLocaleName == QLatin1String("de_DE") ? 0 : 1;
}
