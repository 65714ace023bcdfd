/*
 * Builds a frameset page from a layout choice and up to four sets of frame controls. Frame gathers
 * the controls of one frame by their numbered names, and the constructor, FormShow, Fields and the
 * file chooser go through it instead of naming the widgets. OK passes Fields to FramesetPage and
 * keeps the page in ResultPage. The layout pictures are painted once, in the constructor.
 */
#include "TFormFrames.h"

#include "context/Prompter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

QPixmap FrameLayoutPicture(int frameCount)
{
    const int w = 64, h = 60;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkGray, 1));
    QList<QRect> frames;
    // Gives the y where the top row ends and the y where the bottom row starts. With h = 60,
    // rows(20, 0) gives 12 and 60, which leaves no bottom row, and rows(20, 20) gives 12 and 48.
    const auto rows = [](int topPercent, int bottomPercent) {
        return std::pair{h * topPercent / 100, h - h * bottomPercent / 100};
    };
    switch (frameCount) {
    case 3: {
        const auto [top, bottom] = rows(20, 0);
        // In whole numbers 64 * 30 / 100 is 19. The right frame takes the remaining 45, so
        // rounding leaves no gap.
        const int split = w * 30 / 100;
        frames = {QRect(0, 0, w, top), QRect(0, top, split, bottom - top),
                  QRect(split, top, w - split, bottom - top)};
        break;
    }
    case 4: {
        const auto [top, bottom] = rows(20, 20);
        const int split = w * 40 / 100;
        frames = {QRect(0, 0, w, top), QRect(0, top, split, bottom - top),
                  QRect(split, top, w - split, bottom - top), QRect(0, bottom, w, h - bottom)};
        break;
    }
    // Two columns, also for a count that has no case of its own.
    default: frames = {QRect(0, 0, w / 2, h), QRect(w / 2, 0, w - w / 2, h)}; break;
    }
    QFont font = p.font();
    // A size in pixels, not points, keeps the digit inside the 12-pixel rows whatever the screen
    // resolution.
    font.setPixelSize(8);
    p.setFont(font);
    for (int i = 0; i < frames.size(); ++i) {
        // A one-pixel pen outlines one pixel more than the rectangle's size. The 64 by 12 top
        // frame becomes 61 by 9 at (1, 1), its outline ends at x 62 and y 10, and one pixel stays
        // free on each side.
        const QRect r = frames[i].adjusted(1, 1, -2, -2);
        p.fillRect(r, i % 2 ? QColor(0xdd, 0xe6, 0xf4) : QColor(0xf4, 0xec, 0xd6));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
    }
    return pixmap;
}

TFormFrames::TFormFrames(QWidget *parent) : DialogWithHelp(210, parent)
{
    ui.setupUi(this);
    QLabel *const pictures[] = {ui.Image1, ui.Image2, ui.Image3};
    for (int i = 0; i < 3; ++i)
        pictures[i]->setPixmap(FrameLayoutPicture(i + 2));
    // i is captured by value, so each button keeps the number of its own frame.
    for (int i = 1; i <= 4; ++i)
        connect(Frame(i).sourceButton, &QPushButton::clicked, this,
                [this, i] { BtnSourceClick(i); });
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormFrames::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormFrames::reject);
    connect(ui.BitBtn3, &QPushButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(210);
    });
}

TFormFrames::FrameControls TFormFrames::Frame(int i) const
{
    // Frame 3 finds EditWidth3, Source3 and so on. The object names in the form must keep this
    // pattern: findChild returns null for a name it cannot find, and the callers use the pointers
    // without a test.
    const QString n = QString::number(i);
    const auto named = [&](const char *name) { return QLatin1String(name) + n; };
    return {
        findChild<QCheckBox *>(named("Noresize")),   findChild<QLineEdit *>(named("EditHeight")),
        findChild<QLineEdit *>(named("EditWidth")),  findChild<QLineEdit *>(named("Source")),
        findChild<QComboBox *>(named("Scrolling")),  findChild<QLabel *>(named("LabelHeight")),
        findChild<QLabel *>(named("LabelWidth")),    findChild<QLabel *>(named("LabelScrolling")),
        findChild<QPushButton *>(named("BtnSource"))};
}

void TFormFrames::FormShow()
{
    ResultPage.clear();
    for (int i = 1; i <= 4; ++i) {
        const FrameControls c = Frame(i);
        c.noResize->setToolTip(
            InLanguage(InterfaceLanguage, "Grösse kann nicht verändert werden", "Not resizeable"));
        c.heightLabel->setToolTip(InLanguage(InterfaceLanguage, "Randhöhe", "Margin height"));
        c.widthLabel->setToolTip(InLanguage(InterfaceLanguage, "Randbreite", "Margin width"));
        c.scrollingLabel->setToolTip(
            InLanguage(InterfaceLanguage, "Scrollbalken ein/aus", "Scrollbars on/off"));
        c.sourceButton->setText(InLanguage(InterfaceLanguage, "Quelle", "Source"));
        c.sourceButton->setToolTip(InLanguage(
            InterfaceLanguage, "Datei angeben, die im aktuellen Frame angezeigt werden soll",
            "Url/File to be loaded into the frame"));
    }
    ui.Borders->setText(InLanguage(InterfaceLanguage, "Rahmen", "Border"));
    ui.Borders->setToolTip(InLanguage(InterfaceLanguage, "Rahmen anzeigen", "Show borders"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    ui.BitBtn3->setText(InLanguage(InterfaceLanguage, "Hilfe", "Help"));
}

FramesetFields TFormFrames::Fields() const
{
    FramesetFields f;
    f.frameCount = ui.Frames4->isChecked() ? 4 : ui.Frames3->isChecked() ? 3 : 2;
    f.borders = ui.Borders->isChecked();
    f.language = InterfaceLanguage;
    for (int i = 0; i < 4; ++i) {
        const FrameControls c = Frame(i + 1);
        // All four frames are read whatever the chosen count. The array counts from 0, the
        // controls from 1.
        f.frames[i] = {c.source->text(), c.scrolling->currentText(), c.width->text(),
                       c.height->text(), c.noResize->isChecked()};
    }
    return f;
}

void TFormFrames::BitBtn1Click()
{
    ResultPage = FramesetPage(Fields());
    accept();
}

void TFormFrames::BtnSourceClick(int frame)
{
    // Prompt must be set before this runs. An empty path leaves the source field as it was.
    const QString path = Prompt->OpenFileName(QString(), QString(), QString());
    if (!path.isEmpty())
        Frame(frame).source->setText(QFileInfo(path).fileName());
}
