#pragma once
// File operations of the updater that cannot be bent by links planted in a shared folder:
// every download lands in a private folder made for the run, and only verified files
// leave it, each by one rename.
#include <QString>
#include <memory>

// A folder only this user can enter (mode 0700), made with a fresh random name inside a
// parent folder. Removed with its contents when the object goes, unless kept.
class RunFolder {
public:
    // Nullptr when the folder cannot be made; error then holds errno.
    static std::unique_ptr<RunFolder> Create(const QString &parent, int *error = nullptr);
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;
    // The path of a file in this folder (name must be a plain file name).
    QString FilePath(const QString &name) const;
    QString Path() const { return path_; }
    void Keep() { keep_ = true; }

private:
    explicit RunFolder(const QString &path) : path_(path) {}
    QString path_;
    bool keep_ = false;
};

// True when the error number means that this user may not write there.
bool IsPermissionError(int error);

// Opens a new file for writing: fails when anything (a file, a link) has that name already.
// Returns the descriptor or -1.
int CreateExclusive(const QString &path, int mode = 0600);

// True when path names a symbolic link (not followed).
bool IsSymbolicLink(const QString &path);
// True when path names a regular file (not followed).
bool IsRegularFile(const QString &path);
// True when something (a file, folder or link, even a dangling one) has this name.
bool NameTaken(const QString &path);

// Renames from over to (replacing a regular file there in one step). Refuses when to is a
// symbolic link or a folder, or from is not a regular file. False leaves both as they were.
bool RenameInto(const QString &from, const QString &to);

// Copies a regular file to a new file (created exclusively), with its permissions, flushed
// to the disk and compared in size. False removes the incomplete copy.
bool CopyComplete(const QString &from, const QString &to);

// Removes a file or a symbolic link; refuses a folder. True when the name is free afterwards.
bool RemoveFileName(const QString &path);
