#pragma once
// The settings file "Htmledit.ini": lines addressed by index, 8-bit text, enciphered as a
// whole with a byte-wise Vigenère cipher. Files written by hand (not enciphered) are read
// as they are; every write enciphers.
#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <optional>

constexpr int kSettingsLines = 18;

// The cipher key; a build setting (QUILLEX_SETTINGS_KEY) with the value of earlier files.
QByteArray SettingsKey();
QByteArray VigenereEncipher(const QByteArray &text, const QByteArray &key);
QByteArray VigenereDecipher(const QByteArray &text, const QByteArray &key);

// Whether file bytes look enciphered rather than like plain text.
bool LooksEnciphered(const QByteArray &text);

// The lines of a settings file, deciphered when they look enciphered; nothing when the
// file cannot be read or is far larger than any settings file (it is not one then).
std::optional<QStringList> ReadSettingsFile(const QString &path);
// Enciphers the lines and writes them atomically; returns an error text or empty.
QString WriteSettingsFile(const QString &path, const QStringList &lines);

// The window size of line 16 ("height;width"), each value capped at the screen's size
// minus 50. A value that is missing, not a number or too small for the window's controls
// (below 200) gives no size.
struct WindowSize {
    std::optional<int> height, width;
};
WindowSize WindowSizeFromLine(const QString &line, const QSize &screen);

// The character sets the settings dialog offers.
const QStringList &SetupCharsets();
// The character set of new pages (line 7): one the dialog offers, or a name in the form of
// the registered ones (letters, digits and ".-_:", holding a letter, at most 40 long);
// anything else gives ISO-8859-1.
QString CharsetFromLine(const QString &line);
// A program (the FTP client, the external browser): an existing file or a program found on
// the search path, without control characters and at most 1024 characters long; else the
// fallback.
QString CommandFromLine(const QString &line, const QString &fallback);

// Line 15 or the system rule: German only for a German (Germany) system.
int StartLanguage(bool fileExists, const QString &line15, const QString &systemLocaleName);
