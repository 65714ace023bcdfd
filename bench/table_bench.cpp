// Select cell in the source view of a 10 MB page of 100,000 cells, the caret near the end:
// the text routine alone, and the tool button's command on the editor (reading the text
// out of the editor included). Also the routine with the caret between two cells, where
// the scan goes back to the start of the text.
#include "Timing.h"
#include "editor/SourceEditor.h"
#include "shell/Application.h"
#include "shell/TMainForm.h"
#include "tables/SourceTableText.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kCells = 100000;
constexpr int kCellsPerRow = 4;
constexpr qsizetype kPageSize = 10 * 1024 * 1024;

QString MakePage()
{
    const QString head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                         "<html><head><title>Bench</title></head><body>\r\n<table border=1>\r\n";
    const QString foot = "</table>\r\n</body></html>\r\n";
    const qsizetype rowTags = (kCells / kCellsPerRow) * QString("<tr></tr>\r\n").size();
    // Every cell the same length, so the page comes out at the size wanted.
    const qsizetype cellSize = (kPageSize - head.size() - foot.size() - rowTags) / kCells;
    QString page;
    page.reserve(kPageSize + 1024);
    page += head;
    for (int i = 0; i < kCells; ++i) {
        if (i % kCellsPerRow == 0)
            page += "<tr>";
        QString cell = QStringLiteral("<td class=\"c%1\" align=\"left\">Zelle %2 &auml; ")
                           .arg(i % 17)
                           .arg(i, 6, 10, QLatin1Char('0'));
        const qsizetype fill = cellSize - cell.size() - 5;
        for (qsizetype k = 0; k < fill; ++k)
            cell += QChar(u"Textinhalt "[k % 11]);
        page += cell + "</td>";
        if (i % kCellsPerRow == kCellsPerRow - 1)
            page += "</tr>\r\n";
    }
    return page + foot;
}

} // namespace

int main(int argc, char *argv[])
{
    // Keep the user's settings and data out of the run.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    PrepareApplication();
    QApplication app(argc, argv);
    SetUpApplication();

    const QString page = MakePage();
    const int caret =
        int(page.indexOf(QStringLiteral("Zelle %1").arg(kCells - 10, 6, 10, QLatin1Char('0')))) + 3;
    const QString wanted =
        page.mid(page.lastIndexOf("<td", caret),
                 page.indexOf("</td>", caret) + 5 - page.lastIndexOf("<td", caret));

    EnclosingTag found;
    const double pure =
        MedianMs(101, [&] { found = SelectEnclosingTag(page, caret, u"<td", u"</td>"); });
    if (found.outcome != EnclosingTag::Found || page.mid(found.start, found.length) != wanted) {
        std::fprintf(stderr, "select cell found the wrong element\n");
        return 1;
    }
    // Behind the last cell of a row near the end: nothing encloses the caret, the whole page
    // is scanned.
    const int between = int(page.lastIndexOf("</td></tr>", caret)) + 5;
    const double scan =
        MedianMs(11, [&] { found = SelectEnclosingTag(page, between, u"<td", u"</td>"); });
    if (found.outcome != EnclosingTag::NoStart) {
        std::fprintf(stderr, "the caret between cells was taken as inside one\n");
        return 1;
    }

    TMainForm form;
    SourceEditor *editor = form.SynMemo1;
    editor->SetText(page);
    QAction *selectCell = form.Action(QStringLiteral("ToolButton8"));
    const double command = MedianMs(21, [&] {
        editor->SetSelStart(caret);
        selectCell->trigger();
    });
    if (editor->SelText() != wanted) {
        std::fprintf(stderr, "the command selected the wrong text\n");
        return 1;
    }
    const double textOut = MedianMs(21, [&] { (void)editor->Text(); });

    std::printf("select cell, %.1f MB page of %d cells, caret near the end: text routine %.1f us, "
                "command %.1f ms (of which reading the editor's text %.1f ms); caret behind "
                "a row's last cell, whole page scanned: %.1f ms\n",
                page.size() / 1048576.0, kCells, pure * 1000, command, textOut, scan);
    std::printf("figure select-cell-10mb %.1f ms goal 50\n", command);
    return 0;
}
