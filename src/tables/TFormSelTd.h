#pragma once
// Where a cell goes: before or behind the current one. Cancel is the modal result.
#include "PositionDialog.h"

class TFormSelTd : public TPositionDialog {
    Q_OBJECT
public:
    explicit TFormSelTd(QWidget *parent = nullptr) : TPositionDialog(PositionKind::Cell, parent) {}
};
