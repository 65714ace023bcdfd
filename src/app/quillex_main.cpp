/*
 * Calls PrepareApplication before the QApplication exists and SetUpApplication after it, then
 * shows the main form.
 */
#include "shell/Application.h"
#include "shell/TMainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    TMainForm window;
    window.show();
    return QApplication::exec();
}
