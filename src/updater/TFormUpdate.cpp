#include "TFormUpdate.h"

TFormUpdate::TFormUpdate(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TFormUpdate"));
    setWindowTitle(QStringLiteral("Online Updater"));
    resize(480, 360);
}
