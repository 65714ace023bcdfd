/*
 * Edits the properties of one form element, with three fields whose captions depend on the tag.
 * Configure has to succeed first, then SetFields and SetOptions fill the controls, and Fields and
 * Options read them back. FormShow sets only tooltips and the cancel text, so it does not disturb
 * the captions.
 */
#include "TFormPropInp.h"

#include "PropertyEditorText.h"

TFormPropInp::TFormPropInp(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormPropInp::Configure(const QString &tag)
{
    // Checked before anything is touched, so a refused tag leaves the previous contents and title
    // in place.
    const auto labels = FormFieldLabels(tag);
    if (!labels)
        return false;
    // Because everything is emptied here, calling Configure after SetFields or SetOptions would
    // lose their values.
    for (QLineEdit *e : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6})
        e->clear();
    ui.ListBox1->clear();
    setWindowTitle(QLatin1Char('<') + tag + QLatin1Char('>'));
    ui.Label4->setText((*labels)[0]);
    ui.Label5->setText((*labels)[1]);
    ui.Label6->setText((*labels)[2]);
    return true;
}

void TFormPropInp::SetFields(const FormFieldProperties &f)
{
    ui.Edit1->setText(f.name);
    // The type sits in Edit6, so the control numbers do not follow the member order; Fields must
    // mirror this same mapping.
    ui.Edit6->setText(f.type);
    ui.Edit2->setText(f.first);
    ui.Edit3->setText(f.second);
    ui.Edit4->setText(f.third);
    ui.Edit5->setText(f.value);
}

FormFieldProperties TFormPropInp::Fields() const
{
    return {ui.Edit1->text(), ui.Edit6->text(), ui.Edit2->text(),
            ui.Edit3->text(), ui.Edit4->text(), ui.Edit5->text()};
}

void TFormPropInp::SetOptions(const QStringList &options)
{
    ui.ListBox1->clear();
    for (const QString &text : options) {
        // Passing the list to the constructor appends the item and gives the list ownership, so
        // clear() deletes it.
        auto *item = new QListWidgetItem(text, ui.ListBox1);
        // List items are not editable by default; the flag is added to the existing ones to keep
        // them selectable and enabled.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

QStringList TFormPropInp::Options() const
{
    QStringList out;
    // Each row is returned, including empty and repeated texts, so positions still correspond to
    // the rows.
    for (int i = 0; i < ui.ListBox1->count(); ++i)
        out << ui.ListBox1->item(i)->text();
    return out;
}

void TFormPropInp::FormShow()
{
    const Language l = InterfaceLanguage;
    ui.Label1->setToolTip(InLanguage(l, "Name des Feldes", "Name attribute"));
    ui.Label2->setToolTip(InLanguage(l, "Typ des Feldes", "Type attribute"));
    ui.Label4->setToolTip(InLanguage(l, "Grösse", "Size"));
    ui.Label5->setToolTip(
        InLanguage(l, "Maximale Anzahl Zeichen", "Max length(number of characters)"));
    ui.Label6->setToolTip(InLanguage(l, "Breite", "Width"));
    ui.Label3->setToolTip(InLanguage(l, "Wert", "Value attribute"));
    ui.Label7->setToolTip(InLanguage(l, "Optionen", "Options"));
    ui.BitBtn2->setText(InLanguage(l, "Abbrechen", "Cancel"));
}
