#pragma once
// Where a new row or cell goes: before or behind the current position. One dialog for
// both questions; the kind picks the form, the texts and what "no choice" means.
#include "common/Language.h"
#include "dialogs/DialogWithHelp.h"

class QLabel;
class QPushButton;

enum class PositionKind {
    // Form TFormInsTR: text buttons. Only the choice tells; closing by the window frame
    // leaves -1 and does not set Cancelled.
    Row,
    // Form TFormSelTd: picture buttons with the texts as tool tips. The modal result
    // tells; the choice is 0 or 1.
    Cell,
};

class TPositionDialog : public DialogWithHelp {
    Q_OBJECT
public:
    TPositionDialog(PositionKind kind, QWidget *parent = nullptr);

    Language InterfaceLanguage = Language::German;

    // 0 before, 1 behind; before any choice -1 for a row, 0 for a cell.
    int Choice = -1;
    // Set by the cancel button and by Esc.
    bool Cancelled = false;

    // No choice yet, not cancelled, texts for the language.
    void FormShow();
    void BitBtn3Click();

    // The controls both forms have, by their names in the forms.
    struct Controls {
        QLabel *Label1;
        QPushButton *BitBtn1; // behind
        QPushButton *BitBtn2; // before
        QPushButton *BitBtn3; // cancel
    };
    Controls ui;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PositionKind kind_;
};
