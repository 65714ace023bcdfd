#pragma once
// The table dialog: rows, columns, the table's attributes and those of every cell; OK
// builds the table text for the caller.
#include "DialogWithHelp.h"
#include "TableText.h"
#include "common/Language.h"
#include "ui_TFormTable.h"

class Prompter;

class TFormTable : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormTable(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    // A new table: the table group is enabled, the cell spans and CheckBoxBehind are not.
    bool NewTableMode = true;
    Prompter *Prompt = nullptr;

    // The result: the whole table, empty unless OK was pressed since the last FormShow.
    QString TableHtml;

    // Texts for the language, result cleared, the mode applied and the swatches set.
    void FormShow();
    // OK: numbers repaired in their fields, the table built, the dialog closed.
    void BitBtn1Click();
    // The entries as they stand.
    TableFields Fields() const;

    Ui::TFormTable ui;

private:
    void SetFields(const TableFields &fields);
};
