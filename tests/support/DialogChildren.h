#pragma once
// The controls of a dialog by their object names, as the forms name them, and the keys
// and clicks a user gives them. A missing control fails the test that asked for it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

template <typename T> T *Child(QDialog *d, const char *name)
{
    T *w = d->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline QLineEdit *Edit(QDialog *d, const char *name)
{
    return Child<QLineEdit>(d, name);
}

// Clicks the button and gives the dialog's result afterwards.
inline int Click(QDialog *d, const char *button)
{
    Child<QAbstractButton>(d, button)->click();
    return d->result();
}

// F1 as the user presses it: typed into the target while its window is shown and active.
inline void PressF1(QWidget *target)
{
    QWidget *window = target->window();
    window->show();
    window->activateWindow();
    // The application's active window, not only the platform's: shortcuts of other
    // windows must not take the key.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QTest::keyClick(target, Qt::Key_F1);
}

// A scripted run of a dialog: notes its name and presses the button (none: closes it by its
// frame).
inline std::function<int(QDialog *)> Press(QStringList *seen, const char *button)
{
    return [seen, button](QDialog *d) {
        *seen << d->objectName();
        if (button)
            Child<QAbstractButton>(d, button)->click();
        else
            d->reject();
        return d->result();
    };
}
