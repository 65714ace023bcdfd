/*
 * Collects the settings of a form and, on OK, turns them into its HTML. SetFields and Fields are
 * mirror images that move a FormFields value into the widgets and back, so a setting added to one
 * has to be added to the other. FormShow changes captions and the result but no entries, so values
 * set before it survive.
 */
#include "TFormFormular.h"

namespace {
// Selects the matching item, so the box's index follows its text; other text is kept as
// typed.
void SetComboText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setEditText(text);
}
} // namespace

TFormFormular::TFormFormular(QWidget *parent) : DialogWithHelp(150, parent)
{
    ui.setupUi(this);
    // The widgets start with the defaults of FormFields, not with those of the form file.
    SetFields(FormFields());
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormFormular::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked does not send clicked, so SetFields can tick the upload box without
    // CheckUploadClick replacing the method and encoding it has just set.
    connect(ui.CheckUpload, &QCheckBox::clicked, this, &TFormFormular::CheckUploadClick);
}

void TFormFormular::FormShow()
{
    FormText.clear();
    ui.CheckSubmit->setText(
        InLanguage(InterfaceLanguage, "Submit Button einfügen", "Insert submit button"));
    ui.CheckReset->setText(
        InLanguage(InterfaceLanguage, "Reset Button einfügen", "Insert reset button"));
    ui.CheckInput->setText(InLanguage(InterfaceLanguage, "Eingabefeld einfügen", "Insert input"));
    ui.CheckUpload->setText(
        InLanguage(InterfaceLanguage, "Datei Upload einfügen", "Insert file upload"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
}

FormFields TFormFormular::Fields() const
{
    FormFields f;
    f.name = ui.EditName->text();
    f.action = ui.EditAction->text();
    f.method = ui.Method->currentText();
    f.encType = ui.EncType->currentText();
    f.onSubmit = ui.EditSubmit->text();
    f.input = ui.CheckInput->isChecked();
    f.upload = ui.CheckUpload->isChecked();
    f.submit = ui.CheckSubmit->isChecked();
    f.reset = ui.CheckReset->isChecked();
    return f;
}

void TFormFormular::SetFields(const FormFields &f)
{
    ui.EditName->setText(f.name);
    ui.EditAction->setText(f.action);
    SetComboText(ui.Method, f.method);
    SetComboText(ui.EncType, f.encType);
    ui.EditSubmit->setText(f.onSubmit);
    ui.CheckInput->setChecked(f.input);
    ui.CheckUpload->setChecked(f.upload);
    ui.CheckSubmit->setChecked(f.submit);
    ui.CheckReset->setChecked(f.reset);
}

void TFormFormular::SetEditingExisting(bool on)
{
    // Each control is set both ways, so passing false brings back the state for a new form.
    ui.EditSubmit->setVisible(!on);
    ui.LabelSubmit->setVisible(!on);
    for (QCheckBox *box : {ui.CheckInput, ui.CheckUpload, ui.CheckSubmit, ui.CheckReset})
        box->setEnabled(!on);
}

void TFormFormular::BitBtn1Click()
{
    // The :: picks the free function, which the member of the same name hides here.
    FormText = ::FormText(Fields());
    accept();
}

void TFormFormular::CheckUploadClick(bool checked)
{
    const UploadChoice choice = UploadToggled(checked);
    // A negative index means the toggle has no say on that box, and the user's choice stays.
    if (choice.method >= 0)
        ui.Method->setCurrentIndex(choice.method);
    if (choice.encType >= 0)
        ui.EncType->setCurrentIndex(choice.encType);
}
