// main() of the editor's test programs: an isolated HOME, a headless platform, one
// QApplication for all tests of the process.
#include "TestEnvironment.h"
#include "shell/Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Points at the directory object local to main, so it is valid only while the tests run; TestHome
// gives an empty string outside that time.
QTemporaryDir *g_home = nullptr;
}

QString TestHome()
{
    return g_home ? g_home->path() : QString();
}

int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillex-test-XXXXXX"));
    g_home = &home;
    // The environment has to be in place before PrepareApplication and QApplication, since paths
    // and the platform plugin are chosen from it.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/run")).toLocal8Bit());
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    // A runtime directory is expected to be accessible to its owner alone.
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A value set by the caller wins, so tests can be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    ::testing::InitGoogleTest(&argc, argv);
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    const int rc = RUN_ALL_TESTS();
    // Cleared before home goes out of scope and deletes the directory.
    g_home = nullptr;
    return rc;
}
