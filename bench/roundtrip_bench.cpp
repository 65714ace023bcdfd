// Design sessions on pages of the Python documentation: how often the file stays byte for
// byte the same without an edit, how many lines one bold paragraph changes, and how many of
// 50 words selected in the designer are selected in the source after the switch back.
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"
#include "shell/TMainForm.h"
#include "sourcetools/LineDiff.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the page beside links to the documentation's style and script folders.
QString CopyOf(const QString &docs, const QString &relative, const QTemporaryDir &dir)
{
    const QString target = dir.filePath(relative);
    // The page may lie in a subfolder such as library/, and QFile::copy does not create missing
    // folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The links stand at the top of the temporary folder, so a page's relative paths lead to them
    // just as they do in the documentation.
    for (const char *folder : {"_static", "_images"})
        QFile::link(docs + QLatin1String(folder), dir.filePath(QLatin1String(folder)));
    // QFile::copy refuses to write over an existing file, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(docs + relative, target);
    return target;
}

// Returns after waiting for the engine's document, since the scripts and edits that follow work on
// that document.
void ToDesigner(TMainForm &form)
{
    form.PageControl1->setCurrentIndex(1);
    form.WebBrowser1->Engine()->WaitForDocument(600000);
}

// Asks for the state first, so a call with design mode already on triggers nothing and callers can
// repeat it freely.
void DesignModeOn(TMainForm &form)
{
    if (!form.DesignModeOn())
        form.Action(QStringLiteral("BrowserEditmode1"))->trigger();
}
} // namespace

int main(int argc, char *argv[])
{
    // PrepareApplication runs before the QApplication exists and SetUpApplication after it, as in
    // the other benches; keep that order.
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    // The documentation's root must end in a slash, because folder names and pages are appended to
    // it directly. The remaining arguments are pages relative to it: "/docs/" and
    // "library/os.html" give "/docs/library/os.html".
    const QString docs = QString::fromLocal8Bit(argv[1]);
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    // Both waits keep the event loop running; the second ends once EngineVersion is no longer 0,
    // or gives up after ten seconds.
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return form.EngineVersion != 0; }, 10000)) {
        std::fprintf(stderr, "the window or the engine did not come up\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QString page = QString::fromLocal8Bit(argv[i]);
        // An index page is named after its folder, so library/index.html reports as "library",
        // while library/os.path.html reports as "os.path".
        const QString name = QFileInfo(page).completeBaseName() == QLatin1String("index")
                                 ? QFileInfo(page).dir().dirName()
                                 : QFileInfo(page).completeBaseName();
        // Declared inside the loop, so each page gets its own folder, which is removed when its
        // round ends.
        QTemporaryDir dir;
        const QString path = CopyOf(docs, page, dir);
        const QByteArray original = ReadAll(path);

        // Ten sessions without an edit. ROUNDTRIP_ONLY=bold measures the bold paragraph alone.
        const bool boldOnly = qgetenv("ROUNDTRIP_ONLY") == "bold";
        form.Documents->OpenDocument(path);
        int unchanged = 0;
        for (int round = 0; round < (boldOnly ? 0 : 10); ++round) {
            ToDesigner(form);
            DesignModeOn(form);
            form.PageControl1->setCurrentIndex(0);
            form.Action(QStringLiteral("FileSaveItem"))->trigger();
            // Each session is compared with the bytes from before the first one, not with the
            // previous save. A change that first appears in the third session and stays leaves the
            // count at 2.
            unchanged += ReadAll(path) == original;
        }

        // Words selected in the designer and found in the source.
        ToDesigner(form);
        DesignModeOn(form);
        BrowserEngine *e = form.WebBrowser1->Engine();
        // Collects every run of five or more ASCII letters as text node, offset and word, and
        // keeps the list on window so that later scripts can pick an entry by number. A failed
        // script counts as 0 words.
        const int words =
            e->Evaluate(
                 QStringLiteral("window.__words = []; var w = document.createTreeWalker("
                                "document.body, NodeFilter.SHOW_TEXT); var n;"
                                "while ((n = w.nextNode())) { var re = /[A-Za-z]{5,}/g, m;"
                                "while ((m = re.exec(n.data))) __words.push([n, m.index, m[0]]); }"
                                "__words.length"))
                .value_or(0)
                .toInt();
        // The fixed seed draws the same word numbers in every run as long as the page's word count
        // is the same, which keeps runs comparable.
        QRandomGenerator random(11);
        int found = 0;
        // Without words there are no tries, so bounded() below is never asked for a number under
        // 0.
        const int tries = words > 0 && !boldOnly ? 50 : 0;
        for (int t = 0; t < tries; ++t) {
            ToDesigner(form);
            DesignModeOn(form);
            const int k = random.bounded(words);
            // Selects exactly the word: one of 7 letters at offset 12 gives the range 12 to 19 in
            // its text node. The script hands the word back for the comparison with the source.
            const QString word =
                e->Evaluate(QStringLiteral("(function(){ var x = __words[%1]; var r = "
                                           "document.createRange(); r.setStart(x[0], x[1]);"
                                           "r.setEnd(x[0], x[1] + x[2].length); var s = "
                                           "getSelection(); s.removeAllRanges(); "
                                           "s.addRange(r); return x[2]; })()")
                                .arg(k))
                    .value_or(QVariant())
                    .toString();
            form.PageControl1->setCurrentIndex(0);
            // A failed script leaves the word empty; without the first test it would match an
            // empty selection and count as found.
            found += !word.isEmpty() && form.SynMemo1->SelText() == word;
            if (t + 1 < tries) { // the words of the page live in its own world: keep it
                form.PageControl1->setCurrentIndex(1);
                e->WaitForDocument(600000);
                DesignModeOn(form);
                // Repeats the walk above, and the two must stay alike: the next number is drawn
                // below the first count and has to name an entry in this list too.
                e->Evaluate(QStringLiteral(
                    "window.__words = []; var w = document.createTreeWalker(document.body, "
                    "NodeFilter.SHOW_TEXT); var n; while ((n = w.nextNode())) { var re = "
                    "/[A-Za-z]{5,}/g, m; while ((m = re.exec(n.data))) __words.push([n, m.index, "
                    "m[0]]); }"));
            }
        }

        // One paragraph made bold (on a page of lists, one link of it).
        form.Action(QStringLiteral("FileSaveItem"))->trigger();
        // Read after a save of its own, so that changes left by the earlier sessions are not
        // charged to the bold paragraph.
        const QString before = QString::fromUtf8(ReadAll(path));
        ToDesigner(form);
        DesignModeOn(form);
        DesignerDocument doc(e);
        auto paragraphs = doc.Elements(QStringLiteral("elementsByTag"), {QStringLiteral("p")});
        // The third element is the one made bold, so two or fewer paragraphs are not enough and
        // the links are taken instead.
        if (paragraphs && paragraphs->size() <= 2)
            paragraphs = doc.Elements(QStringLiteral("elementsByTag"), {QStringLiteral("a")});
        // Stays -1 when there are too few elements or when selecting or the bold command fails,
        // which keeps that apart from 0, an edit that changed no line.
        qsizetype changed = -1;
        if (paragraphs && paragraphs->size() > 2 &&
            doc.Do(QStringLiteral("selectElementText"), {doc.Arg(paragraphs->at(2))}) &&
            doc.ExecCommand(QStringLiteral("Bold"))) {
            form.PageControl1->setCurrentIndex(0);
            form.Action(QStringLiteral("FileSaveItem"))->trigger();
            const QString after = QString::fromUtf8(ReadAll(path));
            changed = 0;
            // The larger side of each hunk counts, so a rewritten line is one change and not a
            // removal plus an addition. One old line turned into three counts 3, and two lines
            // deleted count 2.
            for (const DiffHunk &h : DiffLines(SplitLines(before), SplitLines(after)))
                changed += qMax(h.oldCount, h.newCount);
        }
        std::printf("%s: %d of 10 sessions unchanged, %d of %d selected words found, bold "
                    "paragraph changed %lld lines\n",
                    qPrintable(name), unchanged, found, tries, qint64(changed));
        std::printf("figure roundtrip-unchanged-%s %d sessions goal 10\n", qPrintable(name),
                    unchanged);
        std::printf("figure roundtrip-bold-lines-%s %lld lines goal 3\n", qPrintable(name),
                    qint64(changed));
        std::printf("figure roundtrip-selected-words-%s %d words goal 50\n", qPrintable(name),
                    found);
        // Puts each page's figures out at once, also into a pipe, so they are not lost if a later
        // page ends the run.
        std::fflush(stdout);
        // Clears the modified mark before the next page is opened or the form is destroyed.
        form.SynMemo1->SetModified(false);
    }
    return 0;
}
