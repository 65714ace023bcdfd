#pragma once
// Where a row goes: before or behind the current one.
#include "PositionDialog.h"

class TFormInsTR : public TPositionDialog {
    Q_OBJECT
public:
    explicit TFormInsTR(QWidget *parent = nullptr) : TPositionDialog(PositionKind::Row, parent) {}
};
