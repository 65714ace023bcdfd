/*
 * Locks a folder while the object lives and unlocks it on destruction. After each locking step the
 * constructor tries to create a file: success after the permission change brings in the immutable
 * flag, and a last attempt decides Locked().
 */
#include "ReadOnlyFolder.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

bool SetImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first because the set call replaces the whole set, not one bit.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

namespace {

bool CanCreateIn(const QString &path)
{
    QFile probe(path + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}
} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : path_(path)
{
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (CanCreateIn(path_))
        immutable_ = SetImmutable(path_, true);
    locked_ = !CanCreateIn(path_);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The flag has to go first: an immutable folder refuses permission changes, even from root.
    if (immutable_)
        SetImmutable(path_, false);
    QFile::setPermissions(path_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
