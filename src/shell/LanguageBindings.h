#pragma once
// Which message-table row gives which hint or caption of the main window.
#include <QString>
#include <vector>

struct LanguageBinding {
    enum class Target { Hint, Caption };
    int row;
    Target target;
    const char *objectName;
};

const std::vector<LanguageBinding> &LanguageBindings();

// A menu caption of the table without the key written into it ("Kopieren      STRG+C"):
// items that carry a shortcut show their key in the menu's own column.
QString CaptionWithoutKeyText(const QString &caption);
