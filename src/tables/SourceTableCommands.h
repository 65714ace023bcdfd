#pragma once
// The table tool buttons and menu items in the source view: select, delete and insert rows,
// cells and tables, merge and split cells, all on the HTML text. In the designer view they hand
// over to the designer's element commands.
#include <QObject>
#include <QStringView>

class CommandContext;
class TFormInsTR;
class TFormSelTd;

class SourceTableCommands : public QObject {
    Q_OBJECT
public:
    explicit SourceTableCommands(CommandContext &context);

    // Selects the element around the caret that open begins and close ends; message row 19
    // when the caret is in front of every such element at the start of the text.
    void SelectEnclosingTag(QStringView open, QStringView close);

    void ToolButton8Click();  // select cell
    void ToolButton11Click(); // select row
    void ToolButton12Click(); // select table
    void ToolButton19Click(); // select form
    void ToolButtonDelTDClick();
    void ToolButtonDelRowClick();
    void ToolButtonDelTableClick();
    void InsertRow1Click();
    void InsertColumn1Click();
    void ToolButtonInsRowClick();
    void ToolButtonInsTDClick();
    void ToolButtonMergeClick();
    void ToolButtonSplitClick();

    // Asks where the new row or cell goes and inserts it beside the one at the caret.
    void InsertRowOrCellText(bool cell);

    // The dialogs asking where a new row or cell goes; made on first use.
    TFormInsTR *RowPositionDialog();
    TFormSelTd *CellPositionDialog();

private:
    // Deletes the selection when the flag is set and the user agrees.
    void DeleteSelected(bool flag);
    void SaveAfterMerge();
    CommandContext &f_;
    TFormInsTR *rowPosition_ = nullptr;
    TFormSelTd *cellPosition_ = nullptr;
};
