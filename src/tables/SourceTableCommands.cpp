#include "SourceTableCommands.h"

#include "SourceTableText.h"
#include "TFormInsTR.h"
#include "TFormSelTd.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "dialogs/TableDialogCommands.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

#include <QAction>

SourceTableCommands::SourceTableCommands(TMainForm &form) : QObject(&form), f_(form)
{
    const std::pair<const char *, void (SourceTableCommands::*)()> handlers[] = {
        {"ToolButton8Click", &SourceTableCommands::ToolButton8Click},
        {"ToolButton11Click", &SourceTableCommands::ToolButton11Click},
        {"ToolButton12Click", &SourceTableCommands::ToolButton12Click},
        {"ToolButton19Click", &SourceTableCommands::ToolButton19Click},
        {"ToolButtonDelTDClick", &SourceTableCommands::ToolButtonDelTDClick},
        {"ToolButtonDelRowClick", &SourceTableCommands::ToolButtonDelRowClick},
        {"ToolButtonDelTableClick", &SourceTableCommands::ToolButtonDelTableClick},
        {"InsertRow1Click", &SourceTableCommands::InsertRow1Click},
        {"InsertColumn1Click", &SourceTableCommands::InsertColumn1Click},
        {"ToolButtonInsRowClick", &SourceTableCommands::ToolButtonInsRowClick},
        {"ToolButtonInsTDClick", &SourceTableCommands::ToolButtonInsTDClick},
        {"ToolButtonMergeClick", &SourceTableCommands::ToolButtonMergeClick},
        {"Mergecells1Click", &SourceTableCommands::ToolButtonMergeClick},
        {"ToolButtonSplitClick", &SourceTableCommands::ToolButtonSplitClick},
        {"Splitcell1Click", &SourceTableCommands::ToolButtonSplitClick},
    };
    for (const auto &[name, method] : handlers)
        f_.RegisterHandler(QString::fromLatin1(name), [this, m = method] { (this->*m)(); });
}

void SourceTableCommands::SelectEnclosingTag(QStringView open, QStringView close)
{
    CellSelectedFlag = false;
    RowSelectedFlag = false;
    SourceEditor *editor = f_.SynMemo1;
    const EnclosingTag found =
        ::SelectEnclosingTag(editor->Text(), editor->SelStart(), open, close);
    if (found.outcome == EnclosingTag::AtTextStart) {
        f_.ShowMessage(19, MessageKind::Information);
        return;
    }
    if (found.outcome != EnclosingTag::Found)
        return;
    editor->SetSelStart(int(found.start));
    editor->SetSelLength(int(found.length));
    CellSelectedFlag = found.cellSelected;
    RowSelectedFlag = found.rowSelected;
}

void SourceTableCommands::ToolButton8Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<td", u"</td>");
}

void SourceTableCommands::ToolButton11Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<tr", u"</tr>");
}

void SourceTableCommands::ToolButton12Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<table", u"</table>");
}

void SourceTableCommands::ToolButton19Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<form", u"</form>");
}

void SourceTableCommands::DeleteSelected(bool flag)
{
    if (flag && f_.ShowMessage(29, MessageKind::Confirmation, MessageButtons::YesNo) == Answer::Yes)
        f_.SynMemo1->SetSelText(QString());
}

void SourceTableCommands::ToolButtonDelTDClick()
{
    if (!f_.SourceViewActive())
        return;
    ToolButton8Click();
    DeleteSelected(CellSelectedFlag);
}

void SourceTableCommands::ToolButtonDelRowClick()
{
    if (!f_.SourceViewActive())
        return;
    ToolButton11Click();
    DeleteSelected(RowSelectedFlag);
}

void SourceTableCommands::ToolButtonDelTableClick()
{
    if (!f_.SourceViewActive())
        return;
    ToolButton12Click();
    DeleteSelected(RowSelectedFlag);
}

void SourceTableCommands::InsertRowOrCellText(bool cell)
{
    bool behind = false;
    if (cell) {
        TFormSelTd *dialog = f_.TableDialogs->CellPositionDialog();
        dialog->InterfaceLanguage = f_.InterfaceLanguage;
        dialog->FormShow();
        if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
            return;
        behind = dialog->Choice == 1;
    } else {
        TFormInsTR *dialog = f_.TableDialogs->RowPositionDialog();
        dialog->InterfaceLanguage = f_.InterfaceLanguage;
        dialog->FormShow();
        f_.Prompt().Exec(dialog);
        if (dialog->Choice == -1)
            return;
        behind = dialog->Choice == 1;
    }
    SourceEditor *editor = f_.SynMemo1;
    const TableEdit edit = ::InsertRowOrCellText(editor->Text(), editor->SelStart(),
                                                 editor->SelLength(), cell, behind);
    editor->SetSelStart(int(edit.start));
    editor->SetSelLength(int(edit.length));
    editor->SetSelText(edit.replacement);
    editor->SetSelStart(int(edit.selectAt));
    editor->SetSelLength(1);
}

void SourceTableCommands::InsertRow1Click()
{
    if (f_.SourceViewActive())
        InsertRowOrCellText(false);
}

void SourceTableCommands::InsertColumn1Click()
{
    if (f_.SourceViewActive())
        InsertRowOrCellText(true);
}

void SourceTableCommands::ToolButtonInsRowClick()
{
    if (f_.SourceViewActive())
        f_.Action(QStringLiteral("InsertRow1"))->trigger();
}

void SourceTableCommands::ToolButtonInsTDClick()
{
    if (f_.SourceViewActive())
        f_.Action(QStringLiteral("InsertColumn1"))->trigger();
}

void SourceTableCommands::ToolButtonMergeClick()
{
    if (!f_.SourceViewActive())
        return;
    SourceEditor *editor = f_.SynMemo1;
    const MergedCells merged = MergeSelectionText(editor->SelText());
    if (merged.messageRow != 0) {
        f_.ShowMessage(merged.messageRow, MessageKind::Error);
        return;
    }
    if (merged.text.isEmpty())
        return;
    editor->SetSelText(merged.text);
    SaveAfterMerge();
}

void SourceTableCommands::SaveAfterMerge()
{
    // An untitled document has no file to go to: it stays modified.
    const QString name = f_.CurrentFileName;
    if (name.trimmed().isEmpty() || name.toLower() == QLatin1String("untitled") ||
        name == f_.Msg(0))
        return;
    SourceEditor *editor = f_.SynMemo1;
    if (editor->SaveToFile(name).isEmpty())
        editor->SetModified(false);
    else
        f_.ShowMessage(24, MessageKind::Error, MessageButtons::Ok, name);
}

void SourceTableCommands::ToolButtonSplitClick()
{
    if (!f_.SourceViewActive())
        return;
    SourceEditor *editor = f_.SynMemo1;
    const QString selected = editor->SelText();
    if (TrimControls(selected).isEmpty()) {
        f_.ShowMessage(50, MessageKind::Error);
        return;
    }
    const QString split = SplitCellText(selected);
    editor->SetSelText(split);
    // Inside the row, behind the cell.
    if (split.size() >= 5 && AsciiEqualsIgnoreCase(QStringView(split).last(5), u"</tr>"))
        editor->SetSelStart(editor->SelStart() - 5);
    f_.Action(QStringLiteral("InsertColumn1"))->trigger();
}
