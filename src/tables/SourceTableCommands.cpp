/*
 * Runs the table buttons and menu items on the HTML text while the source view is active and
 * passes them to the designer's element commands otherwise. The text work is done by free
 * functions that take the text and offsets and return a result; the methods here fetch the
 * selection, apply that result to the editor and show messages. Selecting also sets the cell and
 * row flags in the shared state, and deleting relies on them. Splitting a cell ends by starting
 * the insertion of a new one.
 */
#include "SourceTableCommands.h"

#include "SourceTableText.h"
#include "TFormInsTR.h"
#include "TFormSelTd.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "context/CommandContext.h"
#include "context/LazyDialog.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QAction>

SourceTableCommands::SourceTableCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    // The merge and split menu items share the method of their tool button, so both entries must
    // change together.
    const std::pair<CommandId, void (SourceTableCommands::*)()> handlers[] = {
        {CommandId::ToolButton8Click, &SourceTableCommands::ToolButton8Click},
        {CommandId::ToolButton11Click, &SourceTableCommands::ToolButton11Click},
        {CommandId::ToolButton12Click, &SourceTableCommands::ToolButton12Click},
        {CommandId::ToolButton19Click, &SourceTableCommands::ToolButton19Click},
        {CommandId::ToolButtonDelTDClick, &SourceTableCommands::ToolButtonDelTDClick},
        {CommandId::ToolButtonDelRowClick, &SourceTableCommands::ToolButtonDelRowClick},
        {CommandId::ToolButtonDelTableClick, &SourceTableCommands::ToolButtonDelTableClick},
        {CommandId::InsertRow1Click, &SourceTableCommands::InsertRow1Click},
        {CommandId::InsertColumn1Click, &SourceTableCommands::InsertColumn1Click},
        {CommandId::ToolButtonInsRowClick, &SourceTableCommands::ToolButtonInsRowClick},
        {CommandId::ToolButtonInsTDClick, &SourceTableCommands::ToolButtonInsTDClick},
        {CommandId::ToolButtonMergeClick, &SourceTableCommands::ToolButtonMergeClick},
        {CommandId::Mergecells1Click, &SourceTableCommands::ToolButtonMergeClick},
        {CommandId::ToolButtonSplitClick, &SourceTableCommands::ToolButtonSplitClick},
        {CommandId::Splitcell1Click, &SourceTableCommands::ToolButtonSplitClick},
    };
    // The member pointer is copied into the lambda because the table is gone when the constructor
    // returns. The handlers also keep this, so the object must outlive their last call.
    for (const auto &[id, method] : handlers)
        f_.RegisterHandler(id, [this, m = method] { (this->*m)(); });
}

TFormInsTR *SourceTableCommands::RowPositionDialog()
{
    return MadeOnce(rowPosition_, f_);
}

TFormSelTd *SourceTableCommands::CellPositionDialog()
{
    return MadeOnce(cellPosition_, f_);
}

// Both flags are cleared before the search, so a failed one cannot leave a flag from an earlier
// selection for the delete commands to act on. Only a caret in front of the elements gives a
// message; an element without an end leaves the selection alone silently.
void SourceTableCommands::SelectEnclosingTag(QStringView open, QStringView close)
{
    f_.State().CellSelectedFlag = false;
    f_.State().RowSelectedFlag = false;
    SourceEditor *editor = &f_.Source();
    // The leading :: reaches the free function; the member of the same name would hide it.
    const EnclosingTag found =
        ::SelectEnclosingTag(editor->Text(), editor->SelStart(), open, close);
    if (found.outcome == EnclosingTag::AtTextStart) {
        f_.ShowMessage(MessageId::CaretNotInTable, MessageKind::Information);
        return;
    }
    if (found.outcome != EnclosingTag::Found)
        return;
    editor->SetSelStart(int(found.start));
    editor->SetSelLength(int(found.length));
    f_.State().CellSelectedFlag = found.cellSelected;
    f_.State().RowSelectedFlag = found.rowSelected;
}

void SourceTableCommands::ToolButton8Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<td", u"</td>");
    else
        f_.Elements().RunElementCommand(ElementCommand::SelectCell);
}

void SourceTableCommands::ToolButton11Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<tr", u"</tr>");
    else
        f_.Elements().RunElementCommand(ElementCommand::SelectRow);
}

void SourceTableCommands::ToolButton12Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<table", u"</table>");
    else
        f_.Elements().RunElementCommand(ElementCommand::SelectTable);
}

void SourceTableCommands::ToolButton19Click()
{
    if (f_.SourceViewActive())
        SelectEnclosingTag(u"<form", u"</form>");
    else
        f_.Elements().RunElementCommand(ElementCommand::SelectForm);
}

// The flag is tested first, so the question appears only when the search just before it selected
// something.
void SourceTableCommands::DeleteSelected(bool flag)
{
    if (flag && f_.ShowMessage(MessageId::ConfirmDelete, MessageKind::Confirmation,
                               MessageButtons::YesNo) == Answer::Yes)
        f_.Source().SetSelText(QString());
}

void SourceTableCommands::ToolButtonDelTDClick()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().RunElementCommand(ElementCommand::DeleteCell);
        return;
    }
    // Selecting comes first because it writes the flag read on the next line.
    ToolButton8Click();
    DeleteSelected(f_.State().CellSelectedFlag);
}

void SourceTableCommands::ToolButtonDelRowClick()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().RunElementCommand(ElementCommand::DeleteRow);
        return;
    }
    ToolButton11Click();
    DeleteSelected(f_.State().RowSelectedFlag);
}

void SourceTableCommands::ToolButtonDelTableClick()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().RunElementCommand(ElementCommand::DeleteTable);
        return;
    }
    ToolButton12Click();
    // The row flag is right here: selecting with "<table" sets it just as "<tr" does, and there is
    // no flag for tables.
    DeleteSelected(f_.State().RowSelectedFlag);
}

void SourceTableCommands::InsertRowOrCellText(bool cell)
{
    bool behind = false;
    if (cell) {
        TFormSelTd *dialog = CellPositionDialog();
        dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
        dialog->FormShow();
        // An untouched cell dialog has Choice 0, the same as "before", so only the modal result
        // shows a cancel. The row dialog below has -1 for that, and its modal result is ignored.
        if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
            return;
        behind = dialog->Choice == 1;
    } else {
        TFormInsTR *dialog = RowPositionDialog();
        dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
        dialog->FormShow();
        f_.Prompt().Exec(dialog);
        if (dialog->Choice == -1)
            return;
        behind = dialog->Choice == 1;
    }
    SourceEditor *editor = &f_.Source();
    // The offsets refer to the text before the change, so the selection is set first and then
    // replaced. For a new cell behind, with the caret at 8 in "<tr><td>a</td></tr>", the edit
    // starts at 14 with length 0, between "</td>" and "</tr>". Afterwards one character at
    // selectAt is selected, here the "<" of the new cell.
    const TableEdit edit = ::InsertRowOrCellText(editor->Text(), editor->SelStart(),
                                                 editor->SelLength(), cell, behind);
    editor->SetSelStart(int(edit.start));
    editor->SetSelLength(int(edit.length));
    editor->SetSelText(edit.replacement);
    editor->SetSelStart(int(edit.selectAt));
    editor->SetSelLength(1);
}

// This and ToolButtonInsRowClick each do the work for one view and trigger the other's action for
// the other view. Their view tests must stay opposite, or the two would trigger each other without
// end. The cell pair works the same way.
void SourceTableCommands::InsertRow1Click()
{
    if (f_.SourceViewActive())
        InsertRowOrCellText(false);
    else
        f_.Action(QStringLiteral("ToolButtonInsRow"))->trigger();
}

void SourceTableCommands::InsertColumn1Click()
{
    if (f_.SourceViewActive())
        InsertRowOrCellText(true);
    else
        f_.Action(QStringLiteral("ToolButtonInsTD"))->trigger();
}

void SourceTableCommands::ToolButtonInsRowClick()
{
    if (f_.SourceViewActive())
        f_.Action(QStringLiteral("InsertRow1"))->trigger();
    else
        f_.Elements().RunElementCommand(ElementCommand::InsertRow);
}

void SourceTableCommands::ToolButtonInsTDClick()
{
    if (f_.SourceViewActive())
        f_.Action(QStringLiteral("InsertColumn1"))->trigger();
    else
        f_.Elements().RunElementCommand(ElementCommand::InsertCell);
}

void SourceTableCommands::ToolButtonMergeClick()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().MergeSelectedCells();
        return;
    }
    SourceEditor *editor = &f_.Source();
    const MergedCells merged = MergeSelectionText(editor->SelText());
    // A row other than 0 is the number of the message: 40 when the selection does not begin with a
    // complete cell tag, 41 when it holds a nested table, 42 when the cells have no content.
    if (merged.messageRow != 0) {
        f_.ShowMessage(MessageId(merged.messageRow), MessageKind::Error);
        return;
    }
    // No message and no text means there was no closing "</td>" behind the first tag; replacing
    // would then erase the selection.
    if (merged.text.isEmpty())
        return;
    // The text is replaced before saving so that the file receives the merged cell.
    // "<td>a</td><td>b</td>" becomes one cell holding "a b".
    editor->SetSelText(merged.text);
    SaveAfterMerge();
}

void SourceTableCommands::SaveAfterMerge()
{
    // An untitled document has no file to go to: it stays modified.
    if (!f_.Document().IsUntitled())
        f_.Files().SaveDocument();
}

void SourceTableCommands::ToolButtonSplitClick()
{
    if (!f_.SourceViewActive()) {
        f_.Elements().RunElementCommand(ElementCommand::SplitCell);
        return;
    }
    SourceEditor *editor = &f_.Source();
    const QString selected = editor->SelText();
    if (TrimControls(selected).isEmpty()) {
        f_.ShowMessage(MessageId::NoCellSelected, MessageKind::Error);
        return;
    }
    // Lowers the first cell's colspan by one, never below 1, to make room for the new cell: 3
    // becomes 2. A cell without colspan keeps its tag.
    const QString split = SplitCellText(selected);
    editor->SetSelText(split);
    // Inside the row, behind the cell.
    if (split.size() >= 5 && AsciiEqualsIgnoreCase(QStringView(split).last(5), u"</tr>"))
        editor->SetSelStart(editor->SelStart() - 5);
    // In the source view this asks for the position and inserts the second cell at the caret set
    // above. When a whole row was selected, that caret was moved back by the 5 characters of
    // "</tr>", since a cell behind them would lie outside the row.
    f_.Action(QStringLiteral("InsertColumn1"))->trigger();
}
