/*
 * String helpers for the document commands: the new page's text, the charset's spelling, parts of
 * file names, and tests on names and addresses. They read no files and keep no state, so each
 * result follows from the arguments and, in SamePath, the platform.
 */
#include "DocumentText.h"

#include <QStringList>

QString NewPageTemplate(const QString &charset)
{
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=") +
            charset + QStringLiteral("\">"),
        QStringLiteral("<meta name=\"generator\" content=\"Quillex\">"),
        QStringLiteral("<meta name=\"keywords\" content=\"MyKeyword1, MyKeyword2, MyKeyword3\">"),
        QStringLiteral("<title>Untitled</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body background=\"background.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" "
                       "link=\"#FF9966\" vlink=\"#FF9900\" alink=\"#800080\">"),
        QString(),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // Joined with CR LF as page text is held; the last line gets no line break.
    return lines.join(QLatin1String("\r\n"));
}

QString MetaCharset(const QString &setting)
{
    QString charset = setting.trimmed();
    if (charset.isEmpty())
        return QStringLiteral("ISO-8859-1");
    // Index 3 is the blank after "ISO": "iso 8859-2" becomes "iso-8859-2", with its letter case
    // kept.
    if (charset.startsWith(QLatin1String("ISO 8859-"), Qt::CaseInsensitive))
        charset[3] = QLatin1Char('-');
    return charset;
}

QString FileNamePart(const QString &path)
{
    // Both kinds of slash count on every platform. Without one both searches give -1, and mid(0)
    // returns the whole path.
    const qsizetype slash =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString BackupName(const QString &path)
{
    // The dot is sought in the name only, so "/a.b/page" becomes "/a.b/page.BAK".
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path + QStringLiteral(".BAK");
    // For "/a/page.html" the name has 9 characters and its dot is at 4, so 5 of the path's 12 are
    // cut, leaving "/a/page".
    return path.left(path.size() - (name.size() - dot)) + QStringLiteral(".BAK");
}

bool SamePath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

bool IsEditableExtension(const QString &name)
{
    const QString lower = name.toLower();
    for (const char *ext : {".htm", ".html", ".txt", ".xml"})
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    return false;
}

bool IsOnlinePage(const QUrl &url)
{
    return !url.toString().toLower().startsWith(QLatin1String("file"));
}
