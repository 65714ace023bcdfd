// Opening large pages in the source view against a bare read + decode + setText, and
// offset/position conversions on the large document. The generated pages (CR LF) are made
// here; real pages (python3-doc's HTML, LF) may be given: bench_open [REAL10 REAL50].
#include "Timing.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <Qsci/qscilexerhtml.h>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
long RssBytes()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The most memory the process has held since ResetPeak (VmHWM), in bytes.
long PeakBytes()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() * 1024;
    return 0;
}

// Sets the peak back to what the process holds now.
void ResetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString MakePage(const QString &dir, qint64 bytes)
{
    const QString path = dir + QStringLiteral("/page%1.html").arg(bytes);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html><body>\r\n");
    QRandomGenerator rng(7);
    qint64 written = 0;
    int row = 0;
    while (written < bytes) {
        const QByteArray line = QByteArray("<tr><td class=\"c") + QByteArray::number(row % 17) +
                                "\">Zelle " + QByteArray::number(row) +
                                " \xC3\xA4\xC3\xB6\xC3\xBC &amp; " +
                                QByteArray::number(rng.generate()) + "</td><td><a href=\"p" +
                                QByteArray::number(row) + ".html\">Link</a></td></tr>\r\n";
        f.write(line);
        written += line.size();
        ++row;
    }
    f.write("</body></html>\r\n");
    return path;
}

void Paint(QWidget *w)
{
    w->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();
    QTemporaryDir dir;
    SourceEditor *ours = nullptr;
    // Opens one page both ways and prints its figures, named open-NAME-…
    // Opens one page both ways, five rounds in turns so that both meet the machine alike,
    // and prints its figures, named open-NAME-…
    const auto measure = [&](const QString &name, const QString &path) {
        const auto bareOpen = [&] {
            QsciScintilla editor;
            editor.setUtf8(true);
            editor.setLexer(new QsciLexerHTML(&editor));
            editor.resize(1000, 700);
            editor.show();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            editor.setText(QString::fromUtf8(f.readAll()));
            Paint(editor.viewport());
        };
        long extra = -1, peak = -1;
        const auto ourOpen = [&] {
            delete ours;
            ours = new SourceEditor;
            ours->resize(1000, 700);
            ours->show();
            Paint(ours->viewport());
            const long before = RssBytes();
            ResetPeak();
            PageDocument(*ours).Load(path);
            Paint(ours->viewport());
            if (extra < 0) { // the first run, before freed memory is kept for reuse
                extra = RssBytes() - before;
                peak = PeakBytes() - before;
            }
        };
        std::vector<double> bareRuns, ourRuns;
        for (int round = 0; round < 5; ++round) {
            bareRuns.push_back(MedianMs(1, bareOpen));
            ourRuns.push_back(MedianMs(1, ourOpen));
        }
        const double bare = Median(bareRuns), mine = Median(ourRuns);
        const double size = double(QFileInfo(path).size());
        std::printf("open %s: quillex %.0f ms, bare %.0f ms, memory kept %.1f MB, peak %.1f MB\n",
                    qPrintable(name), mine, bare, extra / 1048576.0, peak / 1048576.0);
        std::printf("figure open-%s-vs-bare %.2f ratio goal 1.5\n", qPrintable(name), mine / bare);
        std::printf("figure open-%s-memory %.2f file-sizes goal 5\n", qPrintable(name),
                    extra / size);
        std::printf("figure open-%s-peak-memory %.2f file-sizes goal 5\n", qPrintable(name),
                    peak / size);
        std::fflush(stdout);
    };
    for (qint64 mb : {10, 50})
        measure(QStringLiteral("%1mb").arg(mb), MakePage(dir.path(), mb * 1024 * 1024));
    for (int i = 1; i < argc && i <= 2; ++i)
        measure(QStringLiteral("real-%1mb").arg(i == 1 ? 10 : 50), QString::fromLocal8Bit(argv[i]));
    // Open and save of the 50 MB page as the file commands do them.
    {
        const QString path = dir.path() + QStringLiteral("/page%1.html").arg(50ll * 1024 * 1024);
        SourceEditor editor;
        editor.resize(1000, 700);
        editor.show();
        QElapsedTimer t;
        t.start();
        PageDocument document(editor);
        document.Load(path);
        Paint(editor.viewport());
        const double openS = t.nsecsElapsed() / 1e9;
        t.restart();
        const QString error = document.Save(path + QStringLiteral(".saved"));
        const double saveS = t.nsecsElapsed() / 1e9;
        QFile a(path), b(path + QStringLiteral(".saved"));
        a.open(QIODevice::ReadOnly);
        b.open(QIODevice::ReadOnly);
        const bool same = error.isEmpty() && a.readAll() == b.readAll();
        std::printf("50 MB page: open %.2f s, save %.2f s, saved file %s\n", openS, saveS,
                    same ? "identical" : "DIFFERENT");
        std::printf("figure open-50mb-seconds %.2f s goal 2\n", openS);
        std::printf("figure save-50mb-seconds %.2f s goal 2\n", saveS);
        std::fflush(stdout);
    }
    // 10,000 random conversions on the 50 MB document, offsets between CR and LF included.
    QRandomGenerator rng(11);
    const int length = ours->TextLength();
    std::vector<int> offsets(5000); // 5,000 each way: 10,000 conversions
    for (int &o : offsets)
        o = rng.bounded(length + 1);
    long sink = 0;
    const double convMs = MedianMs(5, [&] {
        for (int o : offsets)
            sink += ours->PositionToOffset(ours->OffsetToPosition(o));
    });
    std::printf("conversions: %.1f ms for 10000 (5000 each way; check %ld)\n", convMs, sink % 7);
    std::printf("figure offset-conversions-50mb %.1f ms goal 20\n", convMs);
    return 0;
}
