#pragma once
// A dialog whose F1 opens its page of the help. The owner sets ShowHelp; the dialog
// passes it the help context it was made with.
#include <QDialog>
#include <functional>

class DialogWithHelp : public QDialog {
    Q_OBJECT
public:
    explicit DialogWithHelp(int helpContext, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    std::function<void(int)> ShowHelp;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int helpContext_;
};
