/*
 * Searches or replaces in a list of files on up to four threads and gathers one outcome for each
 * list position. The calling thread starts the workers, reports progress while they run, joins
 * them and then hands the folders of changed files to the sync step. A worker tries a file's raw
 * bytes first and decodes the text only when the byte run gives no result.
 */
#include "MultiFileRun.h"

#include "MultiFileSearch.h"
#include "ReplaceUndo.h"
#include "common/TextFile.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

FileOutcome RunOnFile(const QString &path, const RunOptions &o, QByteArray &bytes)
{
    FileOutcome r;
    // Set before any work, so an early return leaves done true with ok unset: the file was tried
    // and failed.
    r.done = true;
    // A search for the first match reads a file's start first: a match there (with the
    // character after it, for the whole-word rule) is the file's first, and the rest is
    // not needed.
    constexpr qsizetype kFirstPart = 32 * 1024;
    const bool firstOnly = o.searchOnly && !o.all;
    const auto matchInStart = [&](QByteArrayView start) {
        const std::optional<qsizetype> at =
            FirstMatchInBytes(start, o.search, o.matchCase, o.wholeWord);
        // At least one byte must follow the match: in a start of 32768 bytes, a 5-character match
        // at 32763 ends at 32768 and is not accepted.
        return at && *at >= 0 && *at + o.search.size() < start.size();
    };
    bool whole = true;
    if (!ReadFileStartInto(path, bytes, firstOnly ? kFirstPart : 0,
                           firstOnly ? std::function<bool(QByteArrayView)>(matchInStart) : nullptr,
                           &whole))
        return r;
    if (!whole) {
        r.ok = true;
        r.matches = 1;
        return r;
    }
    // Most files are searched as they lie on disk; the rest are decoded first.
    const auto write = [&](const QByteArray &changed) {
        // The original must be kept before the write replaces it; if that fails, the file stays
        // untouched.
        if (o.undo && !o.undo->KeepOriginal(path, bytes))
            return false;
        if (!WriteFileAtomicallyDeferred(path, changed).isEmpty())
            return false;
        if (o.undo)
            o.undo->Written(path, changed);
        return true;
    };
    if (const auto run = ProcessFileBytes(bytes, o.search, o.replacement, o.searchOnly, o.all,
                                          o.matchCase, o.wholeWord)) {
        if (run->changed && !write(run->bytes))
            return r;
        r.ok = true;
        r.matches = run->matches;
        r.changed = run->changed;
        return r;
    }
    const LoadedText loaded = DecodeText(bytes);
    const FileRun run = ProcessFileText(loaded.text, o.search, o.replacement, o.searchOnly, o.all,
                                        o.matchCase, o.wholeWord);
    // Comparing the texts keeps a file from being rewritten when the replacement equals what it
    // replaces, though its matches still count.
    r.changed = run.text != loaded.text;
    if (r.changed && !write(EncodeText(run.text, loaded.format, loaded.lineEnding)))
        return r;
    r.ok = true;
    r.matches = run.matches;
    return r;
}

std::vector<FileOutcome> RunOnFiles(const QStringList &files, const RunOptions &options,
                                    const std::function<void(int done)> &tick,
                                    const std::atomic<bool> &cancel)
{
    const int count = int(files.size());
    std::vector<FileOutcome> outcomes(static_cast<size_t>(count));
    int workers = qBound(1, QThread::idealThreadCount(), 4);
    // A path listed twice must not be rewritten by two threads at once: for a, b, a the set holds
    // 2 of 3, so one worker takes them in turn.
    if (!options.searchOnly && QSet<QString>(files.begin(), files.end()).size() < count)
        workers = 1;
    workers = qMin(workers, qMax(1, count));

    std::atomic<int> next{0}, done{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = workers;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            QByteArray buffer;
            // Taking an index from next gives each outcome slot a single writer, so the slots need
            // no lock.
            for (int i; !cancel && (i = next++) < count; ++done) {
                if (options.fileStarted)
                    options.fileStarted(files[i]);
                // Asked again because cancel may be set during fileStarted; the skipped file keeps
                // its default outcome but still counts in done.
                if (!cancel)
                    outcomes[size_t(i)] = RunOnFile(files[i], options, buffer);
            }
            std::lock_guard lock(mutex);
            --running;
            finished.notify_one();
        });
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(50));
            if (running == 0)
                break;
            // tick runs without the lock, so a slow one does not hold up workers that are
            // finishing.
            lock.unlock();
            tick(done);
            lock.lock();
        }
    }
    for (std::thread &t : threads)
        t.join();
    tick(done);

    // The changed files reach the disk before the run reports its end.
    QSet<QString> folders;
    for (int i = 0; i < count; ++i)
        if (outcomes[size_t(i)].changed)
            folders.insert(QFileInfo(files[i]).absolutePath());
    SyncFolders(QStringList(folders.begin(), folders.end()));
    return outcomes;
}
