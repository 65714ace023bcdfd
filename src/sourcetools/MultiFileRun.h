#pragma once
// A search or replace run over many files, on worker threads, while the window stays
// responsive.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

class ReplaceUndoStore;

struct RunOptions {
    QString search, replacement;
    bool searchOnly = true, all = false, matchCase = false, wholeWord = false;
    // When set, keeps each file's original before it is changed; a file whose original
    // cannot be kept is not changed (and fails).
    ReplaceUndoStore *undo = nullptr;
    // Called by a worker thread as it takes up a file.
    std::function<void(const QString &file)> fileStarted;
};

struct FileOutcome {
    bool done = false; // false: the run was cancelled before this file
    bool ok = false;   // false: the file could not be read or written
    int matches = 0;
    bool changed = false; // written anew
};

// Searches (and replaces in) one file; buffer is reused from file to file. A changed file is
// replaced atomically in its own encoding and line endings, without waiting for the disk.
FileOutcome RunOnFile(const QString &path, const RunOptions &options, QByteArray &buffer);

// Runs over the files. tick(done) is called on the calling thread about every 50 ms; no file
// is started once cancel is set. A replace run that lists a file twice runs on one thread,
// in order, as each file must see what the runs before it wrote. Changed files are on disk
// when it returns.
std::vector<FileOutcome> RunOnFiles(const QStringList &files, const RunOptions &options,
                                    const std::function<void(int done)> &tick,
                                    const std::atomic<bool> &cancel);
