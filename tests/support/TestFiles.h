/*
 * Moves whole files between disk and byte arrays, with Write as the variant that fails the running
 * test.
 */
#pragma once
// Reading and writing whole files in tests.
#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

#include <gtest/gtest.h>

inline void Write(const QString &path, const QByteArray &bytes)
{
    // A failed ASSERT returns from Write only; the calling test runs on.
    ASSERT_TRUE(WriteAll(path, bytes)) << path.toStdString();
}
