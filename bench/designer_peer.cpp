// The peers of the designer figures, in a plain QWebEngineView and a plain QScintilla editor:
// the way in is loading the page and reading its outer HTML back; the way back loads
// nothing, it reads the outer HTML and hands the text to the editor that holds the page, which
// paints it.
// Prints: load ms, load + outerHTML ms, way back (outerHTML + hand-over) ms, HTML size.
#include "PaintCount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The editor holds the page, as the source view does when the designer is left.
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setLexer(new QsciLexerHTML(&editor));
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        editor.setText(QString::fromUtf8(f.readAll()));
    }

    QElapsedTimer t;
    t.start();
    QWebEngineView view;
    view.resize(1000, 700);
    view.show();
    QEventLoop loop;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    view.load(QUrl::fromLocalFile(path));
    loop.exec();
    const qint64 loaded = t.elapsed();
    QString html;
    const auto readBack = [&] {
        view.page()->runJavaScript("document.documentElement.outerHTML", [&](const QVariant &v) {
            html = v.toString();
            loop.quit();
        });
        loop.exec();
    };
    readBack();
    const qint64 loadedAndRead = t.elapsed();

    // The way back, until the editor has painted the text; the median of five.
    editor.resize(1000, 700);
    editor.show();
    PaintCount editorPaints(editor.viewport());
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    std::vector<qint64> rounds;
    for (int round = 0; round < 5; ++round) {
        const int painted = editorPaints.Count();
        t.restart();
        readBack();
        editor.setText(html);
        if (!editorPaints.WaitBeyond(painted, 10000)) {
            std::fprintf(stderr, "the editor never painted\n");
            return 1;
        }
        rounds.push_back(t.elapsed());
    }
    std::sort(rounds.begin(), rounds.end());
    const qint64 wayBack = rounds[rounds.size() / 2];
    std::printf("%lld %lld %lld %lld\n", loaded, loadedAndRead, wayBack, qint64(html.size()));
    return 0;
}
