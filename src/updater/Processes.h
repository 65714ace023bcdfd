#pragma once
// Running programs, found through /proc.
#include <QList>
#include <QString>

// Processes whose program file is named programName (with or without its folder). The
// calling process is never among them.
QList<qint64> ProcessesOfProgram(const QString &programName);
// Asks each of them to end; does not wait.
void EndProcesses(const QList<qint64> &pids);
