/*
 * Connects two commands to the table dialogs. The tool button triggers the menu action, whose
 * command either lets the designer insert a table or, in source view, runs the dialog and puts its
 * text over the selection. The dialogs are created on first request and reused.
 */
#include "TableDialogCommands.h"

#include "TFormTable.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "context/LazyDialog.h"
#include "editor/SourceEditor.h"
#include "tables/TFormTable2.h"

#include <QAction>

TableDialogCommands::TableDialogCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::Table1Click, [this] { Table1Click(); });
    f_.RegisterHandler(CommandId::ToolButtonInsTableClick, [this] { ToolButtonInsTableClick(); });
}

TFormTable *TableDialogCommands::TableDialog()
{
    // The prompter is set on every request, before the caller can open the dialog.
    MadeOnce(table_, f_)->Prompt = &f_.Prompt();
    return table_;
}

TFormTable2 *TableDialogCommands::TableAttributesDialog()
{
    MadeOnce(tableAttributes_, f_)->Prompt = &f_.Prompt();
    return tableAttributes_;
}

void TableDialogCommands::Table1Click()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().InsertNewTable();
        return;
    }
    TFormTable *dialog = TableDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->NewTableMode = true;
    // Has to follow the two assignments above, since it applies language and mode to the widgets.
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    // A cancelled dialog leaves the text empty; returning here keeps the selection from being
    // replaced by nothing.
    if (TrimControls(dialog->TableHtml).isEmpty())
        return;
    f_.Source().SetSelText(AsciiLower(dialog->TableHtml));
}

void TableDialogCommands::ToolButtonInsTableClick()
{
    if (QAction *item = f_.Action(QStringLiteral("Table1")))
        item->trigger();
}
