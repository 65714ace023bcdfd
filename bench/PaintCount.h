#pragma once
// Counts the paints of a widget: a switch is over for the user once the view shown has
// painted its text.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

class PaintCount : public QObject {
public:
    explicit PaintCount(QObject *watched) { watched->installEventFilter(this); }
    int Count() const { return count_; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return QObject::eventFilter(watched, event);
    }
    // Turns the event loop until a paint after the first `before` is done; false after
    // timeoutMs without one.
    bool WaitBeyond(int before, int timeoutMs) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        QTimer wake; // the loop looks at the deadline at least this often
        wake.start(50);
        while (count_ == before) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

private:
    int count_ = 0;
};
