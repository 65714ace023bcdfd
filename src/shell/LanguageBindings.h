#pragma once
// Which message-table row gives which hint or caption of the main window.
#include <vector>

struct LanguageBinding {
    enum class Target { Hint, Caption };
    int row;
    Target target;
    const char *objectName;
};

const std::vector<LanguageBinding> &LanguageBindings();
