/*
 * Gives designer tests a main window and a temporary folder: a test writes a page, opens it with
 * the designer in front, and then reads the shown page through a new DesignerDocument on the
 * window's current engine. The waits matter, because loading is asynchronous and a query made too
 * early would see an unfinished page.
 */
#pragma once
// A main window whose designer shows pages written into a temporary folder.
#include "MainFormFixture.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentCommands.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

class DesignerFixture : public MainFormTest {
protected:
    QString Page(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Opens a page and shows it in the designer.
    void OpenInDesigner(const QString &path)
    {
        form->Documents->OpenDocument(path);
        form->PageControl1->setCurrentIndex(1);
        ASSERT_EQ(form->PageControl1->currentIndex(), 1);
        ASSERT_NE(Engine(), nullptr);
        ASSERT_TRUE(Engine()->WaitForDocument(60000));
        // The wait for the document is followed by polling until the page itself reports complete.
        // A failed ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Text("readyState") == QString("complete"); },
                                    10000));
    }
    BrowserEngine *Engine() { return form->WebBrowser1->Engine(); }
    SourceEditor *Editor() { return form->SynMemo1; }
    DesignerDocument Doc() { return DesignerDocument(Engine()); }
    ElementHandle ById(const QString &id)
    {
        // Asks for each element's id in turn and returns the first match; an unknown id gives a
        // default-constructed handle.
        for (const ElementHandle &h :
             Doc().Elements("elementsByTag", {"*"}).value_or(QList<ElementHandle>()))
            if (Doc().Attribute(h, "id").value_or(QString()) == id)
                return h;
        return {};
    }
    // The page at path is shown and loaded.
    bool WaitForUrl(const QString &path)
    {
        return QTest::qWaitFor(
            [&] {
                return Engine()->Url() == QUrl::fromLocalFile(path) && !Engine()->IsLoading() &&
                       Doc().Text("readyState") == QString("complete");
            },
            20000);
    }
    void DesignModeOn()
    {
        Trigger("BrowserEditmode1");
        ASSERT_EQ(Doc().DesignMode().value_or(QString()), "On");
    }

    QTemporaryDir dir;
};
