// Switching a 1 MB page to the designer and back with extraction (until the source has
// painted), a trivial engine call, and how long the user interface waits at most from the
// window's first paint until the page has loaded in the designer of a fresh process.
#include "PaintCount.h"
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
#include <functional>
#include <utility>

namespace {
// Calls back once the first paint of a widget is done.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && done_) {
            QMetaObject::invokeMethod(this, std::exchange(done_, nullptr), Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> done_;
};
} // namespace

int main(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    const QString path = QString::fromLocal8Bit(argv[1]);
    TMainForm form;
    form.resize(1000, 700);
    // The longest the event loop goes without turning, from the first paint of a fresh window
    // through the first switch to the designer until its page has loaded: the rest of the
    // start-up, whatever runs while the user looks at the window, the engine's start and the
    // load. The switch's own share is reported apart.
    qint64 longestStall = 0;
    qint64 switchStall = 0;
    bool switching = false;
    QElapsedTimer tick;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 gap = tick.restart();
        longestStall = std::max(longestStall, gap);
        if (switching)
            switchStall = std::max(switchStall, gap);
    });
    // From the end of the first paint on: what comes before is the start-up itself.
    FirstPaint painted([&] {
        tick.start();
        probe.start(10);
    });
    form.SynMemo1->viewport()->installEventFilter(&painted);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return tick.isValid(); }, 10000) ||
        !QTest::qWaitFor([&] { return form.EngineVersion != 0; }, 10000)) {
        std::fprintf(stderr, "the window or the engine did not come up\n");
        return 1;
    }
    QTest::qWait(1000); // a person takes a moment to reach for the designer's tab
    form.Documents->OpenDocument(path);

    // Source to designer: the file is written, the engine starts if it has not, and loads it.
    QElapsedTimer t;
    t.start();
    longestStall = std::max(longestStall, tick.restart()); // the open counts, but not as switch
    switching = true;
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

    // Designer to source with extraction, until the source has painted: five rounds without an
    // edit (the median is the figure), then two with one word typed into the page (the
    // edit is put into the source and checked against the engine's page; their median is
    // reported beside). Design mode loads the page again with its scripts off and restyles it
    // for editing (the engine is busy with that for most of a second on this page); a person
    // reaches for the source tab once the page is there and answers, as the peer's page does
    // when it is read.
    PaintCount sourcePaints(form.SynMemo1->viewport());
    std::vector<qint64> wayBack, editedWayBack;
    for (int round = 0; round < 7; ++round) {
        const bool edit = round >= 5;
        if (round > 0) {
            form.PageControl1->setCurrentIndex(1);
            engine->WaitForDocument(600000);
        }
        form.Action(QStringLiteral("BrowserEditmode1"))->trigger();
        engine->WaitForDocument(600000);
        for (int quick = 0, tries = 0; quick < 2 && tries < 200; ++tries) {
            QElapsedTimer c;
            c.start();
            doc.Text(QStringLiteral("readyState"));
            quick = c.elapsed() < 5 ? quick + 1 : 0;
            QTest::qWait(50);
        }
        if (edit &&
            !engine
                 ->Evaluate(QStringLiteral("(function () { var w = document.createTreeWalker("
                                           "document.body, NodeFilter.SHOW_TEXT); while "
                                           "(w.nextNode()) if (w.currentNode.data.trim()) { "
                                           "w.currentNode.data += ' Wort'; return true; } "
                                           "return false; })()"))
                 .value_or(false)
                 .toBool()) {
            std::fprintf(stderr, "the page took no edit\n");
            return 1;
        }
        QTest::qWait(300);
        const QString before = form.SynMemo1->Text();
        const int painted = sourcePaints.Count();
        t.restart();
        form.PageControl1->setCurrentIndex(0);
        if (!sourcePaints.WaitBeyond(painted, 10000)) {
            std::fprintf(stderr, "the source never painted\n");
            return 1;
        }
        (edit ? editedWayBack : wayBack).push_back(t.elapsed());
        if (edit && form.SynMemo1->Text() == before) {
            std::fprintf(stderr, "the edit did not reach the source\n");
            return 1;
        }
    }
    std::sort(wayBack.begin(), wayBack.end());
    std::sort(editedWayBack.begin(), editedWayBack.end());
    const qint64 toSource = wayBack[wayBack.size() / 2];
    std::printf("%lld %lld %.3f %lld %lld %lld %lld\n", toDesigner, toSource,
                calls[calls.size() / 2], longestStall, qint64(form.SynMemo1->Text().size()),
                switchStall, editedWayBack[editedWayBack.size() / 2]);
    return 0;
}
