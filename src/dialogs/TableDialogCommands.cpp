#include "TableDialogCommands.h"

#include "TFormTable.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"
#include "tables/TFormInsTR.h"
#include "tables/TFormSelTd.h"
#include "tables/TFormTable2.h"

#include <QAction>

TableDialogCommands::TableDialogCommands(TMainForm &form) : QObject(&form), f_(form)
{
    f_.RegisterHandler(QStringLiteral("Table1Click"), [this] { Table1Click(); });
    f_.RegisterHandler(QStringLiteral("ToolButtonInsTableClick"),
                       [this] { ToolButtonInsTableClick(); });
}

template <typename Dialog> Dialog *TableDialogCommands::Made(Dialog *&dialog)
{
    if (!dialog) {
        dialog = new Dialog(&f_);
        dialog->ShowHelp = [this](int context) {
            if (f_.ShowHelp)
                f_.ShowHelp(context);
        };
    }
    return dialog;
}

TFormTable *TableDialogCommands::TableDialog()
{
    Made(table_)->Prompt = &f_.Prompt();
    return table_;
}

TFormInsTR *TableDialogCommands::RowPositionDialog()
{
    return Made(rowPosition_);
}

TFormSelTd *TableDialogCommands::CellPositionDialog()
{
    return Made(cellPosition_);
}

TFormTable2 *TableDialogCommands::TableAttributesDialog()
{
    Made(tableAttributes_)->Prompt = &f_.Prompt();
    return tableAttributes_;
}

void TableDialogCommands::Table1Click()
{
    // The designer inserts its tables by its own commands.
    if (!f_.SourceViewActive())
        return;
    TFormTable *dialog = TableDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->NewTableMode = true;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (TrimControls(dialog->TableHtml).isEmpty())
        return;
    f_.SynMemo1->SetSelText(AsciiLower(dialog->TableHtml));
}

void TableDialogCommands::ToolButtonInsTableClick()
{
    if (QAction *item = f_.Action(QStringLiteral("Table1")))
        item->trigger();
}
