// The multi-file search and replace window's run over a list of files, timed as the user
// starts it: bench_multifile LIST_FILE PATTERN REPLACEMENT search|all|replace CASE(0|1)
// Prints the run's microseconds and the total matches.
#include "context/Prompter.h"
#include "sourcetools/TFormFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <cstdio>

namespace {
// Hands the file list to the window's load button and answers every message with OK.
class ListPrompter : public Prompter {
public:
    QStringList files;
    Answer Message(MessageKind, const QString &text, MessageButtons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    QString OpenFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QStringList OpenFileNames(const QString &, const QString &, const QString &) override
    {
        return files;
    }
    Answer Question(const QString &, const QString &) override { return Answer::No; }
    std::optional<QColor> Color(const QColor &) override { return {}; }
    std::optional<QString> Text(const QString &, const QString &, const QString &) override
    {
        return {};
    }
    int Exec(QDialog *) override { return 0; }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 6)
        return 2;
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly))
        return 2;
    QStringList files;
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.isEmpty())
            files << QString::fromLocal8Bit(line);
    const QByteArray mode = argv[4];

    ListPrompter prompter;
    prompter.files = files;
    TFormFiles window;
    window.Prompt = [&]() -> Prompter & { return prompter; };
    // A replace run is timed as it runs with the preview switched off: the preview dialog
    // would stop it here (the prompter does not accept dialogs), and it is no work of the run.
    window.PreviewWanted = [] { return false; };
    window.Open(Language::English);
    window.BitBtn1Click();
    window.show();
    // The user sees the loaded list before starting the run.
    QApplication::processEvents();
    QApplication::processEvents();
    window.EditSearch->setText(QString::fromLocal8Bit(argv[2]));
    window.EditReplace->setText(QString::fromLocal8Bit(argv[3]));
    window.CheckBoxSearch->setChecked(mode != "replace");
    window.CheckBoxAll->setChecked(mode != "search");
    window.CheckBoxCase->setChecked(QByteArray(argv[5]) == "1");

    QElapsedTimer t;
    t.start();
    window.BitBtn3Click();
    const qint64 us = t.nsecsElapsed() / 1000;
    std::printf("%lld %d\n", static_cast<long long>(us), window.TotalMatches);
    return 0;
}
