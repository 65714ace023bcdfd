#pragma once
// Loads the browser engine library on first use.
#include "BrowserEngine.h"

#include <memory>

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
