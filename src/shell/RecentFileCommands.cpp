/*
 * Connects the recent-file list with the main window's menu. The constructor registers one handler
 * per slot and one for the delete command; adding and loading then go through ShowItems, which
 * copies the list into the menu items. Adding changes memory and menu only: the list file is
 * written by SaveRecentFiles and removed by DelLastClick.
 */
#include "RecentFileCommands.h"

#include "TMainForm.h"
#include "documents/DocumentCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {
QString ItemName(int slot)
{
    // Slots count from 0 and item names from 1, with a fixed "1" at the end: slot 0 is "file11",
    // slot 3 is "file41".
    return QStringLiteral("file") + QString::number(slot + 1) + QLatin1Char('1');
}
} // namespace

RecentFileCommands::RecentFileCommands(TMainForm &form) : QObject(&form), f_(form)
{
    static constexpr CommandId kSlots[RecentFiles::kSlots] = {
        CommandId::file11Click, CommandId::file21Click, CommandId::file31Click,
        CommandId::file41Click};
    // The slot is captured by value, so each handler keeps its own index after the loop ends.
    for (int slot = 0; slot < RecentFiles::kSlots; ++slot)
        f_.RegisterHandler(kSlots[slot], [this, slot] { OpenSlot(slot); });
    f_.RegisterHandler(CommandId::DelLastClick, [this] { DelLastClick(); });
}

QString RecentFileCommands::ListFile() const
{
    return f_.DataFolder + QStringLiteral("files.txt");
}

void RecentFileCommands::ShowItems()
{
    bool any = false;
    QStringList paths;
    for (int slot = 0; slot < RecentFiles::kSlots; ++slot)
        if (!list_.Slot(slot).Empty())
            paths << list_.Slot(slot).path;
    const QStringList captions = RecentCaptions(paths);
    for (int slot = 0; slot < RecentFiles::kSlots; ++slot) {
        QAction *item = f_.Action(ItemName(slot));
        const RecentEntry &e = list_.Slot(slot);
        // An empty slot leaves its item as it is; hiding items is the work of ClearRecentFiles.
        if (!e.Empty()) {
            // Equal names get folder names to tell them apart; "&" is no mnemonic here.
            const qsizetype at = paths.indexOf(e.path);
            // The captions run parallel to the paths, not to the slots, hence the lookup by path.
            // An entry without a path falls back to its stored name.
            QString caption = e.path.isEmpty() ? e.display : captions.value(at, e.display);
            item->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
            item->setToolTip(QDir::toNativeSeparators(e.path));
            item->setVisible(true);
        }
        any = any || item->isVisible();
    }
    if (QMenu *menu = f_.Menu(QStringLiteral("FileMenu")))
        menu->setToolTipsVisible(true);
    f_.Action(QStringLiteral("DelLast"))->setVisible(any);
}

void RecentFileCommands::AddRecentFile(const QString &path)
{
    list_.Add(path);
    ShowItems();
}

void RecentFileCommands::LoadRecentFiles()
{
    if (list_.Load(ListFile()))
        ShowItems();
}

void RecentFileCommands::SaveRecentFiles()
{
    list_.Save(ListFile()); // a failure is not worth a message
}

void RecentFileCommands::ClearRecentFiles()
{
    list_.Clear();
    for (int slot = 0; slot < RecentFiles::kSlots; ++slot)
        f_.Action(ItemName(slot))->setVisible(false);
    f_.Action(QStringLiteral("DelLast"))->setVisible(false);
}

void RecentFileCommands::OpenSlot(int slot)
{
    // A copy, so the path stays the same even if the slots change during the prompt or the
    // opening.
    const QString path = list_.Slot(slot).path;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return; // a deleted file stays in the list
    // Unsaved text is not dropped without asking.
    f_.Cancelled = false;
    // The flag is cleared just before, so a true left by an earlier prompt cannot stop this
    // opening.
    f_.Files().PromptSaveChanges();
    if (f_.Cancelled)
        return;
    f_.Files().OpenDocument(path);
    if (!f_.SourceViewActive())
        f_.Views().DesignerNavigate(f_.CurrentFileName());
}

void RecentFileCommands::DelLastClick()
{
    QFile::remove(ListFile());
    ClearRecentFiles();
}
