#pragma once
// Loads the browser engine library on first use.
#include "BrowserEngine.h"

#include <QStringList>
#include <memory>
#include <optional>

class EngineLibrary {
public:
    static EngineLibrary &Instance();
    // Loads the library once; false when it cannot be found or loaded.
    bool Load();
    QString ErrorString() const { return error_; }
    // The engine's own version text; empty when the library cannot be loaded.
    QString VersionText();
    std::unique_ptr<BrowserEngine> Create(QWidget *parent);

private:
    EngineLibrary() = default;
    bool tried_ = false;
    QString error_;
    CreateBrowserEngineFn create_ = nullptr;
    EngineVersionFn version_ = nullptr;
};

// The major number of an engine version text: all its leading digits, 0 when none.
int EngineMajorVersion(const QString &versionText);

// Whether the engine will run without its sandbox: the QTWEBENGINE_DISABLE_SANDBOX variable
// is set at all (sandboxVariableSet), or --no-sandbox is among its flags (the
// QTWEBENGINE_CHROMIUM_FLAGS variable, nullopt when unset) or, without that variable, among
// the program's arguments after --webEngineArgs.
bool EngineSandboxOff(const std::optional<QString> &flags, bool sandboxVariableSet,
                      const QStringList &arguments);
// The engine's flags with --no-zygote added where the sandbox is off; nullopt when they stay
// as they are: the sandbox is on, the zygote is already left out, or the program's arguments
// carry the engine's own (--webEngineArgs), which a flags variable would override.
std::optional<QString> FlagsWithoutZygote(const std::optional<QString> &flags,
                                          bool sandboxVariableSet, const QStringList &arguments);
