/*
 * Shows two tag texts handed over by SetTags and closes on its one button; FormShow fills only the
 * labels, so it can run before or after SetTags.
 */
#include "TFormProperty.h"

TFormProperty::TFormProperty(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormProperty::SetTags(const QString &elementTag, const QString &parentTag)
{
    ui.Edit1->setText(elementTag);
    ui.Edit2->setText(parentTag);
}

void TFormProperty::FormShow()
{
    ui.Label1->setText(InLanguage(InterfaceLanguage, "Aktives HTML Element", "Active element"));
    ui.Label2->setText(InLanguage(InterfaceLanguage, "Eltern Element", "Parent element"));
}
