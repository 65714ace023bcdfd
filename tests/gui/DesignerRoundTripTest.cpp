// A design session on real pages (the Python documentation Debian ships) leaves the file as
// it was unless the user edited it, and an edit changes only its own lines.
#include "MainFormFixture.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"
#include "sourcetools/LineDiff.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
// Ends in a slash because file and folder names are appended to it directly.
const QString kDocs = QStringLiteral("/usr/share/doc/python3-doc/html/");

class DesignerRoundTrip : public MainFormTest {
protected:
    // A copy of a page of the documentation beside links to its style and script folders,
    // so that the page's scripts run in the preview as they do in the documentation.
    QString CopyOf(const QString &relative)
    {
        const QString target = dir.filePath(relative);
        // A page such as library/functions.html needs its subfolder first, as QFile::copy creates
        // none.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The links sit at the root of the folder, where ../_static leads from library/. On the
        // second page they exist already and link() just returns false, so its result is not
        // checked.
        for (const char *folder : {"_static", "_images"})
            QFile::link(kDocs + QLatin1String(folder), dir.filePath(QLatin1String(folder)));
        // QFile::copy refuses to overwrite, so a test can copy each page only once.
        EXPECT_TRUE(QFile::copy(kDocs + relative, target));
        return target;
    }
    void ToDesigner()
    {
        form->PageControl1->setCurrentIndex(1);
        ASSERT_EQ(form->PageControl1->currentIndex(), 1);
        ASSERT_TRUE(form->WebBrowser1->Engine()->WaitForDocument(120000));
    }
    DesignerDocument Doc() { return DesignerDocument(form->WebBrowser1->Engine()); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(DesignerRoundTrip, ASessionWithoutAnEditLeavesTheFileByteForByte)
{
    for (const char *page : {"library/functions.html", "tutorial/index.html"}) {
        // GTEST_SKIP returns from the whole test, so a missing page also leaves out the one after
        // it.
        if (!QFileInfo::exists(kDocs + page))
            GTEST_SKIP() << "python3-doc is not installed";
        const QString path = CopyOf(page);
        const QByteArray original = ReadAll(path);
        form->Documents->OpenDocument(path);
        // The edit action is a toggle, so reading On again in the second round also shows that
        // going back to the source ended the first session.
        for (int round = 0; round < 2; ++round) {
            ToDesigner();
            Trigger("BrowserEditmode1");
            ASSERT_EQ(Doc().DesignMode().value_or(QString()), "On");
            form->PageControl1->setCurrentIndex(0);
            Trigger("FileSaveItem");
            EXPECT_EQ(ReadAll(path), original) << page << " round " << round;
        }
        // The streamed text is evaluated only when the check fails, so back() is not called on an
        // empty list.
        EXPECT_TRUE(prompter->messages.empty()) << prompter->messages.back().text.toStdString();
    }
}

TEST_F(DesignerRoundTrip, OneParagraphMadeBoldChangesItsLineAndTheGenerator)
{
    for (const char *page : {"library/functions.html", "tutorial/index.html"}) {
        if (!QFileInfo::exists(kDocs + page))
            GTEST_SKIP() << "python3-doc is not installed";
        const QString path = CopyOf(page);
        const QString original = QString::fromUtf8(ReadAll(path));
        form->Documents->OpenDocument(path);
        ToDesigner();
        Trigger("BrowserEditmode1");
        const auto paragraphs = Doc().Elements("elementsByTag", {"p"});
        ASSERT_TRUE(paragraphs && paragraphs->size() > 2);
        ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(paragraphs->at(2))}));
        ASSERT_TRUE(Doc().ExecCommand("Bold"));
        form->PageControl1->setCurrentIndex(0);
        Trigger("FileSaveItem");
        const QString saved = QString::fromUtf8(ReadAll(path));
        // The lists hold views into original and saved, so both strings must outlive the
        // comparison.
        const QList<QStringView> before = SplitLines(original), after = SplitLines(saved);
        qsizetype changed = 0;
        // A hunk counts by its longer side: one line replaced by two counts 2, one line inserted
        // counts 1. A changed paragraph line and a new generator line make 1 + 1 = 2, which leaves
        // one line to spare under the limit of 3.
        for (const DiffHunk &h : DiffLines(before, after))
            changed += qMax(h.oldCount, h.newCount);
        EXPECT_LE(changed, 3) << page;
        EXPECT_TRUE(saved.contains("<b>")) << page;
        EXPECT_EQ(saved.count("name=\"generator\"", Qt::CaseInsensitive), 1) << page;
        // Line endings and entities of the rest are the file's own.
        EXPECT_EQ(saved.count("\r\n"), original.count("\r\n")) << page;
        EXPECT_GE(saved.count("&#"), original.count("&#") - 2) << page;
    }
}

TEST_F(DesignerRoundTrip, ATimerOfThePageNeverReachesTheSource)
{
    const QString path = dir.filePath("timer.html");
    // The unquoted id and the CRLF at the end would not survive if the page were written out from
    // its DOM, so they reveal a rewrite even where no tick got in.
    Write(path, "<html><head><script>setInterval(function () { document.body.insertAdjacentHTML("
                "'beforeend', '<p>tick</p>'); }, 20);</script></head><body><p id=a>x</p></body>"
                "</html>\r\n");
    const QByteArray original = ReadAll(path);
    form->Documents->OpenDocument(path);
    ToDesigner();
    QTest::qWait(200); // the preview ticks
    Trigger("BrowserEditmode1");
    QTest::qWait(200); // no more ticks while the page is edited
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(form->SynMemo1->Text().toUtf8(), original);
    Trigger("FileSaveItem");
    EXPECT_EQ(ReadAll(path), original);
}

TEST_F(DesignerRoundTrip, AChangeOnDiskIsNeverOverwrittenWithoutAQuestion)
{
    const QString path = dir.filePath("p.html");
    Write(path, "<p>one</p>\r\n");
    form->Documents->OpenDocument(path);
    form->SynMemo1->SetText("<p>mine</p>\r\n");
    Write(path, "<p>one</p>\r\n<p>theirs</p>\r\n"); // another program appends a line
    // Cancel: nothing is written and the view stays.
    prompter->answers = {Answer::Cancel};
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(ReadAll(path), "<p>one</p>\r\n<p>theirs</p>\r\n");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    // No: the file is read again.
    prompter->answers = {Answer::No};
    // Cancel settled nothing, so this save meets the same conflict and asks again.
    Trigger("FileSaveItem");
    EXPECT_EQ(form->SynMemo1->Text(), "<p>one</p>\r\n<p>theirs</p>\r\n");
    EXPECT_EQ(ReadAll(path), "<p>one</p>\r\n<p>theirs</p>\r\n");
    // Yes: overwritten on purpose.
    form->SynMemo1->SetText("<p>mine</p>\r\n");
    // After the reload the editor and the file agree, so a new edit and a new foreign write are
    // both needed to bring the conflict back.
    Write(path, "<p>third</p>\r\n");
    prompter->answers = {Answer::Yes};
    Trigger("FileSaveItem");
    EXPECT_EQ(ReadAll(path), "<p>mine</p>\r\n");
}

TEST_F(DesignerRoundTrip, ASamePageLinkKeepsTheDocumentsName)
{
    const QString path = dir.filePath("anchors.html");
    Write(path, "<html><body><a id=l href=\"#max\">down</a><p style=\"height:3000px\">x</p>"
                "<p id=max>here</p></body></html>");
    form->Documents->OpenDocument(path);
    ToDesigner();
    // The link is followed as a click would follow it.
    form->WebBrowser1->Engine()->EvaluateInPage("document.getElementById('l').click()");
    // The address may change only after the click has returned, so the test waits for the
    // fragment; from then on the engine's URL differs from the document's path by #max.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->WebBrowser1->Engine()->Url().fragment() == "max"; }, 5000));
    Trigger("BrowserEditmode1");
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(form->CurrentFileName(), path);
}

TEST_F(DesignerRoundTrip, BinaryFilesAreNotOpenedAsText)
{
    const QString png = dir.filePath("star.png");
    // The length is given because the literal holds zero bytes; without it the array would end
    // after the first 8 of the 20.
    Write(png, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20));
    const QByteArray original = ReadAll(png);
    form->Documents->OpenDocument(png);
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_TRUE(prompter->messages.back().text.startsWith("Die Datei enthält Binärdaten"));
    EXPECT_NE(form->CurrentFileName(), png);
    // Going to the designer can save the source, so this checks that the refused file is not
    // written.
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(ReadAll(png), original);
}

TEST_F(DesignerRoundTrip, BytesTheEditorCannotShowSurviveTheDesignerAndAnEditElsewhere)
{
    // The byte E9 starts a longer UTF-8 sequence that the n does not continue, D800 is half of a
    // surrogate pair, and the last 41 is half of a UTF-16 unit. Lengths are spelled out where zero
    // bytes occur. The seven typed characters take 14 bytes in UTF-16, so 10 becomes 24 and 9
    // becomes 23, and the byte order mark stays in front of them.
    const struct {
        const char *name;
        QByteArray bytes;
        QByteArray edited; // after typing "<!---->" at the start of the text
    } cases[] = {
        {"invalid byte", "\xEF\xBB\xBF<p>gr\xE9n</p>\r\n", "\xEF\xBB\xBF<!----><p>gr\xE9n</p>\r\n"},
        {"lone surrogate", QByteArray("\xFF\xFE<\0p\0>\0\x00\xD8", 10),
         QByteArray("\xFF\xFE<\0!\0-\0-\0-\0-\0>\0<\0p\0>\0\x00\xD8", 24)},
        {"odd length", QByteArray("\xFF\xFE<\0p\0>\0\x41", 9),
         QByteArray("\xFF\xFE<\0!\0-\0-\0-\0-\0>\0<\0p\0>\0\x41", 23)},
        {"mixed endings", "<p>\r\na\nb\rc\n</p>\n", "<!----><p>\r\na\nb\rc\n</p>\n"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".html");
        Write(path, c.bytes);
        // An hour back, so that even a write of identical bytes would show in the modification
        // time.
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        form->Documents->OpenDocument(path);
        ASSERT_EQ(form->CurrentFileName(), path) << c.name;
        ToDesigner();
        form->PageControl1->setCurrentIndex(0);
        // Leaving the source view saves; bytes equal to the file's are not written at all.
        EXPECT_EQ(ReadAll(path).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString())
            << c.name;
        EXPECT_EQ(QFileInfo(path).lastModified(), written) << c.name;
        // Typing makes the next save a real write, which has to carry over the undisplayable bytes
        // behind the insertion.
        form->SynMemo1->setCursorPosition(0, 0);
        form->SynMemo1->insert(QStringLiteral("<!---->"));
        Trigger("FileSaveItem");
        EXPECT_EQ(ReadAll(path).toHex(' ').toStdString(), c.edited.toHex(' ').toStdString())
            << c.name;
    }
    EXPECT_TRUE(prompter->messages.empty()) << prompter->messages.back().text.toStdString();
}

TEST_F(DesignerRoundTrip, AChangeOnDiskIsOfferedForReloadWhileTheWindowIsActive)
{
    const QString path = dir.filePath("watched.html");
    Write(path, "<p>one</p>\r\n");
    form->Documents->OpenDocument(path);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The editor's own save is no change of another program's.
    form->SynMemo1->SetText("<p>mine</p>\r\n");
    Trigger("FileSaveItem");
    // Gives a late notice of the editor's own save time to arrive; a check made at once could pass
    // too early.
    QTest::qWait(300);
    EXPECT_TRUE(prompter->messages.empty());
    // Another program's is offered; No keeps the text, and the next save asks first.
    prompter->answers = {Answer::No};
    Write(path, "<p>theirs</p>\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->messages.empty(); }, 5000));
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Confirmation);
    EXPECT_EQ(form->SynMemo1->Text(), "<p>mine</p>\r\n");
    // Yes reads it again.
    prompter->answers = {Answer::Yes};
    Write(path, "<p>third</p>\r\n");
    // The earlier message is still in the list, so the wait is for the text and not for a message.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->SynMemo1->Text() == "<p>third</p>\r\n"; }, 5000));
    // A reload counts as the saved state, not as an edit.
    EXPECT_FALSE(form->SynMemo1->Modified());
}
