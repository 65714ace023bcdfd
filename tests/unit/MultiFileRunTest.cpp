/*
 * Runs search and replace on real files in a temporary directory and checks both the reported
 * outcomes and the bytes left on disk. RunOnFiles gets a list of files, the options, a progress
 * callback and a cancel flag, and its outcomes stand in the order of the list. RunOnFile handles a
 * single file with a buffer supplied by the caller. The generated files derive their content from
 * their index, so the expected numbers can be computed instead of stored.
 */
#include "sourcetools/MultiFileRun.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Files f0…f(n-1) whose i-th holds "cat" i % 4 times, in UTF-8, Windows-1252 and UTF-16.
QStringList MakeFiles(const QTemporaryDir &dir, int n)
{
    QStringList files;
    for (int i = 0; i < n; ++i) {
        QByteArray text = "<p>";
        for (int k = 0; k < i % 4; ++k)
            text += "cat \xC3\xA4 ";
        // E4 is the same letter in Windows-1252. On its own it is no valid UTF-8, which is what
        // tells these files apart.
        if (i % 3 == 1)
            text.replace("\xC3\xA4", "\xE4");
        QByteArray bytes = text + "</p>\r\n";
        if (i % 7 == 6) {
            const QString decoded = QString::fromUtf8(text + "</p>\r\n");
            // utf16() gives units in the byte order of the machine, so the FF FE mark fits on a
            // little-endian one. The size counts 16-bit units, hence the factor two.
            bytes = QByteArray("\xFF\xFE") +
                    QByteArray(reinterpret_cast<const char *>(decoded.utf16()), decoded.size() * 2);
        }
        files << dir.filePath(QStringLiteral("f%1.html").arg(i));
        Write(files.back(), bytes);
    }
    return files;
}
} // namespace

TEST(MultiFileRun, EveryFileOnceWithTicksOnTheCallingThread)
{
    QTemporaryDir dir;
    const QStringList files = MakeFiles(dir, 400);
    RunOptions options;
    // The files hold "cat" in small letters, so the expected counts also need the default options
    // to ignore letter case.
    options.search = "Cat";
    options.replacement = "dog";
    options.searchOnly = false;
    options.all = true;
    std::atomic<bool> cancel{false};
    int lastDone = -1;
    bool otherThread = false;
    const auto outcomes = RunOnFiles(
        files, options,
        [&](int done) {
            // One tick on a wrong thread is enough to set the flag for good. The application
            // object has to exist, and the test has to run on its thread.
            otherThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            lastDone = done;
        },
        cancel);
    EXPECT_FALSE(otherThread);
    EXPECT_EQ(lastDone, 400);
    // Stops here on a wrong size, because the loop below indexes all 400 outcomes.
    ASSERT_EQ(outcomes.size(), 400u);
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(outcomes[size_t(i)].done && outcomes[size_t(i)].ok) << i;
        EXPECT_EQ(outcomes[size_t(i)].matches, i % 4) << i;
        EXPECT_EQ(outcomes[size_t(i)].changed, i % 4 > 0) << i;
        EXPECT_EQ(ReadAll(files[i]).contains("cat"), false) << i;
    }
    // UTF-16 files come back in UTF-16.
    EXPECT_TRUE(ReadAll(files[6]).startsWith("\xFF\xFE"));
    // For file 5 the remainders are 5 % 4 = 1, 5 % 3 = 2 and 5 % 7 = 5: one word, in plain UTF-8.
    EXPECT_EQ(ReadAll(files[5]), "<p>dog \xC3\xA4 </p>\r\n");
}

TEST(MultiFileRun, CancelledRunStartsNoFileAndRepeatedFilesRunInOrder)
{
    QTemporaryDir dir;
    const QStringList files = MakeFiles(dir, 20);
    RunOptions options;
    options.search = "cat";
    options.replacement = "cat";
    options.searchOnly = false;
    options.all = true;
    // The flag is set before the run starts, yet each file must still have an outcome, marked as
    // not done.
    std::atomic<bool> cancel{true};
    for (const FileOutcome &o : RunOnFiles(
             files, options, [](int) {}, cancel))
        EXPECT_FALSE(o.done);

    // A file listed three times: each run sees what the one before wrote.
    cancel = false;
    Write(files[0], "a");
    options.search = "a";
    options.replacement = "aa";
    // The text grows from 1 to 2, 4 and 8 letters, so the third run finds 4 matches. Running the
    // entries side by side could lose one of these steps.
    const auto outcomes = RunOnFiles(
        {files[0], files[0], files[0]}, options, [](int) {}, cancel);
    EXPECT_EQ(ReadAll(files[0]), "aaaaaaaa");
    EXPECT_EQ(outcomes[2].matches, 4);
}

// A search for the first match reads a large file's start only when the start decides it:
// the result is always the one of reading the whole file.
TEST(MultiFileRun, FirstMatchFromTheFilesStartOrFromTheWholeFile)
{
    QTemporaryDir dir;
    const qsizetype part = 32 * 1024; // the start that is read first
    const QByteArray filler(part + 5000, 'x');
    // Overwrites bytes of the filler instead of inserting, so the length stays at 37768 and
    // positions relative to the start's end remain exact.
    const auto at = [&](qsizetype pos, const QByteArray &what) {
        QByteArray bytes = filler;
        bytes.replace(pos, what.size(), what);
        return bytes;
    };
    // The length is given because the zero bytes would end the string early. The literal is split
    // because "c" is a hex digit and would be read as part of the escape before it.
    const QByteArray utf16Cat("\xFF\xFE"
                              "c\0a\0t\0",
                              8);
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *search;
        bool wholeWord;
        int matches;
    } cases[] = {
        {"at the front", at(10, " cat "), "cat", false, 1},
        {"behind the start only", at(part + 100, " cat "), "cat", false, 1},
        {"across the start's end", at(part - 2, "cat"), "cat", false, 1},
        {"nowhere", filler, "cat", false, 0},
        // The start ends right behind a whole word; the file goes on with a letter.
        {"whole word cut by the start", at(part - 4, " cat"), "cat", true, 0},
        {"whole word cut, a real one later", at(part - 4, " cat") + " cat ", "cat", true, 1},
        {"whole word in the start", at(100, " cat "), "cat", true, 1},
        {"a search that is no ASCII", at(50, "\xC3\xA4"), "\xC3\xA4", false, 1},
        {"UTF-16", utf16Cat + QByteArray(part * 2, '\0'), "cat", false, 1},
    };
    // In the row across the start's end, "ca" is the last part of the first 32768 bytes and "t" is
    // the next byte. In the cut whole word, "cat" ends exactly there and an "x" follows.
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        Write(path, c.bytes);
        RunOptions options;
        options.search = QString::fromUtf8(c.search);
        options.searchOnly = true;
        options.all = false;
        options.wholeWord = c.wholeWord;
        QByteArray buffer;
        const FileOutcome first = RunOnFile(path, options, buffer);
        EXPECT_TRUE(first.ok) << c.name;
        EXPECT_EQ(first.matches, c.matches) << c.name;
        options.all = true; // every match: always the whole file
        // Only the presence of a match is compared, since the run above stops at the first one.
        // Searching has not changed the file, so both runs read the same bytes.
        EXPECT_EQ(RunOnFile(path, options, buffer).matches > 0, c.matches > 0) << c.name;
    }
}
