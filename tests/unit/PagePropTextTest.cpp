#include "dialogs/PagePropText.h"
#include "common/AsciiCase.h"
#include "support/OracleText.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The steps as written down: search the lower-cased text for ".css" from position 1; for
// each hit go back character by character to a double quote or "=" and take what follows
// it up to and including ".css"; go on behind the hit.
QStringList CssFilesBySteps(const QString &source)
{
    const QString lower = AsciiLower(source);
    QStringList files;
    int hit = int(lower.indexOf(QStringLiteral(".css"))) + 1;
    while (hit > 0) {
        int back = hit - 1;
        while (back >= 1 && lower.at(back - 1) != QLatin1Char('"') &&
               lower.at(back - 1) != QLatin1Char('='))
            --back;
        if (back >= 1)
            files << oracle::Copy(source, back + 1, hit + 4 - (back + 1));
        hit = int(lower.indexOf(QStringLiteral(".css"), hit + 4 - 1)) + 1;
    }
    return files;
}

QString RandomText(std::mt19937 &rng)
{
    static const char *const pieces[] = {
        ".css", ".CSS", ".cSs", "\"",  "=",    "a",        "/",           " ",          ".",
        "c",    "s",    ".cs",  "css", "\r\n", "\xC3\xA4", "<link href=", "style/M.css"};
    QString text;
    const int count = int(rng() % 30);
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
    return text;
}

} // namespace

TEST(LinkedCssFiles, NamesAfterTheNearestQuoteOrEquals)
{
    const struct {
        const char *source;
        QStringList files;
    } cases[] = {
        {"", {}},
        {"<html><body>no style sheets</body></html>", {}},
        {"<link rel=\"stylesheet\" href=\"style/main.css\">", {"style/main.css"}},
        {"<link rel=stylesheet href=main.css>", {"main.css"}},
        // Several, in the order of the text, each as often as it occurs.
        {"<link href=\"a.css\"><link href='b.css'>\r\n<link href=\"a.css\">",
         {"a.css", "'b.css", "a.css"}},
        // The nearest of the two characters wins, however far back.
        {"<link href=\"x\" title=t.css>", {"t.css"}},
        {"<p class=\"x\">see also main.css</p>", {">see also main.css"}},
        // Neither character before it: nothing.
        {"main.css and \"x\"", {}},
        {"@import url(base.css); <a href=\"x.css\">", {"x.css"}},
        // Any letter case is found; the name keeps the text's own.
        {"<LINK HREF=\"Style/Main.CSS\">", {"Style/Main.CSS"}},
        {"<link href=\"a.Css.css\">", {"a.Css", "a.Css.css"}},
        // A hit right after the character names just the extension.
        {"href=.css", {".css"}},
        {"href=\"x.cs\"s", {}},
    };
    for (const auto &c : cases) {
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(LinkedCssFiles(source), c.files) << c.source;
        EXPECT_EQ(CssFilesBySteps(source), c.files) << c.source;
    }
}

TEST(LinkedCssFiles, AgreesWithTheStepsOnRandomTexts)
{
    std::mt19937 rng(4545);
    for (int round = 0; round < 5000; ++round) {
        const QString text = RandomText(rng);
        ASSERT_EQ(LinkedCssFiles(text), CssFilesBySteps(text)) << text.toStdString();
    }
}

TEST(LinkedCssFiles, LongTextWithoutQuotesIsOnePass)
{
    // A million characters of hits with nothing to go back to; going back from each hit
    // would take hours.
    QString text = QStringLiteral(".css").repeated(250000);
    EXPECT_TRUE(LinkedCssFiles(text).isEmpty());
    text += QStringLiteral("=last.css");
    EXPECT_EQ(LinkedCssFiles(text), QStringList({"last.css"}));
}

TEST(PagePropertyWrites, OnlyChangedValuesAndNoBlanks)
{
    const PageProperties read{"Seite", "#FFFFFF", "", "red", "blue", "bg.png", "10", "", "", "0"};
    using W = PropertyWrite;
    const struct {
        const char *name;
        PageProperties edited;
        QList<PropertyWrite> writes;
    } cases[] = {
        {"unchanged", read, {}},
        {"everything changed",
         {"Neu", "#000000", "lime", "#FF0000", "#00FF00", "c:/bilder/neu.gif", "1", "2", "3", "4"},
         {{W::Document, "title", "Neu"},
          {W::Document, "bgColor", "#000000"},
          {W::Document, "alinkColor", "lime"},
          {W::Document, "vlinkColor", "#FF0000"},
          {W::Document, "linkColor", "#00FF00"},
          {W::Body, "background", "c:/bilder/neu.gif"},
          {W::Body, "leftmargin", "1"},
          {W::Body, "topmargin", "2"},
          {W::Body, "rightmargin", "3"},
          {W::Body, "bottommargin", "4"}}},
        // Blank fields keep the page's values; a cleared title is written.
        {"cleared", {"", " ", "", "", "\t", "", "", "", "", ""}, {{W::Document, "title", ""}}},
        // Values are written as entered.
        {"as entered",
         {"Seite", "#FFFFFF", " green ", "red", "blue", "bg.png", "10", "5px", "", "0"},
         {{W::Document, "alinkColor", " green "}, {W::Body, "topmargin", "5px"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PagePropertyWrites(read, c.edited), c.writes) << c.name;

    // An empty title read and left empty is not written (it would make a title element).
    EXPECT_TRUE(PagePropertyWrites(PageProperties{}, PageProperties{}).isEmpty());
}
