// The text tools against their step-by-step transcriptions on real pages: the HTML files of
// the Python documentation that Debian ships (python3-doc).
#include "common/TextFile.h"
#include "sourcetools/HtmlCheck.h"
#include "sourcetools/TextTransform.h"
#include "support/HtmlCheckOracle.h"
#include "support/TextTransformOracle.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// A fixed choice of small pages, so that the slow transcriptions stay quick.
QStringList RealPages(int count)
{
    QStringList pages;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Strictly below 40 KiB. The path test picks out the Python pages among everything under
        // /usr/share/doc.
        if (path.contains(QLatin1String("python3")) && QFileInfo(path).size() < 40 * 1024)
            pages << path;
    }
    // The iterator promises no order, so without sorting the choice could differ between machines.
    pages.sort();
    QStringList chosen;
    // Spreads the choice evenly over the list: 100 pages and a count of 40 give a step of 2 and
    // the indices 0, 2 up to 78. With fewer pages than the count, the division gives 0; the
    // minimum of 1 keeps the loop moving and takes them all.
    for (qsizetype i = 0; i < pages.size() && chosen.size() < count;
         i += qMax<qsizetype>(1, pages.size() / count))
        chosen << pages[i];
    return chosen;
}

// Each row has its own number in it, so a tool that picks a different row than its transcription
// produces a different text or report.
QStringList Messages()
{
    QStringList rows;
    for (int i = 0; i < 216; ++i)
        rows << QStringLiteral("row%1 ").arg(i);
    return rows;
}
} // namespace

TEST(RealPages, TextToolsMatchTheirStepwiseForm)
{
    const QStringList pages = RealPages(40);
    if (pages.isEmpty())
        GTEST_SKIP() << "python3-doc is not installed";
    const QStringList messages = Messages();
    for (const QString &path : pages) {
        const QString text = LoadTextFile(path).text;
        SCOPED_TRACE(path.toStdString());
        // Both versions write their findings into a report beside the returned text, so the
        // reports are compared separately.
        QString fastReport, slowReport;
        EXPECT_EQ(CleanUpSource(text, messages, fastReport),
                  check_oracle::CleanUpSource(text, messages, slowReport));
        EXPECT_EQ(fastReport, slowReport);
        const HtmlCheckResult whole = CheckHtml(text, messages, false);
        const check_oracle::Result wholeSlow = check_oracle::CheckHtml(text, messages);
        EXPECT_EQ(whole.text, wholeSlow.text);
        EXPECT_EQ(whole.blankTagCount, wholeSlow.blankTagCount);
        EXPECT_EQ(RemoveLineFeeds(text), oracle::RemoveLineFeeds(text));
        EXPECT_EQ(InsertLineFeeds(text), oracle::InsertLineFeeds(text));
        EXPECT_EQ(ReplaceUmlauts(text), oracle::ReplaceUmlauts(text));
        const HyphenationResult fast = RemoveHyphenation(text);
        const auto slow = oracle::RemoveHyphenation(text);
        EXPECT_EQ(fast.text, slow.text);
        EXPECT_EQ(fast.hyphenCount, slow.hyphenCount);
    }
}
