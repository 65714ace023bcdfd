// Find next and Replace All in the editor over a large page:
// bench_find PAGE MARKER FIND REPLACEMENT
// Prints: find-next ms (from the top to MARKER near the end), replace-all ms with match
// case, replace-all ms without, and the text length afterwards.
#include "documents/DocumentCommands.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"
#include "shell/TMainForm.h"
#include "sourcetools/FindCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char **argv)
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    if (argc < 5)
        return 2;
    TMainForm form;
    form.show();
    QApplication::processEvents();
    form.Documents->OpenDocument(QString::fromLocal8Bit(argv[1]));
    QApplication::processEvents();
    FindCommands *find = form.Finding;

    find->State.SearchText = QString::fromLocal8Bit(argv[2]);
    find->State.NextSearchPos = 0;
    QElapsedTimer t;
    t.start();
    find->Findnext1Click();
    const qint64 findMs = t.elapsed();
    if (form.SynMemo1->SelText() != find->State.SearchText)
        std::fprintf(stderr, "find next missed the marker\n");

    qint64 replaceMs[2] = {0, 0};
    for (int matchCase = 1; matchCase >= 0; --matchCase) {
        find->ReplaceDialog1()->FindText->setText(QString::fromLocal8Bit(argv[3]));
        find->ReplaceDialog1()->ReplaceText->setText(QString::fromLocal8Bit(argv[4]));
        find->ReplaceDialog1()->MatchCase->setChecked(matchCase == 1);
        t.restart();
        find->ReplaceDialog1Replace(true);
        replaceMs[matchCase] = t.elapsed();
        // Back to the page for the next run.
        form.SynMemo1->undo();
    }
    std::printf("%lld %lld %lld\n", static_cast<long long>(findMs),
                static_cast<long long>(replaceMs[1]), static_cast<long long>(replaceMs[0]));
    std::fflush(stdout);
    form.SynMemo1->SetModified(false);
    std::_Exit(0); // no save question on the way out
}
