/*
 * Shows the attributes of one image as nine plain texts and hands them back unparsed. The caller
 * fills the controls through SetFields, calls FormShow for the language, and reads Fields once the
 * dialog is accepted; the controls themselves are the only storage.
 */
#include "TFormImgInfo.h"

TFormImgInfo::TFormImgInfo(QWidget *parent) : DialogWithHelp(200, parent)
{
    ui.setupUi(this);
    ui.ComboBox1->setCurrentIndex(-1);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormImgInfo::SetFields(const ImgInfoFields &f)
{
    ui.Edit1->setText(f.src);
    ui.Edit2->setText(f.alt);
    ui.EditStyle->setText(f.style);
    ui.Edit3->setText(f.width);
    ui.Edit4->setText(f.height);
    ui.Edit5->setText(f.border);
    // A page may hold an alignment the list does not offer; it is shown as it is.
    ui.ComboBox1->setCurrentIndex(-1);
    // Must follow the index reset: selecting index -1 empties the edit text of an editable box.
    ui.ComboBox1->setEditText(f.align);
    ui.Edit6->setText(f.vspace);
    ui.Edit7->setText(f.hspace);
}

ImgInfoFields TFormImgInfo::Fields() const
{
    // Positional, in the order ImgInfoFields declares its members; all are QString, so a swapped
    // pair would still compile.
    return {ui.Edit1->text(), ui.Edit2->text(), ui.EditStyle->text(),        ui.Edit3->text(),
            ui.Edit4->text(), ui.Edit5->text(), ui.ComboBox1->currentText(), ui.Edit6->text(),
            ui.Edit7->text()};
}

void TFormImgInfo::FormShow()
{
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
}
