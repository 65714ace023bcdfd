/*
 * Edits the attributes of a table as plain texts, without checking them. The caller fills the
 * fields with SetAttributes, runs FormShow, and reads Attributes back once Accepted is true. The
 * colour preview follows the colour field through its textChanged signal, whether the text is
 * typed or set by code.
 */
#include "TFormTable2.h"

#include "context/ColorSwatch.h"

TFormTable2::TFormTable2(QWidget *parent) : DialogWithHelp(150, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, [this] {
        Accepted = true;
        accept();
    });
    connect(ui.BitBtn2, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
    connect(ui.EditBgColor, &QLineEdit::textChanged, ui.Panel1,
            [this](const QString &text) { ShowColorSwatch(ui.Panel1, text); });
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        // Prompt is looked up at the click, since it is still null during construction; without it
        // the button does nothing.
        if (Prompt)
            ChooseHtmlColor(*Prompt, ui.EditBgColor);
    });
    FormShow();
}

TableAttributes TFormTable2::Attributes() const
{
    // The order must match the members of TableAttributes: all seven are strings, so the compiler
    // would not notice a swap.
    return {ui.ComboBoxAlign->currentText(), ui.EditBreite->text(),  ui.EditHoehe->text(),
            ui.EditBorder->text(),           ui.Editpadding->text(), ui.Editspacing->text(),
            ui.EditBgColor->text()};
}

void TFormTable2::SetAttributes(const TableAttributes &a)
{
    ui.ComboBoxAlign->setCurrentText(a.align);
    ui.EditBreite->setText(a.width);
    ui.EditHoehe->setText(a.height);
    ui.EditBorder->setText(a.border);
    ui.Editpadding->setText(a.cellPadding);
    ui.Editspacing->setText(a.cellSpacing);
    ui.EditBgColor->setText(a.bgColor);
}

void TFormTable2::FormShow()
{
    // Closing by the window frame runs neither button handler, so this false is then the result.
    Accepted = false;
    setWindowTitle(InLanguage(InterfaceLanguage, "Tabellen Parameter", "Table attributes"));
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Breite", "Width"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Höhe", "Height"));
    ui.Label7->setToolTip(InLanguage(InterfaceLanguage, "Zellenzwischenraum", "Cellpadding"));
    ui.Label8->setToolTip(InLanguage(InterfaceLanguage, "Zellenabstand", "Cellspacing"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage, "Ausrichtung", "Alignment"));
    ui.Label14->setToolTip(InLanguage(InterfaceLanguage, "Rahmenstärke", "Table border width"));
    ui.Label6->setToolTip(InLanguage(InterfaceLanguage, "Hintergrungfarbe", "Background color"));
    ui.Button1->setToolTip(InLanguage(InterfaceLanguage, "Farbe auswählen", "Choose color"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    // textChanged stays silent when a field keeps its text, so the preview is drawn once here.
    ShowColorSwatch(ui.Panel1, ui.EditBgColor->text());
}
