#pragma once
// Running programs, found through /proc.
#include <QList>
#include <QString>

struct RunningProgram {
    qint64 pid = 0;
    QString program; // the program file it runs
};

// Processes whose program file is exactly programFile: the same path and the same file
// (device and inode). Programs of the same name elsewhere, and the calling process, are
// never among them.
QList<RunningProgram> ProcessesOfFile(const QString &programFile);

// True while the process still runs the program it was found with.
bool StillRunning(const RunningProgram &process);

// Sends each process the signal, then waits up to waitMs for them to end. Returns the ones
// that still run.
QList<RunningProgram> SignalAndWait(const QList<RunningProgram> &processes, int signal, int waitMs);
