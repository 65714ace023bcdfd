#include "Application.h"

#include <QApplication>

void PrepareApplication()
{
    // The browser engine shares one OpenGL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void SetUpApplication()
{
    Q_INIT_RESOURCE(quillex);
    QApplication::setApplicationName(QStringLiteral("Quillex"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLEX_VERSION));
    // Desktops find the icon and the file types through the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillex"));
}
