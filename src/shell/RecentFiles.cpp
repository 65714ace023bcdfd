/*
 * Keeps the recent files in a fixed array, converts them to and from the lines of the list file,
 * and builds menu captions. Add picks the slot; Save and Load pass through ToLines and FromLines,
 * which must agree on the order of names first and paths after. A slot counts as empty by its
 * display name alone, whatever its path holds.
 */
#include "RecentFiles.h"

#include "common/TextFile.h"
#include "documents/DocumentText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

void RecentFiles::Add(const QString &path)
{
    for (const RecentEntry &e : slots_)
        if (!e.Empty() && SamePath(e.path, path))
            return;
    const RecentEntry entry{FileNamePart(path), path};
    // Filling from the end keeps newer entries at lower numbers: of two files added to an empty
    // list, the first sits in slot 3 and the second in slot 2.
    for (int i = kSlots - 1; i >= 0; --i) {
        if (slots_[i].Empty()) {
            slots_[i] = entry;
            return;
        }
    }
    // Runs downwards so that a slot is copied before it is overwritten; upwards, slot 0 would
    // spread over the whole array.
    for (int i = kSlots - 1; i > 0; --i)
        slots_[i] = slots_[i - 1];
    slots_[0] = entry;
}

void RecentFiles::Clear()
{
    slots_.fill(RecentEntry{});
}

QStringList RecentFiles::ToLines() const
{
    QStringList lines;
    for (const RecentEntry &e : slots_)
        lines << e.display;
    for (const RecentEntry &e : slots_)
        lines << e.path;
    return lines;
}

void RecentFiles::FromLines(const QStringList &lines)
{
    for (int i = 0; i < kSlots; ++i) {
        slots_[i].display = lines.value(i);
        slots_[i].path = lines.value(i + kSlots);
    }
}

bool RecentFiles::Load(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const LoadedText text = DecodeText(f.readAll());
    FromLines(text.text.split(QStringLiteral("\r\n")));
    return true;
}

bool RecentFiles::Save(const QString &file) const
{
    // UTF-8, which is plain 8-bit text for ASCII paths: a file name here may hold any
    // character, and a Windows-1252 list would lose some. Reading takes either.
    const QString text = ToLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // The writer returns an error text, so an empty one means success.
    return WriteFileAtomically(file, text.toUtf8()).isEmpty();
}

namespace {
// The last depth folder names of a path's folder, joined by "/".
QString FolderTail(const QString &path, int depth)
{
    QStringList folders = QFileInfo(path).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return folders.mid(qMax(0, folders.size() - depth)).join(QLatin1Char('/'));
}
} // namespace

QStringList RecentCaptions(const QStringList &paths)
{
    QStringList captions;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        QStringList twins; // other paths of the same name
        // The same path listed twice is no twin, since no number of folders could tell the two
        // apart.
        for (const QString &other : paths)
            if (other != path && QFileInfo(other).fileName() == name)
                twins << other;
        if (twins.isEmpty()) {
            captions << name;
            continue;
        }
        const int deepest =
            int(QFileInfo(path).path().count(QLatin1Char('/'))) + 1; // enough for any path
        QString tail;
        // Takes the shortest tail that no twin shares: for "/a/en/index.html" and
        // "/b/en/index.html" depth 1 gives "en" for both, depth 2 gives "a/en" and "b/en".
        for (int depth = 1; depth <= deepest; ++depth) {
            tail = FolderTail(path, depth);
            const bool distinct = std::none_of(twins.cbegin(), twins.cend(), [&](const QString &t) {
                return FolderTail(t, depth) == tail;
            });
            if (distinct)
                break;
        }
        if (tail.isEmpty())
            tail = QStringLiteral("/"); // the root folder
        captions << name + QStringLiteral(" (") + tail + QLatin1Char(')');
    }
    return captions;
}
