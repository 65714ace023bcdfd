#include "MainFormFixture.h"
#include "documents/DocumentCommands.h"
#include "sourcetools/FindCommands.h"
#include "sourcetools/TFormFiles.h"
#include "sourcetools/TFormReplacePreview.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}
} // namespace

TEST_F(MainFormTest, MultiFileSearchAndReplace)
{
    QTemporaryDir dir;
    const QString one = Write(dir, "one.html", "the cat sat\r\n");
    const QString two = Write(dir, "two.html", "cat_ and cat-\n"); // LF file
    const QString three = Write(dir, "three.html",
                                "\xEF\xBB\xBF"
                                "no match \xC3\xA4\r\n");
    Trigger("MultiReplace1");
    TFormFiles *w = form->Finding->FilesWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CheckBoxSearch->isChecked()); // every opening starts in search-only mode
    prompter->fileLists = {QStringList({one, two, three})};
    w->BitBtn1->click();
    EXPECT_EQ(w->ListBoxSearch->count(), 3);
    // Search only: counts and lists, changes nothing.
    w->EditSearch->setText("cat");
    w->CheckBoxWord->setChecked(true);
    w->CheckBoxAll->setChecked(true);
    w->BitBtn3->click();
    EXPECT_EQ(w->EditTreffer->text(), "2"); // "cat_" is no whole word here, "cat-" is
    EXPECT_EQ(w->ListBoxResult->count(), 2);
    EXPECT_EQ(w->ListBoxSearch->count(), 1);
    EXPECT_EQ(ReadAll(one), "the cat sat\r\n");
    w->BtnBackToSearch->click();
    EXPECT_EQ(w->ListBoxSearch->count(), 3);
    EXPECT_EQ(w->ListBoxResult->count(), 0);
    // Replace: each changed file written once in its own format and line endings (at once,
    // with the preview turned off).
    form->PreviewChanges = false;
    w->CheckBoxSearch->setChecked(false);
    w->EditReplace->setText("dog");
    w->BitBtn3->click();
    EXPECT_EQ(ReadAll(one), "the dog sat\r\n");
    EXPECT_EQ(ReadAll(two), "cat_ and dog-\n");
    EXPECT_EQ(ReadAll(three), "\xEF\xBB\xBF"
                              "no match \xC3\xA4\r\n");
    // a -> aa terminates.
    w->CheckBoxWord->setChecked(false);
    w->EditSearch->setText("a");
    w->EditReplace->setText("aa");
    w->BitBtn3->click();
    EXPECT_EQ(ReadAll(one), "the dog saat\r\n");
    // Remove takes a file off the list; no search text says so.
    w->BtnBackToSearch->click();
    w->BitBtn1->click(); // nothing chosen: the lists are rebuilt empty
    EXPECT_EQ(w->ListBoxSearch->count(), 0);
    prompter->fileLists = {QStringList({one, two, three})};
    w->BitBtn1->click();
    w->ListBoxSearch->setCurrentRow(0);
    w->BitBtn5->click();
    EXPECT_EQ(w->LoadedFiles.size(), 2);
    w->EditSearch->clear();
    w->BitBtn3->click();
    EXPECT_EQ(prompter->messages.back().text, "Bitte Suchtext angeben.");
}

TEST_F(MainFormTest, MultiFileReplaceShowsItsChangesFirstAndCanBeUndone)
{
    QTemporaryDir dir;
    const QString one = Write(dir, "one.html", "a cat\r\nno\r\n");
    const QString two = Write(dir, "two.html", "cat cat\n");
    const QString three = Write(dir, "three.html", "nothing\r\n");
    Trigger("MultiReplace1");
    TFormFiles *w = form->Finding->FilesWindow();
    // Nothing to undo yet: the button says so.
    w->BtnUndoReplace->click();
    EXPECT_EQ(prompter->messages.back().text,
              "Es gibt kein Ersetzen, das rückgängig gemacht werden kann.");
    prompter->fileLists = {QStringList({one, two, three})};
    w->BitBtn1->click();
    w->CheckBoxSearch->setChecked(false);
    w->CheckBoxAll->setChecked(true);
    w->EditSearch->setText("cat");
    w->EditReplace->setText("dog");
    for (const bool replace : {false, true}) {
        prompter->onExec = [&](QDialog *d) {
            EXPECT_EQ(d->objectName(), "TFormReplacePreview");
            auto *p = static_cast<TFormReplacePreview *>(d);
            EXPECT_EQ(p->LabelSummary->text(), "2 Dateien würden geändert, 3 Treffer ersetzt.");
            EXPECT_EQ(p->TreeChanges->topLevelItemCount(), 2);
            const QTreeWidgetItem *first = p->TreeChanges->topLevelItem(0);
            EXPECT_EQ(first->text(0), one);
            EXPECT_EQ(first->text(1), "1 Treffer, 1 Zeilen entfernt, 1 eingefügt");
            EXPECT_EQ(first->childCount(), 2);
            EXPECT_EQ(first->child(0)->text(0), "1");
            EXPECT_EQ(first->child(0)->text(1), "- a cat");
            EXPECT_EQ(first->child(1)->text(1), "+ a dog");
            EXPECT_EQ(p->TreeChanges->topLevelItem(1)->text(1),
                      "2 Treffer, 1 Zeilen entfernt, 1 eingefügt");
            (replace ? p->ButtonReplace : p->ButtonCancel)->click();
            return d->result();
        };
        w->BitBtn3->click();
        if (!replace) { // nothing written
            EXPECT_EQ(ReadAll(one), "a cat\r\nno\r\n");
            EXPECT_EQ(ReadAll(two), "cat cat\n");
        }
    }
    EXPECT_EQ(prompter->dialogsRun, QStringList({"TFormReplacePreview", "TFormReplacePreview"}));
    EXPECT_EQ(ReadAll(one), "a dog\r\nno\r\n");
    EXPECT_EQ(ReadAll(two), "dog dog\n");
    EXPECT_EQ(w->EditTreffer->text(), "3");
    // Undo puts back what was not touched since and names the rest.
    Write(two, "by hand\n");
    w->BtnUndoReplace->click();
    EXPECT_EQ(ReadAll(one), "a cat\r\nno\r\n");
    EXPECT_EQ(ReadAll(two), "by hand\n");
    EXPECT_EQ(ReadAll(three), "nothing\r\n");
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(prompter->messages.back().text,
              "1 Dateien wiederhergestellt.\nSeit dem Ersetzen geändert oder entfernt, nicht "
              "zurückgesetzt:\n" +
                  two);
}

TEST_F(MainFormTest, MultiFileRunKeepsUnsavedEditsAndReportsFailures)
{
    QTemporaryDir dir;
    const QString page = Write(dir, "page.html", "alt\r\n");
    form->Documents->OpenDocument(page);
    form->SynMemo1->SetText("alt und ungespeichert");
    Trigger("MultiReplace1");
    TFormFiles *w = form->Finding->FilesWindow();
    prompter->fileLists = {QStringList({page, dir.filePath("gone.html")})};
    w->BitBtn1->click();
    form->PreviewChanges = false; // the run at once
    w->CheckBoxSearch->setChecked(false);
    w->EditSearch->setText("alt");
    w->EditReplace->setText("neu");
    prompter->answers = {Answer::No}; // keep the unsaved edits
    w->BitBtn3->click();
    EXPECT_EQ(ReadAll(page), "neu\r\n");
    EXPECT_EQ(form->SynMemo1->Text(), "alt und ungespeichert");
    ASSERT_FALSE(prompter->messages.empty());
    EXPECT_TRUE(prompter->messages.back().text.contains("gone.html"));
    EXPECT_EQ(prompter->messages.back().kind, MessageKind::Error);
    EXPECT_TRUE(prompter->messages.back().report); // a list of files: the scrollable window
    // Show file opens it in the editor, asking about the unsaved text first.
    w->ListBoxResult->setCurrentRow(0);
    prompter->answers = {Answer::No};
    w->ButtonResultOpen->click();
    EXPECT_EQ(form->CurrentFileName(), page);
    EXPECT_EQ(form->SynMemo1->Text(), "neu\r\n");
}

// While files are worked on the window answers: its Cancel button is heard, the files
// already done keep their results and no further file is started.
TEST_F(MainFormTest, MultiFileRunCanBeCancelled)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 50; ++i)
        files << Write(dir, QStringLiteral("f%1.html").arg(i), "cat\r\n");
    Trigger("MultiReplace1");
    TFormFiles *w = form->Finding->FilesWindow();
    prompter->fileLists = {files};
    w->BitBtn1->click();
    w->EditSearch->setText("cat");
    // Every worker holds at its first file until the window's Cancel has been pressed.
    std::atomic<bool> released{false};
    w->FileStarted = [&](const QString &) {
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    bool answered = false;
    QTimer::singleShot(100, w, [&] {
        answered = w->Running();
        w->BitBtn2->click(); // Cancel
        released = true;
    });
    w->BitBtn3->click();
    w->FileStarted = nullptr;
    EXPECT_TRUE(answered);
    EXPECT_EQ(w->EditTreffer->text(), "0"); // no file was searched
    EXPECT_EQ(w->ListBoxSearch->count(), 50);
}
