/*
 * Runs a Qt program around one TFormUpdate window, which gets the command-line arguments without
 * the program's own name.
 */
#include "updater/TFormUpdate.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Install"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLEX_VERSION));
    TFormUpdate window(QCoreApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}
