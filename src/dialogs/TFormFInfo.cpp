/*
 * Edits the attributes of three frame tags with one set of controls. Configure, SetFields and
 * FormShow work in that order: the first empties and arranges the controls for a tag, the second
 * fills them, the third draws the swatch. After OK the caller reads the entries back through
 * Fields.
 */
#include "TFormFInfo.h"

#include "context/ColorSwatch.h"
#include "context/Prompter.h"

TFormFInfo::TFormFInfo(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    ui.ComboBox1->setCurrentIndex(-1);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.BtnColor, &QPushButton::clicked, this, &TFormFInfo::BtnColorClick);
    // setText fires this just as typing does, so SetFields and the colour chooser need no swatch
    // call of their own.
    connect(ui.Edit8, &QLineEdit::textChanged, ui.Panel1,
            [this](const QString &text) { ShowColorSwatch(ui.Panel1, text); });
}

bool TFormFInfo::Configure(const QString &tag)
{
    const auto kind = FrameKindOfTag(tag);
    if (!kind)
        return false;
    // One dialog serves all three tags: what an earlier element left must not show up as
    // this one's value.
    for (QLineEdit *e :
         {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit8, ui.Edit9})
        e->clear();
    ui.ComboBox1->setCurrentIndex(-1);

    const FrameInfoTexts texts = FrameInfoTextsFor(*kind);
    setWindowTitle(texts.title);
    ui.Label4->setText(texts.labels[0]);
    ui.Label5->setText(texts.labels[1]);
    ui.Label8->setText(texts.labels[2]);

    const bool frameset = *kind == FrameKind::Frameset;
    // Visibility is set both ways on each successful call, which undoes what the previous tag
    // left. The casts give the list one element type.
    for (QWidget *w : {static_cast<QWidget *>(ui.Label9), static_cast<QWidget *>(ui.Edit9),
                       static_cast<QWidget *>(ui.Label10), static_cast<QWidget *>(ui.ComboBox1)})
        w->setVisible(!frameset);
    ui.BtnColor->setVisible(frameset);
    ui.Panel1->setVisible(frameset);

    // An inline frame keeps only its name, source, height and width; the other fields
    // stay in view but take no input that would be dropped.
    const bool iframe = *kind == FrameKind::IFrame;
    // Enabled again for the other two tags, as an inline frame may have locked these fields
    // before.
    for (QWidget *w : {static_cast<QWidget *>(ui.Edit1), static_cast<QWidget *>(ui.Edit2),
                       static_cast<QWidget *>(ui.Edit3), static_cast<QWidget *>(ui.Edit8),
                       static_cast<QWidget *>(ui.ComboBox1)})
        w->setEnabled(!iframe);
    return true;
}

void TFormFInfo::SetFields(const FrameInfoFields &f)
{
    ui.Edit6->setText(f.name);
    ui.Edit1->setText(f.border);
    ui.Edit2->setText(f.frameBorder);
    ui.Edit3->setText(f.frameSpacing);
    ui.Edit4->setText(f.first);
    ui.Edit5->setText(f.second);
    ui.Edit8->setText(f.third);
    ui.Edit9->setText(f.src);
    // The flag travels as the text True or False, the same text Fields compares with. A frameset
    // gets it too, though its box is hidden.
    ui.ComboBox1->setCurrentText(f.noResize ? QStringLiteral("True") : QStringLiteral("False"));
}

FrameInfoFields TFormFInfo::Fields() const
{
    return {ui.Edit6->text(), ui.Edit1->text(), ui.Edit2->text(),
            ui.Edit3->text(), ui.Edit4->text(), ui.Edit5->text(),
            ui.Edit8->text(), ui.Edit9->text(), ui.ComboBox1->currentText() == u"True"};
}

void TFormFInfo::FormShow()
{
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    // textChanged stays silent when the new text equals the old, so the swatch is drawn here in
    // any case.
    ShowColorSwatch(ui.Panel1, ui.Edit8->text());
}

void TFormFInfo::BtnColorClick()
{
    if (Prompt)
        ChooseHtmlColor(*Prompt, ui.Edit8); // the swatch follows the field
}
