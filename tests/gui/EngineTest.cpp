#include "designer/DesignerPane.h"
#include "designer/EngineLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Proves on every run that the real engine loads, starts headless, loads a local page and
// answers a call in the editor's isolated world.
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
    EXPECT_EQ(pane.Engine(), nullptr); // nothing is started before the view is shown
    pane.resize(400, 300);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    BrowserEngine *engine = pane.Engine();
    ASSERT_NE(engine, nullptr) << EngineLibrary::Instance().ErrorString().toStdString();
    EXPECT_FALSE(engine->HasDocument());
    engine->Navigate(QUrl::fromLocalFile(path));
    ASSERT_TRUE(engine->WaitForDocument(60000));
    EXPECT_TRUE(engine->HasDocument());
    const auto html = engine->Evaluate("document.documentElement.outerHTML");
    ASSERT_TRUE(html.has_value());
    EXPECT_EQ(html->toString(), QString::fromUtf8("<html><head><title>T</title></head><body>"
                                                  "<p id=\"x\">Hallo ä</p></body></html>"));
    // Page scripts do not see what the isolated world defines.
    ASSERT_TRUE(engine->Evaluate("window.quillexProbe = 1; 1").has_value());
    const auto seen = engine->EvaluateInPage("typeof window.quillexProbe");
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->toString(), "undefined");
}

TEST(Engine, VersionIsReadFromTheEngineItself)
{
    const QString text = EngineLibrary::Instance().VersionText();
    EXPECT_GE(EngineMajorVersion(text), 100) << text.toStdString();
}
