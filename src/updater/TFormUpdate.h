#pragma once
// The updater's main window.
#include <QMainWindow>

class TFormUpdate : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormUpdate(QWidget *parent = nullptr);
};
