/*
 * Stores the bytes files had before a replace run and puts them back on request. During a run the
 * state lives in entries_ and order_, which worker threads share under the mutex; Finish turns it
 * into a JSON list beside the originals. HasRun, Files and Undo read that list from disk, so they
 * also work for a run made by an earlier store object on the same folder.
 */
#include "ReplaceUndo.h"

#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Hex digits, so the hash can be stored as text in the JSON list and compared directly after
// reading it back.
QByteArray HashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
} // namespace

ReplaceUndoStore::ReplaceUndoStore(const QString &folder) : folder_(folder) {}

QString ReplaceUndoStore::ListPath() const
{
    return folder_ + QStringLiteral("files.json");
}

QString ReplaceUndoStore::Begin()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    order_.clear();
    QDir dir(folder_);
    // The list goes together with the originals, so from here on the run before can no longer be
    // undone.
    if (dir.exists() && !dir.removeRecursively())
        return QStringLiteral("cannot clear ") + folder_;
    return QDir().mkpath(folder_) ? QString() : QStringLiteral("cannot make ") + folder_;
}

bool ReplaceUndoStore::KeepOriginal(const QString &path, const QByteArray &original)
{
    std::lock_guard lock(mutex_);
    if (entries_.contains(path))
        return true;
    Entry entry;
    entry.path = path;
    // The first file is kept as 0.orig, the second as 1.orig. The lock is held until order_ has
    // grown, so two threads cannot take the same number.
    entry.original = QString::number(order_.size()) + QStringLiteral(".orig");
    // On failure nothing is entered: the number stays free and a later call for this path tries
    // again.
    if (!WriteFileAtomically(folder_ + entry.original, original).isEmpty())
        return false;
    entries_.insert(path, entry);
    order_ << path;
    return true;
}

void ReplaceUndoStore::Written(const QString &path, const QByteArray &bytes)
{
    // Hashed before taking the lock, so that threads do not wait for each other's hashing.
    const QByteArray hash = HashOf(bytes);
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    // A later write to the same file replaces the hash, as Undo compares with the final content. A
    // path without a kept original is ignored.
    if (it != entries_.end())
        it->hash = hash;
}

QString ReplaceUndoStore::Finish()
{
    QList<Entry> list;
    {
        std::lock_guard lock(mutex_);
        for (const QString &path : order_)
            if (!entries_[path].hash.isEmpty()) // kept, then the write failed: unchanged
                list << entries_[path];
        entries_.clear();
        order_.clear();
    }
    if (list.isEmpty())
        return QString();
    return WriteList(list);
}

QString ReplaceUndoStore::WriteList(const QList<Entry> &entries) const
{
    QJsonArray files;
    for (const Entry &e : entries)
        files.append(QJsonObject{{QStringLiteral("path"), e.path},
                                 {QStringLiteral("original"), e.original},
                                 {QStringLiteral("sha256"), QString::fromLatin1(e.hash)}});
    return WriteFileAtomically(ListPath(),
                               QJsonDocument(QJsonObject{{QStringLiteral("files"), files}})
                                   .toJson(QJsonDocument::Indented));
}

QList<ReplaceUndoStore::Entry> ReplaceUndoStore::ReadList() const
{
    QFile f(ListPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> list;
    const QJsonArray files =
        QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("files")).toArray();
    for (const QJsonValue &v : files) {
        const QJsonObject o = v.toObject();
        Entry e{o.value(QStringLiteral("path")).toString(),
                o.value(QStringLiteral("original")).toString(),
                o.value(QStringLiteral("sha256")).toString().toLatin1()};
        // Only plain names inside the folder are originals of ours.
        if (!e.path.isEmpty() && !e.original.isEmpty() && !e.original.contains(u'/') &&
            !e.original.startsWith(u'.') && !e.hash.isEmpty())
            list << e;
    }
    return list;
}

bool ReplaceUndoStore::HasRun() const
{
    return !ReadList().isEmpty();
}

QStringList ReplaceUndoStore::Files() const
{
    QStringList paths;
    for (const Entry &e : ReadList())
        paths << e.path;
    return paths;
}

ReplaceUndoStore::Outcome ReplaceUndoStore::Undo()
{
    Outcome outcome;
    // Entries that stay undoable. Restored files drop out of the list, so a second Undo tries just
    // the remaining ones.
    QList<Entry> left;
    QByteArray current, original;
    for (const Entry &e : ReadList()) {
        // A file that cannot be read counts as changed too, so a removed file is not created
        // again.
        if (!ReadFileInto(e.path, current) || HashOf(current) != e.hash) {
            outcome.changedSince << e.path;
            left << e;
            continue;
        }
        if (!ReadFileInto(folder_ + e.original, original) ||
            !WriteFileAtomically(e.path, original).isEmpty()) {
            outcome.failed << e.path;
            left << e;
            continue;
        }
        outcome.restored << e.path;
    }
    // What was not restored keeps its original here until the next run.
    if (left.isEmpty())
        QDir(folder_).removeRecursively();
    else
        WriteList(left);
    return outcome;
}
