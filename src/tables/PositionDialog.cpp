/*
 * Asks whether something goes before or behind the current position, one class serving two forms.
 * The kind picks the form during construction and the texts whenever FormShow runs. The two
 * position buttons store Choice before they accept; cancelling sets Cancelled and rejects. A
 * caller reusing the dialog sets InterfaceLanguage, calls FormShow, runs the dialog and then reads
 * the result.
 */
#include "PositionDialog.h"

#include "ui_TFormInsTR.h"
#include "ui_TFormSelTd.h"

#include <QKeyEvent>

namespace {
struct Pair {
    const char *german;
    const char *english;
};

struct Variant {
    Pair label, before, behind;
    // The buttons show pictures; their texts are tool tips.
    bool pictureButtons;
    int unchosen;
};

const Variant &VariantOf(PositionKind kind)
{
    static const Variant row{{"TR/TD einfügen...", "Insert TR/TD ..."},
                             {"Vor akt. Position", "Before current position"},
                             {"Nach akt. Position", "Behind current position"},
                             false,
                             -1};
    static const Variant cell{{"Zelle einfügen...", "Insert TD..."},
                              {"Vor aktueller Auswahl", "Before current selection"},
                              {"Nach aktueller Auswahl", "Behind current selection"},
                              true,
                              0};
    return kind == PositionKind::Row ? row : cell;
}

// setupUi makes the widgets children of the dialog, so the returned pointers stay good after the
// local form is gone.
template <typename Form> TPositionDialog::Controls SetUp(QDialog *dialog)
{
    Form form;
    form.setupUi(dialog);
    return {form.Label1, form.BitBtn1, form.BitBtn2, form.BitBtn3};
}
} // namespace

// ui is declared before kind_ and so initialised first; the form must be picked from the
// parameter, as kind_ is not set yet.
TPositionDialog::TPositionDialog(PositionKind kind, QWidget *parent)
    : DialogWithHelp(150, parent),
      ui(kind == PositionKind::Row ? SetUp<Ui::TFormInsTR>(this) : SetUp<Ui::TFormSelTd>(this)),
      kind_(kind)
{
    connect(ui.BitBtn2, &QPushButton::clicked, this, [this] {
        Choice = 0;
        accept();
    });
    connect(ui.BitBtn1, &QPushButton::clicked, this, [this] {
        Choice = 1;
        accept();
    });
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TPositionDialog::BitBtn3Click);
    FormShow();
}

void TPositionDialog::FormShow()
{
    const Variant &variant = VariantOf(kind_);
    // A reused dialog still holds its last answer; without this reset, closing the row form by its
    // frame would repeat it.
    Choice = variant.unchosen;
    Cancelled = false;
    const auto text = [this](const Pair &pair) {
        return InLanguage(InterfaceLanguage, pair.german, pair.english);
    };
    ui.Label1->setText(text(variant.label));
    if (variant.pictureButtons) {
        ui.BitBtn2->setToolTip(text(variant.before));
        ui.BitBtn1->setToolTip(text(variant.behind));
    } else {
        ui.BitBtn2->setText(text(variant.before));
        ui.BitBtn1->setText(text(variant.behind));
    }
    ui.BitBtn3->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
}

void TPositionDialog::BitBtn3Click()
{
    Cancelled = true;
    reject();
}

void TPositionDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is the cancel button; only the window frame closes without a word.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own Esc handling rejects without setting Cancelled, so a plain Esc must not
        // reach it.
        BitBtn3Click();
        return;
    }
    DialogWithHelp::keyPressEvent(event);
}
