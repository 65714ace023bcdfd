#pragma once
// The main window's commands as data: where each control sits and what it runs.
#include "context/CommandIds.h"

#include <vector>

struct ControlDef {
    enum class Kind { Menu, Submenu, Action, ToolButton };
    enum Flag { None = 0, Checkable = 1, Hidden = 2, Disabled = 4 };
    const char *container; // "MainMenu", "FileMenu", "AG1/Table2", "StandardToolBar", …
    const char *objectName;
    Kind kind;
    const char *caption; // German design caption; the hint for tool buttons
    const char *shortcut;
    CommandId handler; // None for menus and submenus
    int flags;
};

const std::vector<ControlDef> &MainFormControls();
