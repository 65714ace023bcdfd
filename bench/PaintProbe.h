#pragma once
// Ends the process as soon as a window has painted, printing nothing: the caller times
// the whole process from start to exit.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>
#include <unistd.h>

class PaintProbe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Let this paint finish, then leave without tearing anything down.
            QMetaObject::invokeMethod(
                this, [] { ::_exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};
