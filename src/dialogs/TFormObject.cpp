/*
 * Gathers the attributes and parameter lines of an object element and builds its text on OK.
 * Choosing a preset in ComboBox1 rewrites the fields and also three labels, whose texts Fields
 * later reads back as attribute names. The body is edited with plain line feeds in Memo1 and
 * leaves through Body with CR LF. FormShow must run before each showing, since it clears the
 * previous result and preset.
 */
#include "TFormObject.h"

TFormObject::TFormObject(QWidget *parent) : DialogWithHelp(140, parent)
{
    ui.setupUi(this);
    ui.ComboBox1->setCurrentIndex(-1);
    ui.ComboBox2->setCurrentIndex(-1);
    // Connected after both boxes were set to -1, so neither handler runs during construction.
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &TFormObject::ComboBox1Change);
    connect(ui.ComboBox2, &QComboBox::currentIndexChanged, this, &TFormObject::ComboBox2Change);
    connect(ui.ButtonAdd, &QPushButton::clicked, this, &TFormObject::ButtonAddClick);
    connect(ui.Button1, &QPushButton::clicked, ui.Memo1, &QPlainTextEdit::clear);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormObject::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormObject::BitBtn2Click);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(140);
    });
}

void TFormObject::FormShow()
{
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Eindeutige ID der Objektklasse",
                                     "Unique ID of the object class"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Codebasis", "Code base"));
    ui.Label8->setToolTip(InLanguage(InterfaceLanguage, "Imagemap Name", "Image map name"));
    ui.Label3->setToolTip(InLanguage(InterfaceLanguage, "Breite", "Width"));
    ui.Label5->setToolTip(InLanguage(InterfaceLanguage, "Parametername", "Parameter name"));
    ui.Label10->setToolTip(InLanguage(InterfaceLanguage, "Rahmen", "Border"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage, "Höhe", "Height"));
    ui.Label6->setToolTip(InLanguage(InterfaceLanguage, "Wert", "Value"));
    ui.Label9->setToolTip(InLanguage(InterfaceLanguage, "Liste Parameter", "List of parameters"));
    ui.Label7->setText(InLanguage(InterfaceLanguage, "Objecttyp auswählen", "Select object type"));
    ui.ButtonAdd->setText(InLanguage(InterfaceLanguage, "Hinzufügen", "Add"));
    ui.Button1->setText(InLanguage(InterfaceLanguage, "Löschen", "Delete"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    // If a box had a selection, its handler runs here and returns at once on the negative index.
    // The labels, map state and fields are therefore reset explicitly below.
    ui.ComboBox1->setCurrentIndex(-1);
    ui.ComboBox2->setCurrentIndex(-1);
    ObjectHtml.clear();
    // All three names back to those of an object without a preset, so that a name typed
    // after a Java object is not written as its codetype.
    ui.Label1->setText(QStringLiteral("classid"));
    ui.Label2->setText(QStringLiteral("codebase"));
    ui.Label11->setText(QStringLiteral("name"));
    ui.EditMap->setEnabled(false);
    ClearAll();
}

void TFormObject::ClearAll()
{
    // Width and height are left out on purpose: ComboBox1Change clears first and then passes both
    // to the preset.
    for (QLineEdit *field :
         {ui.EditClass, ui.EditCode, ui.EditName, ui.EditBorder, ui.EditPName, ui.EditPValue})
        field->clear();
    ui.Memo1->clear();
    ui.EditMap->setText(QStringLiteral("#"));
}

void TFormObject::ComboBox1Change()
{
    const int index = ui.ComboBox1->currentIndex();
    if (index < 0)
        return;
    // Has to come before the preset is written, or it would wipe the new values.
    ClearAll();
    // The list index is cast straight to the enum, so the entries of ComboBox1 must keep the order
    // of ObjectPresetKind.
    const ObjectPreset p =
        ObjectPresetFor(ObjectPresetKind(index), ui.EditWidth->text(), ui.EditHeight->text());
    // These captions are data as well as display, so they must not be translated; FormShow gives
    // Label1 and Label2 only translated tooltips.
    ui.Label1->setText(p.classAttribute);
    ui.Label2->setText(p.codeAttribute);
    ui.Label11->setText(p.nameAttribute);
    ui.EditClass->setText(p.classId);
    ui.EditCode->setText(p.code);
    ui.EditName->setText(p.name);
    ui.EditMap->setEnabled(p.mapEnabled);
    // The copy is needed because p is const and replace works in place. A body "a\r\nb" is shown
    // as "a\nb", and Body turns it back into "a\r\nb".
    ui.Memo1->setPlainText(QString(p.body).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TFormObject::ComboBox2Change()
{
    const QString type = ui.ComboBox2->currentText();
    if (ui.ComboBox2->currentIndex() < 0)
        return;
    // The MIME type belongs to a different field for each preset: the code field for data, the
    // name field for Java. Other presets ignore the choice.
    switch (ObjectPresetKind(ui.ComboBox1->currentIndex())) {
    case ObjectPresetKind::Data: ui.EditCode->setText(type); break;
    case ObjectPresetKind::Java: ui.EditName->setText(type); break;
    default: break;
    }
}

void TFormObject::ButtonAddClick()
{
    // Added as a new line after whatever the body already holds; the name and value fields keep
    // their text.
    ui.Memo1->appendPlainText(ObjectParamLine(ui.EditPName->text(), ui.EditPValue->text()));
}

QString TFormObject::Body() const
{
    return ui.Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

ObjectFields TFormObject::Fields() const
{
    ObjectFields f;
    f.nameAttribute = ui.Label11->text();
    f.name = ui.EditName->text();
    f.classAttribute = ui.Label1->text();
    f.classId = ui.EditClass->text();
    f.codeAttribute = ui.Label2->text();
    f.code = ui.EditCode->text();
    f.width = ui.EditWidth->text();
    f.height = ui.EditHeight->text();
    f.border = ui.EditBorder->text();
    // Passed on even while the field is disabled; it then holds "#", because ClearAll runs
    // whenever this class disables it.
    f.usemap = ui.EditMap->text();
    f.body = Body();
    return f;
}

void TFormObject::BitBtn1Click()
{
    // Stored before accept, so the result is ready when the dialog closes.
    ObjectHtml = ObjectText(Fields());
    accept();
}

void TFormObject::BitBtn2Click()
{
    // Escape does not pass through this slot, but it also ends with an empty result because
    // FormShow has cleared it beforehand.
    ObjectHtml.clear();
    reject();
}
