// The HTML check as a whole process, to be timed against another program's whole run over the
// same file: reads FILE as the editor opens it, checks it and saves the result to OUT as the
// editor saves a page (same format and line breaks). Prints nothing; the exit code tells
// whether the result was written.
//   bench_check_cli FILE OUT
#include "common/TextFile.h"
#include "shell/MessageTable.h"
#include "sourcetools/HtmlCheck.h"

#include <QString>
#include <utility>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    LoadedText page = LoadTextFile(QString::fromLocal8Bit(argv[1]));
    if (!page.ok)
        return 1;
    Q_INIT_RESOURCE(quillex);
    TFormData data;
    // The text is handed over, as nothing else needs it afterwards.
    HtmlCheckResult r = CheckHtml(std::move(page.text), data.MemoMain, true);
    return SaveTextFile(QString::fromLocal8Bit(argv[2]), r.text, page.format, page.lineEnding)
                   .isEmpty()
               ? 0
               : 1;
}
