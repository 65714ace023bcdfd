#include "RecentFiles.h"

#include "common/TextFile.h"
#include "documents/DocumentText.h"

#include <QFile>

void RecentFiles::Add(const QString &path)
{
    for (const RecentEntry &e : slots_)
        if (!e.Empty() && SamePath(e.path, path))
            return;
    const RecentEntry entry{FileNamePart(path), path};
    for (int i = kSlots - 1; i >= 0; --i) {
        if (slots_[i].Empty()) {
            slots_[i] = entry;
            return;
        }
    }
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
    return WriteFileAtomically(file, text.toUtf8()).isEmpty();
}
