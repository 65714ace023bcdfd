/*
 * Edits the properties of one table cell as plain text, without checking them. The caller sets
 * language, prompter and fields, runs FormShow and shows the dialog, then reads Fields if
 * Confirmed is true. The colour field is the single source for the swatch: typing, SetFields and
 * the colour chooser all change its text, and the text's change signal repaints the panel.
 */
#include "TFormTD.h"

#include "common/HtmlText.h"
#include "context/ColorRef.h"
#include "context/Prompter.h"

TFormTD::TFormTD(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    // No entry is selected at first, so an alignment nobody set reads back as empty and not as the
    // first entry of the list.
    ui.ComboBox2->setCurrentIndex(-1);
    ui.ComboBox3->setCurrentIndex(-1);
    connect(ui.EditColor, &QLineEdit::textChanged, this, &TFormTD::UpdateSwatch);
    connect(ui.Button1, &QPushButton::clicked, this, &TFormTD::Button1Click);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TFormTD::SpeedButton1Click);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormTD::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormTD::BitBtn2Click);
}

void TFormTD::SetFields(const TdFields &f)
{
    ui.ComboBox2->setEditText(f.align);
    ui.ComboBox3->setEditText(f.vAlign);
    ui.Edit1->setText(f.width);
    ui.Edit2->setText(f.height);
    ui.Edit3->setText(f.colSpan);
    ui.Edit4->setText(f.rowSpan);
    ui.EditColor->setText(f.bgColor);
    ui.EditTDClass->setText(f.className);
}

TdFields TFormTD::Fields() const
{
    // The values are matched to the members of TdFields by position. All of them are QString, so a
    // swapped pair would still compile and put, say, the height into the width.
    return {ui.ComboBox2->currentText(),
            ui.ComboBox3->currentText(),
            ui.Edit1->text(),
            ui.Edit2->text(),
            ui.Edit3->text(),
            ui.Edit4->text(),
            ui.EditColor->text(),
            ui.EditTDClass->text()};
}

void TFormTD::FormShow()
{
    // Escape and the window's close button do not pass through BitBtn2Click, so a true value from
    // the last use would survive them without this reset.
    Confirmed = false;
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Breite", "Width"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Höhe", "Height"));
    ui.Label3->setToolTip(InLanguage(InterfaceLanguage, "Spaltenbereich", "Col span"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage, "Ausrichtung", "Alignment"));
    ui.Label5->setToolTip(InLanguage(InterfaceLanguage, "Zeilenbereich", "Row span"));
    ui.Label6->setToolTip(InLanguage(InterfaceLanguage, "Hintergrungfarbe", "Background color"));
    ui.Label7->setToolTip(InLanguage(InterfaceLanguage, "Class Attribut", "Class attribute"));
    ui.Label14->setToolTip(
        InLanguage(InterfaceLanguage, "Vertikale Ausrichtung", "Vertical alignment"));
    ui.Button1->setToolTip(InLanguage(InterfaceLanguage, "Farbe auswählen", "Choose color"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    // The field's signal fires only when its text changes, so a show with the same or an empty
    // colour needs this call to set the panel.
    UpdateSwatch();
}

void TFormTD::UpdateSwatch()
{
    // The button face unless the field names a colour.
    const uint32_t value = HTML2Color(ui.EditColor->text());
    QPalette pal = ui.Panel1->palette();
    // The face colour comes from the dialog's own palette, not from the panel's, which may still
    // hold the colour of an earlier call.
    pal.setColor(QPalette::Window,
                 value == kNoColor ? palette().color(QPalette::Button) : FromColorRef(value));
    ui.Panel1->setPalette(pal);
}

void TFormTD::Button1Click()
{
    if (!Prompt)
        return;
    const uint32_t current = HTML2Color(ui.EditColor->text());
    // The chooser starts from the colour in the field, or from black when the field names none.
    const auto color =
        Prompt->Color(current == kNoColor ? QColor(Qt::black) : FromColorRef(current));
    // Without a chosen colour the field keeps its text. A new text repaints the swatch through
    // textChanged, so UpdateSwatch is not called here.
    if (color)
        ui.EditColor->setText(Color2HTML(ColorRef(*color)));
}

void TFormTD::SpeedButton1Click()
{
    // Looks up the class as it stands in the field now, which may differ from the one SetFields
    // put there.
    Lookup.Show(StyleRuleKey::Class, ui.EditTDClass->text(), InterfaceLanguage,
                InLanguage(InterfaceLanguage,
                           "Keine Style-Informationen gefunden. Überprüfen Sie "
                           "externe CSS Datei(en)",
                           "No style info available. Check external CSS file(s)"));
}

void TFormTD::BitBtn1Click()
{
    // Set before accept, so that the flag is already right for code that runs when the dialog
    // finishes.
    Confirmed = true;
    accept();
}

void TFormTD::BitBtn2Click()
{
    Confirmed = false;
    reject();
}
