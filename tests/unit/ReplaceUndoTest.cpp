/*
 * Replaces text in files and checks that the run can be undone or looked at beforehand. An undo
 * run is framed by Begin and Finish, with RunOnFiles handing originals to the store in between;
 * Undo then puts back the files that still hold what the run wrote. The store lives in a folder,
 * so a new object on the same path carries on where another left off. The preview works out the
 * same kind of replacement for one file but only reports its lines.
 */
#include "sourcetools/ReplaceUndo.h"
#include "sourcetools/MultiFileRun.h"
#include "sourcetools/ReplacePreview.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Replaces all matches in the files and returns one outcome for each. The progress callback does
// nothing and the cancel flag stays false, so the run always goes to its end.
std::vector<FileOutcome> Replace(const QStringList &files, const QString &search,
                                 const QString &replacement, ReplaceUndoStore *undo)
{
    RunOptions o;
    o.search = search;
    o.replacement = replacement;
    o.searchOnly = false;
    o.all = true;
    o.undo = undo;
    std::atomic<bool> cancel{false};
    return RunOnFiles(
        files, o, [](int) {}, cancel);
}

// utf16() gives the units in the machine's own byte order, so the FF FE mark is right on
// little-endian machines. The size counts units of two bytes, hence the doubling.
QByteArray Utf16(const QString &text)
{
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}
} // namespace

TEST(ReplaceUndo, RestoresEveryFileByteForByteAndSkipsThoseChangedSince)
{
    QTemporaryDir dir;
    const QString store = dir.filePath("data/LastReplace/");
    struct File {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"crlf.html", "a cat\r\nand cat\r\n"},
        {"lf.html", "cat\nno\n"},
        {"ansi.txt", "cat \xE4\r\n"},
        {"bom.html", "\xEF\xBB\xBF"
                     "cat \xC3\xA4"},
        {"wide.html", Utf16(u"cat äü\r\n"_qs)},
        {"none.html", "no match\r\n"},
        {"edited.html", "cat\r\n"},
        {"removed.html", "cat\r\n"},
    };
    QStringList paths;
    for (const File &f : files) {
        paths << dir.filePath(f.name);
        Write(paths.back(), f.bytes);
    }
    // Listed twice: the original kept is the one before the first write.
    paths << paths[0];
    ReplaceUndoStore undo(store);
    EXPECT_FALSE(undo.HasRun());
    ASSERT_EQ(undo.Begin(), "");
    const auto outcomes = Replace(paths, "cat", "dog", &undo);
    ASSERT_EQ(undo.Finish(), "");
    for (const FileOutcome &o : outcomes)
        EXPECT_TRUE(o.ok);
    EXPECT_EQ(ReadAll(paths[0]), "a dog\r\nand dog\r\n");
    ASSERT_TRUE(undo.HasRun());
    // Leaves out the ninth entry, the repeat of the first file: a file is listed once however
    // often it was in the run.
    QStringList changed = paths.mid(0, 8);
    changed.removeAt(5); // none.html
    EXPECT_EQ(undo.Files(), changed);

    // From here two files no longer hold what the run wrote, one edited and one gone. Undo must
    // not overwrite the first or bring back the second.
    Write(paths[6], "edited by hand\r\n");
    ASSERT_TRUE(QFile::remove(paths[7]));
    // A new object, so everything Undo needs has to come from the store's folder and not from the
    // memory of the object that made the run.
    const ReplaceUndoStore::Outcome outcome = ReplaceUndoStore(store).Undo();
    EXPECT_EQ(outcome.restored, changed.mid(0, 5));
    EXPECT_EQ(outcome.changedSince, QStringList({paths[6], paths[7]}));
    EXPECT_TRUE(outcome.failed.isEmpty());
    // Includes none.html at index 5, which the run never wrote and which must still have its first
    // content.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ReadAll(paths[i]), files[i].bytes) << files[i].name;
    EXPECT_EQ(ReadAll(paths[6]), "edited by hand\r\n");
    EXPECT_FALSE(QFile::exists(paths[7]));
    // The skipped files keep their originals until the next run.
    EXPECT_EQ(undo.Files(), QStringList({paths[6], paths[7]}));
    EXPECT_EQ(ReplaceUndoStore(store).Undo().restored, QStringList());

    // The next run drops them; a run that changes nothing leaves nothing to undo.
    ASSERT_EQ(undo.Begin(), "");
    Replace({paths[5]}, "cat", "dog", &undo);
    ASSERT_EQ(undo.Finish(), "");
    EXPECT_FALSE(undo.HasRun());
    EXPECT_TRUE(QDir(store).isEmpty());
}

TEST(ReplaceUndo, AFileWhoseOriginalCannotBeKeptIsNotChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    Write(path, "cat\r\n");
    // The store's folder is a file: nothing can be kept there.
    Write(dir.filePath("blocked"), "x");
    ReplaceUndoStore undo(dir.filePath("blocked/"));
    // The failure to keep the original must come before the write, otherwise the file would be
    // changed with no way back.
    const auto outcomes = Replace({path}, "cat", "dog", &undo);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(ReadAll(path), "cat\r\n");
    EXPECT_EQ(undo.Finish(), "");
    EXPECT_FALSE(undo.HasRun());
}

TEST(ReplacePreview, ListsTheChangedLinesWithoutWriting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    const QByteArray bytes = "one cat\ntwo\nthree cat cat\n";
    Write(path, bytes);
    RunOptions o;
    o.search = "cat";
    o.replacement = "dog";
    o.all = true;
    const FilePreview p = PreviewReplaceInFile(path, o);
    EXPECT_TRUE(p.ok);
    EXPECT_TRUE(p.changed);
    EXPECT_EQ(p.matches, 3);
    EXPECT_EQ(p.removed, 2);
    EXPECT_EQ(p.added, 2);
    ASSERT_EQ(p.lines.size(), 4);
    EXPECT_EQ(p.lines[0].mark, u'-');
    EXPECT_EQ(p.lines[0].line, 1);
    EXPECT_EQ(p.lines[0].text, "one cat");
    EXPECT_EQ(p.lines[1].text, "one dog");
    EXPECT_EQ(p.lines[2].line, 3);
    EXPECT_EQ(p.lines[3].text, "three dog dog");
    EXPECT_EQ(ReadAll(path), bytes);
    // Only the first match without "all"; a line cap; an unreadable file.
    o.all = false;
    // The cap of 1 shortens only the list. The counts still tell of one line removed and one
    // added, so a caller can see that there is more than is listed.
    const FilePreview first = PreviewReplaceInFile(path, o, 1);
    EXPECT_EQ(first.matches, 1);
    EXPECT_EQ(first.lines.size(), 1);
    EXPECT_EQ(first.removed + first.added, 2);
    EXPECT_FALSE(PreviewReplaceInFile(dir.filePath("gone.html"), o).ok);
    EXPECT_FALSE(PreviewReplaceInFile(dir.path(), o).ok);
}
