#include "designer/DesignerPane.h"
#include "designer/JavaScriptCall.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

// Proves on every run that the real engine starts headless, loads a local page and
// answers a call in the isolated world.
TEST(Engine, LoadsLocalPageAndReadsOuterHtmlBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>T</title></head><body><p id=\"x\">Hallo "
                "\xC3\xA4</p></body></html>");
    }
    DesignerPane pane;
    EXPECT_EQ(pane.View(), nullptr); // nothing is started before the view is shown
    pane.resize(400, 300);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QWebEngineView *view = pane.View();
    ASSERT_NE(view, nullptr);
    view->load(QUrl::fromLocalFile(path));
    ASSERT_TRUE(WaitForLoad(view->page(), 60000));
    const auto html = RunJavaScriptSync(view->page(), "document.documentElement.outerHTML");
    ASSERT_TRUE(html.has_value());
    EXPECT_EQ(html->toString(), QString::fromUtf8("<html><head><title>T</title></head><body>"
                                                  "<p id=\"x\">Hallo ä</p></body></html>"));
    // Page scripts do not see what the isolated world defines.
    ASSERT_TRUE(RunJavaScriptSync(view->page(), "window.quillexProbe = 1; 1").has_value());
    QVariant seen;
    bool done = false;
    view->page()->runJavaScript("typeof window.quillexProbe", QWebEngineScript::MainWorld,
                                [&](const QVariant &v) {
                                    seen = v;
                                    done = true;
                                });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(seen.toString(), "undefined");
}
