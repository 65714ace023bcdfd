// The HTML check and the whole-text rewrites on large pages.
//   check FILE       whole check; prints milliseconds and the peak memory in KB
//   rewrites FILE    remove/insert line feeds and replace umlauts against one plain copy
#include "common/TextFile.h"
#include "shell/MessageTable.h"
#include "sourcetools/HtmlCheck.h"
#include "sourcetools/TextTransform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {
long PeakKb()
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QString Copy(const QString &text)
{
    // The peer: one pass that writes every character anew.
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text)
        *d++ = c;
    return out;
}

// Median of three runs.
template <typename F> double Ms(F f)
{
    double runs[3];
    for (double &r : runs) {
        QElapsedTimer t;
        t.start();
        f();
        r = t.nsecsElapsed() / 1e6;
    }
    std::sort(std::begin(runs), std::end(runs));
    return runs[1];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const LoadedText page = LoadTextFile(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("check")) {
        Q_INIT_RESOURCE(quillex);
        TFormData data;
        size_t sink = 0;
        const double ms =
            Ms([&] { sink = CheckHtml(page.text, data.MemoMain, false).text.size(); });
        std::printf("%.0f %ld %zu\n", ms, PeakKb(), sink);
        return 0;
    }
    size_t sink = 0;
    const QString half = page.text.left(page.text.size() / 2);
    const double copy = Ms([&] { sink += Copy(page.text).size(); });
    const double removeLf = Ms([&] { sink += RemoveLineFeeds(page.text).size(); });
    const double insertLf = Ms([&] { sink += InsertLineFeeds(page.text).size(); });
    const double umlauts = Ms([&] { sink += ReplaceUmlauts(page.text).size(); });
    const double removeHalf = Ms([&] { sink += RemoveLineFeeds(half).size(); });
    const double insertHalf = Ms([&] { sink += InsertLineFeeds(half).size(); });
    const double umlautsHalf = Ms([&] { sink += ReplaceUmlauts(half).size(); });
    std::printf("%.1f %.1f %.1f %.1f %.1f %.1f %.1f %zu\n", copy, removeLf, insertLf, umlauts,
                removeHalf, insertHalf, umlautsHalf, sink % 10);
    return 0;
}
