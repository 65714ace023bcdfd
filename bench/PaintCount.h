#pragma once
// Counts the paints of a widget: a switch is over for the user once the view shown has
// painted its text.
#include <QEvent>
#include <QObject>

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

private:
    int count_ = 0;
};
