#include "EngineLibrary.h"

#include <QCoreApplication>
#include <QLibrary>

EngineLibrary &EngineLibrary::Instance()
{
    static EngineLibrary library;
    return library;
}

bool EngineLibrary::Load()
{
    if (tried_)
        return create_ != nullptr;
    tried_ = true;
    // Beside the program first; a build tree's tests find it where it was built.
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef QUILLEX_ENGINE_DIR
    folders << QStringLiteral(QUILLEX_ENGINE_DIR);
#endif
    for (const QString &folder : folders) {
        QLibrary lib(folder + QStringLiteral("/quillex_engine"));
        if (!lib.load()) {
            error_ = lib.errorString();
            continue;
        }
        create_ =
            reinterpret_cast<CreateBrowserEngineFn>(lib.resolve("QuillexCreateBrowserEngine"));
        version_ = reinterpret_cast<EngineVersionFn>(lib.resolve("QuillexEngineVersion"));
        if (create_ && version_) {
            error_.clear();
            return true;
        }
        error_ = lib.errorString();
        create_ = nullptr;
        version_ = nullptr;
    }
    return false;
}

QString EngineLibrary::VersionText()
{
    return Load() ? QString::fromLatin1(version_()) : QString();
}

std::unique_ptr<BrowserEngine> EngineLibrary::Create(QWidget *parent)
{
    if (!Load())
        return nullptr;
    return std::unique_ptr<BrowserEngine>(create_(parent));
}

int EngineMajorVersion(const QString &versionText)
{
    int value = 0;
    for (QChar c : versionText) {
        if (c < u'0' || c > u'9' || value > 100000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
