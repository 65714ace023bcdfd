#pragma once
// Dialogs are made on first use, parented to the main window, with F1 and their help
// button opening the help, and then live as long as the program.
#include "CommandContext.h"

template <typename Dialog> Dialog *MadeOnce(Dialog *&dialog, CommandContext &context)
{
    if (!dialog) {
        dialog = new Dialog(context.Window());
        dialog->ShowHelp = [&context](int help) { context.ShowHelp(help); };
    }
    return dialog;
}
