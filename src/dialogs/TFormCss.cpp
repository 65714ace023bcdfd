/*
 * Collects CSS properties in a dialog and turns them into the text of a style attribute or a style
 * block. The caller sets InterfaceLanguage, InlineMode and Prompt, calls FormShow, runs the dialog
 * and reads StyleText, which stays empty unless OK was pressed. Each of the three colour fields
 * has a swatch that follows its text, whether the text is typed, cleared or set by the colour
 * chooser.
 */
#include "TFormCss.h"

#include "common/HtmlText.h"
#include "context/ColorRef.h"
#include "context/Prompter.h"

TFormCss::TFormCss(QWidget *parent) : DialogWithHelp(140, parent)
{
    ui.setupUi(this);
    // The lists offer their values; the boxes start empty.
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setCurrentIndex(-1);
    // The field pointer is captured by value, because the loop variable ends with each pass while
    // the connection lives on.
    for (QLineEdit *field : {ui.EditFColor, ui.EditBgColor, ui.EditBColor})
        connect(field, &QLineEdit::textChanged, this, [this, field] { UpdateSwatch(field); });
    for (QPushButton *button : {ui.BitBtn3, ui.BitBtn4, ui.BitBtn5})
        connect(button, &QPushButton::clicked, this, &TFormCss::ColorButtonClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormCss::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(140);
    });
}

// Has to run before each showing and after InterfaceLanguage is set, since the captions are chosen
// here. Only the link styles box and the three colours are reset; the other entries stay from the
// last use.
void TFormCss::FormShow()
{
    ui.CheckBox1->setChecked(false);
    // Emptied so that a cancelled run cannot return the text of an earlier one.
    StyleText.clear();
    for (QLineEdit *field : {ui.EditFColor, ui.EditBgColor, ui.EditBColor}) {
        field->clear();
        // Clearing a field that is already empty sends no textChanged signal, so the swatch is
        // updated explicitly.
        UpdateSwatch(field);
    }
    ui.Label8->setText(InLanguage(InterfaceLanguage, "Verschiedenes/Position", "Misc/Position"));
    ui.Label16->setText(InLanguage(InterfaceLanguage, "Hintergrund", "Background"));
    ui.Label10->setText(InLanguage(InterfaceLanguage, "Schrift", "Font"));
    ui.Label25->setText(InLanguage(InterfaceLanguage, "Rahmen", "Border"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    ui.CheckBox1->setText(
        InLanguage(InterfaceLanguage, "Link Styles verwenden", "Use link styles"));
}

// Takes the texts as they stand, without trimming or checking them; CssText receives them in that
// form.
CssFields TFormCss::Fields() const
{
    CssFields f;
    f.selector = ui.EditClass->text();
    f.position = ui.ComboBoxPosition->currentText();
    f.top = ui.EditTop->text();
    f.left = ui.EditLeft->text();
    f.width = ui.EditWidth->text();
    f.margin = ui.EditMargin->text();
    f.borderWidth = ui.EditBorder->currentText();
    f.borderColor = ui.EditBColor->text();
    f.borderStyle = ui.ComboBStyle->currentText();
    f.padding = ui.EditPadding->text();
    f.fontFamily = ui.EditFont->text();
    f.fontSize = ui.EditFontSize->text();
    f.fontWeight = ui.ComboBoxWeight->currentText();
    f.fontStyle = ui.ComboBoxStyle->currentText();
    f.color = ui.EditFColor->text();
    f.textDecoration = ui.ComboBox1->currentText();
    f.textAlign = ui.ComboBox2->currentText();
    f.backgroundImage = ui.EditBackUrl->text();
    f.backgroundRepeat = ui.ComboRepeat->currentText();
    f.backgroundPosition = ui.ComboPosition->currentText();
    f.backgroundAttachment = ui.ComboAttach->currentText();
    f.backgroundColor = ui.EditBgColor->text();
    f.linkStyles = ui.CheckBox1->isChecked();
    f.linkRule = ui.Edit1->text();
    f.visitedRule = ui.Edit2->text();
    f.focusRule = ui.Edit3->text();
    f.hoverRule = ui.Edit4->text();
    f.activeRule = ui.Edit5->text();
    return f;
}

void TFormCss::BitBtn1Click()
{
    // StyleText is set before accept, so it is complete when Exec returns to the caller.
    StyleText = CssText(Fields(), InlineMode ? CssMode::Inline : CssMode::StyleBlock);
    accept();
}

void TFormCss::ColorButtonClick()
{
    // One slot serves three buttons, so the sender decides which field is meant. A call from
    // elsewhere finds no field and does nothing.
    QLineEdit *field = sender() == ui.BitBtn4   ? ui.EditFColor
                       : sender() == ui.BitBtn3 ? ui.EditBgColor
                       : sender() == ui.BitBtn5 ? ui.EditBColor
                                                : nullptr;
    if (!field || !Prompt)
        return;
    const uint32_t current = HTML2Color(field->text());
    // The chooser starts at the field's colour, or at black when the text names none. A cancelled
    // choice leaves the field untouched.
    const auto color =
        Prompt->Color(current == kNoColor ? QColor(Qt::black) : FromColorRef(current));
    if (!color)
        return;
    // The text drives the swatch.
    field->setText(Color2HTML(ColorRef(*color)));
}

QFrame *TFormCss::SwatchOf(QLineEdit *field) const
{
    // Any field other than the font and background colour gets the border swatch, so a fourth
    // colour field would need its own case here.
    return field == ui.EditFColor ? ui.Panel2 : field == ui.EditBgColor ? ui.Panel1 : ui.Panel3;
}

void TFormCss::UpdateSwatch(QLineEdit *field)
{
    // A text that names no colour (while it is being typed) shows the button face.
    const uint32_t value = HTML2Color(field->text());
    QFrame *swatch = SwatchOf(field);
    // The palette is copied, changed and set again, which leaves the swatch's other colours as
    // they were.
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window,
                 value == kNoColor ? palette().color(QPalette::Button) : FromColorRef(value));
    swatch->setPalette(pal);
}
