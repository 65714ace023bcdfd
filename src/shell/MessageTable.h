#pragma once
// The message table: every message, hint and translated caption of the main window,
// addressed by row number, in German and English.
#include "common/Language.h"

#include <QStringList>

class TFormData {
public:
    static constexpr int kRows = 216;
    TFormData();

    QStringList MemoMain;     // the active table
    QStringList MemoMDeutsch; // German
    QStringList MemoMEnglish; // English

    // Copies the chosen language into the active table.
    void Select(Language language);
    const QString &Row(int row) const;
};

// Message row 2 filled with the caret line and column ("%3d" fields).
QString FormatCaretText(const QString &format, int line, int column);
