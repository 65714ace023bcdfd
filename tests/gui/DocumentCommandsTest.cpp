/*
 * Checks the commands that create, open, save, print and edit the source document, together with
 * backups, recent files and bookmarks. A test queues its answers, file names or dialog results on
 * the prompter, starts a command by its action name and then looks at the editor, the disk and the
 * recorded messages. The queue has to be filled before the command runs, because the questions
 * come up inside it. Files live in a temporary folder that belongs to one test.
 */
#include "documents/DocumentCommands.h"
#include "MainFormFixture.h"
#include "documents/DocumentText.h"
#include "shell/BookmarkCommands.h"
#include "shell/RecentFileCommands.h"
#include "shell/RecentFiles.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <sys/stat.h>

namespace {

class DocumentsTest : public MainFormTest {
protected:
    // Writes raw bytes, so a test fixes the encoding and line ends itself, and returns the full
    // path for Open.
    QString File(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        Write(path, bytes);
        return path;
    }
    void Open(const QString &path) { form->Documents->OpenDocument(path); }
    SourceEditor *Editor() { return form->SynMemo1; }
    QStringList Shown() const
    {
        // The texts come in the order they were shown, so back() is the latest message.
        QStringList texts;
        for (const auto &m : prompter->messages)
            texts << m.text;
        return texts;
    }

    // GoogleTest builds a new fixture for each test, so the files of one test are not there for
    // the next.
    QTemporaryDir dir;
};
} // namespace

TEST_F(DocumentsTest, OpenChoosesHighlighterLoadsAndNamesTheDocument)
{
    struct Case {
        const char *name;
        SourceEditor::Highlighter h;
    } cases[] = {{"a.css", SourceEditor::Highlighter::Css},
                 {"b.JS", SourceEditor::Highlighter::JavaScript},
                 {"c.html", SourceEditor::Highlighter::Html},
                 {"d.CSS.txt", SourceEditor::Highlighter::Html}};
    // The extension is compared without regard to case, as b.JS shows. Just the last one counts:
    // d.CSS.txt is a txt file and gets the HTML highlighter.
    for (const Case &c : cases) {
        const QString path = File(c.name, "x {}\r\n");
        Open(path);
        EXPECT_EQ(Editor()->CurrentHighlighter(), c.h) << c.name;
        EXPECT_EQ(form->CurrentFileName(), path);
        EXPECT_EQ(form->PanelText(3), path);
        // The CRLF stays in the editor's text, which later lets an unchanged file be saved with
        // the same bytes.
        EXPECT_EQ(Editor()->Text(), "x {}\r\n");
        EXPECT_FALSE(Editor()->Modified());
    }
    EXPECT_TRUE(prompter->messages.empty());
}

TEST_F(DocumentsTest, OpenFailureSaysTheFileCannotBeOpenedAndKeepsTheDocument)
{
    // A document is open before the failure, so there is a name that a failed open could wrongly
    // replace.
    const QString good = File("good.html", "<p>");
    Open(good);
    const QString missing = dir.filePath("missing.html");
    Open(missing);
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter->messages[0].text, "Datei kann nicht geöffnet werden:" + missing);
    EXPECT_EQ(form->CurrentFileName(), good);
    // A file that could not be opened must not leave a backup behind either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.BAK")));
}

TEST_F(DocumentsTest, FirstBackupIsMadeOnceAndNeverReplaced)
{
    // The last extension of the file name is replaced. In a.b.html the .b stays, and in
    // /p.d/readme the dot belongs to the folder, so .BAK is appended.
    EXPECT_EQ(BackupName("/p/a.htm"), "/p/a.BAK");
    EXPECT_EQ(BackupName("/p/a.b.html"), "/p/a.b.BAK");
    EXPECT_EQ(BackupName("/p.d/readme"), "/p.d/readme.BAK");
    const QString htm = File("a.htm", "first");
    Open(htm);
    EXPECT_EQ(ReadAll(dir.filePath("a.BAK")), "first");
    Editor()->SetText("second");
    form->Button("SaveButton")->click();
    EXPECT_EQ(ReadAll(htm), "second");
    // This second open meets a file that now says second. The backup must go on holding the text
    // from before the first edit.
    Open(htm);
    EXPECT_EQ(ReadAll(dir.filePath("a.BAK")), "first");
    // a.html shares the backup of a.htm, which exists already.
    Open(File("a.html", "other"));
    EXPECT_EQ(ReadAll(dir.filePath("a.BAK")), "first");
}

TEST_F(DocumentsTest, SaveChangesPromptAnswers)
{
    const QString path = File("page.html", "old");
    Open(path);
    // Unmodified text is not asked about.
    form->Documents->PromptSaveChanges();
    EXPECT_TRUE(prompter->messages.empty());
    Editor()->SetText("new");
    struct Case {
        Answer answer;
        bool cancelled;
        QByteArray onDisk;
    } cases[] = {
        {Answer::Cancel, true, "old"}, {Answer::No, false, "old"}, {Answer::Yes, false, "new"}};
    // Yes comes last because it saves the text. Cancel and No leave it modified, so the next round
    // has something to ask about.
    for (const Case &c : cases) {
        prompter->answers = {c.answer};
        // The flag starts with the opposite of the expected value, which proves that the prompt
        // sets it both ways and does not just leave it alone.
        form->Cancelled = !c.cancelled;
        form->Documents->PromptSaveChanges();
        EXPECT_EQ(form->Cancelled, c.cancelled);
        EXPECT_EQ(ReadAll(path), c.onDisk);
        EXPECT_EQ(prompter->messages.back().text, "Änderungen speichern in: page.html");
        EXPECT_EQ(prompter->messages.back().buttons, MessageButtons::YesNoCancel);
    }
}

TEST_F(DocumentsTest, YesThenCancelledSaveAsDialogKeepsTheText)
{
    form->SynMemo1->SetText("typed but never saved");
    prompter->answers = {Answer::Yes}; // save changes? yes - then the save dialog is cancelled
    // An empty file name stands for a cancelled save dialog. The document has no name yet, so Yes
    // leads to that dialog.
    prompter->fileNames = {QString()};
    form->Cancelled = false;
    form->Documents->PromptSaveChanges();
    // The text was not written, so the Yes has to end like a Cancel for the caller.
    EXPECT_TRUE(form->Cancelled);
    // So New stops instead of throwing the text away.
    prompter->answers = {Answer::Yes};
    Trigger("FileNewItem");
    EXPECT_EQ(Editor()->Text(), "typed but never saved");
}

TEST_F(DocumentsTest, NewAsksAboutUnsavedTextThenOffersTheTemplate)
{
    form->Charset = "UTF-8";
    Editor()->SetText("precious");
    prompter->answers = {Answer::Cancel};
    Trigger("FileNewItem");
    EXPECT_EQ(Editor()->Text(), "precious");
    // The answers are used in the order of the questions: first the unsaved text, then the
    // template.
    prompter->answers = {Answer::No, Answer::Yes}; // discard, then the template
    Trigger("FileNewItem");
    EXPECT_EQ(Editor()->Text(), NewPageTemplate("UTF-8"));
    EXPECT_TRUE(Editor()->Text().contains("content=\"text/html; charset=UTF-8\">"));
    EXPECT_FALSE(Editor()->Text().endsWith("\n"));
    EXPECT_EQ(Shown().back(), "Neue HTML-Seite?");
    // The template counts as unsaved text, so the next New asks about it before it offers another
    // page.
    EXPECT_TRUE(Editor()->Modified());
    EXPECT_EQ(form->CurrentFileName(), "Untitled");
    // Splitting at the line breaks gives 12 parts, which means 11 breaks and none after the last
    // line.
    EXPECT_EQ(NewPageTemplate("X").split("\r\n").size(), 12);
    EXPECT_EQ(form->Document().Format(), TextFormat::Utf8NoBom); // as its meta says
    // The first No throws the template away and the second declines a new one, which leaves an
    // empty page that counts as unchanged.
    prompter->answers = {Answer::No, Answer::No};
    Trigger("FileNewItem");
    EXPECT_EQ(Editor()->Text(), "");
    EXPECT_FALSE(Editor()->Modified());
    // The frameset dialog's page replaces the question.
    form->Documents->PendingFramesetText = "<frameset></frameset>";
    // The count is taken first because a waiting frameset text must go in without a question.
    const size_t asked = prompter->messages.size();
    form->Documents->FileNew();
    EXPECT_EQ(Editor()->Text(), "<frameset></frameset>");
    EXPECT_EQ(prompter->messages.size(), asked);
}

TEST_F(DocumentsTest, SaveCases)
{
    // Empty text: nothing, not even Save as.
    Trigger("FileSaveItem");
    EXPECT_TRUE(prompter->folders.isEmpty());
    // A new document saves as.
    prompter->answers = {Answer::No};
    Trigger("FileNewItem");
    Editor()->SetText("<p>ä</p>");
    const QString target = dir.filePath("new.html");
    prompter->fileNames = {target};
    Trigger("FileSaveItem");
    EXPECT_EQ(form->CurrentFileName(), target);
    // One byte E4 for ä shows that the new document was saved as 8-bit text and not as UTF-8.
    EXPECT_EQ(ReadAll(target), "<p>\xE4</p>");
    EXPECT_FALSE(Editor()->Modified());
    // An unchanged file of each format saves back byte for byte.
    const QByteArray formats[] = {QByteArray("\xFF\xFE<\0p\0>\0\r\0\n\0", 12),
                                  QByteArray("\xEF\xBB\xBFx\xC3\xA4\n"), QByteArray("x\xE4\r\n")};
    // The three cases are UTF-16 little endian with its mark, UTF-8 with its mark and 8-bit text.
    // The first needs the explicit length of 12, 2 for the mark and 5 times 2 for the characters,
    // because it contains zero bytes.
    for (const QByteArray &bytes : formats) {
        const QString path = File("f.html", bytes);
        Open(path);
        // The text is unchanged, so the modified flag is set by hand to give the save something to
        // do.
        Editor()->SetModified(true);
        Trigger("FileSaveItem");
        EXPECT_EQ(ReadAll(path), bytes);
    }
}

TEST_F(DocumentsTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    QDir(dir.path()).mkdir("locked");
    const QString path = File("locked/page.html", "old text");
    // The file is opened while the folder is still writable, so that the later save is the step
    // that fails.
    Open(path);
    Editor()->SetText("new text");
    ReadOnlyFolder lock(dir.filePath("locked"));
    // The lock has no effect for some users, for instance one with administrator rights, and the
    // save would then succeed.
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot lock a folder for this user";
    Trigger("FileSaveItem");
    EXPECT_EQ(ReadAll(path), "old text");
    // The flag must stay set, since the new text exists in the editor alone and closing has to ask
    // about it.
    EXPECT_TRUE(Editor()->Modified());
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_EQ(prompter->messages.back().text, "Datei kann nicht gespeichert werden: " + path);
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Error);
}

TEST_F(DocumentsTest, SaveAsAsksBeforeOverwritingAndTxtIsEightBit)
{
    Editor()->SetText(u"Grüße 中\r\nzwei"_qs);
    // The document starts as UTF-8, which could hold every character. The loss seen below
    // therefore comes from the txt ending and not from the format set here.
    form->Document().SetFormat(TextFormat::Utf8);
    const QString existing = File("exists.html", "keep me");
    prompter->fileNames = {existing};
    prompter->answers = {Answer::Cancel};
    Trigger("FileSaveAsItem");
    EXPECT_EQ(ReadAll(existing), "keep me");
    EXPECT_EQ(Shown().back(), "OK zum Überschreiben von exists.html");
    const QString txt = dir.filePath("out.TXT");
    prompter->fileNames = {txt};
    Trigger("FileSaveAsItem");
    // ü and ß become FC and DF, and the Chinese character has no 8-bit form and becomes a question
    // mark. The literal is cut after \xDF because the following e would be read as another hex
    // digit.
    EXPECT_EQ(ReadAll(txt), "Gr\xFC\xDF"
                            "e ?\r\nzwei");
    EXPECT_EQ(Editor()->Text(), u"Grüße ?\r\nzwei"_qs); // reloaded from what was written
    EXPECT_EQ(form->CurrentFileName(), txt);
    EXPECT_FALSE(form->Action("Browser1")->isEnabled());
    prompter->fileNames = {existing};
    prompter->answers = {Answer::Ok};
    Trigger("FileSaveAsItem");
    // The document was replaced by the 8-bit version in the step before, so the html file now gets
    // the question mark as well.
    EXPECT_EQ(ReadAll(existing), "Gr\xFC\xDF"
                                 "e ?\r\nzwei");
}

TEST_F(DocumentsTest, EncodingSavesLeaveTheDocumentAsItWas)
{
    // The three mark bytes make this document UTF-8, which is the format checked after both
    // exports.
    const QString page = File("page.html", "\xEF\xBB\xBFx\r\n");
    Open(page);
    Editor()->SetText(u"ä中"_qs);
    prompter->fileNames = {dir.filePath("ascii.txt")};
    Trigger("ASCIITextspeichern1");
    // ä fits into one byte and the Chinese character turns into a question mark, in the file but
    // not in the editor.
    EXPECT_EQ(ReadAll(dir.filePath("ascii.txt")), "\xE4?");
    prompter->fileNames = {dir.filePath("utf8.txt")};
    Trigger("Utf8speichern1");
    // The file starts with the mark EF BB BF, then come two bytes for ä and three for the Chinese
    // character.
    EXPECT_EQ(ReadAll(dir.filePath("utf8.txt")), "\xEF\xBB\xBF\xC3\xA4\xE4\xB8\xAD");
    EXPECT_EQ(form->CurrentFileName(), page);
    // An export is not a save of the document, so the page keeps its name and still counts as
    // modified.
    EXPECT_TRUE(Editor()->Modified());
    EXPECT_EQ(form->Document().Format(), TextFormat::Utf8);
    // A failure names the file in both languages alike, and the format stays.
    form->Document().SetFormat(TextFormat::Utf16LE);
    // The folder does not exist, so the write must fail. The document was set to UTF-16 just
    // before, so a UTF-8 format left over from the failed export would be noticed.
    const QString bad = dir.filePath("no/such/folder.txt");
    prompter->fileNames = {bad};
    Trigger("Utf8speichern1");
    EXPECT_EQ(Shown().back(), "Error saving file: " + bad);
    EXPECT_EQ(form->Document().Format(), TextFormat::Utf16LE);
}

TEST_F(DocumentsTest, DeleteBackupsAsksWithTheirNames)
{
    const QStringList baks = {File("a.BAK", "1"), File("b.BAK", "2"), File("c.BAK", "3")};
    prompter->fileLists = {baks};
    prompter->answers = {Answer::No};
    Trigger("Deletebackupfiles1");
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0].first, "Sicherungsdatei(en) löschen?");
    // The names are listed without their folder, and the last one is followed by a line break too.
    EXPECT_EQ(prompter->questions[0].second, "a.BAK\r\nb.BAK\r\nc.BAK\r\n");
    for (const QString &b : baks)
        EXPECT_TRUE(QFileInfo::exists(b));
    // The second run asks for files again, so the same list is queued once more.
    prompter->fileLists = {baks};
    prompter->answers = {Answer::Yes};
    Trigger("Deletebackupfiles1");
    for (const QString &b : baks)
        EXPECT_FALSE(QFileInfo::exists(b));
}

TEST_F(DocumentsTest, RecentFilesFollowTheSlotRule)
{
    QStringList paths;
    for (const char *name : {"one.html", "two.html", "three.html", "four.html", "five.html"})
        paths << File(name, "x");
    Open(paths[0]);
    EXPECT_EQ(form->Recent->List().Slot(3).path, paths[0]); // the first goes to the last slot
    // The items file11 to file41 stand for slots 0 to 3, so the first file shows up at the bottom
    // item while the top one stays hidden.
    EXPECT_TRUE(form->Action("file41")->isVisible());
    EXPECT_FALSE(form->Action("file11")->isVisible());
    EXPECT_TRUE(form->Action("DelLast")->isVisible());
    for (int i = 1; i < 5; ++i)
        Open(paths[i]);
    // Five files: the oldest (slot 3) dropped, the newest on top.
    QStringList shown;
    // The slots fill upwards from 3 to 0. The fifth file finds them full, so one.html falls out,
    // the others move down and five.html takes slot 0.
    for (int s = 0; s < 4; ++s)
        shown << form->Recent->List().Slot(s).display;
    EXPECT_EQ(shown, QStringList({"five.html", "four.html", "three.html", "two.html"}));
    EXPECT_EQ(form->Action("file11")->text(), "five.html");
    Open(paths[3]); // already listed: keeps its place
    EXPECT_EQ(form->Recent->List().Slot(1).path, paths[3]);
    // Paths keep their case here: another case is another file.
    RecentFiles list;
    // The three entries land in slots 3, 2 and 1 in this order. If paths were compared without
    // case, the second would be taken for the first and slot 2 would hold the third.
    list.Add("/x/Page.html");
    list.Add("/x/page.html");
    list.Add("/y/page.html"); // same caption, other folder
    EXPECT_EQ(list.Slot(2).path, "/x/page.html");
    EXPECT_EQ(list.Slot(1).display, list.Slot(2).display);
}

TEST_F(DocumentsTest, RecentFilesSurviveARestartAndCanBeForgotten)
{
    const QString a = File("a.html", "A"), b = File(u"bä.html"_qs, "B");
    Open(a);
    Open(b);
    // Closing the form writes the list file, which is read back below.
    form->FormClose();
    const QString listFile = form->Recent->ListFile();
    const QStringList lines = QString::fromUtf8(ReadAll(listFile)).split("\r\n");
    // The file has four lines with captions and then four with paths, both in slot order. Two
    // files fill slots 2 and 3, so the first two lines of each group are empty.
    EXPECT_EQ(lines.mid(0, 8), QStringList({"", "", u"bä.html"_qs, "a.html", "", "", b, a}));
    // Clearing empties the list and its menu items but leaves the file on disk, so loading brings
    // the entries back.
    form->Recent->ClearRecentFiles();
    EXPECT_FALSE(form->Action("file31")->isVisible());
    form->Recent->LoadRecentFiles();
    EXPECT_EQ(form->Action("file31")->text(), u"bä.html"_qs);
    // Opening a listed file asks about unsaved text first.
    Editor()->SetText("unsaved");
    prompter->answers = {Answer::Cancel};
    Trigger("file41");
    EXPECT_EQ(Editor()->Text(), "unsaved");
    prompter->answers = {Answer::No};
    Trigger("file41");
    EXPECT_EQ(form->CurrentFileName(), a);
    // A deleted file does nothing and stays listed.
    QFile::remove(b);
    Trigger("file31");
    EXPECT_EQ(form->CurrentFileName(), a);
    EXPECT_EQ(form->Recent->List().Slot(2).path, b);
    // This command deletes the list file as well, in contrast to ClearRecentFiles.
    Trigger("DelLast");
    EXPECT_FALSE(QFileInfo::exists(listFile));
    EXPECT_FALSE(form->Action("DelLast")->isVisible());
    // A short or broken list gives empty slots.
    Write(listFile, "only.html\r\n");
    form->Recent->ClearRecentFiles();
    // The file has one line where eight are expected. It can fill the caption of slot 0, but the
    // path line is missing and must read as empty.
    form->Recent->LoadRecentFiles();
    EXPECT_TRUE(form->Recent->List().Slot(0).path.isEmpty());
}

TEST(MetaCharset, SettingsTextToTheNameBrowsersKnow)
{
    // An empty or blank setting falls back to ISO-8859-1. Otherwise the space after ISO becomes a
    // hyphen, and a name already in the right form passes through.
    const std::pair<const char *, const char *> cases[] = {
        {"", "ISO-8859-1"},           {"  ", "ISO-8859-1"},
        {"ISO 8859-1", "ISO-8859-1"}, {"ISO 8859-13", "ISO-8859-13"},
        {"ISO-8859-7", "ISO-8859-7"}, {"UTF-8", "UTF-8"},
    };
    for (const auto &[setting, meta] : cases)
        EXPECT_EQ(MetaCharset(setting), meta) << setting;
}

TEST_F(DocumentsTest, NewPageBeforeAnyCharsetWasChosenNamesTheDefault)
{
    // No settings file: the page still names a charset, and is saved as 8-bit text.
    prompter->answers = {Answer::Yes};
    Trigger("FileNewItem");
    EXPECT_TRUE(Editor()->Text().contains("content=\"text/html; charset=ISO-8859-1\">"))
        << Editor()->Text().toStdString();
    // The format follows the charset in the page, so ISO-8859-1 leads to 8-bit text.
    EXPECT_EQ(form->Document().Format(), TextFormat::Ansi);
}

TEST(RecentCaptions, EqualNamesShowEnoughOfTheirFolders)
{
    const struct {
        QStringList paths;
        QStringList captions;
    } cases[] = {
        {{"/a/one.html", "/b/two.html"}, {"one.html", "two.html"}},
        {{"/site/de/index.html", "/site/en/index.html", "/x/page.html"},
         {"index.html (de)", "index.html (en)", "page.html"}},
        {{"/a/docs/index.html", "/b/docs/index.html"},
         {"index.html (a/docs)", "index.html (b/docs)"}},
        {{"/index.html", "/w/index.html"}, {"index.html (/)", "index.html (w)"}},
    };
    // A unique name stays bare, even next to names that clash. Equal names get their folder, and
    // if that is equal too, as docs is, one more level: a/docs and b/docs. A file in the root
    // shows a slash.
    for (const auto &c : cases)
        EXPECT_EQ(RecentCaptions(c.paths), c.captions) << c.paths.join(" ").toStdString();
}

TEST_F(DocumentsTest, RecentItemsTellEqualNamesApartAndShowTheirPath)
{
    // This folder hides the fixture's member of the same name, and the paths below refer to this
    // one.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("de") && QDir(dir.path()).mkpath("en"));
    const QString de = dir.filePath("de/index.html"), en = dir.filePath("en/index.html");
    Write(de, "de");
    Write(en, "en");
    Open(de);
    Open(en);
    // The newest is on top.
    EXPECT_EQ(form->Action("file31")->text(), "index.html (en)");
    EXPECT_EQ(form->Action("file41")->text(), "index.html (de)");
    // The caption shows just the nearest folder, so the full path is given as a tooltip in the
    // platform's spelling.
    EXPECT_EQ(form->Action("file41")->toolTip(), QDir::toNativeSeparators(de));
    // A Qt menu shows no tooltips for its items unless this is switched on.
    EXPECT_TRUE(form->Menu("FileMenu")->toolTipsVisible());
    // The list file keeps bare names.
    EXPECT_EQ(form->Recent->List().Slot(3).display, "index.html");
}

TEST_F(DocumentsTest, BookmarksByMenuAndGutter)
{
    Editor()->SetText("l1\r\nl2\r\nl3\r\nl4\r\nl5");
    // Column 2 instead of 1 lets the test see that a bookmark remembers the column along with the
    // line.
    Editor()->SetCaretLineColumn(2, 2);
    Trigger("Lesezeichen31"); // set bookmark 3
    // Names ending in 1 set a bookmark and those ending in 2 go to it. Both items carry the check
    // mark of the same bookmark.
    EXPECT_TRUE(form->Action("Lesezeichen31")->isChecked());
    EXPECT_TRUE(form->Action("Lesezeichen32")->isChecked());
    Editor()->SetCaretLineColumn(5, 1);
    Trigger("Lesezeichen32"); // go to bookmark 3
    EXPECT_EQ(Editor()->CaretLine(), 2);
    EXPECT_EQ(Editor()->CaretColumn(), 2);
    EXPECT_TRUE(form->Action("Lesezeichen32")->isChecked());
    Trigger("Lesezeichen52"); // bookmark 5 is not set: nothing moves, no mark appears
    EXPECT_EQ(Editor()->CaretLine(), 2);
    EXPECT_FALSE(form->Action("Lesezeichen52")->isChecked());
    // A gutter click sets the lowest free bookmark on its line, and a second removes it.
    Q_EMIT Editor()->marginClicked(0, 3, Qt::NoModifier);
    int column = 0, line = 0;
    ASSERT_TRUE(Editor()->GetBookmark(0, &column, &line));
    EXPECT_EQ(line, 4);
    EXPECT_TRUE(form->Action("Lesezeichen01")->isChecked());
    Q_EMIT Editor()->marginClicked(0, 3, Qt::NoModifier);
    EXPECT_FALSE(Editor()->GetBookmark(0, &column, &line));
    EXPECT_FALSE(form->Action("Lesezeichen02")->isChecked());
    // A bookmark beyond a shrunken text is gone.
    QString forty;
    for (int i = 1; i <= 40; ++i)
        forty += QString("line %1\r\n").arg(i);
    Editor()->SetText(forty);
    Editor()->SetCaretLineColumn(40, 1);
    Trigger("Lesezeichen71");
    Editor()->SetText(forty.left(forty.indexOf("line 31")));
    Editor()->SetCaretLineColumn(1, 1);
    Trigger("Lesezeichen72");
    EXPECT_EQ(Editor()->CaretLine(), 1);
    EXPECT_FALSE(form->Action("Lesezeichen72")->isChecked());
    // Opening a document clears them all.
    Trigger("Lesezeichen11");
    Open(File("p.html", "x"));
    // Bookmarks belong to the text that was open, so all ten check marks must be off after another
    // file is loaded.
    for (int n = 0; n < 10; ++n)
        EXPECT_FALSE(form->Action("Lesezeichen" + QString::number(n) + "1")->isChecked());
    Trigger("AlleLesezeichenlschen1");
    EXPECT_FALSE(Editor()->GetBookmark(3, &column, &line));
}

TEST_F(DocumentsTest, PrintingBreaksPagesAndKeepsLineOrder)
{
    QStringList lines;
    // The 150 lines are too many for one page, and the tag in each shows that the source is
    // printed as text and not rendered.
    for (int i = 1; i <= 150; ++i)
        lines << QString("Zeile %1 <p>").arg(i);
    Editor()->SetText(lines.join("\r\n"));
    const QString pdf = dir.filePath("out.pdf");
    QPrinter &printer = form->Documents->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    prompter->dialogResults = {QDialog::Accepted};
    Trigger("FilePrintItem");
    EXPECT_EQ(prompter->dialogsRun, QStringList({"PrintDialog"}));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split leaves an empty part after the last
    // one, which is skipped.
    const QStringList pages = out.split('\f', Qt::SkipEmptyParts);
    EXPECT_GE(pages.size(), 2) << out.toStdString();
    EXPECT_TRUE(pages.first().contains("Zeile 1 <p>"));
    EXPECT_TRUE(pages.last().contains("Zeile 150 <p>"));
    qsizetype last = -1;
    for (int i = 1; i <= 150; i += 7) {
        const qsizetype at = out.indexOf(QString("Zeile %1 ").arg(i));
        EXPECT_GT(at, last) << i;
        last = at;
    }
}

TEST_F(DocumentsTest, DroppedFilesOpenOnlyTheFirst)
{
    const QString first = File("first.html", "1"), second = File("second.html", "2");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // Sends the two events of a drag in their natural order, first the entry and then the drop,
    // straight to the target without a mouse.
    const auto dropOn = [&](QWidget *target) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    };
    dropOn(form.get());
    EXPECT_EQ(form->CurrentFileName(), first);
    Editor()->SetText("edited");
    // A drop replaces the document like any other open, so it asks about unsaved text first and
    // Cancel keeps the edit.
    prompter->answers = {Answer::Cancel};
    dropOn(form.get());
    EXPECT_EQ(Editor()->Text(), "edited");
}

TEST_F(DocumentsTest, EditCommandsWorkOnTheSourceView)
{
    Editor()->SetText("abc");
    Trigger("Selectall1");
    EXPECT_EQ(Editor()->SelText(), "abc");
    Trigger("EditCopyItem");
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    // The whole text is still selected from above, so cutting empties the editor and leaves abc on
    // the clipboard for the two pastes.
    Trigger("EditCutItem");
    EXPECT_EQ(Editor()->Text(), "");
    Trigger("EditPasteItem");
    Trigger("EditPasteItem");
    EXPECT_EQ(Editor()->Text(), "abcabc");
    // Each paste is an undo step of its own, so one undo takes back the second abc and leaves the
    // first.
    Trigger("EditUndoItem");
    EXPECT_EQ(Editor()->Text(), "abc");
    Trigger("EditRedoItem");
    EXPECT_EQ(Editor()->Text(), "abcabc");
    EXPECT_EQ(form->Action("EditRedoItem")->text(), "Wiederholen");
    // A change of language must retitle existing actions at once. German is set again afterwards.
    Trigger("Englisch1");
    EXPECT_EQ(form->Action("EditRedoItem")->text(), "Redo");
    Trigger("Deutsch1");
    // In the designer view without design mode they act on the address box.
    prompter->answers = {Answer::No}; // leaving the unsaved, unnamed text for the designer
    form->PageControl1->setCurrentIndex(1);
    // The test stops here if the view did not change, because the copy below would then act on the
    // source text.
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    form->EditUrl->setText("http://www.x");
    form->EditUrl->selectAll();
    Trigger("EditCopyItem");
    EXPECT_EQ(QApplication::clipboard()->text(), "http://www.x");
}

TEST_F(DocumentsTest, ExitAsksOnceAndStaysOnCancel)
{
    Open(File("p.html", "x"));
    Editor()->SetText("changed");
    prompter->answers = {Answer::Cancel};
    Trigger("FileExitItem");
    EXPECT_TRUE(form->isVisible());
    prompter->answers = {Answer::No};
    // The count is taken before leaving, so a second question asked while the window closes would
    // be noticed.
    const size_t before = prompter->messages.size();
    Trigger("FileExitItem");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompter->messages.size(), before + 1);
}

TEST_F(DocumentsTest, APipeNamedLikeAPageIsRefusedAtOnce)
{
    Open(File("kept.html", "<p>kept</p>"));
    const QString fifo = dir.filePath("p.html");
    // Opening a pipe for reading blocks until something writes to it. The file type therefore has
    // to be checked before the open, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    prompter->messages.clear();
    Open(fifo);
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_TRUE(prompter->messages.back().text.startsWith("Dies ist keine Datei"));
    EXPECT_TRUE(prompter->messages.back().text.endsWith(fifo));
    EXPECT_EQ(Editor()->Text(), "<p>kept</p>");
    EXPECT_EQ(form->CurrentFileName(), dir.filePath("kept.html"));
    // A backup would have to read the pipe, so its absence shows that the refusal came before that
    // step.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("p.BAK")));
}

TEST_F(DocumentsTest, ABackupThatCannotBeMadeIsReportedOnceAndTheOpenGoesOn)
{
    QDir(dir.path()).mkdir("locked");
    const QString path = dir.filePath("locked/seite.html");
    // The page is written before the folder is locked. It stays readable afterwards, and just the
    // creation of new files such as the backup fails.
    Write(path, "<p>text</p>");
    ReadOnlyFolder lock(dir.filePath("locked"));
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot lock a folder for this user";
    // The second round tries the backup again and fails again, but the user must not be told
    // twice.
    for (int round = 0; round < 2; ++round) {
        Open(path);
        EXPECT_EQ(Editor()->Text(), "<p>text</p>");
        EXPECT_EQ(form->CurrentFileName(), path);
    }
    ASSERT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(prompter->messages.back().text,
              "Die Sicherungskopie konnte nicht angelegt werden (Datenträger voll oder "
              "schreibgeschützt?): " +
                  dir.filePath("locked/seite.BAK"));
    // It is a warning and not an error, because the file was opened in spite of it.
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("locked/seite.BAK")));
}
