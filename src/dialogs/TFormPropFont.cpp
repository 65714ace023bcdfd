/*
 * Edits face, size and colour as plain texts, with a panel that previews the colour. The swatch
 * hangs on the text of Edit3, so typing, SetFields and the colour chooser all update it by the
 * same path.
 */
#include "TFormPropFont.h"

#include "context/ColorSwatch.h"
#include "context/Prompter.h"

TFormPropFont::TFormPropFont(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormPropFont::BitBtn3Click);
    // textChanged also fires for setText from code, unlike textEdited, which reports only the
    // user's typing.
    connect(ui.Edit3, &QLineEdit::textChanged, ui.Panel1,
            [this](const QString &text) { ShowColorSwatch(ui.Panel1, text); });
}

void TFormPropFont::SetFields(const FontProperties &f)
{
    ui.Edit1->setText(f.face);
    ui.Edit2->setText(f.size);
    ui.Edit3->setText(f.color);
}

FontProperties TFormPropFont::Fields() const
{
    // Same order as the members of FontProperties: face, size, color.
    return {ui.Edit1->text(), ui.Edit2->text(), ui.Edit3->text()};
}

void TFormPropFont::FormShow()
{
    const Language l = InterfaceLanguage;
    ui.Label1->setToolTip(InLanguage(l, "Schriftart", "Font"));
    ui.Label2->setToolTip(InLanguage(l, "Schriftgrösse", "Font size"));
    ui.Label3->setToolTip(InLanguage(l, "Schriftfarbe", "Font color"));
    ui.BitBtn3->setText(InLanguage(l, "Farbe auswählen", "Choose color"));
    ui.BitBtn2->setText(InLanguage(l, "Abbrechen", "Cancel"));
    // Needed because no signal comes when the colour text has not changed, for instance when it is
    // empty at the first showing.
    ShowColorSwatch(ui.Panel1, ui.Edit3->text());
}

void TFormPropFont::BitBtn3Click()
{
    // Without a Prompter the button does nothing.
    if (Prompt)
        ChooseHtmlColor(*Prompt, ui.Edit3); // the swatch follows the field
}
