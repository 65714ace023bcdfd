// Switching a 1 MB page to the designer and back with extraction, a trivial engine call,
// and how long the user interface waits at most while a large page loads.
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"
#include "shell/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    const QString path = QString::fromLocal8Bit(argv[1]);
    TMainForm form;
    form.resize(1000, 700);
    form.show();
    QTest::qWaitForWindowExposed(&form);
    QTest::qWaitFor([&] { return form.EngineVersion != 0; }, 10000);
    form.Documents->OpenDocument(path);

    // Source to designer: the file is written, the engine starts and loads it.
    QElapsedTimer t;
    t.start();
    qint64 longestStall = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, tick.restart()); });
    probe.start(10);
    form.PageControl1->setCurrentIndex(1);
    BrowserEngine *engine = form.WebBrowser1->Engine();
    engine->WaitForDocument(600000);
    const qint64 toDesigner = t.elapsed();
    probe.stop();

    // A trivial call, many times.
    DesignerDocument doc(engine);
    std::vector<double> calls;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer c;
        c.start();
        doc.Text(QStringLiteral("readyState"));
        calls.push_back(c.nsecsElapsed() / 1e6);
    }
    std::sort(calls.begin(), calls.end());

    // Designer to source with extraction.
    form.Action(QStringLiteral("BrowserEditmode1"))->trigger();
    t.restart();
    form.PageControl1->setCurrentIndex(0);
    const qint64 toSource = t.elapsed();
    std::printf("%lld %lld %.3f %lld %lld\n", toDesigner, toSource, calls[calls.size() / 2],
                longestStall, qint64(form.SynMemo1->Text().size()));
    return 0;
}
