#pragma once
// The new-table command and the table dialogs: the table dialog itself and the helper
// dialogs that the table-editing commands ask (row position, cell position, table
// attributes). Each dialog is made on first use and keeps its entries between uses.
#include <QObject>

class TFormTable;
class TFormTable2;
class CommandContext;

class TableDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit TableDialogCommands(CommandContext &context);

    // Source view: the table from the dialog, lower-cased, replaces the selection.
    void Table1Click();
    // The tool button runs the menu item.
    void ToolButtonInsTableClick();

    // The dialogs, wired to the main form's help and prompter.
    TFormTable *TableDialog();
    TFormTable2 *TableAttributesDialog();

private:
    CommandContext &f_;
    TFormTable *table_ = nullptr;
    TFormTable2 *tableAttributes_ = nullptr;
};
