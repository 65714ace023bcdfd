/*
 * Checks the image dialog alone and then the command that opens it from the main form. The dialog
 * tests load generated pictures through a scripted file chooser, draw map figures with the slider
 * or with simulated mouse presses, and compare the coordinate fields, the preview pixels and the
 * HTML produced by OK. Figures are drawn by inverting pixels, so the preview is judged against the
 * clean copy the dialog keeps. OK and Cancel both empty the file fields, so a picture has to be
 * loaded again before a further check that needs one. The command tests look at what lands behind
 * the selection in SynMemo1.
 */
#include "MainFormFixture.h"
#include "dialogs/TFormImage.h"
#include "support/DialogChildren.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Its inverse is (245, 135, 55), far from it in each channel, so a drawn pixel cannot be taken for
// a clean one.
const QColor kPaint(10, 120, 200);

// A picture of one colour, so that inverted pixels are easy to tell.
QString SavePicture(const QString &path, int width, int height, const char *format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(kPaint);
    // An empty path reports that saving failed; callers catch it by checking the path or the file
    // loaded from it.
    return picture.save(path, format) ? path : QString();
}

// One pixel, written by hand: Qt reads GIF but does not write it.
const QByteArray kOnePixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                              35);

// The mask leaves the alpha byte out of the comparison. For kPaint, 0x0A78C8 counts as inverted
// when it is shown as 0xF58737.
bool IsInverted(const QImage &clean, const QImage &shown, QPoint at)
{
    return (shown.pixel(at) & 0xFFFFFF) == (~clean.pixel(at) & 0xFFFFFF);
}

// For outlines whose exact pixels depend on how a curve is drawn. right() and bottom() of a QRect
// are the last pixels inside it, hence "<=": QRect(148, 18, 5, 5) covers x 148 to 152 and y 18 to
// 22.
bool AnyInverted(const QImage &clean, const QImage &shown, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInverted(clean, shown, {x, y}))
                return true;
    return false;
}

// Not the opposite of IsInverted: a pixel of some third colour fails both.
bool IsClean(const QImage &clean, const QImage &shown, QPoint at)
{
    return shown.pixel(at) == clean.pixel(at);
}

// For a circle the first three fields hold the centre and the radius, so those tests compare only
// mid(0, 3).
QStringList Coordinates(const TFormImage &d)
{
    return {d.ui.Left->text(), d.ui.Top->text(), d.ui.Right->text(), d.ui.Bottom->text()};
}
} // namespace

// Runs the dialog without the main form. The prompter is declared before the dialog and so
// outlives it, which keeps the Prompt pointer valid until the dialog is gone.
class ImageDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dialog = std::make_unique<TFormImage>();
        dialog->Prompt = &prompter;
    }
    QString Path(const QString &name) const { return dir.filePath(name); }
    void Open(const QString &path)
    {
        // The answer must be queued before the click, since the chooser asks for it while the
        // click is being handled.
        prompter.fileNames.push_back(path);
        dialog->ui.BitBtn1->click();
    }
    // A 300 by 200 picture loaded with the map switched on.
    void LoadWithMap(const QString &shape)
    {
        // Besides clearing the last picture, this switches the map off, so the click below always
        // turns it on. Without it a second call in the same test would turn the map off.
        dialog->FormShow();
        Open(SavePicture(Path("map.png"), 300, 200, "PNG"));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(dialog->LoadedFile().isEmpty());
        dialog->ui.CheckMap->click();
        dialog->ui.ComboBox1->setCurrentText(shape);
    }
    // Press and release at the same spot with no move between them, so no box is dragged.
    void Press(QPoint at)
    {
        QTest::mousePress(dialog->ui.Image, Qt::LeftButton, {}, at);
        QTest::mouseRelease(dialog->ui.Image, Qt::LeftButton, {}, at);
    }
    QString Ok()
    {
        // This also closes the dialog and empties its file fields; read whatever depends on them
        // before calling Ok().
        dialog->ui.ButtonOnly->click();
        return dialog->ImageHtml;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<TFormImage> dialog;
};

TEST_F(ImageDialogTest, LoadsEveryPictureFormatWithItsSizes)
{
    // kOnePixelGif is given its length explicitly because it contains zero bytes, at which a plain
    // C string would end.
    ASSERT_TRUE(WriteAll(Path("dot.gif"), kOnePixelGif));
    struct Case {
        QString path;
        int width, height;
    } cases[] = {
        {SavePicture(Path("a.png"), 30, 20, "PNG"), 30, 20},
        {SavePicture(Path("b.bmp"), 7, 5, "BMP"), 7, 5},
        {SavePicture(Path("c.jpg"), 16, 9, "JPEG"), 16, 9},
        {SavePicture(Path("d.JPEG"), 4, 12, "JPEG"), 4, 12},
        {Path("dot.gif"), 1, 1},
    };
    for (const Case &c : cases) {
        // Stops here when Qt could not write the format, rather than blaming the dialog for a
        // missing file.
        ASSERT_FALSE(c.path.isEmpty());
        const QFileInfo file(c.path);
        dialog->FormShow();
        Open(c.path);
        EXPECT_TRUE(prompter.messages.empty()) << c.path.toStdString();
        EXPECT_EQ(dialog->LoadedFile(), file.absoluteFilePath());
        EXPECT_EQ(dialog->ui.LabelWidth->text(), QString::number(c.width));
        EXPECT_EQ(dialog->ui.LabelHeight->text(), QString::number(c.height));
        EXPECT_EQ(dialog->ui.LabelFSize->text(), QString::number(file.size()) + " Bytes");
        EXPECT_EQ(dialog->ui.EditComplete->text(), file.absoluteFilePath());
        EXPECT_EQ(dialog->ui.EditFileonly->text(), file.fileName());
        EXPECT_EQ(dialog->ui.Image->size(), QSize(c.width, c.height));
        // The slider goes up to the shorter side: 20 for the 30 by 20 picture.
        EXPECT_EQ(dialog->ui.TrackBar1->maximum(), std::min(c.width, c.height));
        // File name only by default; the full path when asked for.
        const QString size = QString("WIDTH:%1px; HEIGHT:%2px").arg(c.width).arg(c.height);
        dialog->ui.CheckComplete->setChecked(true);
        // The full-path text is built from Fields() directly, because Ok() would empty the file
        // fields before the second variant could be checked.
        const QString full = ImageText(dialog->Fields());
        EXPECT_TRUE(full.startsWith("<img src=\"" + file.absoluteFilePath() + "\""))
            << full.toStdString();
        dialog->ui.CheckFileOnly->setChecked(true);
        const QString html = Ok();
        EXPECT_TRUE(html.startsWith("<img src=\"" + file.fileName() + "\"")) << html.toStdString();
        EXPECT_TRUE(html.contains(size)) << html.toStdString();
    }
    // The chooser offers the picture types.
    EXPECT_TRUE(TFormImage::kOpenDialog1Filter.startsWith("all(*.gif,*.jpg,*.bmp,*.png)|"));
}

TEST_F(ImageDialogTest, UnreadablePicturesAreRefusedAndEmptyTheFields)
{
    const QString png = SavePicture(Path("real.png"), 10, 10, "PNG");
    ASSERT_TRUE(WriteAll(Path("garbage.png"), "this is no picture at all"));
    ASSERT_TRUE(WriteAll(Path("empty.bmp"), ""));
    // A valid PNG under the name of another format: it is refused too, so being readable is not
    // enough, the content has to fit the extension.
    ASSERT_TRUE(QFile::copy(png, Path("png-named.gif")));
    ASSERT_TRUE(WriteAll(Path("cut.jpg"), QByteArray("\xff\xd8\xff\xe0", 4)));
    for (const char *name :
         {"garbage.png", "empty.bmp", "png-named.gif", "cut.jpg", "missing.png"}) {
        // Emptied for each name, so that the count of one below belongs to this file alone.
        prompter.messages.clear();
        dialog->FormShow();
        Open(png); // a good picture first: a failed one must not leave it half in place
        Open(Path(name));
        ASSERT_EQ(prompter.messages.size(), 1u) << name;
        EXPECT_EQ(prompter.messages[0].text, "Ungültiges Grafikformat");
        EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(dialog->ui.EditComplete->text(), "");
        EXPECT_EQ(dialog->ui.EditFileonly->text(), "");
        EXPECT_EQ(dialog->LoadedFile(), "");
        EXPECT_EQ(dialog->ui.LabelWidth->text(), "000");
        EXPECT_EQ(Ok(), "");
    }
    // The language is set before FormShow; the message then comes in English.
    dialog->InterfaceLanguage = Language::English;
    dialog->FormShow();
    Open(Path("garbage.png"));
    EXPECT_EQ(prompter.messages.back().text, "Invalid image format");
}

TEST_F(ImageDialogTest, ShowResetsTheFormAndOpensThePresetPicture)
{
    const QString pic = SavePicture(Path("pic.png"), 40, 30, "PNG");
    dialog->ui.Alt->setText("old alt");
    // The form is put in a used state on purpose, with an old alt text and the map on, to show
    // that FormShow resets both.
    dialog->ui.CheckMap->click();
    dialog->ui.EditFileonly->setText("pic.png");
    dialog->BaseFolder = dir.path();
    dialog->InterfaceLanguage = Language::English;
    // With a preset name and a base folder FormShow opens the chooser by itself, so the answer has
    // to be waiting beforehand.
    prompter.fileNames.push_back(pic);
    dialog->FormShow();
    // The chooser starts at the preset file beside the document.
    ASSERT_EQ(prompter.folders.size(), 1);
    EXPECT_EQ(prompter.folders[0], QDir(dir.path()).filePath("pic.png"));
    EXPECT_EQ(dialog->LoadedFile(), pic);
    EXPECT_FALSE(dialog->ui.CheckMap->isChecked());
    EXPECT_FALSE(dialog->ui.MapName->isEnabled());
    EXPECT_TRUE(dialog->ui.Alt->isEnabled());
    EXPECT_EQ(dialog->ui.Alt->text(), "Comment");
    EXPECT_EQ(dialog->size(), QSize(780, 580));
    EXPECT_EQ(dialog->ui.BitBtn1->text(), "Open");
    EXPECT_EQ(dialog->ui.Label1->toolTip(), "Include path in filename");
    EXPECT_EQ(dialog->ui.LabelRadius->text(), "Right");

    // A full path that does not exist opens nothing; the previous picture is gone.
    dialog->ui.EditComplete->setText(Path("nothing.png"));
    dialog->InterfaceLanguage = Language::German;
    dialog->FormShow();
    // Still the one request from the first FormShow: for a missing full path the chooser is not
    // asked.
    EXPECT_EQ(prompter.folders.size(), 1);
    EXPECT_EQ(dialog->LoadedFile(), "");
    EXPECT_EQ(dialog->ui.LabelHeight->text(), "000");
    EXPECT_EQ(dialog->ui.Image->size(), QSize(200, 200));
    EXPECT_EQ(dialog->ui.BitBtn1->text(), "Öffnen");
    EXPECT_EQ(dialog->ui.Label17->text(), "Dateigrösse");
    // Typed by hand without a picture: the size is 0.
    dialog->ui.CheckComplete->setChecked(true);
    EXPECT_EQ(Ok(), "<img src=\"" + Path("nothing.png") +
                        "\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:0px; HEIGHT:0px\" "
                        "title=\"Title\">");
}

TEST_F(ImageDialogTest, ClosingEmptiesTheFileFields)
{
    // OK and Cancel both have to empty the fields. They are filled after FormShow here, because a
    // preset present during FormShow could start the chooser.
    for (QPushButton *button : {dialog->ui.ButtonOnly, dialog->ui.BitBtn3}) {
        dialog->FormShow();
        dialog->ui.EditFileonly->setText("a.gif");
        dialog->BaseFolder = dir.path();
        button->click();
        EXPECT_EQ(dialog->ui.EditComplete->text(), "");
        EXPECT_EQ(dialog->ui.EditFileonly->text(), "");
        EXPECT_EQ(dialog->BaseFolder, "");
    }
    // These two values belong to the last turn of the loop, the one that pressed BitBtn3.
    EXPECT_EQ(dialog->ImageHtml, "");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ImageDialogTest, FullPathAndFileNameOnlyExcludeEachOther)
{
    QCheckBox *full = dialog->ui.CheckComplete, *name = dialog->ui.CheckFileOnly;
    EXPECT_FALSE(full->isChecked());
    EXPECT_TRUE(name->isChecked());
    // Exactly one of the two boxes is on at any time: clicking either, on or off, flips the other
    // as well.
    full->click();
    EXPECT_FALSE(name->isChecked());
    full->click();
    EXPECT_TRUE(name->isChecked());
    name->click();
    EXPECT_TRUE(full->isChecked());
}

TEST_F(ImageDialogTest, MapSwitchSetsTheControlsAndResetsTheTexts)
{
    dialog->FormShow();
    Open(SavePicture(Path("p.png"), 60, 40, "PNG"));
    // Stretching is turned on first so that the map switch has something to undo.
    dialog->ui.CheckBox1->setChecked(true);
    dialog->ui.Alt->setText("x");
    dialog->ui.Title->setText("y");
    EXPECT_EQ(dialog->ui.CheckMap->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    dialog->ui.CheckMap->click();
    EXPECT_EQ(dialog->ui.CheckMap->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_FALSE(dialog->ui.CheckBox1->isChecked());
    EXPECT_FALSE(dialog->ui.CheckBox1->isEnabled());
    // Back at the picture's own size, a position in the widget is again the same as a pixel of the
    // picture, which the coordinates rely on.
    EXPECT_EQ(dialog->ui.Image->size(), QSize(60, 40));
    for (QWidget *w : std::initializer_list<QWidget *>{
             dialog->ui.MapName, dialog->ui.ComboBox1, dialog->ui.Left, dialog->ui.Bottom,
             dialog->ui.Href, dialog->ui.TrackBar1, dialog->ui.RadioButton1, dialog->ui.BitBtn2,
             dialog->ui.LabelRadius})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(dialog->ui.Alt->text(), "Comment");
    EXPECT_EQ(dialog->ui.Title->text(), "Title");
    // Nothing drawn yet: no text at all.
    EXPECT_EQ(Ok(), "");

    dialog->ui.Alt->setText("x");
    // The texts are reset when the map is switched off too, not only when it is switched on.
    dialog->ui.CheckMap->click();
    EXPECT_TRUE(dialog->ui.CheckBox1->isEnabled());
    EXPECT_FALSE(dialog->ui.Href->isEnabled());
    EXPECT_TRUE(dialog->ui.Title->isEnabled());
    EXPECT_EQ(dialog->ui.Alt->text(), "Comment");
}

TEST_F(ImageDialogTest, StretchFillsThePreviewArea)
{
    // The preview area gets its real size only once the dialog is shown, and the stretched size is
    // measured against it.
    dialog->show();
    dialog->FormShow();
    Open(SavePicture(Path("s.png"), 50, 30, "PNG"));
    dialog->ui.CheckBox1->setChecked(true);
    const QSize area = dialog->ui.ScrollBox1->viewport()->size();
    EXPECT_EQ(dialog->ui.Image->size(), area - QSize(5, 5));
    EXPECT_TRUE(dialog->ui.Image->hasScaledContents());
    dialog->ui.CheckBox1->setChecked(false);
    EXPECT_EQ(dialog->ui.Image->size(), QSize(50, 30));
    // The preview grows with the window; the controls below it follow.
    dialog->resize(900, 700);
    // Lets the resize and what follows from it be handled before the positions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->ui.ScrollBox1->size(), QSize(560, 480));
    EXPECT_EQ(dialog->ui.GroupBox2->y(), 530);
    EXPECT_EQ(dialog->ui.BitBtn2->y(), 530);
    EXPECT_EQ(dialog->ui.CheckBox1->y(), 530);
    dialog->hide();
}

TEST_F(ImageDialogTest, SliderInsetsTheFigureInOpticalMode)
{
    LoadWithMap("rect");
    const QImage &clean = dialog->CleanCopy();
    EXPECT_EQ(dialog->ui.TrackBar1->maximum(), 200);
    // For a rectangle the value is the distance from each side: 300 by 200 with 20 gives 20, 20,
    // 300 - 20 = 280 and 200 - 20 = 180.
    dialog->ui.TrackBar1->setValue(20);
    EXPECT_EQ(Coordinates(*dialog), QStringList({"20", "20", "280", "180"}));
    // One point on the left edge and one on the bottom edge; the point in the middle stays clean
    // because only the outline is drawn.
    EXPECT_TRUE(IsInverted(clean, dialog->Preview(), {20, 100}));
    EXPECT_TRUE(IsInverted(clean, dialog->Preview(), {150, 180}));
    EXPECT_TRUE(IsClean(clean, dialog->Preview(), {150, 100}));
    EXPECT_TRUE(Ok().contains("<area shape=\"rect\" coords=\"20,20,280,180\""));

    LoadWithMap("circle");
    // For a circle the limit is half the shorter side, the largest radius that fits.
    EXPECT_EQ(dialog->ui.TrackBar1->maximum(), 100);
    EXPECT_EQ(dialog->ui.LabelRadius->text(), "Radius");
    // The dialog is not shown here, so isVisible() would be false in any case; isVisibleTo asks
    // whether the field itself was hidden.
    EXPECT_FALSE(dialog->ui.Bottom->isVisibleTo(dialog.get()));
    dialog->ui.TrackBar1->setValue(20);
    // The centre is the middle of the picture and the radius is 100 - 20 = 80.
    EXPECT_EQ(Coordinates(*dialog).mid(0, 3), QStringList({"150", "100", "80"}));
    // The top of the circle is at y = 100 - 80 = 20, and the small area around (150, 20) leaves
    // room for how the curve is rounded to pixels.
    EXPECT_TRUE(AnyInverted(dialog->CleanCopy(), dialog->Preview(), QRect(148, 18, 5, 5)));
    EXPECT_TRUE(IsClean(dialog->CleanCopy(), dialog->Preview(), {150, 100}));
    // Clear takes the figure away.
    dialog->ui.BitBtn2->click();
    EXPECT_EQ(dialog->Preview(), dialog->CleanCopy());
    EXPECT_EQ(dialog->ui.TrackBar1->value(), 0);
    EXPECT_EQ(Coordinates(*dialog), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(dialog->ui.EditX->text(), "");
    EXPECT_TRUE(Ok().isEmpty());
}

TEST_F(ImageDialogTest, PressesInOpticalModeSetTheCorners)
{
    LoadWithMap("rect");
    // The first press gives left and top, the second right and bottom; until then the last two
    // stay at 0.
    Press({10, 12});
    EXPECT_EQ(Coordinates(*dialog), QStringList({"10", "12", "0", "0"}));
    Press({50, 40});
    EXPECT_EQ(Coordinates(*dialog), QStringList({"10", "12", "50", "40"}));
    EXPECT_EQ(dialog->ui.EditX->text(), "50");
    EXPECT_EQ(dialog->ui.EditY->text(), "40");
    EXPECT_EQ(dialog->Points(), QList<QPoint>({{10, 12}, {50, 40}}));
    // Optical mode draws the slider's box, here the whole picture.
    EXPECT_TRUE(IsInverted(dialog->CleanCopy(), dialog->Preview(), {0, 100}));
    // The HTML takes the pressed corners, not the box shown in the preview.
    EXPECT_TRUE(Ok().contains("coords=\"10,12,50,40\""));
    // Without the map the picture takes no presses.
    LoadWithMap("rect");
    dialog->ui.CheckMap->click();
    Press({5, 5});
    EXPECT_TRUE(dialog->Points().isEmpty());
    EXPECT_EQ(dialog->ui.Left->text(), "0");
}

TEST_F(ImageDialogTest, DraggingInManualModeDrawsARubberBand)
{
    LoadWithMap("rect");
    dialog->ui.RadioButton1->click();
    ASSERT_TRUE(dialog->ManualMode());
    QWidget *image = dialog->ui.Image;
    // The press fixes one corner of the band; each move afterwards sets the opposite one, and the
    // fields follow while the button is still down.
    QTest::mousePress(image, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(image, {30, 30});
    EXPECT_EQ(Coordinates(*dialog), QStringList({"10", "10", "30", "30"}));
    EXPECT_TRUE(IsInverted(dialog->CleanCopy(), dialog->Preview(), {30, 20}));
    QTest::mouseMove(image, {61, 40});
    QTest::mouseRelease(image, Qt::LeftButton, {}, {61, 40});
    EXPECT_EQ(Coordinates(*dialog), QStringList({"10", "10", "61", "40"}));
    const QImage &clean = dialog->CleanCopy();
    // The band moved: its old edges are erased, its new ones drawn.
    EXPECT_TRUE(IsClean(clean, dialog->Preview(), {30, 20}));
    // (20, 30) lay on the bottom edge of the first band, from (10, 10) to (30, 30), and must be
    // restored when the band grows.
    EXPECT_TRUE(IsClean(clean, dialog->Preview(), {20, 30}));
    EXPECT_TRUE(IsInverted(clean, dialog->Preview(), {61, 25}));
    EXPECT_TRUE(IsInverted(clean, dialog->Preview(), {35, 40}));
    EXPECT_TRUE(Ok().contains("coords=\"10,10,61,40\""));

    // A circle is fitted in the dragged box when the button is released.
    LoadWithMap("circle");
    dialog->ui.RadioButton1->click();
    QTest::mousePress(image, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(image, {40, 25});
    QTest::mouseMove(image, {61, 40});
    EXPECT_EQ(dialog->ui.Left->text(), "10");
    QTest::mouseRelease(image, Qt::LeftButton, {}, {61, 40});
    // The box runs from 10 to 61 and from 10 to 40: its centre is 35.5, rounded to 36, and 25. The
    // radius 15 is half the shorter side of 30.
    EXPECT_EQ(Coordinates(*dialog).mid(0, 3), QStringList({"36", "25", "15"}));
    EXPECT_TRUE(Ok().contains("<area shape=\"circle\" coords=\"36,25,15\""));
    // The mode switch clears the drawing.
    dialog->ui.CheckBoxShow->click();
    EXPECT_FALSE(dialog->ManualMode());
    EXPECT_TRUE(dialog->Points().isEmpty());
}

TEST_F(ImageDialogTest, PolygonTakesEveryPressInManualMode)
{
    LoadWithMap("poly");
    // Choosing the polygon turns manual mode on by itself; the mode switch and the slider are
    // locked because a polygon is built from presses alone.
    EXPECT_TRUE(dialog->ManualMode());
    EXPECT_FALSE(dialog->ui.CheckBoxShow->isEnabled());
    EXPECT_FALSE(dialog->ui.TrackBar1->isEnabled());
    EXPECT_EQ(Ok(), ""); // no points yet
    // Loaded afresh because the Ok() above closed the dialog and emptied its file fields.
    LoadWithMap("poly");
    for (QPoint p : {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)})
        Press(p);
    // The X field shows the latest press, while the HTML lists all three points in the order they
    // were made.
    EXPECT_EQ(dialog->ui.EditX->text(), "5");
    const QString html = Ok();
    EXPECT_TRUE(html.contains("<area shape=\"poly\" coords=\"1,2,3,4,5,6\"")) << html.toStdString();
    EXPECT_TRUE(html.startsWith("<img src=\"map.png\"  border=\"0\" alt=\"My Image\" "
                                "usemap=\"#MapName\">\r\n<map name=\"MapName\">\r\n"));
    // Back to a rectangle: the slider and optical mode are offered again.
    LoadWithMap("rect");
    EXPECT_TRUE(dialog->ui.CheckBoxShow->isEnabled());
    EXPECT_TRUE(dialog->ui.TrackBar1->isEnabled());
    EXPECT_TRUE(dialog->ui.Bottom->isVisibleTo(dialog.get()));
}

TEST_F(ImageDialogTest, HelpKeyAndButtonOpenTheImageTopic)
{
    QList<int> contexts;
    dialog->ShowHelp = [&](int context) { contexts << context; };
    // The key goes to an edit field inside the dialog, so the help has to work wherever the focus
    // is, not only from the button.
    QTest::keyClick(dialog->ui.Alt, Qt::Key_F1);
    dialog->ui.HelpButton->click();
    EXPECT_EQ(contexts, QList<int>({200, 200}));
}

// ---- the command ----------------------------------------------------------------------

TEST_F(MainFormTest, ImageCommandInsertsBehindTheSelection)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    Write(page, "<p>x</p>");
    QDir(dir.path()).mkdir("pics");
    const QString pic = SavePicture(dir.filePath("pic.png"), 30, 20, "PNG");
    const QString sub = SavePicture(dir.filePath("pics/sub.png"), 8, 6, "PNG");
    // The document's name only: opening it would leave an entry in the recent files.
    form->SetCurrentFileName(page);

    // One row for each way the selected tag's src can be handled: found beside the document, found
    // in a subfolder, and not taken.
    struct Case {
        const char *selected;
        QString preset; // what the dialog's field holds when it opens
        QString chosen; // the chooser's answer; empty when it must not be asked
        QString inserted;
    } cases[] = {
        {"<img src=\"pic.png\" alt=\"x\">", "pic.png", pic,
         "<img src=\"pic.png\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:30px; "
         "HEIGHT:20px\" title=\"Title\">"},
        // A relative path is looked for beside the document.
        {"<img src=\"pics/sub.png\" >", "pics/sub.png", sub,
         "<img src=\"sub.png\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:8px; HEIGHT:6px\" "
         "title=\"Title\">"},
        // Without a blank behind it the value is not taken.
        {"<img src=\"pic.png\">", "", "", ""},
    };
    for (const Case &c : cases) {
        prompter->folders.clear();
        // Queued only when the chooser is due; an answer left over would be handed to a later
        // request.
        if (!c.chosen.isEmpty())
            prompter->fileNames.push_back(c.chosen);
        QString presetSeen;
        prompter->onExec = [&](QDialog *d) {
            auto *image = static_cast<TFormImage *>(d);
            // Has to be read before the click below, which empties the field.
            presetSeen = image->LoadedFile().isEmpty() ? QString() : image->ui.EditFileonly->text();
            image->ui.ButtonOnly->click();
            return d->result();
        };
        form->SynMemo1->SetText(QString("a") + c.selected + "b");
        form->SynMemo1->SetSelStart(1);
        form->SynMemo1->SetSelLength(int(strlen(c.selected)));
        Trigger("Image1");
        EXPECT_EQ(prompter->dialogsRun.back(), "TFormImage");
        // The selected tag stays, and the new one follows directly behind it, in front of the "b".
        // In the last row no file is set, so OK yields an empty text and nothing is added.
        EXPECT_EQ(form->SynMemo1->Text(), QString("a") + c.selected + c.inserted + "b")
            << c.selected;
        if (!c.chosen.isEmpty()) {
            ASSERT_EQ(prompter->folders.size(), 1) << c.selected;
            // The chooser must start at the path from the tag, resolved against the folder of the
            // current document.
            EXPECT_EQ(prompter->folders[0], QDir(dir.path()).filePath(c.preset));
            EXPECT_EQ(presetSeen, QFileInfo(c.chosen).fileName());
        } else {
            EXPECT_TRUE(prompter->folders.isEmpty()) << c.selected;
        }
    }
}

TEST_F(MainFormTest, ImageCommandFromTheToolButtonWithAPathThatIsNotThere)
{
    // Tag and attribute are in capitals, and the path is still expected to be picked up.
    const QString tag = "<IMG SRC=\"pics/a.gif\" border=0>";
    QString preset;
    QList<int> help;
    form->SetHelpViewer([&](int context) { help << context; });
    prompter->onExec = [&](QDialog *d) {
        // With no file at that path the value goes to the full-path field, as written in the tag,
        // instead of the file-name field.
        auto *image = Child<QLineEdit>(d, "EditComplete");
        preset = image->text();
        // Shown and active, as in a real modal run, so that F1 reaches the dialog.
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        QTest::keyClick(Child<QLineEdit>(d, "Alt"), Qt::Key_F1);
        // Needed so that OK writes the content of EditComplete, the field that holds the path in
        // this case.
        Child<QCheckBox>(d, "CheckComplete")->setChecked(true);
        Child<QPushButton>(d, "ButtonOnly")->click();
        return d->result();
    };
    form->SynMemo1->SetText(tag);
    form->SynMemo1->SetSelStart(0);
    form->SynMemo1->SetSelLength(int(tag.size()));
    form->Button("ToolButtonImage")->click();
    EXPECT_EQ(preset, "pics/a.gif");
    EXPECT_EQ(help, QList<int>({200}));
    EXPECT_TRUE(prompter->folders.isEmpty());
    EXPECT_EQ(form->SynMemo1->Text(),
              tag + "<img src=\"pics/a.gif\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:0px; "
                    "HEIGHT:0px\" title=\"Title\">");
}

TEST_F(MainFormTest, ImageCommandInsertsNothingAfterCancelOrAnEmptyMap)
{
    const QString text = "<p>keep</p>";
    for (const char *button : {"BitBtn3", "ButtonOnly"}) {
        prompter->onExec = [&](QDialog *d) {
            // A typed name would be enough for OK to produce a tag, so the empty result has to
            // come from Cancel or from the undrawn map.
            Child<QLineEdit>(d, "EditFileonly")->setText("typed.gif");
            if (QLatin1String(button) == QLatin1String("ButtonOnly"))
                Child<QCheckBox>(d, "CheckMap")->click(); // rect, nothing drawn
            Child<QPushButton>(d, button)->click();
            return d->result();
        };
        form->SynMemo1->SetText(text);
        form->SynMemo1->SetSelStart(3);
        form->SynMemo1->SetSelLength(4);
        Trigger("Image1");
        EXPECT_EQ(form->SynMemo1->Text(), text) << button;
    }
    // Unchanged text alone would also fit a dialog that never opened; the count shows that it ran
    // both times.
    EXPECT_EQ(prompter->dialogsRun.size(), 2);
}
