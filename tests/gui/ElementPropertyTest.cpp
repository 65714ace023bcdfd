// The element property editors on real pages: the chain offered, the dialog filled from the
// element, and exactly the user's change written back into the source.
#include "DesignerFixture.h"
#include "dialogs/FormDialogCommands.h"
#include "dialogs/TFormFormular.h"
#include "support/DialogChildren.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Each test loads a page, places the caret or selects a control, runs the properties command with
// a scripted answer for its dialogs, and finally compares the source text. The selection has to be
// in place before Properties, because it decides which element heads the chain. Source comes last,
// since it leaves the design page.
class ElementPropertyTest : public DesignerFixture {
protected:
    // The body sits on lines of its own between fixed head and closing tags, so a test can look
    // for its own fragment with contains and ignore the frame around it.
    QString Open(const QByteArray &body)
    {
        const QString path = Page("e.html", "<html><head><title>E</title></head>\r\n<body>\r\n" +
                                                body + "\r\n</body></html>\r\n");
        OpenInDesigner(path);
        DesignModeOn();
        return path;
    }
    // The assertions here return from this helper only: a failed step marks the test as failed,
    // but the test body carries on with whatever selection there is.
    void CaretIn(const QString &id)
    {
        // As a click in the text would, the caret ends a selected control.
        ASSERT_TRUE(Doc().Do("selectControl", {QJsonValue()}));
        // Selecting the text and collapsing to its start leaves a caret inside the element, which
        // makes that element entry 0 of the chain.
        ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById(id))}));
        ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    }
    // Runs the properties command: picks the chain entry `pick`, then lets `edit` work on the
    // editor's dialog and returns its result.
    void Properties(int pick, std::function<int(QDialog *)> edit)
    {
        // Only the chain starts afresh on each run. The dialogs list keeps growing, so a test with
        // several runs checks all their editors in one comparison.
        chain.clear();
        // The handler stays installed after this method returns, so pick and edit are captured by
        // value; references to the parameters would dangle if a later dialog came up.
        prompter->onExec = [this, pick, edit](QDialog *d) {
            // The selection dialog is answered and left before the name is recorded, so dialogs
            // holds editors only. If no selection dialog appears, chain stays empty.
            if (d->objectName() == QLatin1String("TFormSelect")) {
                auto *list = Child<QListWidget>(d, "ListBox1");
                for (int i = 0; i < list->count(); ++i)
                    chain << list->item(i)->text();
                // Row 0 is the innermost element and higher rows are its ancestors. In this dialog
                // BitBtn2 confirms the choice, whereas the editors write their changes on BitBtn1.
                list->setCurrentRow(pick);
                return Click(d, "BitBtn2");
            }
            dialogs << d->objectName();
            return edit(d);
        };
        Trigger("ToolButtonProperty");
    }
    // The page's text after the way back to the source.
    QString Source()
    {
        // The switch to the source page has to precede reading the editor, as it brings the design
        // changes back into the text.
        form->PageControl1->setCurrentIndex(0);
        return Editor()->Text();
    }
    QString LastMessage() const
    {
        // Calling back() on an empty list is undefined, so no message yields an empty string.
        return prompter->messages.empty() ? QString() : prompter->messages.back().text;
    }
    QStringList chain, dialogs;
};

// There is no tbody in this source, but the HTML parser adds one to the document. It therefore
// shows up in the chain and must not show up in the text written back.
const QByteArray kTable = "<table id=\"t\" border=\"1\"><tr><td id=\"c\" align=\"left\">C</td>"
                          "<td>D</td></tr></table>";
} // namespace

TEST_F(ElementPropertyTest, TheChainStopsAtTheElementFoundLast)
{
    Open(kTable);
    CaretIn("c");
    form->CurrentElementHtml = "<td id=\"c\" align=\"left\">C</td>";
    Properties(0, [](QDialog *d) { return Click(d, "BitBtn2"); });
    EXPECT_EQ(chain, QStringList({"<TD>"}));
    // With the cell's own HTML in this field the chain ended at the cell; empty, it runs on up to
    // the table. Other tests clear the field for the same reason.
    form->CurrentElementHtml.clear();
    Properties(0, [](QDialog *d) { return Click(d, "BitBtn2"); });
    EXPECT_EQ(chain, QStringList({"<TD>", "<TR>", "<TBODY>", "<TABLE>"}));
    EXPECT_EQ(dialogs, QStringList({"TFormTD", "TFormTD"}));
}

TEST_F(ElementPropertyTest, TableAndCellEditsComeBackExactly)
{
    const QByteArray page = kTable;
    Open(page);
    CaretIn("c");
    form->CurrentElementHtml.clear();
    // Entry 3 is the table: TD is 0, TR 1, the parser's TBODY 2.
    Properties(3, [](QDialog *d) {
        EXPECT_EQ(Edit(d, "EditBorder")->text(), "1");
        Edit(d, "EditBorder")->setText("3");
        return Click(d, "BitBtn1");
    });
    CaretIn("c");
    Properties(0, [](QDialog *d) {
        // The cell has no colspan attribute, so the 1 is the HTML default. The source expected
        // below has no colspan either: showing a default must not write it.
        EXPECT_EQ(Edit(d, "Edit3")->text(), "1"); // colspan
        Edit(d, "EditTDClass")->setText("wichtig");
        return Click(d, "BitBtn1");
    });
    const QString source = Source();
    // The match also covers what stays: attribute order, the untouched second cell, no tbody. The
    // new class goes behind the existing attributes.
    EXPECT_TRUE(source.contains("<table id=\"t\" border=\"3\"><tr><td id=\"c\" align=\"left\" "
                                "class=\"wichtig\">C</td><td>D</td></tr></table>"))
        << source.toStdString();
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(ElementPropertyTest, ASpanThatIsNoNumberStopsTheWriteWhereItStands)
{
    Open(kTable);
    CaretIn("c");
    form->CurrentElementHtml.clear();
    // Fields are written one after another and nothing is rolled back: width 50 is already in the
    // element when "zwei" fails, and the class is never reached.
    Properties(0, [](QDialog *d) {
        Edit(d, "Edit1")->setText("50");      // width: written
        Edit(d, "Edit3")->setText("zwei");    // colspan: no number
        Edit(d, "EditTDClass")->setText("x"); // after it: not written
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(LastMessage(), "Unerwarteter Fehler Elementeigenschaften!");
    const QString source = Source();
    // The closing bracket right after the width proves that neither colspan nor class was written.
    EXPECT_TRUE(source.contains("<td id=\"c\" align=\"left\" width=\"50\">C</td>"))
        << source.toStdString();
}

TEST_F(ElementPropertyTest, ADivFromTheDivCommandOpensWithoutItsPlaceholderClass)
{
    Open("<p id=\"p\">Absatz</p>");
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(ById("p"))}));
    Trigger("Div1");
    ASSERT_TRUE(Doc().OuterHtml().value_or(QString()).contains("class=\"undefined\""));
    const auto divs = Doc().Elements("elementsByTag", {"div"}).value_or(QList<ElementHandle>());
    // A failed lookup becomes an empty list above, so this check covers that case too and guards
    // the access to divs[0].
    ASSERT_EQ(divs.size(), 1);
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(divs[0])}));
    ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    form->CurrentElementHtml.clear();
    // The document holds class="undefined" at this point, yet the field must come up empty.
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "<DIV>");
        EXPECT_EQ(Edit(d, "Edit1")->text(), "");
        Edit(d, "Edit1")->setText("kasten");
        return Click(d, "BitBtn1");
    });
    // No P appears between the two: the div has taken the paragraph's place.
    EXPECT_EQ(chain, QStringList({"<DIV>", "<BODY>"}));
    EXPECT_TRUE(Source().contains("<div class=\"kasten\">Absatz</div>"))
        << Editor()->Text().toStdString();
}

TEST_F(ElementPropertyTest, LinksAndFormsKeepTheirDialogsUsableForNewOnes)
{
    Open("<form name=\"f\" action=\"a.php\" method=\"post\"><p><a id=\"a\" "
         "href=\"mailto:x@example.org\">Post</a></p></form>");
    CaretIn("a");
    form->CurrentElementHtml.clear();
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "Name");
        EXPECT_TRUE(Child<QRadioButton>(d, "RadioButton2")->isChecked());
        EXPECT_EQ(Edit(d, "EditName")->text(), "mailto:x@example.org");
        Edit(d, "EditName")->setText("y@example.org");
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(chain, QStringList({"<A>", "<P>", "<FORM>", "<BODY>"}));
    // The form: cancelled, and its insertion controls are back afterwards.
    CaretIn("a");
    // Entry 2 is the form, after A and P. The handler's return value stands in for exec(), so the
    // rejected result is passed on.
    Properties(2, [](QDialog *d) {
        EXPECT_EQ(Edit(d, "EditName")->text(), "f");
        EXPECT_FALSE(Child<QCheckBox>(d, "CheckSubmit")->isEnabled());
        d->reject();
        return d->result();
    });
    auto *formDialog = form->FormDialogs->FormDialog();
    EXPECT_TRUE(formDialog->ui.CheckSubmit->isEnabled());
    // isHidden() tells whether the field itself was hidden. isVisible() would be false anyway
    // while its dialog is closed.
    EXPECT_FALSE(formDialog->ui.EditSubmit->isHidden());
    // Accepted: the action changes, nothing else.
    CaretIn("a");
    Properties(2, [](QDialog *d) {
        Edit(d, "EditAction")->setText("b.php");
        return Click(d, "BitBtn1");
    });
    const QString source = Source();
    EXPECT_TRUE(source.contains("<a id=\"a\" href=\"mailto:y@example.org\">Post</a>"))
        << source.toStdString();
    EXPECT_TRUE(source.contains("<form name=\"f\" action=\"b.php\" method=\"post\"><p>"))
        << source.toStdString();
}

TEST_F(ElementPropertyTest, TheBodyOpensThePageProperties)
{
    Open("<p id=\"p\">x</p>");
    // The caret belongs to the body itself here. Reaching the body through a paragraph's chain
    // opens a different editor, TFormProperty.
    ASSERT_TRUE(Doc().Do("selectElementText", {Doc().Arg(Doc().Element("body").value())}));
    ASSERT_TRUE(Doc().Do("rangeCollapseToStart"));
    form->CurrentElementHtml.clear();
    Properties(0, [](QDialog *d) { return Click(d, "BitBtn2"); });
    EXPECT_TRUE(chain.isEmpty()); // no chain: straight to the page
    EXPECT_EQ(dialogs, QStringList({"TfrmPageProp"}));
}

TEST_F(ElementPropertyTest, ImagesFieldsAndFontsWriteOnlyWhatChanged)
{
    Open("<p id=\"p\"><font id=\"f\" face=\"Arial\">Text <img id=\"i\" src=\"a.png\"> "
         "<input id=\"in\" name=\"n\" value=\"v\"></font></p>"
         "<form><select id=\"s\" name=\"s\"><option>Eins</option><option>Zwei</option>"
         "<option>Drei</option></select></form>");
    form->CurrentElementHtml.clear();
    // A selected image reaches its own editor; without a border it gets none.
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("i"))}));
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(Edit(d, "Edit5")->text(), ""); // border
        Edit(d, "Edit2")->setText("Bild");       // alt
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(chain.first(), "<IMG>");
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("in"))}));
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "<INPUT>");
        EXPECT_EQ(Edit(d, "Edit1")->text(), "n");
        Edit(d, "Edit5")->setText("neu");
        return Click(d, "BitBtn1");
    });
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("s"))}));
    // Select and input share the editor TFormPropInp. Only the middle option is renamed, so its
    // neighbours show whether the list is written back in order.
    Properties(0, [](QDialog *d) {
        auto *options = Child<QListWidget>(d, "ListBox1");
        EXPECT_EQ(options->count(), 3);
        EXPECT_EQ(options->item(0)->text(), "Eins");
        options->item(1)->setText("Zweite");
        return Click(d, "BitBtn1");
    });
    // The select is still selected as a control; CaretIn drops that selection first. The font's
    // text starts before the image, so the font is entry 0.
    CaretIn("f");
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(Edit(d, "Edit1")->text(), "Arial");
        Edit(d, "Edit3")->setText("#FF0000");
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(dialogs,
              QStringList({"TFormImgInfo", "TFormPropInp", "TFormPropInp", "TFormPropFont"}));
    const QString source = Source();
    // One comparison covers three edits at once; a border on the image or a stray attribute on the
    // input would break it.
    EXPECT_TRUE(source.contains("<font id=\"f\" face=\"Arial\" color=\"#FF0000\">Text <img "
                                "id=\"i\" src=\"a.png\" alt=\"Bild\"> <input id=\"in\" "
                                "name=\"n\" value=\"neu\"></font>"))
        << source.toStdString();
    EXPECT_TRUE(source.contains(
        "<option>Eins</option><option>Zweite</option><option>Drei</option></select>"))
        << source.toStdString();
    EXPECT_TRUE(prompter->messages.empty()) << LastMessage().toStdString();
}

TEST_F(ElementPropertyTest, TheBodyPickedFromTheChainShowsItsTags)
{
    Open("<p id=\"p\">x</p>");
    CaretIn("p");
    form->CurrentElementHtml.clear();
    // Entry 1 is the body, whose editor shows the opening tags of body and html as text.
    Properties(1, [](QDialog *d) {
        EXPECT_EQ(Edit(d, "Edit1")->text(), "<body>");
        EXPECT_EQ(Edit(d, "Edit2")->text(), "<html>");
        return Click(d, "BitBtn1");
    });
    EXPECT_EQ(chain, QStringList({"<P>", "<BODY>"}));
    EXPECT_EQ(dialogs, QStringList({"TFormProperty"}));
}

TEST_F(ElementPropertyTest, AnInlineFrameWritesItsFourFields)
{
    Open("<p><iframe id=\"fr\" name=\"alt\" src=\"a.html\" width=\"100\"></iframe></p>");
    form->CurrentElementHtml.clear();
    ASSERT_TRUE(Doc().Do("selectControl", {Doc().Arg(ById("fr"))}));
    Properties(0, [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "<IFrame>");
        EXPECT_EQ(Edit(d, "Edit6")->text(), "alt");
        EXPECT_EQ(Edit(d, "Edit5")->text(), "100"); // width
        Edit(d, "Edit6")->setText("neu");
        Edit(d, "Edit4")->setText("50"); // height
        return Click(d, "BitBtn1");
    });
    const QString source = Source();
    // A changed attribute keeps its place, as name does, while the new height goes to the end. The
    // untouched src and width stay as they were.
    EXPECT_TRUE(source.contains(
        "<iframe id=\"fr\" name=\"neu\" src=\"a.html\" width=\"100\" height=\"50\"></iframe>"))
        << source.toStdString();
}
