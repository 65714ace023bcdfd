#pragma once
// A folder in which no file can be created or replaced, even by root: write permission
// is taken away, and where that does not bind (root) the folder is made immutable.
#include <QString>

// Sets or clears the immutable flag of a file or folder (not through a link); false where
// the file system or the user cannot.
bool SetImmutable(const QString &path, bool on);

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    // False when this file system offers no way to lock the folder for this user.
    bool Locked() const { return locked_; }

private:
    QString path_;
    bool immutable_ = false;
    bool locked_ = false;
};
