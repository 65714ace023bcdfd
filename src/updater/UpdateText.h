#pragma once
// The updater's texts and the pure rules of the update check.
#include <QString>
#include <QStringList>

// The message rows in English (language 1) or German (any other language). Rows 0-22 are
// the original table; 23 and later were added for the updater's own safety checks.
const QStringList &UpdateMessages(int language);

struct UpdateInfo {
    QString version;     // line 1
    QString programName; // line 2, under "/updates/"
    QString whatsNewDe;  // line 3
    QString whatsNewEn;  // line 4
    QString mode;        // line 5
};
// The first five lines of an information file, each trimmed; missing lines are empty.
UpdateInfo ParseUpdateInfo(const QString &text);

enum class VersionResult {
    Later,     // an update is offered
    NotLater,  // row 19
    Blank,     // row 18
    NotNumber, // no message; the information file stays
};
// Dots removed, the available version padded with "0" to the installed one's length,
// both read as 32-bit integers. Later only when the available version is also greater
// number by number, so an older version is never offered.
VersionResult CompareVersions(const QString &installed, const QString &available);

enum class InstallKind { Standard, Setup, File };
InstallKind InstallKindOf(const QString &mode);

// True for a name that stays in the folder it is put in: no folder part, no "..", not
// absolute, no control characters.
bool IsPlainFileName(const QString &name);

// True for the names the updater must never replace: its own program file, update-key.pem
// and update-server.txt (in any letter case).
bool IsProtectedName(const QString &name, const QString &updaterProgram);
