// The peer: load a file into a plain QWebEngineView and read its outer HTML back.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QElapsedTimer t;
    t.start();
    QWebEngineView view;
    view.resize(1000, 700);
    view.show();
    QEventLoop loop;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    loop.exec();
    const qint64 loaded = t.elapsed();
    QString html;
    view.page()->runJavaScript("document.documentElement.outerHTML", [&](const QVariant &v) {
        html = v.toString();
        loop.quit();
    });
    loop.exec();
    std::printf("%lld %lld %lld\n", loaded, t.elapsed(), qint64(html.size()));
    return 0;
}
