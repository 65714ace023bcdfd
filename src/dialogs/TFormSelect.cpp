/*
 * Lets the user pick one list row: FormShow resets the choice and preselects the first row, and
 * the action button stores the current row, -1 in an empty list, before done ends the dialog with
 * AbortResult.
 */
#include "TFormSelect.h"

TFormSelect::TFormSelect(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormSelect::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelect::FormShow()
{
    ChosenIndex = -1;
    if (ui.ListBox1->count() > 0)
        ui.ListBox1->setCurrentRow(0);
    const ElementListTexts texts = ElementListCaptions(InterfaceLanguage, ActionCaption);
    setWindowTitle(texts.caption);
    ui.Label3->setText(texts.heading);
    ui.BitBtn2->setText(texts.action);
    ui.BitBtn3->setText(texts.cancel);
}

void TFormSelect::BitBtn2Click()
{
    ChosenIndex = ui.ListBox1->currentRow();
    done(AbortResult);
}
