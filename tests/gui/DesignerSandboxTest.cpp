// The preview is a sandbox: what a page's own scripts, timers, handlers and refreshes do never
// reaches the source, the file, another file, the clipboard or the editor's overlay.
#include "DesignerFixture.h"
#include "designer/Overlays.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStatusBar>

namespace {
// A picture 2 pixels wide and 3 high.
const QByteArray kPicture =
    QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAADCAYAAAC56t6BAAAAEklEQVR4nGP4z8DwHwQZ4Aw"
                           "AXZkL9UXm0HQAAAAASUVORK5CYII=");

class DesignerSandboxTest : public DesignerFixture {
protected:
    // A script's answer in the editor's own world, as text.
    QString Helper(const QString &script)
    {
        return Engine()->Evaluate(script).value_or(QVariant()).toString();
    }
    // What the page's scripts wrote into the data-results attribute, once they have.
    QJsonObject PageResults()
    {
        const QString read =
            QStringLiteral("document.documentElement.getAttribute('data-results') || ''");
        if (!QTest::qWaitFor([&] { return !Helper(read).isEmpty(); }, 20000))
            return {};
        return QJsonDocument::fromJson(Helper(read).toUtf8()).object();
    }
    // A click of the mouse in the middle of an element, as a person makes it.
    void ClickOn(const QString &id)
    {
        const QStringList at =
            Helper("var r = document.getElementById('" + id +
                   "').getBoundingClientRect(); Math.round(r.left + r.width / 2) + ',' + "
                   "Math.round(r.top + r.height / 2)")
                .split(',');
        ASSERT_EQ(at.size(), 2) << id.toStdString();
        QWidget *view = Engine()->View();
        QWidget *target = view->focusProxy() ? view->focusProxy() : view;
        const QPoint point(at[0].toInt(), at[1].toInt());
        QTest::mouseMove(target, point);
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }
    QString PageHtml() { return Doc().Text("outerHtml").value_or(QString()); }
    // A file written long ago: a write by the editor shows in its time.
    QString OldFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = Page(name, bytes);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)),
                                  QFileDevice::FileModificationTime));
        return path;
    }
    static QDateTime Written(const QString &path) { return QFileInfo(path).lastModified(); }
};
} // namespace

TEST_F(DesignerSandboxTest, NoPageScriptTimerOrHandlerRunsWhileThePageIsEdited)
{
    const struct {
        const char *name;
        QByteArray page;
    } pages[] = {
        {"timer.html", "<html><head><script>setInterval(function () {\r\n"
                       "  document.documentElement.setAttribute('data-ran', '1');\r\n"
                       "  document.body.insertAdjacentHTML('beforeend', '<p>tick</p>');\r\n"
                       "}, 20);</script></head>\r\n<body><p id=\"a\">x</p></body></html>\r\n"},
        // Takes away the head a blocking element would be put into.
        {"nohead.html",
         "<html><head><title>t</title><script>document.head.remove();\r\n"
         "document.documentElement.setAttribute('data-ran', '1');</script></head>\r\n"
         "<body><p id=\"a\" onclick=\"this.insertAdjacentHTML('beforeend', '<b>clicked</b>')\">"
         "x</p>\r\n<button id=\"b\" onclick=\"document.body.append('pressed')\">b</button>"
         "</body></html>\r\n"},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        const QString path = Page(page.name, page.page);
        OpenInDesigner(path);
        // The preview runs the page as a browser does.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Helper("document.documentElement.getAttribute('data-ran')") == "1"; },
            10000));
        DesignModeOn();
        // Edited, the page is its file without anything its scripts did.
        const QString edited = PageHtml();
        EXPECT_EQ(Helper("String(document.documentElement.hasAttribute('data-ran'))"), "false");
        EXPECT_EQ(Helper("String(!!document.head)"), "true");
        // The page's own world is closed, whatever the page holds.
        EXPECT_NE(Engine()->EvaluateInPage("6 * 7").value_or(QVariant()).toInt(), 42);
        // Clicks by a person and by the helper reach no handler.
        ClickOn("a");
        Helper("document.getElementById('a').click(); var b = document.getElementById('b'); "
               "if (b) b.click(); true");
        if (Helper("String(!!document.getElementById('b'))") == "true")
            ClickOn("b");
        QTest::qWait(300); // a running timer would tick a dozen times
        EXPECT_EQ(PageHtml(), edited);
        Trigger("BrowserEditmode1"); // off: the session's edits (none) are taken and saved
        EXPECT_FALSE(form->DesignModeOn());
        form->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(Editor()->Text().toUtf8(), page.page);
        Trigger("FileSaveItem");
        EXPECT_EQ(ReadAll(path), page.page);
    }
    EXPECT_TRUE(prompter->messages.empty()) << prompter->messages.back().text.toStdString();
}

TEST_F(DesignerSandboxTest, APageReadsNoLocalFileButLoadsItsOwnResources)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath("secret.txt");
    Write(secret, "the secret");
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    Page("pic.png", kPicture);
    Page("style.css", "#pic { border: 3px solid red; }");
    QDir(dir.path()).mkdir("parts");
    Page("parts/frame.html", "<html><body><p>framed</p></body></html>");
    // A worker reads as its page would.
    Page("reader.js", "var x = new XMLHttpRequest(); x.open('GET', '" + secretUrl.toUtf8() +
                          "', false);\ntry { x.send(); postMessage(x.responseText); }\n"
                          "catch (e) { postMessage('refused'); }\n");
    const QByteArray script =
        "var targets = ['" + secretUrl.toUtf8() +
        "', 'file:///etc/hostname'];\n"
        "var results = {}, pending = 2 * targets.length + 3;\n"
        "function done(name, value) {\n"
        "  results[name] = value;\n"
        "  if (--pending === 0)\n"
        "    document.documentElement.setAttribute('data-results', JSON.stringify(results));\n"
        "}\n"
        "targets.forEach(function (url, i) {\n"
        "  fetch(url).then(function (r) { return r.text(); })\n"
        "    .then(function (t) { done('fetch' + i, t); }, function () { done('fetch' + i, "
        "'refused'); });\n"
        "  var x = new XMLHttpRequest();\n"
        "  x.onload = function () { done('xhr' + i, x.responseText); };\n"
        "  x.onerror = function () { done('xhr' + i, 'refused'); };\n"
        "  x.open('GET', url); x.send();\n"
        "});\n"
        "var w = new Worker('reader.js');\n"
        "w.onmessage = function (e) { done('worker', e.data); };\n"
        "w.onerror = function () { done('worker', 'refused'); };\n"
        "var f = document.createElement('iframe');\n"
        "f.onload = function () {\n"
        "  var t; try { t = f.contentDocument.body.innerText; } catch (e) { t = 'refused'; }\n"
        "  done('frame', t);\n"
        "};\n"
        "f.src = targets[0]; document.body.appendChild(f);\n"
        "window.onload = function () {\n"
        "  done('own', document.getElementById('own').contentDocument.body.innerText.trim());\n"
        "};\n";
    const QString path =
        Page("reads.html", "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>"
                           "<body><img id=\"pic\" src=\"pic.png\">"
                           "<iframe id=\"own\" src=\"parts/frame.html\"></iframe><script>" +
                               script + "</script></body></html>");
    OpenInDesigner(path);
    const QJsonObject results = PageResults();
    ASSERT_FALSE(results.isEmpty());
    for (const char *read : {"fetch0", "xhr0", "fetch1", "xhr1", "worker", "frame"})
        EXPECT_EQ(results.value(read).toString(), "refused") << read;
    // The page's own picture, style sheet and frame are there.
    EXPECT_EQ(results.value("own").toString(), "framed");
    EXPECT_EQ(Helper("String(document.getElementById('pic').naturalWidth)"), "2");
    EXPECT_EQ(Helper("getComputedStyle(document.getElementById('pic')).borderTopWidth"), "3px");
}

TEST_F(DesignerSandboxTest, APageCannotMakeAnotherFileTheDocument)
{
    const QByteArray other = "<html><body><p>the other page</p><script>document.documentElement."
                             "setAttribute('data-ran', '1');</script></body></html>\r\n";
    // Each page tries to go to other.html by itself.
    const struct {
        const char *name;
        QByteArray page;
    } pages[] = {
        // A try every 200 ms: one every few milliseconds can still cut the program's own
        // reload short (reported as a failed load; nothing is written).
        {"location.html", "<html><body><script>setInterval(function () { location = "
                          "'other.html'; }, 200);</script></body></html>\r\n"},
        {"click.html", "<html><body><a id=\"l\" href=\"other.html\">on</a><script>"
                       "setTimeout(function () { document.getElementById('l').click(); }, 0);"
                       "</script></body></html>\r\n"},
        {"submit.html", "<html><body><form action=\"other.html\"></form><script>"
                        "setTimeout(function () { document.forms[0].submit(); }, 0);"
                        "</script></body></html>\r\n"},
        {"refresh.html", "<html><head><meta http-equiv=\"refresh\" content=\"0; url=other.html\">"
                         "</head><body>x</body></html>\r\n"},
    };
    const QString target = OldFile("other.html", other);
    const QDateTime written = Written(target);
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        const QString path = Page(page.name, page.page);
        prompter->messages.clear();
        prompter->answers = {Answer::No};
        OpenInDesigner(path);
        // The user is asked, and No keeps the page and the document.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->messages.empty(); }, 20000));
        EXPECT_EQ(prompter->messages.front().kind, MessageKind::Confirmation);
        EXPECT_TRUE(prompter->messages.front().text.contains(QDir::toNativeSeparators(target)))
            << prompter->messages.front().text.toStdString();
        EXPECT_EQ(Engine()->Url(), QUrl::fromLocalFile(path));
        EXPECT_EQ(form->CurrentFileName(), path);
        // Once refused, the page asks no more until it is loaded again.
        QTest::qWait(300); // the page keeps trying
        EXPECT_EQ(prompter->messages.size(), 1u);
        // The way back and forth writes the document, never the other file.
        form->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(Editor()->Text().toUtf8(), page.page);
        form->PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(Engine()->WaitForDocument(20000));
        form->PageControl1->setCurrentIndex(0);
        EXPECT_EQ(form->CurrentFileName(), path);
        EXPECT_EQ(ReadAll(path), page.page);
    }
    EXPECT_EQ(ReadAll(target), other);
    EXPECT_EQ(Written(target), written);

    // Yes opens the other file as the user's choice.
    const QString path = Page("yes.html", pages[1].page);
    prompter->messages.clear();
    prompter->answers = {Answer::Yes};
    OpenInDesigner(path);
    ASSERT_TRUE(WaitForUrl(target));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == target; }, 5000));
    EXPECT_EQ(prompter->messages.size(), 1u);
    EXPECT_EQ(Editor()->Text().toUtf8(), other);
    // The page reached runs its scripts, though the one it left was stopped.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Helper("document.documentElement.getAttribute('data-ran')") == "1"; }, 5000));
}

TEST_F(DesignerSandboxTest, AHistoryStepOfThePageIsAskedForAndTheUsersIsNot)
{
    const QString first = Page("first.html", "<html><body><p>first</p></body></html>\r\n");
    const QString second = Page("second.html", "<html><body><p id=\"p\">second</p>"
                                               "<a id=\"l\" href=\"first.html\">first</a>"
                                               "</body></html>\r\n");
    OpenInDesigner(first);
    form->EditUrl->setText(second);
    Trigger("ButtonUrl");
    ASSERT_TRUE(WaitForUrl(second));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == second; }, 5000));
    prompter->answers = {Answer::No};
    Engine()->EvaluateInPage("history.back()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->messages.empty(); }, 20000));
    EXPECT_TRUE(prompter->messages.back().text.contains(QDir::toNativeSeparators(first)));
    EXPECT_EQ(Engine()->Url(), QUrl::fromLocalFile(second));
    EXPECT_EQ(form->CurrentFileName(), second);
    // The program's own step back and a person's click on a link go without a question. A
    // person's step comes after the refused one has settled, as the test's does.
    prompter->messages.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Engine()->IsLoading(); }, 5000));
    QTest::qWait(300);
    Trigger("Back2");
    ASSERT_TRUE(WaitForUrl(first));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == first; }, 5000));
    Trigger("Back1");
    ASSERT_TRUE(WaitForUrl(second));
    ClickOn("l");
    ASSERT_TRUE(WaitForUrl(first));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CurrentFileName() == first; }, 5000));
    EXPECT_TRUE(prompter->messages.empty()) << prompter->messages.back().text.toStdString();
}

TEST_F(DesignerSandboxTest, AnEditedPageStaysWhereItIs)
{
    // Refreshes run without scripts; the page would leave a second after it is shown.
    const QByteArray page = "<html><head><meta http-equiv=\"refresh\" content=\"1; "
                            "url=other.html\"></head><body><p id=\"p\">x</p></body></html>\r\n";
    const QString target = OldFile("other.html", "<p>other</p>\r\n");
    const QDateTime written = Written(target);
    const QString path = Page("stays.html", page);
    prompter->answers = {Answer::No};
    OpenInDesigner(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->messages.empty(); }, 20000));
    prompter->messages.clear();
    DesignModeOn();
    // Told in the status line, without a question, and the session goes on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->statusBar()->currentMessage().contains("other.html"); }, 20000));
    EXPECT_TRUE(prompter->messages.empty()) << prompter->messages.back().text.toStdString();
    EXPECT_EQ(Engine()->Url(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(form->DesignModeOn());
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("p"))}));
    ASSERT_TRUE(Doc().ExecCommand("Bold"));
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(form->CurrentFileName(), path);
    EXPECT_TRUE(QString::fromUtf8(ReadAll(path)).contains("<b>x</b>"));
    EXPECT_EQ(Written(target), written);
}

TEST_F(DesignerSandboxTest, OnlyTheProgramsCopyWritesTheClipboard)
{
    const QString path =
        Page("copy.html",
             "<html><body><p id=\"p\">Seitentext</p><script>setTimeout(function () {\r\n"
             "  var r = {};\r\n"
             "  document.execCommand('selectAll');\r\n"
             "  r.copy = document.execCommand('copy');\r\n"
             "  navigator.clipboard.writeText('from the page').then(\r\n"
             "    function () { r.write = 'written'; }, function () { r.write = 'refused'; })\r\n"
             "  .then(function () {\r\n"
             "    document.documentElement.setAttribute('data-results', JSON.stringify(r));\r\n"
             "  });\r\n"
             "}, 0);</script></body></html>\r\n");
    QApplication::clipboard()->setText("before");
    OpenInDesigner(path);
    const QJsonObject results = PageResults();
    ASSERT_FALSE(results.isEmpty());
    EXPECT_FALSE(results.value("copy").toBool());
    EXPECT_EQ(results.value("write").toString(), "refused");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // The editor's Copy takes the selection, wherever the focus is.
    DesignModeOn();
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("p"))}));
    form->EditUrl->setFocus();
    Trigger("EditCopyItem");
    EXPECT_TRUE(
        QTest::qWaitFor([] { return QApplication::clipboard()->text() == "Seitentext"; }, 5000))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(DesignerSandboxTest, TheOverlayIsBuiltAgainFromTheHelpersOwnCopy)
{
    const QString path =
        Page("overlay.html", "<html><body><table id=\"t\"><tr><td>A</td></tr></table>"
                             "<p id=\"p\">x</p></body></html>\r\n");
    OpenInDesigner(path);
    DesignModeOn();
    form->Action("ToolButtonShowHtml")->trigger();
    const QString shown = Doc().Text("overlayCss").value_or(QString());
    ASSERT_TRUE(shown.contains("dotted")) << shown.toStdString();
    ASSERT_TRUE(shown.contains("res://tagpix.dll/HTML/pbgn")) << shown.toStdString();
    // While the aids are shown the page's world runs nothing: it cannot reach the sheet.
    EXPECT_FALSE(Engine()
                     ->EvaluateInPage("document.adoptedStyleSheets = []; 'reached'")
                     .value_or(QVariant())
                     .toString()
                     .contains("reached"));
    EXPECT_EQ(Doc().Text("overlayCss").value_or(QString()), shown);

    // Where the page's world does run, what it does to the sheet lasts until the helper's next
    // use: the aids come back whole, and a sheet the page kept hold of shows nothing.
    Trigger("BrowserEditmode1");
    form->PageControl1->setCurrentIndex(0);
    form->PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(Engine()->WaitForDocument(20000));
    ASSERT_TRUE(Doc().Do("showZeroBorders", {true}));
    const auto reached = Engine()->EvaluateInPage("window.held = document.adoptedStyleSheets[0];\n"
                                                  "document.adoptedStyleSheets = [];\n"
                                                  "held.replaceSync('body { display: none; }');\n"
                                                  "'reached'");
    ASSERT_EQ(reached.value_or(QVariant()).toString(), "reached");
    ASSERT_TRUE(Doc().Do("addGlyphTable", {GlyphTableText()}));
    Engine()->EvaluateInPage("held.replaceSync('table { outline: none !important; }'); true");
    const QString again = Doc().Text("overlayCss").value_or(QString());
    EXPECT_TRUE(again.contains("dotted")) << again.toStdString();
    EXPECT_TRUE(again.contains("res://tagpix.dll/HTML/pbgn")) << again.toStdString();
    EXPECT_FALSE(again.contains("none")) << again.toStdString();
    EXPECT_EQ(Helper("getComputedStyle(document.getElementById('t')).outlineStyle"), "dotted");
    EXPECT_EQ(Helper("getComputedStyle(document.body).display"), "block");
}
