#pragma once
// Undo for a multi-file replace: before a run writes a file for the first time its original
// bytes are kept in a folder of the data folder, and at the end of the run a list names each
// changed file with the hash of what the run left in it. Undo puts the originals back, byte
// for byte, except over files that changed on disk since (they are named and keep their
// originals in the folder). The originals of one run stay until the next run begins.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <mutex>

class ReplaceUndoStore {
public:
    // folder ends with "/"; it is made when needed.
    explicit ReplaceUndoStore(const QString &folder);

    // Drops the originals of the run before and starts a new one; an error text or empty.
    QString Begin();
    // Keeps the bytes a file has before the run first writes it (later calls for the same
    // file keep nothing new). False when they could not be kept: then the file must not be
    // written. Safe to call from several threads.
    bool KeepOriginal(const QString &path, const QByteArray &original);
    // What the run last wrote into a file. Safe to call from several threads.
    void Written(const QString &path, const QByteArray &bytes);
    // Writes the list of the run (atomically); an error text or empty. A run that changed
    // nothing leaves no list.
    QString Finish();

    // Whether a run can be undone.
    bool HasRun() const;
    // The changed files of the run that can be undone.
    QStringList Files() const;
    struct Outcome {
        QStringList restored;
        QStringList changedSince; // changed or removed on disk since the run: left alone
        QStringList failed;       // could not be written back
    };
    Outcome Undo();

private:
    struct Entry {
        QString path;
        QString original; // file name in the folder
        QByteArray hash;  // of the bytes the run left, hex
    };
    QList<Entry> ReadList() const;
    QString WriteList(const QList<Entry> &entries) const;
    QString ListPath() const;

    QString folder_;
    std::mutex mutex_;
    QHash<QString, Entry> entries_; // by path, during a run
    QStringList order_;
};
