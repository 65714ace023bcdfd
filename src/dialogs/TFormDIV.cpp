/*
 * Runs the block dialog for the Kind set by the caller. FormShow has to come first: it drops the
 * last result and sets up the fields. OK then turns the entries into StartTag, and Confirmed tells
 * the caller OK from Cancel. In properties mode OK builds no tag and leaves the entries for the
 * caller to read through Fields.
 */
#include "TFormDIV.h"

TFormDIV::TFormDIV(QWidget *parent) : DialogWithHelp(140, parent)
{
    ui.setupUi(this);
    ui.ComboBox1->setCurrentIndex(-1);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormDIV::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormDIV::BitBtn2Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TFormDIV::Button1Click);
    connect(ui.SpeedButton2, &QPushButton::clicked, this, &TFormDIV::SpeedButton2Click);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TFormDIV::SpeedButton1Click);
}

void TFormDIV::ClearFields()
{
    ui.Edit1->clear();
    ui.Edit2->clear();
    ui.Edit3->clear();
    ui.ComboBox1->setCurrentIndex(-1);
    ui.ComboBox1->setEditText(QString());
}

void TFormDIV::FormShow()
{
    StartTag.clear();
    Confirmed = false;
    // An earlier use for a SPAN leaves the box locked, so it is released here before the switch.
    ui.ComboBox1->setEnabled(true);
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    switch (Kind) {
    case BlockKind::Div:
        ClearFields();
        ui.TagName->setText(QStringLiteral("<DIV>"));
        break;
    case BlockKind::Span:
        ClearFields();
        ui.TagName->setText(QStringLiteral("<SPAN>"));
        ui.ComboBox1->setEnabled(false);
        ui.Edit3->setText(QStringLiteral("display:block;"));
        break;
    // The fields belong to the caller here, who may have filled them already, so they are not
    // cleared.
    case BlockKind::Element: break;
    }
}

DivFields TFormDIV::Fields() const
{
    return {ui.Edit2->text(), ui.Edit1->text(), ui.Edit3->text(), ui.ComboBox1->currentText()};
}

void TFormDIV::BitBtn1Click()
{
    if (!PropertiesMode) {
        const DivFields clean = CleanDivFields(Fields());
        // The cleaned class and ID go back into the fields, which then agree with the tag.
        ui.Edit1->setText(clean.className);
        ui.Edit2->setText(clean.id);
        StartTag = DivStartTag(Kind, clean);
    }
    Confirmed = true;
    accept();
}

void TFormDIV::BitBtn2Click()
{
    ClearFields();
    Confirmed = false;
    reject();
}

void TFormDIV::Button1Click()
{
    // An unset function would throw when called. The new text is joined on directly:
    // display:block; and color:red; become display:block;color:red;.
    if (InlineStyle)
        ui.Edit3->setText(ui.Edit3->text() + InlineStyle(InterfaceLanguage));
}

QString TFormDIV::NotFoundText() const
{
    return InLanguage(InterfaceLanguage,
                      "Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).",
                      "Style not found in document. Check external CSS file(s).");
}

void TFormDIV::SpeedButton2Click()
{
    Lookup.Show(StyleRuleKey::Class, ui.Edit1->text(), InterfaceLanguage, NotFoundText());
}

void TFormDIV::SpeedButton1Click()
{
    Lookup.Show(StyleRuleKey::Id, ui.Edit2->text(), InterfaceLanguage, NotFoundText());
}
