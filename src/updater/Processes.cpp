#include "Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

namespace {
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool valid = false;
};

FileId IdOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, true};
}

QString ExeLink(qint64 pid)
{
    return QStringLiteral("/proc/%1/exe").arg(pid);
}

// The process runs exactly this file: the link names the path, and the file it leads to
// is the same one (a file replaced since then shows another inode or "(deleted)").
bool Runs(qint64 pid, const QString &path, const FileId &id)
{
    const QByteArray link = QFile::encodeName(ExeLink(pid));
    char buffer[4096];
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return false; // gone, a zombie, or not ours to see
    if (QFile::decodeName(QByteArray(buffer, int(n))) != path)
        return false;
    const FileId running = IdOf(ExeLink(pid));
    return running.valid && running.device == id.device && running.inode == id.inode;
}
} // namespace

QList<RunningProgram> ProcessesOfFile(const QString &programFile)
{
    QList<RunningProgram> found;
    const QString path = QFileInfo(programFile).canonicalFilePath();
    const FileId id = IdOf(path);
    if (path.isEmpty() || !id.valid)
        return found;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid && pid != self && pid > 0 && Runs(pid, path, id))
            found.push_back({pid, path});
    }
    return found;
}

bool StillRunning(const RunningProgram &process)
{
    const FileId id = IdOf(process.program);
    return id.valid && Runs(process.pid, process.program, id);
}

QList<RunningProgram> SignalAndWait(const QList<RunningProgram> &processes, int signal, int waitMs)
{
    QList<RunningProgram> running;
    for (const RunningProgram &p : processes)
        // Checked again just before the signal: the number may belong to another program by
        // now.
        if (StillRunning(p)) {
            ::kill(pid_t(p.pid), signal);
            running.push_back(p);
        }
    QElapsedTimer timer;
    timer.start();
    while (!running.isEmpty()) {
        running.removeIf([](const RunningProgram &p) { return !StillRunning(p); });
        if (running.isEmpty() || timer.elapsed() >= waitMs)
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(50);
    }
    return running;
}
