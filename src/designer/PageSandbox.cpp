#include "PageSandbox.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString FilePath(const QUrl &url)
{
    return QDir::cleanPath(url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toLocalFile());
}

// A place in the page now shown: the engine scrolls, no document is loaded.
bool WithinDocument(const QUrl &target, const QUrl &current)
{
    return target.hasFragment() && !current.isEmpty() &&
           target.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment);
}

bool SameFile(const QUrl &a, const QUrl &b)
{
    return a.isLocalFile() && b.isLocalFile() && FilePath(a) == FilePath(b);
}

bool NamedAsPage(const QString &path)
{
    const QString lower = path.toLower();
    for (const char *ext : {".htm", ".html", ".shtml", ".xhtml", ".xht"})
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    return false;
}

bool InFolderOf(const QString &path, const QUrl &page)
{
    if (!page.isLocalFile())
        return false;
    QString folder = QFileInfo(FilePath(page)).path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path.startsWith(folder);
}
} // namespace

bool NavigationAllowed(const NavigationRequest &r)
{
    if (!r.mainFrame)
        return true;
    switch (r.kind) {
    case NavigationKind::Typed:
    case NavigationKind::Reload: return true; // only the program makes these
    case NavigationKind::HistoryStep:
        if (r.historyStepByProgram)
            return true;
        break;
    case NavigationKind::Link:
    case NavigationKind::Form:
        if (r.userGesture && !r.editing)
            return true;
        break;
    case NavigationKind::Other: break;
    }
    if (WithinDocument(r.target, r.current))
        return true;
    if (r.editing)
        return false; // even a refresh of the same page would throw the session away
    // Leaving for the web, or loading the same file again, leaves the document as it is.
    return !r.target.isLocalFile() || SameFile(r.target, r.current);
}

bool PageMayLoad(PageLoad kind, const QUrl &target, const QUrl &page)
{
    if (!target.isLocalFile())
        return true;
    switch (kind) {
    case PageLoad::Document:
    case PageLoad::Resource: return true;
    case PageLoad::Read: return false;
    case PageLoad::Frame: {
        const QString path = FilePath(target);
        return NamedAsPage(path) || InFolderOf(path, page);
    }
    }
    return false;
}
