/*
 * Holds the updater's texts and its rules for decisions, without touching a window, the network or
 * a file. The text of the information file goes through ParseUpdateInfo, CompareVersions decides
 * whether its version is worth offering, and InstallKindOf turns its mode into a way to install.
 * IsPlainFileName and IsProtectedName judge names before they are joined to a folder path. The
 * functions share no changing state, so they can be called in any order.
 */
#include "UpdateText.h"

// Callers pick a text by its row, 0 to 27, so both lists must keep the same order and length, and
// a new text belongs at the end of both. Some rows are fragments: row 6 begins with a space
// because the product name goes before it, and rows 13, 23 and 25 end with one because a path can
// follow. Any language other than 1 gets German.
const QStringList &UpdateMessages(int language)
{
    static const QStringList english = {
        "Not available",
        "will be terminated",
        "No update information available",
        "Connected",
        "Connection failed",
        "A later version is online available. Download and install updates?",
        " has to be terminated. Should Updater shut down the application and continue "
        "installation?",
        "Old update backup found? Delete old backup?",
        "You selected NO! Should Updater restore the old version?",
        "Cannot continue installation. Delete old backups first!",
        "Loading update... Pleas wait.",
        "Download failed! Check firewall settings.",
        "Update complete. Restart application now?",
        "Cannot restart Application automatically! Run file: ",
        "No online connection!",
        "Searching for update information...",
        "No update available!",
        "Checking release info...",
        "No release info available!",
        "No later version online available. Your version is up to date!",
        "Connection:",
        "Local version:",
        "Available version:",
        "No write permission for the install folder: ",
        "Signature invalid! The downloaded file was discarded.",
        "Installation failed. The previous version is kept: ",
        "These running programs will be ended. Save your work in them first. Continue?",
        "These programs did not end in time. End them forcibly? Unsaved work is lost.",
    };
    static const QStringList german = {
        QString::fromUtf8("Nicht verfügbar"),
        "wird beendet",
        QString::fromUtf8("Keine Updateinformationen verfügbar"),
        "Verbunden",
        "Verbindung fehlgeschlagen",
        QString::fromUtf8("Eine neuere Version ist verfügbar Update laden und installieren?"),
        QString::fromUtf8(" muss beendet werden. Soll Updater das Programm schliessen und das "
                          "Update installieren?"),
        QString::fromUtf8("Altes Update-Backup gefunden. Soll das alte Backup gelöscht werden?"),
        QString::fromUtf8(
            "Sie haben NEIN gewählt. Soll Updater die alte Version wiederherstellen?"),
        QString::fromUtf8("Installation kann nicht fortgesetzt werden. Löschen Sie zuerst die "
                          "alten Backups!"),
        "Lade Update...bitte warten.",
        QString::fromUtf8("Download fehlgeschlagen! Überprüfen Sie Ihre Firewalleinstellungen."),
        "Update erfolgreich. Anwendung neu starten?",
        "Kann die Anwendung nicht automatisch starten. Starten Sie manuell: ",
        "Keine Onlineverbindung!",
        "Suche nach Updateinformationen...",
        QString::fromUtf8("Kein Update verfügbar!"),
        QString::fromUtf8("Prüfe Versionsinformation..."),
        QString::fromUtf8("Keine Versionsinformationen verfügbar!"),
        QString::fromUtf8("Keine neuere Version verfügbar. Ihre Version ist aktuell."),
        "Verbindung:",
        "Lokale Version:",
        QString::fromUtf8("Verfügbare Version:"),
        QString::fromUtf8("Keine Schreibberechtigung für den Installationsordner: "),
        QString::fromUtf8("Signatur ungültig! Die heruntergeladene Datei wurde verworfen."),
        "Installation fehlgeschlagen. Die bisherige Version bleibt erhalten: ",
        "Diese laufenden Programme werden beendet. Sichern Sie vorher Ihre Arbeit darin. "
        "Fortfahren?",
        "Diese Programme haben sich nicht rechtzeitig beendet. Zwangsweise beenden? "
        "Ungesicherte Arbeit geht verloren.",
    };
    return language == 1 ? english : german;
}

UpdateInfo ParseUpdateInfo(const QString &text)
{
    // "\r\n" must be replaced before a lone "\r". The other way round, one Windows line end would
    // become two line breaks and move each later line down by one.
    QStringList lines = QString(text)
                            .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                            .split(QLatin1Char('\n'));
    // Lines count from 1. A missing line gives an empty string, so a short text is no error here;
    // CompareVersions answers Blank for an empty version.
    const auto line = [&](int n) { return lines.value(n - 1).trimmed(); };
    return {line(1), line(2), line(3), line(4), line(5)};
}

// Later needs two tests to agree, first the digits read as one number, then the parts one by one.
// With "1.10.0" installed and "1.9.0" offered, the digits give 1100 against 190, filled up to
// 1900, which looks later; the second parts, 10 and 9, then give NotLater.
VersionResult CompareVersions(const QString &installed, const QString &available)
{
    const QString l = QString(installed).remove(QLatin1Char('.'));
    QString o = QString(available).remove(QLatin1Char('.'));
    if (l.trimmed().isEmpty() || o.trimmed().isEmpty())
        return VersionResult::Blank;
    // Zeros at the end line up the digits of a shorter version: against "5.1.0" (510) the offered
    // "5.2" becomes 520 and not 52.
    if (o.size() < l.size())
        o += QString(l.size() - o.size(), QLatin1Char('0'));
    bool okL = false, okO = false;
    const int lv = l.toInt(&okL, 10);
    const int ov = o.toInt(&okO, 10);
    // toInt also fails above 2147483647, so "2024.10.15.100", read as 20241015100, ends here just
    // like a version with letters.
    if (!okL || !okO)
        return VersionResult::NotNumber;
    if (lv >= ov)
        return VersionResult::NotLater;
    // The digits alone can call an older version later ("5.2" against "5.1.0.10" reads 52
    // against 51010): it must be greater number by number as well.
    const QStringList a = installed.trimmed().split(QLatin1Char('.'));
    const QStringList b = available.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        // A missing part reads as 0. "5.2" and "5.2.0" thus have equal parts although 52 is less
        // than 520, and the loop runs out to NotLater.
        const qlonglong x = a.value(i).trimmed().toLongLong();
        const qlonglong y = b.value(i).trimmed().toLongLong();
        if (x != y)
            return x < y ? VersionResult::Later : VersionResult::NotLater;
    }
    return VersionResult::NotLater;
}

InstallKind InstallKindOf(const QString &mode)
{
    // "default" must match exactly, while "setup" is found in any case and anywhere in the name:
    // "MySetup.run" is a setup, but "Default" is taken as a file name.
    if (mode.isEmpty() || mode == QLatin1String("default"))
        return InstallKind::Standard;
    if (mode.toLower().contains(QLatin1String("setup")))
        return InstallKind::Setup;
    return InstallKind::File;
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both slashes and the colon are refused on every platform, so the name cannot lead into
    // another folder or to a drive. Control characters, below 32 and 127, are refused too.
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

bool IsProtectedName(const QString &name, const QString &updaterProgram)
{
    const QString n = name.trimmed();
    // Case and outer blanks are ignored, because some file systems treat "Update-Key.PEM" as the
    // same file. An empty updaterProgram is skipped and protects nothing.
    for (const QString &own :
         {updaterProgram, QStringLiteral("update-key.pem"), QStringLiteral("update-server.txt")})
        if (!own.isEmpty() && n.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
