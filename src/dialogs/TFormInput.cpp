#include "TFormInput.h"

#include "context/Prompter.h"

#include <QKeyEvent>

TFormInput::TFormInput(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.ComboBoxType, &QComboBox::currentTextChanged, this, &TFormInput::TypeChanged);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormInput::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormInput::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormInput::reject);
}

void TFormInput::FormShow()
{
    const bool en = InterfaceLanguage == Language::English;
    const auto text = [en](const char *german, const char *english) {
        return QString::fromUtf8(en ? english : german);
    };
    ui.Label1->setToolTip(text("Name des Feldes", "Name attribute"));
    ui.Label2->setToolTip(text("Grösse", "Size"));
    ui.Label3->setToolTip(text("Maximale Anzahl Zeichen", "Max length(number of characters)"));
    ui.Label4->setToolTip(text("Typ des Feldes", "Type attribute"));
    ui.Label5->setToolTip(text("Wert", "Value"));
    ui.Label6->setToolTip(text("OnClick Ereignis definieren", "Define OnClick event"));
    ui.Label7->setToolTip(
        text("Bild für Schaltfläche verwenden (optional)", "Use button image (optional)"));
    ui.Label7->setText(text("Grafik Schaltfläche", "Button graphics"));
    ui.BitBtn3->setText(text("Abbrechen", "Cancel"));
    FieldText.clear();
    const int kind = Kind >= 0 && Kind < ui.ComboBoxType->count() ? Kind : InputKindText;
    ui.ComboBoxType->setCurrentIndex(kind);
    // A type typed over the item is replaced too.
    ui.ComboBoxType->setEditText(ui.ComboBoxType->itemText(kind));
    TypeChanged();
}

void TFormInput::TypeChanged()
{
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
    f.imageButton = ImageButton;
    return f;
}

void TFormInput::BitBtn1Click()
{
    if (!Prompt)
        return;
    const QString path = Prompt->OpenFileName(QString(), QString(), InputPictureFilter());
    if (!path.isEmpty())
        ui.EditImage->setText(InputPictureName(path));
}

void TFormInput::BitBtn2Click()
{
    FieldText = InputText(Fields());
    accept();
}

void TFormInput::reject()
{
    FieldText.clear();
    QDialog::reject();
}

void TFormInput::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && ShowHelp) {
        ShowHelp(150);
        return;
    }
    QDialog::keyPressEvent(event);
}
