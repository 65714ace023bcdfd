// The HTML check and the whole-text rewrites on large pages.
//   check FILE       whole check; prints milliseconds and the peak memory in KB
//   rewrites FILE    remove/insert line feeds and replace umlauts against one plain copy
//   preview FILE     the check alone, and the check with its preview filled (the diff against
//                    the page and the dialog's texts); prints both in milliseconds
#include "common/TextFile.h"
#include "shell/MessageTable.h"
#include "sourcetools/HtmlCheck.h"
#include "sourcetools/TFormDiffPreview.h"
#include "sourcetools/TextTransform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>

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
    const QString mode = QString::fromLocal8Bit(argv[1]);
    // Widgets only where the preview needs them: the other figures stay as they were.
    const std::unique_ptr<QCoreApplication> app =
        mode == QLatin1String("preview") ? std::make_unique<QApplication>(argc, argv)
                                         : std::make_unique<QCoreApplication>(argc, argv);
    const LoadedText page = LoadTextFile(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("preview")) {
        Q_INIT_RESOURCE(quillex);
        TFormData data;
        TFormDiffPreview dialog;
        size_t sink = 0;
        const double check =
            Ms([&] { sink += CheckHtml(page.text, data.MemoMain, false).text.size(); });
        const double preview = Ms([&] {
            const HtmlCheckResult r = CheckHtml(page.text, data.MemoMain, false);
            dialog.Prepare(Language::English, QStringLiteral("Check HTML"), page.text, r.text,
                           r.report);
            sink += size_t(dialog.ChangeCount());
            dialog.Clear();
        });
        std::printf("%.0f %.0f %zu\n", check, preview, sink % 10);
        return 0;
    }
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
