#pragma once
// The four most recently opened documents, kept in "files.txt" in the data folder.
#include <QString>
#include <QStringList>
#include <array>

struct RecentEntry {
    QString display; // the file name without folder
    QString path;
    bool Empty() const { return display.trimmed().isEmpty(); }
};

class RecentFiles {
public:
    static constexpr int kSlots = 4;

    // A path already listed keeps its place. Otherwise the new entry goes into the
    // highest-numbered empty slot, or, with none empty, slots move down one (the last
    // drops out) and it goes into slot 0.
    void Add(const QString &path);
    void Clear();
    const RecentEntry &Slot(int i) const { return slots_[i]; }

    // The file's eight lines: four display names, then four paths.
    QStringList ToLines() const;
    void FromLines(const QStringList &lines);

    bool Load(const QString &file);
    bool Save(const QString &file) const;

private:
    std::array<RecentEntry, kSlots> slots_;
};

// Menu captions for paths: the file name, and where two paths share it, as many of the last
// folder names as it takes to tell them apart ("index.html (site/en)").
QStringList RecentCaptions(const QStringList &paths);
