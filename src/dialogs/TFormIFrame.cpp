/*
 * Turns four entries into the text of an inline frame. FormShow clears the last result and sets
 * the captions, and OK stores what IFrameText makes of Fields in ResultText. The entries
 * themselves are not reset between uses.
 */
#include "TFormIFrame.h"

#include "context/Prompter.h"

#include <QFileInfo>

TFormIFrame::TFormIFrame(QWidget *parent) : DialogWithHelp(210, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormIFrame::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormIFrame::reject);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormIFrame::BitBtn3Click);
}

void TFormIFrame::FormShow()
{
    ResultText.clear();
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Name des iFrames", "Name of the iframe"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Breite angeben", "Width"));
    ui.Label3->setToolTip(InLanguage(InterfaceLanguage, "Höhe angeben", "Height"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage,
                                     "Datei/Url angeben, die im iFrame angezeigt werden soll",
                                     "Resource/Url"));
    ui.Label4->setText(InLanguage(InterfaceLanguage, "Quelle/URL", "Resource/Url"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
}

IFrameFields TFormIFrame::Fields() const
{
    // The values are assigned by position, so their order has to follow the members of
    // IFrameFields.
    return {ui.EditName->text(), ui.EditBreite->text(), ui.EditHohe->text(), ui.EditSource->text()};
}

void TFormIFrame::BitBtn1Click()
{
    ResultText = IFrameText(Fields());
    accept();
}

void TFormIFrame::BitBtn3Click()
{
    // Prompt must be set before this runs. An empty path leaves the source field untouched.
    const QString path = Prompt->OpenFileName(QString(), QString(), QString());
    if (!path.isEmpty())
        ui.EditSource->setText(QFileInfo(path).fileName());
}
