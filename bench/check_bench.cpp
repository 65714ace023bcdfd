// The HTML check and the whole-text rewrites on large pages, timed in the process on a page
// already read. Before each run the processor's caches are emptied: a user's command finds
// the page in memory, not in the cache. Every large block is mapped fresh for its run, as the
// editor's blocks of a large page are.
//   series FILE…     the check, a plain copy of the text, remove and insert line feeds and
//                    replace umlauts on each page, the pages in turns, one round not timed
//                    and seven timed; prints a line per page: the five medians in
//                    milliseconds, then the steps from page to page, tool by tool
//   rewrites FILE    the copy and the three rewrites, medians of seven; prints the four in
//                    milliseconds
//   preview FILE     the check alone, and the check with its preview shown (the diff against
//                    the page, the dialog's texts, until the diff has painted), in turns;
//                    prints both in milliseconds
// The whole process against another program's is bench_check_cli.
#include "PaintCount.h"
#include "Timing.h"
#include "common/TextFile.h"
#include "shell/MessageTable.h"
#include "sourcetools/HtmlCheck.h"
#include "sourcetools/TFormDiffPreview.h"
#include "sourcetools/TextTransform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
QString Copy(const QString &text)
{
    // The peer: one pass that writes every character anew.
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text)
        *d++ = c;
    return out;
}

// Writes over more memory than the processor's caches hold (35 MB here), so that what a run
// reads comes from memory.
void EmptyCaches()
{
    static std::vector<char> scratch(size_t(128) << 20);
    for (size_t i = 0; i < scratch.size(); i += 64)
        scratch[i] = char(scratch[i] + 1);
    asm volatile("" : : "r"(scratch.data()) : "memory"); // the writes are kept
}

// Median of several runs (three unless told).
template <typename F> double Ms(F f, int count = 3)
{
    std::vector<double> runs;
    for (int i = 0; i < count; ++i) {
        EmptyCaches();
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(std::move(runs));
}
} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // Every large block is mapped fresh and handed back when freed, as the editor's blocks of
    // a large page are: otherwise the allocator would raise its mmap threshold on the first
    // free and give the blocks of pages below 16 MB out warm from the run before, those of
    // larger pages not, and the times would not grow with the work alone.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const QString mode = QString::fromLocal8Bit(argv[1]);
    // Widgets only where the preview needs them: the other figures stay as they were.
    const std::unique_ptr<QCoreApplication> app =
        mode == QLatin1String("preview") ? std::make_unique<QApplication>(argc, argv)
                                         : std::make_unique<QCoreApplication>(argc, argv);
    EmptyCaches(); // its memory is taken before the pages'
    const LoadedText page = LoadTextFile(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("preview")) {
        Q_INIT_RESOURCE(quillex);
        TFormData data;
        TFormDiffPreview dialog;
        const PaintCount diffPaints(dialog.MemoDiff->viewport());
        size_t sink = 0;
        // Five rounds, each the check alone and then with its preview, so that both see the
        // machine alike; medians of each.
        std::vector<double> alone, withPreview;
        for (int round = 0; round < 5; ++round) {
            alone.push_back(
                Ms([&] { sink += CheckHtml(page.text, data.MemoMain, false).text.size(); }, 1));
            withPreview.push_back(Ms(
                [&] {
                    const HtmlCheckResult r = CheckHtml(page.text, data.MemoMain, false);
                    dialog.Prepare(Language::English, QStringLiteral("Check HTML"), page.text,
                                   r.text, r.report);
                    const int painted = diffPaints.Count();
                    dialog.show();
                    if (!diffPaints.WaitBeyond(painted, 10000))
                        std::fprintf(stderr, "the preview never painted\n");
                    dialog.hide();
                    sink += size_t(dialog.ChangeCount());
                    dialog.Clear();
                },
                1));
        }
        const double check = Median(alone), preview = Median(withPreview);
        std::printf("%.0f %.0f %zu\n", check, preview, sink % 10);
        return 0;
    }
    if (mode == QLatin1String("series")) {
        // All sizes in one process and in turns: whatever slows the machine for a while
        // slows every size alike. Each step is taken between runs of the same round, the
        // median over the rounds. The rewrites, a few milliseconds each, run five times a
        // round, the check once.
        Q_INIT_RESOURCE(quillex);
        TFormData data;
        std::vector<LoadedText> pages{page};
        for (int i = 3; i < argc; ++i)
            pages.push_back(LoadTextFile(QString::fromLocal8Bit(argv[i])));
        constexpr int kTools = 5;
        std::vector<std::array<std::vector<double>, kTools>> times(pages.size());
        size_t sink = 0;
        for (int round = 0; round < 8; ++round) {
            for (size_t p = 0; p < pages.size(); ++p) {
                const QString &text = pages[p].text;
                const std::function<size_t()> tools[kTools] = {
                    [&] { return size_t(CheckHtml(text, data.MemoMain, false).text.size()); },
                    [&] { return size_t(Copy(text).size()); },
                    [&] { return size_t(RemoveLineFeeds(text).size()); },
                    [&] { return size_t(InsertLineFeeds(text).size()); },
                    [&] { return size_t(ReplaceUmlauts(text).size()); },
                };
                for (int k = 0; k < kTools; ++k) {
                    for (int repeat = 0; repeat < (k == 0 ? 1 : 5); ++repeat) {
                        const double ms = Ms([&] { sink += tools[k](); }, 1);
                        if (round > 0)
                            times[p][k].push_back(ms);
                    }
                }
            }
        }
        // A line per page: the tools' median times; then a line of the steps, tool by tool.
        for (const auto &tools : times) {
            for (const std::vector<double> &runs : tools)
                std::printf("%.1f ", Median(runs));
            std::printf("%zu\n", sink % 10);
        }
        for (int k = 0; k < kTools; ++k) {
            for (size_t p = 0; p + 1 < times.size(); ++p) {
                std::vector<double> steps;
                for (size_t r = 0; r < times[p][k].size(); ++r)
                    steps.push_back(times[p + 1][k][r] / times[p][k][r]);
                std::printf("%.3f ", Median(steps));
            }
        }
        std::printf("steps\n");
        return 0;
    }
    size_t sink = 0;
    // Runs of a few milliseconds: medians of seven.
    const double copy = Ms([&] { sink += Copy(page.text).size(); }, 7);
    const double removeLf = Ms([&] { sink += RemoveLineFeeds(page.text).size(); }, 7);
    const double insertLf = Ms([&] { sink += InsertLineFeeds(page.text).size(); }, 7);
    const double umlauts = Ms([&] { sink += ReplaceUmlauts(page.text).size(); }, 7);
    std::printf("%.1f %.1f %.1f %.1f %zu\n", copy, removeLf, insertLf, umlauts, sink % 10);
    return 0;
}
