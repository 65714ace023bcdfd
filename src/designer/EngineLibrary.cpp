#include "EngineLibrary.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
    const char *flagsName = "QTWEBENGINE_CHROMIUM_FLAGS";
    const auto flags = qEnvironmentVariableIsSet(flagsName)
                           ? std::optional<QString>(qEnvironmentVariable(flagsName))
                           : std::nullopt;
    const bool sandboxVariable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QStringList arguments = QCoreApplication::arguments();
#ifdef Q_OS_UNIX
    // The engine's sandbox does not run as root, and the engine ends the whole program when
    // its first view is made there: it is not loaded at all.
    if (::geteuid() == 0 && !EngineSandboxOff(flags, sandboxVariable, arguments)) {
        error_ = QStringLiteral("The browser engine does not run as root with its sandbox on "
                                "(QTWEBENGINE_DISABLE_SANDBOX=1 switches it off).");
        return false;
    }
#endif
    // The engine starts its page processes from a zygote process, which it launches and then
    // waits for on the calling thread: most of the engine's start, a freeze of the window of
    // a third of a second and more. The zygote serves the sandbox; where that is off the
    // engine goes without it. The engine reads the variable when its first view is made.
    if (const auto changed = FlagsWithoutZygote(flags, sandboxVariable, arguments))
        qputenv(flagsName, changed->toLocal8Bit());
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

namespace {
QStringList FlagList(const QString &flags)
{
    return flags.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool HasEngineArguments(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--webEngineArgs"), Qt::CaseInsensitive);
}
} // namespace

bool EngineSandboxOff(const std::optional<QString> &flags, bool sandboxVariableSet,
                      const QStringList &arguments)
{
    const QString noSandbox = QStringLiteral("--no-sandbox");
    if (sandboxVariableSet)
        return true;
    if (flags)
        return FlagList(*flags).contains(noSandbox);
    const qsizetype from = arguments.indexOf(QRegularExpression(
        QStringLiteral("^--webEngineArgs$"), QRegularExpression::CaseInsensitiveOption));
    return from >= 0 && arguments.mid(from + 1).contains(noSandbox);
}

std::optional<QString> FlagsWithoutZygote(const std::optional<QString> &flags,
                                          bool sandboxVariableSet, const QStringList &arguments)
{
    if (!flags && HasEngineArguments(arguments))
        return std::nullopt;
    if (!EngineSandboxOff(flags, sandboxVariableSet, arguments) ||
        (flags && FlagList(*flags).contains(QStringLiteral("--no-zygote"))))
        return std::nullopt;
    // Added to the text as it is: a quoted value keeps its spaces.
    const QString added = QStringLiteral("--no-zygote");
    return flags && !flags->trimmed().isEmpty() ? *flags + u' ' + added : added;
}
