// The dialogs of the designer's element property editor: their texts in both languages,
// which control holds which attribute, the per-tag set-up of the form-field and frame
// dialogs, and the colour fields with their swatches.
#include "dialogs/TFormFInfo.h"
#include "dialogs/TFormImgInfo.h"
#include "dialogs/TFormPropFont.h"
#include "dialogs/TFormPropInp.h"
#include "dialogs/TFormProperty.h"
#include "support/DialogChildren.h"
#include "support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

QColor Swatch(QDialog *d)
{
    return Child<QFrame>(d, "Panel1")->palette().color(QPalette::Window);
}

QColor ButtonFace(QDialog *d)
{
    return d->palette().color(QPalette::Button);
}

// The five dialogs, to be shown in one language after another.
struct Dialogs {
    void Show(Language language)
    {
        property.InterfaceLanguage = language;
        image.InterfaceLanguage = language;
        input.InterfaceLanguage = language;
        font.InterfaceLanguage = language;
        frame.InterfaceLanguage = language;
        property.FormShow();
        image.FormShow();
        input.FormShow();
        font.FormShow();
        frame.FormShow();
    }
    QDialog *ByName(const QString &name)
    {
        for (QDialog *d :
             std::initializer_list<QDialog *>{&property, &image, &input, &font, &frame})
            if (d->objectName() == name)
                return d;
        return nullptr;
    }
    TFormProperty property;
    TFormImgInfo image;
    TFormPropInp input;
    TFormPropFont font;
    TFormFInfo frame;
};

enum class Shows { Text, Hint };

QString Shown(QWidget *w, Shows what)
{
    return what == Shows::Text ? w->property("text").toString() : w->toolTip();
}

} // namespace

TEST(PropertyDialogs, TextsInBothLanguages)
{
    const struct {
        const char *dialog;
        const char *control; // empty for the dialog's caption
        Shows what;
        const char *german;
        const char *english;
    } cases[] = {
        {"TFormProperty", "", Shows::Text, "HTML Info", "HTML Info"},
        {"TFormProperty", "Label1", Shows::Text, "Aktives HTML Element", "Active element"},
        {"TFormProperty", "Label2", Shows::Text, "Eltern Element", "Parent element"},
        {"TFormProperty", "BitBtn1", Shows::Text, "OK", "OK"},

        {"TFormImgInfo", "", Shows::Text, "Image", "Image"},
        {"TFormImgInfo", "Label1", Shows::Text, "Src", "Src"},
        {"TFormImgInfo", "Label2", Shows::Text, "Alt", "Alt"},
        {"TFormImgInfo", "Label3", Shows::Text, "Style", "Style"},
        {"TFormImgInfo", "Label4", Shows::Text, "Width", "Width"},
        {"TFormImgInfo", "Label5", Shows::Text, "Height", "Height"},
        {"TFormImgInfo", "Label6", Shows::Text, "Border", "Border"},
        {"TFormImgInfo", "Label7", Shows::Text, "Align", "Align"},
        {"TFormImgInfo", "Label8", Shows::Text, "Vspace", "Vspace"},
        {"TFormImgInfo", "Label9", Shows::Text, "Hspace", "Hspace"},
        {"TFormImgInfo", "BitBtn1", Shows::Text, "OK", "OK"},
        {"TFormImgInfo", "BitBtn2", Shows::Text, "Abbrechen", "Cancel"},

        {"TFormPropInp", "", Shows::Text, "Properties", "Properties"},
        {"TFormPropInp", "Label1", Shows::Text, "Name", "Name"},
        {"TFormPropInp", "Label2", Shows::Text, "Type", "Type"},
        {"TFormPropInp", "Label3", Shows::Text, "Value", "Value"},
        {"TFormPropInp", "Label7", Shows::Text, "Options", "Options"},
        {"TFormPropInp", "Label1", Shows::Hint, "Name des Feldes", "Name attribute"},
        {"TFormPropInp", "Label2", Shows::Hint, "Typ des Feldes", "Type attribute"},
        {"TFormPropInp", "Label4", Shows::Hint, "Grösse", "Size"},
        {"TFormPropInp", "Label5", Shows::Hint, "Maximale Anzahl Zeichen",
         "Max length(number of characters)"},
        {"TFormPropInp", "Label6", Shows::Hint, "Breite", "Width"},
        {"TFormPropInp", "Label3", Shows::Hint, "Wert", "Value attribute"},
        {"TFormPropInp", "Label7", Shows::Hint, "Optionen", "Options"},
        {"TFormPropInp", "BitBtn2", Shows::Text, "Abbrechen", "Cancel"},

        {"TFormPropFont", "", Shows::Text, "Properties", "Properties"},
        {"TFormPropFont", "Label1", Shows::Text, "Font", "Font"},
        {"TFormPropFont", "Label2", Shows::Text, "Size", "Size"},
        {"TFormPropFont", "Label3", Shows::Text, "Color", "Color"},
        {"TFormPropFont", "Label1", Shows::Hint, "Schriftart", "Font"},
        {"TFormPropFont", "Label2", Shows::Hint, "Schriftgrösse", "Font size"},
        {"TFormPropFont", "Label3", Shows::Hint, "Schriftfarbe", "Font color"},
        {"TFormPropFont", "BitBtn3", Shows::Text, "Farbe auswählen", "Choose color"},
        {"TFormPropFont", "BitBtn2", Shows::Text, "Abbrechen", "Cancel"},

        {"TFormFInfo", "", Shows::Text, "FrameInfo", "FrameInfo"},
        {"TFormFInfo", "BitBtn1", Shows::Text, "OK", "OK"},
        {"TFormFInfo", "BitBtn2", Shows::Text, "Abbrechen", "Cancel"},
    };
    for (Language language : {Language::German, Language::English}) {
        // Shown in the other language first: the texts must come from FormShow, not be
        // left from the form or an earlier show.
        Dialogs ds;
        ds.Show(language == Language::German ? Language::English : Language::German);
        ds.Show(language);
        for (const auto &c : cases) {
            QDialog *d = ds.ByName(QString::fromLatin1(c.dialog));
            ASSERT_NE(d, nullptr) << c.dialog;
            const QString expected = InLanguage(language, c.german, c.english);
            const std::string where = std::string(c.dialog) + " " + c.control + " " +
                                      (language == Language::German ? "de" : "en");
            if (!*c.control) {
                EXPECT_EQ(d->windowTitle(), expected) << where;
                continue;
            }
            QWidget *w = Child<QWidget>(d, c.control);
            ASSERT_NE(w, nullptr) << where;
            EXPECT_EQ(Shown(w, c.what), expected) << where;
        }
    }
}

TEST(PropertyDialogs, InformationDialogShowsTheTagsReadOnlyAndOnlyOk)
{
    TFormProperty d;
    d.SetTags("<td class=\"x\">", "Not available");
    d.FormShow();
    EXPECT_EQ(Edit(&d, "Edit1")->text(), "<td class=\"x\">");
    EXPECT_EQ(Edit(&d, "Edit2")->text(), "Not available");
    EXPECT_TRUE(Edit(&d, "Edit1")->isReadOnly());
    EXPECT_TRUE(Edit(&d, "Edit2")->isReadOnly());
    EXPECT_EQ(d.findChild<QPushButton *>("BitBtn2"), nullptr);
    d.show();
    EXPECT_EQ(Click(&d, "BitBtn1"), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST(PropertyDialogs, OkAcceptsAndCancelRejects)
{
    const struct {
        std::function<DialogWithHelp *()> make;
        const char *button;
        int result;
    } cases[] = {
        {[] { return new TFormImgInfo; }, "BitBtn1", QDialog::Accepted},
        {[] { return new TFormImgInfo; }, "BitBtn2", QDialog::Rejected},
        {[] { return new TFormPropInp; }, "BitBtn1", QDialog::Accepted},
        {[] { return new TFormPropInp; }, "BitBtn2", QDialog::Rejected},
        {[] { return new TFormPropFont; }, "BitBtn1", QDialog::Accepted},
        {[] { return new TFormPropFont; }, "BitBtn2", QDialog::Rejected},
        {[] { return new TFormFInfo; }, "BitBtn1", QDialog::Accepted},
        {[] { return new TFormFInfo; }, "BitBtn2", QDialog::Rejected},
    };
    for (const auto &c : cases) {
        std::unique_ptr<DialogWithHelp> d(c.make());
        const std::string where = d->objectName().toStdString() + " " + c.button;
        d->show();
        // The opposite result first, so that the click must set it.
        d->setResult(c.result == QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(Click(d.get(), c.button), c.result) << where;
        EXPECT_FALSE(d->isVisible()) << where;
    }
}

TEST(PropertyDialogs, ImageFieldsGoToTheirControlsAndBack)
{
    TFormImgInfo d;
    const ImgInfoFields f{"bild.png", "Ein Bild", "color: red", "120", "80", "2", "left", "5", "7"};
    d.SetFields(f);
    const struct {
        const char *control;
        const char *text;
    } controls[] = {{"Edit1", "bild.png"}, {"Edit2", "Ein Bild"}, {"EditStyle", "color: red"},
                    {"Edit3", "120"},      {"Edit4", "80"},       {"Edit5", "2"},
                    {"Edit6", "5"},        {"Edit7", "7"}};
    for (const auto &c : controls)
        EXPECT_EQ(Edit(&d, c.control)->text(), c.text) << c.control;
    // An alignment the list does not offer is still shown and read back.
    auto *align = Child<QComboBox>(&d, "ComboBox1");
    EXPECT_EQ(align->currentText(), "left");
    EXPECT_EQ(d.Fields(), f);

    const QStringList offered = {"top", "middle", "bottom"};
    QStringList items;
    for (int i = 0; i < align->count(); ++i)
        items << align->itemText(i);
    EXPECT_EQ(items, offered);

    // Refilled for another image: a listed value, and an empty border stays empty.
    ImgInfoFields g = f;
    g.align = "middle";
    g.border = "";
    d.SetFields(g);
    EXPECT_EQ(align->currentText(), "middle");
    EXPECT_EQ(Edit(&d, "Edit5")->text(), "");
    EXPECT_EQ(d.Fields(), g);
    g.align = "";
    d.SetFields(g);
    EXPECT_EQ(align->currentText(), "");
}

TEST(PropertyDialogs, FormFieldDialogIsSetUpForEachTag)
{
    TFormPropInp d;
    d.FormShow();
    const struct {
        const char *tag;
        const char *title;
        const char *labels[3];
    } cases[] = {
        {"TEXTAREA", "<TEXTAREA>", {"Cols", "Rows", "Wrap"}},
        {"BUTTON", "<BUTTON>", {"Status", "MaxLength", "Width"}},
        {"INPUT", "<INPUT>", {"Size", "MaxLength", "Width"}},
        {"TEXTAREA", "<TEXTAREA>", {"Cols", "Rows", "Wrap"}},
        {"SELECT", "<SELECT>", {"Size", "MaxLength", "Width"}},
    };
    const char *edits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    for (const auto &c : cases) {
        // What the previous element left behind.
        d.SetFields({"n", "text", "1", "2", "3", "v"});
        d.SetOptions({"a", "b"});
        EXPECT_TRUE(d.Configure(QString::fromLatin1(c.tag))) << c.tag;
        EXPECT_EQ(d.windowTitle(), c.title);
        EXPECT_EQ(Child<QLabel>(&d, "Label4")->text(), c.labels[0]) << c.tag;
        EXPECT_EQ(Child<QLabel>(&d, "Label5")->text(), c.labels[1]) << c.tag;
        EXPECT_EQ(Child<QLabel>(&d, "Label6")->text(), c.labels[2]) << c.tag;
        for (const char *e : edits)
            EXPECT_EQ(Edit(&d, e)->text(), "") << c.tag << " " << e;
        EXPECT_EQ(Child<QListWidget>(&d, "ListBox1")->count(), 0) << c.tag;
        EXPECT_EQ(d.Fields(), FormFieldProperties{}) << c.tag;
    }

    // A tag the dialog does not edit changes nothing.
    d.SetFields({"n", "text", "1", "2", "3", "v"});
    EXPECT_FALSE(d.Configure("IMG"));
    EXPECT_EQ(d.windowTitle(), "<SELECT>");
    EXPECT_EQ(Edit(&d, "Edit1")->text(), "n");
}

TEST(PropertyDialogs, FormFieldControlsAndTheirFields)
{
    TFormPropInp d;
    d.Configure("INPUT");
    const FormFieldProperties f{"feld", "checkbox", "20", "30", "100", "ja"};
    d.SetFields(f);
    const struct {
        const char *control;
        const char *text;
    } controls[] = {{"Edit1", "feld"}, {"Edit6", "checkbox"}, {"Edit2", "20"},
                    {"Edit3", "30"},   {"Edit4", "100"},      {"Edit5", "ja"}};
    for (const auto &c : controls)
        EXPECT_EQ(Edit(&d, c.control)->text(), c.text) << c.control;
    EXPECT_EQ(d.Fields(), f);
    // The type is shown, never edited.
    EXPECT_TRUE(Edit(&d, "Edit6")->isReadOnly());
    EXPECT_FALSE(Edit(&d, "Edit1")->isReadOnly());
}

TEST(PropertyDialogs, OptionsKeepTheirOrderAndRenameInPlace)
{
    TFormPropInp d;
    d.Configure("SELECT");
    d.SetOptions({"Eins", "Zwei", "Drei"});
    EXPECT_EQ(d.Options(), QStringList({"Eins", "Zwei", "Drei"}));
    d.FormShow();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));

    // The user edits the second line the way a list offers it: F2, a new text, Return.
    auto *list = Child<QListWidget>(&d, "ListBox1");
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_F2);
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    editor->selectAll();
    QTest::keyClicks(editor, "Zwo");
    QTest::keyClick(editor, Qt::Key_Return);
    // The list takes the edit once the event loop has run.
    const QStringList renamed = {"Eins", "Zwo", "Drei"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.Options() == renamed; }, 2000))
        << d.Options().join(',').toStdString();
    EXPECT_TRUE(d.isVisible());

    d.SetOptions({});
    EXPECT_TRUE(d.Options().isEmpty());
}

TEST(PropertyDialogs, FrameDialogIsSetUpForEachTag)
{
    TFormFInfo d;
    d.FormShow();
    const struct {
        const char *tag;
        const char *title;
        const char *labels[3]; // Label4, Label5, Label8
        bool frameset;
        bool iframe;
    } cases[] = {
        {"FRAMESET", "<Frameset>", {"Cols", "Rows", "Bordercolor"}, true, false},
        {"FRAME", "<Frame>", {"MarginHeight", "MarginWidth", "Scrolling"}, false, false},
        {"IFRAME", "<IFrame>", {"Height", "Width", "Scrolling"}, false, true},
        {"FRAMESET", "<Frameset>", {"Cols", "Rows", "Bordercolor"}, true, false},
        {"IFRAME", "<IFrame>", {"Height", "Width", "Scrolling"}, false, true},
        {"FRAME", "<Frame>", {"MarginHeight", "MarginWidth", "Scrolling"}, false, false},
    };
    const char *frameOnly[] = {"Label9", "Edit9", "Label10", "ComboBox1"};
    const char *colour[] = {"BtnColor", "Panel1"};
    const char *always[] = {"Label1", "Edit1",  "Label2", "Edit2",  "Label3", "Edit3",  "Label4",
                            "Edit4",  "Label5", "Edit5",  "Label6", "Edit6",  "Label8", "Edit8"};
    // Written back for every tag; the others not for an inline frame.
    const char *used[] = {"Edit6", "Edit9", "Edit4", "Edit5"};
    const char *notForIFrame[] = {"Edit1", "Edit2", "Edit3", "Edit8", "ComboBox1"};
    const FrameInfoFields earlier{"alt", "1", "2", "3", "4", "5", "auto", "x.html", true};
    for (const auto &c : cases) {
        d.SetFields(earlier);
        EXPECT_TRUE(d.Configure(QString::fromLatin1(c.tag))) << c.tag;
        EXPECT_EQ(d.windowTitle(), c.title);
        EXPECT_EQ(Child<QLabel>(&d, "Label4")->text(), c.labels[0]) << c.tag;
        EXPECT_EQ(Child<QLabel>(&d, "Label5")->text(), c.labels[1]) << c.tag;
        EXPECT_EQ(Child<QLabel>(&d, "Label8")->text(), c.labels[2]) << c.tag;
        for (const char *name : frameOnly)
            EXPECT_EQ(Child<QWidget>(&d, name)->isHidden(), c.frameset) << c.tag << " " << name;
        for (const char *name : colour)
            EXPECT_EQ(Child<QWidget>(&d, name)->isHidden(), !c.frameset) << c.tag << " " << name;
        for (const char *name : always)
            EXPECT_FALSE(Child<QWidget>(&d, name)->isHidden()) << c.tag << " " << name;
        for (const char *name : used)
            EXPECT_TRUE(Child<QWidget>(&d, name)->isEnabled()) << c.tag << " " << name;
        for (const char *name : notForIFrame)
            EXPECT_EQ(Child<QWidget>(&d, name)->isEnabled(), !c.iframe) << c.tag << " " << name;
        // Nothing of the element before is left in the fields.
        EXPECT_EQ(d.Fields(), FrameInfoFields{}) << c.tag;
        EXPECT_EQ(Child<QComboBox>(&d, "ComboBox1")->currentText(), "") << c.tag;
    }

    d.SetFields(earlier);
    EXPECT_FALSE(d.Configure("TABLE"));
    EXPECT_EQ(d.windowTitle(), "<Frame>");
    EXPECT_EQ(d.Fields(), earlier);
}

TEST(PropertyDialogs, FrameFieldsGoToTheirControlsAndBack)
{
    TFormFInfo d;
    d.Configure("FRAME");
    const FrameInfoFields f{"links", "1", "0", "2", "10", "12", "no", "nav.html", true};
    d.SetFields(f);
    const struct {
        const char *control;
        const char *text;
    } controls[] = {{"Edit6", "links"}, {"Edit1", "1"},  {"Edit2", "0"},  {"Edit3", "2"},
                    {"Edit4", "10"},    {"Edit5", "12"}, {"Edit8", "no"}, {"Edit9", "nav.html"}};
    for (const auto &c : controls)
        EXPECT_EQ(Edit(&d, c.control)->text(), c.text) << c.control;
    auto *noResize = Child<QComboBox>(&d, "ComboBox1");
    EXPECT_EQ(noResize->currentText(), "True");
    EXPECT_EQ(d.Fields(), f);

    // noResize is true exactly when the box reads "True".
    const struct {
        int index;
        bool noResize;
    } choices[] = {{1, false}, {0, true}, {-1, false}};
    for (const auto &c : choices) {
        noResize->setCurrentIndex(c.index);
        EXPECT_EQ(d.Fields().noResize, c.noResize) << c.index;
    }
    EXPECT_EQ(noResize->itemText(0), "True");
    EXPECT_EQ(noResize->itemText(1), "False");
    EXPECT_EQ(noResize->count(), 2);
}

namespace {
// A colour field of a dialog: its button, the field it fills and how to make it ready.
struct ColourCase {
    const char *name;
    std::function<DialogWithHelp *(Prompter *)> make;
    const char *button;
    const char *field;
};

const ColourCase kColourCases[] = {
    {"font",
     [](Prompter *p) {
         auto *d = new TFormPropFont;
         d->Prompt = p;
         return d;
     },
     "BitBtn3", "Edit3"},
    {"frameset",
     [](Prompter *p) {
         auto *d = new TFormFInfo;
         d->Prompt = p;
         d->Configure("FRAMESET");
         return d;
     },
     "BtnColor", "Edit8"},
};

void FormShow(DialogWithHelp *d)
{
    if (auto *font = qobject_cast<TFormPropFont *>(d))
        font->FormShow();
    else if (auto *frame = qobject_cast<TFormFInfo *>(d))
        frame->FormShow();
}
} // namespace

TEST(PropertyDialogs, ColourButtonFillsTheFieldAndTheSwatch)
{
    for (const ColourCase &c : kColourCases) {
        ScriptedPrompter prompt;
        std::unique_ptr<DialogWithHelp> d(c.make(&prompt));
        FormShow(d.get());
        d->show();

        prompt.colors = {QColor(0x12, 0x34, 0x56), std::nullopt};
        Click(d.get(), c.button);
        EXPECT_EQ(Edit(d.get(), c.field)->text(), "#123456") << c.name;
        EXPECT_EQ(Swatch(d.get()), QColor(0x12, 0x34, 0x56)) << c.name;
        EXPECT_TRUE(d->isVisible()) << c.name;

        // A cancelled chooser keeps both.
        Click(d.get(), c.button);
        EXPECT_TRUE(prompt.colors.empty()) << c.name;
        EXPECT_EQ(Edit(d.get(), c.field)->text(), "#123456") << c.name;
        EXPECT_EQ(Swatch(d.get()), QColor(0x12, 0x34, 0x56)) << c.name;
    }
}

TEST(PropertyDialogs, ColourButtonWithoutPrompterKeepsTheField)
{
    for (const ColourCase &c : kColourCases) {
        std::unique_ptr<DialogWithHelp> d(c.make(nullptr));
        Edit(d.get(), c.field)->setText("#123456");
        d->show();
        Click(d.get(), c.button);
        EXPECT_EQ(Edit(d.get(), c.field)->text(), "#123456") << c.name;
        EXPECT_TRUE(d->isVisible()) << c.name;
    }
}

TEST(PropertyDialogs, SwatchOnShowTakesTheColourTheFieldNames)
{
    const struct {
        const char *text;
        std::optional<QColor> color; // none: the button face
    } texts[] = {
        {"#FF0000", QColor(255, 0, 0)},
        {"00ff80", QColor(0, 255, 128)},
        {" #0000FF ", QColor(0, 0, 255)},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"blue", std::nullopt},
        {"#12", std::nullopt},
    };
    for (const ColourCase &c : kColourCases) {
        ScriptedPrompter prompt;
        std::unique_ptr<DialogWithHelp> d(c.make(&prompt));
        auto *swatch = Child<QFrame>(d.get(), "Panel1");
        for (const auto &t : texts) {
            Edit(d.get(), c.field)->setText(QString::fromLatin1(t.text));
            // Something else in the swatch, so that showing must set it.
            QPalette pal = swatch->palette();
            pal.setColor(QPalette::Window, QColor(1, 2, 3));
            swatch->setPalette(pal);
            FormShow(d.get());
            EXPECT_EQ(Swatch(d.get()), t.color.value_or(ButtonFace(d.get())))
                << c.name << " '" << t.text << "'";
        }
    }
}
