#include "TFormSelect.h"

#include <QKeyEvent>

TFormSelect::TFormSelect(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormSelect::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelect::FormShow()
{
    ChosenIndex = -1;
    if (ui.ListBox1->count() > 0)
        ui.ListBox1->setCurrentRow(0);
    const ElementListTexts texts = ElementListCaptions(InterfaceLanguage, ActionCaption);
    setWindowTitle(texts.caption);
    ui.Label3->setText(texts.heading);
    ui.BitBtn2->setText(texts.action);
    ui.BitBtn3->setText(texts.cancel);
}

void TFormSelect::BitBtn2Click()
{
    ChosenIndex = ui.ListBox1->currentRow();
    done(AbortResult);
}

void TFormSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && ShowHelp) {
        ShowHelp(80);
        return;
    }
    QDialog::keyPressEvent(event);
}
