/*
 * Creates, copies, renames and removes files while looking at the name itself: lstat and
 * O_NOFOLLOW keep a symbolic link in the last part of a path from being followed. Links in the
 * folders above it are still resolved. RunFolder ties a private temporary folder to the lifetime
 * of an object, and CreateExclusive is the one way in which new files are opened here. Failures
 * come back as false, -1 or null.
 */
#include "SafeFiles.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

bool Lstat(const QString &path, struct stat *st)
{
    return ::lstat(Native(path).constData(), st) == 0;
}
} // namespace

std::unique_ptr<RunFolder> RunFolder::Create(const QString &parent, int *error)
{
    // Without the trailing slash the pattern gets exactly one; for the root folder the base
    // becomes empty and the pattern still starts with "/".
    QString base = parent;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QByteArray pattern = Native(base + QStringLiteral("/.install-XXXXXX"));
    // mkdtemp makes the folder with mode 0700 and a name nobody could have guessed.
    if (!::mkdtemp(pattern.data())) {
        if (error)
            *error = errno;
        return nullptr;
    }
    // mkdtemp has replaced the X characters in the buffer, so pattern now holds the real name.
    return std::unique_ptr<RunFolder>(new RunFolder(QFile::decodeName(pattern)));
}

RunFolder::~RunFolder()
{
    if (!keep_)
        QDir(path_).removeRecursively();
}

QString RunFolder::FilePath(const QString &name) const
{
    return path_ + QLatin1Char('/') + name;
}

bool IsPermissionError(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// O_EXCL makes an existing name an error, even a dangling link. The mode is still reduced by the
// process's umask.
int CreateExclusive(const QString &path, int mode)
{
    return ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  mode);
}

bool IsSymbolicLink(const QString &path)
{
    struct stat st;
    return Lstat(path, &st) && S_ISLNK(st.st_mode);
}

bool IsRegularFile(const QString &path)
{
    struct stat st;
    return Lstat(path, &st) && S_ISREG(st.st_mode);
}

bool NameTaken(const QString &path)
{
    struct stat st;
    return Lstat(path, &st);
}

// Both names have to lie on the same file system, because rename() does not move data between two
// of them.
bool RenameInto(const QString &from, const QString &to)
{
    struct stat st;
    if (!Lstat(from, &st) || !S_ISREG(st.st_mode))
        return false;
    if (Lstat(to, &st) && !S_ISREG(st.st_mode))
        return false; // a link, a folder or anything else that is not a plain file
    // rename() replaces the name itself and never writes through a link that appears in
    // the meantime.
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool CopyComplete(const QString &from, const QString &to)
{
    const int in = ::open(Native(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    // Asked of the open descriptor, so type, size and mode belong to the very file being read,
    // even if the name is given to another one meanwhile.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // The copy stays private to this user until it is complete; the source's permissions follow at
    // the end.
    const int out = CreateExclusive(to, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    qint64 copied = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // 0 is the end of the file, a negative result a read error.
            ok = n == 0;
            break;
        }
        // Repeats until the whole piece is written, since write() may accept a part of it.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
        copied += n;
    }
    // The size was taken before reading, so a source that grew or shrank meanwhile fails here.
    // fchmod ignores the umask, and the mask 07777 drops the file type but keeps the setuid,
    // setgid and sticky bits.
    ok = ok && copied == st.st_size && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(Native(to).constData());
    return ok;
}

bool RemoveFileName(const QString &path)
{
    struct stat st;
    // A name that does not exist counts as success; any other error, such as a folder that may not
    // be searched, does not.
    if (!Lstat(path, &st))
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode))
        return false;
    return ::unlink(Native(path).constData()) == 0;
}
