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
    // The element state of the table tool bar: the element the last element action found
    // (compacted outer HTML), the last TABLE, TR or TD it found, the HTML offered for
    // re-insertion, whether a cell or a row or table is selected, and the list tag ("UL",
    // "OL" or empty).
    QString CurrentElementHtml;
    QString TableElementHtml;
    QString CopyBuffer;
    bool CellSelectedFlag = false;
    bool RowSelectedFlag = false;
    QString ListTag;
    // Of new pages; the settings dialog's default until the settings name another.
    QString Charset = QStringLiteral("ISO-8859-1");
    // Set while a close follows a save-changes question already answered.
    bool SaveChangesAnswered = false;
    // Check HTML, the whole-page rewrites and multi-file replace show their change first.
    bool PreviewChanges = true;
};
