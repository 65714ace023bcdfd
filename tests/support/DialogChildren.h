#pragma once
// The controls of a dialog by their object names, as the forms name them. A missing
// control fails the test that asked for it.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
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
