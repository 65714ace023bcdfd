#pragma once
// The state the commands of both views share for the whole run. The main window owns it;
// commands reach it through their context.
#include "common/Language.h"

#include <QString>

struct CommandState {
    Language InterfaceLanguage = Language::German;
    int EngineVersion = 0; // major version of the browser engine, read at start-up
    bool DesignModeAvailable = true;
    bool DesignModeUsed = false;
    // Set when the user cancels a save-changes question; callers stop then.
    bool Cancelled = false;
    bool TextExtractionPending = false;
    bool BorderStyleActive = false;
    QString BorderStyleTitle = QStringLiteral("tmpie8style");
    bool CanGoBack = false;
    bool CanGoForward = false;
    double ZoomLevel = 1;
    QString ListTag;
    QString CopyBuffer;
    // Of new pages; the settings dialog's default until the settings name another.
    QString Charset = QStringLiteral("ISO-8859-1");
    // Set while a close follows a save-changes question already answered.
    bool SaveChangesAnswered = false;
    // Check HTML, the whole-page rewrites and multi-file replace show their change first.
    bool PreviewChanges = true;
};
