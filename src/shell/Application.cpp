#include "Application.h"

#include <QApplication>

void PrepareApplication()
{
    // The browser engine shares one OpenGL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quillex"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLEX_VERSION));
}
