/*
 * Collects the attributes of one form field and turns them into text when the user confirms.
 * FormShow prepares each showing and ends in TypeChanged, which also runs whenever the text of the
 * type box changes and refills the captions, length and name. BitBtn2Click passes the gathered
 * Fields to InputText and leaves the outcome in FieldText, which the other ways out leave empty.
 */
#include "TFormInput.h"

#include "context/Prompter.h"

TFormInput::TFormInput(QWidget *parent) : DialogWithHelp(150, parent)
{
    ui.setupUi(this);
    connect(ui.ComboBoxType, &QComboBox::currentTextChanged, this, &TFormInput::TypeChanged);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormInput::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormInput::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormInput::reject);
}

void TFormInput::FormShow()
{
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Name des Feldes", "Name attribute"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Grösse", "Size"));
    ui.Label3->setToolTip(InLanguage(InterfaceLanguage, "Maximale Anzahl Zeichen",
                                     "Max length(number of characters)"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage, "Typ des Feldes", "Type attribute"));
    ui.Label5->setToolTip(InLanguage(InterfaceLanguage, "Wert", "Value"));
    ui.Label6->setToolTip(
        InLanguage(InterfaceLanguage, "OnClick Ereignis definieren", "Define OnClick event"));
    ui.Label7->setToolTip(InLanguage(InterfaceLanguage,
                                     "Bild für Schaltfläche verwenden (optional)",
                                     "Use button image (optional)"));
    ui.Label7->setText(InLanguage(InterfaceLanguage, "Grafik Schaltfläche", "Button graphics"));
    ui.BitBtn3->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    FieldText.clear();
    // A Kind outside the list falls back to the text type: with n items, both -1 and n give
    // InputKindText.
    const int kind = Kind >= 0 && Kind < ui.ComboBoxType->count() ? Kind : InputKindText;
    ui.ComboBoxType->setCurrentIndex(kind);
    // A type typed over the item is replaced too.
    ui.ComboBoxType->setEditText(ui.ComboBoxType->itemText(kind));
    // Called by hand because the signal stays silent when the type is the same as at the last
    // showing; name and length would then keep their old contents.
    TypeChanged();
}

void TFormInput::TypeChanged()
{
    // Name and length typed by the user are overwritten on each type change, while size, value,
    // click and image stay.
    const InputTypeLayout layout = InputTypeChanged(ui.ComboBoxType->currentText());
    ui.Label2->setText(layout.sizeCaption);
    ui.Label3->setText(layout.lengthCaption);
    ui.EditLength->setText(layout.length);
    ui.EditName->setText(layout.name);
}

InputFields TFormInput::Fields() const
{
    InputFields f;
    f.name = ui.EditName->text();
    f.size = ui.EditSize->text();
    f.length = ui.EditLength->text();
    f.type = ui.ComboBoxType->currentText();
    f.value = ui.EditValue->text();
    f.click = ui.EditClick->text();
    f.image = ui.EditImage->text();
    // Comes from the caller's flag, not from a control.
    f.imageButton = ImageButton;
    return f;
}

void TFormInput::BitBtn1Click()
{
    if (!Prompt)
        return;
    const QString path = Prompt->OpenFileName(QString(), QString(), InputPictureFilter());
    // An empty path means nothing was chosen, so the picture entered earlier stays.
    if (!path.isEmpty())
        ui.EditImage->setText(InputPictureName(path));
}

void TFormInput::BitBtn2Click()
{
    FieldText = InputText(Fields());
    accept();
}

// Overrides the virtual function, so Escape and closing the window drop the result just as the
// cancel button does.
void TFormInput::reject()
{
    FieldText.clear();
    QDialog::reject();
}
