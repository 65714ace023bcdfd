/*
 * Loads a picture, previews it and lets the user mark a link area on it by mouse, slider or typed
 * coordinates, then builds the HTML from the entries. LoadPicture fills clean_, which is never
 * drawn on, and preview_, the copy that carries the figure. Redraw starts again from clean_, while
 * a mouse drag inverts pixels of preview_ and inverts them back. points_ holds the clicked points
 * for both drawing and result. FormShow picks up the file preset by the caller, and done empties
 * the presets again.
 */
#include "TFormImage.h"

#include "context/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// Captions and patterns alternate, split by |, and the patterns of one caption are split by
// semicolons.
const QString TFormImage::kOpenDialog1Filter =
    QStringLiteral("all(*.gif,*.jpg,*.bmp,*.png)|*.gif;*.jpg;*.jpeg;*.bmp;*.png|JPG|*.jpg;*.jpeg|"
                   "GIF|*.gif|PNG|*.png");

namespace {
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);

// The box spanned by two corners, so that its outline runs through both.
QRect FigureRect(QPoint a, QPoint b)
{
    // The corners (10, 20) and (4, 50) give a box at (4, 20) of size 6 by 30. A one-pixel outline
    // runs one pixel past that size, so it reaches x 10 and y 50.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

// A painter whose pen inverts every pixel it touches: drawing a figure twice restores the
// picture.
void InvertingPen(QPainter &p)
{
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    // With a brush the inside of the figure would be inverted too.
    p.setBrush(Qt::NoBrush);
}

// Empty text and text that is not a whole number give nullopt, so callers can tell them from a
// real 0. Surrounding blanks are ignored.
std::optional<int> ReadInt(const QLineEdit *edit)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

// The suffix alone picks the decoder, and an unknown suffix is tried as BMP. With detection
// switched off, a PNG file named .jpg is not recognised and the result is a null image, the sign
// of failure LoadPicture tests for.
QImage ReadPicture(const QString &path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray format = "bmp";
    if (ext == QLatin1String("gif"))
        format = "gif";
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "jpeg";
    else if (ext == QLatin1String("png"))
        format = "png";
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return {};
    // One opaque bitmap; transparent parts show white.
    QImage picture(decoded.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is returned.
    QPainter(&picture).drawImage(0, 0, decoded);
    return picture;
}

TFormImage::TFormImage(QWidget *parent) : DialogWithHelp(200, parent)
{
    ui.setupUi(this);
    // Without this the viewport would not paint the colour that SetPreviewBackground puts into its
    // palette.
    ui.ScrollBox1->viewport()->setAutoFillBackground(true);
    // The mouse events of both widgets arrive in eventFilter.
    ui.Image->installEventFilter(this);
    ui.GroupBox2->installEventFilter(this);

    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormImage::BitBtn1Click);
    // clicked is not sent by setChecked, so code that changes this box itself has to call
    // SwitchMap as well, as FormShow does.
    connect(ui.CheckMap, &QCheckBox::clicked, this, &TFormImage::CheckMapClick);
    // Full path and file name only exclude each other.
    connect(ui.CheckComplete, &QCheckBox::toggled, this,
            [this](bool on) { ui.CheckFileOnly->setChecked(!on); });
    // The two handlers do not call each other forever: setChecked with the state a box already has
    // sends no toggled. Ticking one box unticks the other, whose handler then finds the first
    // already ticked.
    connect(ui.CheckFileOnly, &QCheckBox::toggled, this,
            [this](bool on) { ui.CheckComplete->setChecked(!on); });
    connect(ui.CheckBox1, &QCheckBox::toggled, this, &TFormImage::CheckBox1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormImage::BitBtn2Click);
    connect(ui.ComboBox1, &QComboBox::currentTextChanged, this, &TFormImage::ComboBox1Change);
    connect(ui.CheckBoxShow, &QRadioButton::clicked, this, &TFormImage::CheckBoxShowClick);
    connect(ui.RadioButton1, &QRadioButton::clicked, this, &TFormImage::RadioButton1Click);
    connect(ui.TrackBar1, &QSlider::valueChanged, this, &TFormImage::TrackBar1Change);
    connect(ui.ButtonOnly, &QPushButton::clicked, this, &TFormImage::ButtonOnlyClick);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TFormImage::BitBtn3Click);
    connect(ui.HelpButton, &QPushButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(200);
    });
    SetMapCaptionColor(false);
    ApplyLanguage();
    SwitchMap(false);
}

void TFormImage::ApplyLanguage()
{
    ui.Label1->setText(InLanguage(InterfaceLanguage, "Pfad einschliessen", "Include path"));
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage,
                                     "Komplette Pfadangabe im Dateinamen angeben",
                                     "Include path in filename"));
    ui.Label2->setText(InLanguage(InterfaceLanguage, "Nur Dateiname", "Filename only"));
    ui.Label2->setToolTip(InLanguage(InterfaceLanguage, "Dateiname ohne Pfadangaben einfügen",
                                     "Filename only, no path included"));
    ui.Label5->setText(InLanguage(InterfaceLanguage, "Koord.", "Coords"));
    ui.Label5->setToolTip(InLanguage(InterfaceLanguage, "Koordinaten des Auswahlrahmens",
                                     "Coords of the active link borders"));
    ui.Label6->setText(InLanguage(InterfaceLanguage, "Links", "Left"));
    ui.Label7->setText(InLanguage(InterfaceLanguage, "Oben", "Top"));
    ui.Label9->setText(InLanguage(InterfaceLanguage, "Unten", "Bottom"));
    // The third coordinate is a radius for a circle and the right edge otherwise, so the caption
    // depends on the shape as well as the language.
    ui.LabelRadius->setText(Shape() == QLatin1String("circle")
                                ? QStringLiteral("Radius")
                                : InLanguage(InterfaceLanguage, "Rechts", "Right"));
    ui.Label14->setText(InLanguage(InterfaceLanguage, "Grafikinfo", "Image info"));
    ui.Label17->setText(InLanguage(InterfaceLanguage, "Dateigrösse", "File size"));
    ui.Label8->setToolTip(InLanguage(InterfaceLanguage, "Alternativtext", "Alt text"));
    ui.Label10->setToolTip(InLanguage(InterfaceLanguage, "Hinweistext", "title text"));
    ui.Label11->setToolTip(InLanguage(InterfaceLanguage, "Url für den Link", "Enter Url"));
    ui.CheckMap->setText(InLanguage(InterfaceLanguage, "Image Map erstellen", "Create image map"));
    ui.CheckBox1->setText(InLanguage(InterfaceLanguage, "Grafik strecken", "Stretch graphics"));
    ui.GroupBox2->setTitle(
        InLanguage(InterfaceLanguage, "Vorschau Image Map", "Preview image map"));
    ui.CheckBoxShow->setText(InLanguage(InterfaceLanguage, "Optisch", "Optical"));
    ui.CheckBoxShow->setToolTip(InLanguage(InterfaceLanguage,
                                           "Mit Schieberegler Koordinaten optisch einstellen",
                                           "Use slider to set coords"));
    ui.RadioButton1->setText(InLanguage(InterfaceLanguage, "Manuell", "Manual"));
    ui.RadioButton1->setToolTip(
        InLanguage(InterfaceLanguage, "Koordinaten manuell eingeben", "Enter coords manual"));
    ui.BitBtn1->setText(InLanguage(InterfaceLanguage, "Öffnen", "Open"));
    ui.BitBtn3->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    ui.BitBtn2->setToolTip(InLanguage(InterfaceLanguage, "Image Map entfernen", "Clear image map"));
    // Kept for LoadPicture, which shows it when a file cannot be read as a picture.
    invalidFormat_ =
        InLanguage(InterfaceLanguage, "Ungültiges Grafikformat", "Invalid image format");
}

// With the base folder /doc, img/a.png becomes /doc/img/a.png. An absolute path, or any path while
// no base folder is set, comes back unchanged.
QString TFormImage::InBaseFolder(const QString &path) const
{
    if (QFileInfo(path).isAbsolute() || BaseFolder.trimmed().isEmpty())
        return path;
    return QDir(BaseFolder).filePath(path);
}

void TFormImage::FormShow()
{
    points_.clear();
    ApplyLanguage();
    ImageHtml.clear();
    // Emptied before SwitchMap runs, because its call of BitBtn2Click would otherwise bring the
    // last picture back into the preview.
    loadedFile_.clear();
    // A relative path or a bare name is taken from the document's folder.
    QString candidate;
    // The full path wins over the bare file name when both are preset.
    if (!ui.EditComplete->text().trimmed().isEmpty())
        candidate = InBaseFolder(ui.EditComplete->text());
    else if (!ui.EditFileonly->text().trimmed().isEmpty())
        candidate = InBaseFolder(ui.EditFileonly->text());
    dragging_ = false;
    resize(780, 580);
    setWindowState(Qt::WindowNoState);
    ui.CheckMap->setChecked(false);
    SwitchMap(false);
    ResetPreview();
    // An existing preset file is not loaded directly: the file chooser opens with that file
    // proposed, and the picture loads once it is chosen.
    if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
        BitBtn1Click();
}

void TFormImage::ResetPreview()
{
    ui.LabelWidth->setText(QStringLiteral("000"));
    ui.LabelHeight->setText(QStringLiteral("000"));
    ui.LabelFSize->setText(QStringLiteral("000"));
    SetPreviewBackground(Qt::white);
    // The path and both images are emptied before the stretch box is unticked, so CheckBox1Click
    // finds no picture to fit the label to.
    loadedFile_.clear();
    clean_ = QImage();
    preview_ = QImage();
    ui.Image->clear();
    ui.CheckBox1->setChecked(false);
    // Unticking a box that is already off runs no handler, so scaling and size are also set here.
    ui.Image->setScaledContents(false);
    ui.Image->resize(200, 200);
}

void TFormImage::SetPreviewBackground(const QColor &color)
{
    QPalette p = ui.ScrollBox1->viewport()->palette();
    p.setColor(QPalette::Window, color);
    ui.ScrollBox1->viewport()->setPalette(p);
}

void TFormImage::SetMapCaptionColor(bool on)
{
    QPalette p = ui.CheckMap->palette();
    p.setColor(QPalette::WindowText, on ? kMaroon : kNavy);
    ui.CheckMap->setPalette(p);
}

// Works out where the file chooser starts, from the full path if there is one, otherwise from the
// bare name and the base folder. Cancelling the chooser keeps the current picture.
void TFormImage::BitBtn1Click()
{
    if (!Prompt)
        return;
    QString folder, proposed;
    if (!ui.EditComplete->text().isEmpty()) {
        const QFileInfo file(InBaseFolder(ui.EditComplete->text()));
        // A folder that no longer exists is left out, and the chooser starts from the file name
        // alone.
        if (file.absoluteDir().exists())
            folder = file.absolutePath();
        proposed = file.fileName();
    } else if (!ui.EditFileonly->text().trimmed().isEmpty()) {
        proposed = QFileInfo(ui.EditFileonly->text()).fileName();
        if (!BaseFolder.trimmed().isEmpty())
            folder = BaseFolder;
    }
    QString start = folder;
    if (!proposed.isEmpty())
        start = folder.isEmpty() ? proposed : QDir(folder).filePath(proposed);
    const QString chosen = Prompt->OpenFileName(ui.BitBtn1->text(), start, kOpenDialog1Filter);
    if (!chosen.isEmpty())
        LoadPicture(chosen);
}

void TFormImage::LoadPicture(const QString &path)
{
    // Opening the file first rejects one that cannot be read, and the open file later supplies the
    // size in bytes. ReadPicture opens the path on its own.
    QFile file(path);
    const QImage picture = file.open(QIODevice::ReadOnly) ? ReadPicture(path) : QImage();
    if (picture.isNull()) {
        // No half-loaded state: the fields and the preview are emptied together.
        ResetPreview();
        ui.EditComplete->clear();
        ui.EditFileonly->clear();
        if (Prompt)
            Prompt->Message(MessageKind::Error, invalidFormat_, MessageButtons::Ok);
        return;
    }
    const QFileInfo info(path);
    SetPreviewBackground(palette().color(QPalette::Button));
    loadedFile_ = info.absoluteFilePath();
    ui.LabelFSize->setText(QString::number(file.size()) + QLatin1String(" Bytes"));
    ui.EditComplete->setText(info.absoluteFilePath());
    ui.EditFileonly->setText(info.fileName());
    // Both share the same pixels until a painter starts on preview_, which then gets its own copy,
    // so clean_ stays free of figures.
    clean_ = picture;
    preview_ = picture;
    ShowPreview();
    ui.LabelWidth->setText(QString::number(clean_.width()));
    ui.LabelHeight->setText(QString::number(clean_.height()));
    // The range depends on shape and picture size. Lowering it below the slider's current value
    // moves the slider and so runs TrackBar1Change, which needs loadedFile_ and clean_ to be set
    // by now.
    ui.TrackBar1->setMaximum(SliderMaximum(Shape(), clean_.width(), clean_.height()));
}

void TFormImage::ShowPreview()
{
    if (preview_.isNull()) {
        ui.Image->clear();
        return;
    }
    ui.Image->setPixmap(QPixmap::fromImage(preview_));
    // At its natural size one pixel of the label is one pixel of the picture, so mouse positions
    // can serve as picture coordinates. A stretched label keeps the size CheckBox1Click gave it.
    if (!ui.CheckBox1->isChecked())
        ui.Image->adjustSize();
}

void TFormImage::CheckMapClick()
{
    SwitchMap(ui.CheckMap->isChecked());
}

// Switches the link area on or off. The figure and the coordinates are dropped both ways, and Alt
// and Title go back to their default texts, so what was typed there before is not kept.
void TFormImage::SwitchMap(bool on)
{
    SetMapCaptionColor(on);
    // A stretched preview would make mouse positions differ from picture coordinates, so
    // stretching is turned off and stays locked while the map is on.
    if (on)
        ui.CheckBox1->setChecked(false);
    ui.CheckBox1->setEnabled(!on);
    points_.clear();
    BitBtn2Click();
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.BitBtn2, ui.Label3, ui.Label4, ui.Label5, ui.Label11, ui.Label6, ui.Label7,
             ui.LabelRadius, ui.Label9, ui.MapName, ui.ComboBox1, ui.Left, ui.Top, ui.Right,
             ui.Bottom, ui.Href, ui.CheckBoxShow, ui.RadioButton1, ui.TrackBar1})
        w->setEnabled(on);
    ui.TrackBar1->setValue(0);
    ui.Alt->setText(QStringLiteral("Comment"));
    ui.Title->setText(QStringLiteral("Title"));
}

void TFormImage::CheckBox1Click()
{
    if (ui.CheckBox1->isChecked()) {
        ui.Image->setScaledContents(true);
        const QWidget *area = ui.ScrollBox1->viewport();
        // Slightly smaller than the visible area, so the stretched picture fits inside it. Width
        // and height follow the area separately, and the proportions of the picture are not kept.
        ui.Image->resize(area->width() - 5, area->height() - 5);
    } else {
        ui.Image->setScaledContents(false);
        if (!preview_.isNull())
            ui.Image->adjustSize();
    }
}

// Drops the figure, the clicked points and the coordinates. Changes of shape, mode and map all go
// through here.
void TFormImage::BitBtn2Click()
{
    points_.clear();
    // Moving the slider can run TrackBar1Change, which writes coordinates and may draw a figure.
    // It therefore comes before the preview is restored and the fields are set to 0.
    ui.TrackBar1->setValue(0);
    if (!loadedFile_.isEmpty() && QFileInfo::exists(loadedFile_)) {
        preview_ = clean_;
        ShowPreview();
    }
    for (QLineEdit *e : {ui.Left, ui.Top, ui.Right, ui.Bottom})
        e->setText(QStringLiteral("0"));
    ui.EditX->clear();
    ui.EditY->clear();
}

void TFormImage::ComboBox1Change()
{
    BitBtn2Click();
    // Undoes the lock that a polygon puts on the slider and the optical mode.
    ui.TrackBar1->setEnabled(true);
    ui.CheckBoxShow->setEnabled(true);
    const QString shape = Shape();
    // The coordinate label reads the same in both languages here.
    if (shape == QLatin1String("rect") || shape == QLatin1String("poly")) {
        ui.LabelRadius->setText(QStringLiteral("Right"));
        ui.Bottom->setVisible(true);
        ui.Label9->setVisible(true);
    }
    if (shape == QLatin1String("circle")) {
        ui.LabelRadius->setText(QStringLiteral("Radius"));
        // A circle needs three values, two for the centre and one for the radius, so the fourth
        // field is hidden.
        ui.Bottom->setVisible(false);
        ui.Label9->setVisible(false);
        ui.TrackBar1->setMaximum(SliderMaximum(shape, clean_.width(), clean_.height()));
    }
    if (shape == QLatin1String("poly")) {
        // A polygon is drawn point by point with the mouse.
        ui.TrackBar1->setEnabled(false);
        ui.RadioButton1->setChecked(true);
        // setChecked sends no clicked, so the handler has to be called by hand.
        RadioButton1Click();
        ui.CheckBoxShow->setEnabled(false);
    }
}

void TFormImage::CheckBoxShowClick()
{
    // Each change of mode starts afresh: slider and coordinates go back to 0 before the figure is
    // drawn, so nothing is carried over from the other mode.
    BitBtn2Click();
    Redraw();
}

void TFormImage::RadioButton1Click()
{
    BitBtn2Click();
    Redraw();
}

// Turns the slider position into coordinates. The fields are filled in either mode, but the figure
// is redrawn only in the optical one.
void TFormImage::TrackBar1Change()
{
    if (loadedFile_.isEmpty() || clean_.isNull())
        return;
    if (const auto f =
            SliderCoords(Shape(), clean_.width(), clean_.height(), ui.TrackBar1->value())) {
        ui.Left->setText(QString::number(f->left));
        ui.Top->setText(QString::number(f->top));
        ui.Right->setText(QString::number(f->right));
        // When the result has no bottom value, the field keeps its text.
        if (f->bottom)
            ui.Bottom->setText(QString::number(*f->bottom));
    }
    if (ui.CheckBoxShow->isChecked())
        Redraw();
}

// Rebuilds the preview from the clean picture, so an older figure needs no erasing. A rect or
// circle takes its box from the slider, or from the fields in manual mode; a polygon comes from
// points_.
void TFormImage::Redraw()
{
    preview_ = clean_;
    if (clean_.isNull()) {
        ShowPreview();
        return;
    }
    const QString shape = Shape();
    if (shape == QLatin1String("rect") || shape == QLatin1String("circle")) {
        Box box = OpticalBox(clean_.width(), clean_.height(), ui.TrackBar1->value());
        if (ManualMode()) {
            const auto l = ReadInt(ui.Left), t = ReadInt(ui.Top), r = ReadInt(ui.Right),
                       b = ReadInt(ui.Bottom);
            // Coordinates that are not numbers draw nothing.
            if (!l || !t || !r || !b) {
                ShowPreview();
                return;
            }
            box = {*l, *t, *r, *b};
        }
        const QRect rect = FigureRect({box.left, box.top}, {box.right, box.bottom});
        // isNull holds when width and height are both 0, as they are in manual mode right after
        // BitBtn2Click. Then there is no figure to draw.
        if (rect.size().isNull()) {
            ShowPreview();
            return;
        }
        // The painter ends with this block, before ShowPreview reads the image.
        QPainter p(&preview_);
        InvertingPen(p);
        if (shape == QLatin1String("rect")) {
            p.drawRect(rect);
        } else {
            p.drawEllipse(rect);
            // The fields held the corners of the box until now. After drawing they change to
            // centre and radius, the form used for a circle.
            if (const auto c = CircleInBox(box.left, box.top, box.right, box.bottom)) {
                ui.Left->setText(QString::number(c->centreX));
                ui.Top->setText(QString::number(c->centreY));
                ui.Right->setText(QString::number(c->radius));
            }
        }
    } else if (shape == QLatin1String("poly") && points_.size() >= 2) {
        // A line needs two points, so the first click alone draws nothing. The polyline stays
        // open: no edge runs from the last point back to the first.
        QPainter p(&preview_);
        InvertingPen(p);
        p.drawPolyline(points_.constData(), int(points_.size()));
    }
    ShowPreview();
}

// Draws the figure, or removes it when called again with the same two points. Erasing therefore
// has to use exactly the points of the last drawing.
void TFormImage::XorFigure(QPoint from, QPoint to)
{
    // A band that has not been stretched yet is not drawn, so erasing it leaves no mark.
    if (preview_.isNull() || from == to)
        return;
    const QString shape = Shape();
    QPainter p(&preview_);
    InvertingPen(p);
    if (shape == QLatin1String("rect"))
        p.drawRect(FigureRect(from, to));
    else if (shape == QLatin1String("circle"))
        p.drawEllipse(FigureRect(from, to));
    else if (shape == QLatin1String("poly"))
        p.drawLine(from, to);
}

void TFormImage::ImageMouseDown(QPoint at)
{
    if (!ui.CheckMap->isChecked())
        return;
    ui.EditX->setText(QString::number(at.x()));
    ui.EditY->setText(QString::number(at.y()));
    const bool first = points_.isEmpty();
    points_.append(at);
    // The band starts with no length, so the first move has nothing to erase.
    bandStart_ = bandEnd_ = at;
    if (ManualMode())
        dragging_ = true;
    const QString shape = Shape();
    if (shape == QLatin1String("rect") || shape == QLatin1String("circle")) {
        // The first click sets one corner. Later clicks set the opposite one, until BitBtn2Click
        // empties points_ and the next click counts as the first again.
        if (first) {
            ui.Left->setText(QString::number(at.x()));
            ui.Top->setText(QString::number(at.y()));
        } else {
            ui.Right->setText(QString::number(at.x()));
            ui.Bottom->setText(QString::number(at.y()));
            if (ui.CheckBoxShow->isChecked())
                Redraw();
        }
    } else if (shape == QLatin1String("poly") && ui.CheckBoxShow->isChecked()) {
        Redraw();
    }
}

void TFormImage::ImageMouseMove(QPoint at)
{
    if (!ui.CheckMap->isChecked() || !dragging_)
        return;
    // Old band off, end moved, new band on, in that order. Pressed at (10, 10) and moved to (30,
    // 40), then (35, 45), the first move draws the box to (30, 40) and the second inverts it away
    // before drawing the one to (35, 45).
    XorFigure(bandStart_, bandEnd_);
    bandEnd_ = at;
    if (Shape() == QLatin1String("rect")) {
        ui.Right->setText(QString::number(at.x()));
        ui.Bottom->setText(QString::number(at.y()));
    }
    XorFigure(bandStart_, bandEnd_);
    ShowPreview();
}

void TFormImage::ImageMouseUp(QPoint at)
{
    if (!ui.CheckMap->isChecked() || !dragging_)
        return;
    dragging_ = false;
    // A rect got its right and bottom values during the move. A circle is still described by the
    // corners of its box and is converted below.
    if (Shape() != QLatin1String("circle"))
        return;
    ui.Right->setText(QString::number(at.x()));
    ui.Bottom->setText(QString::number(at.y()));
    const auto l = ReadInt(ui.Left), t = ReadInt(ui.Top);
    if (!l || !t)
        return;
    // Left and Top hold the pressed corner and the mouse the opposite one. Without a result from
    // CircleInBox the fields keep these corners.
    if (const auto c = CircleInBox(*l, *t, at.x(), at.y())) {
        ui.Left->setText(QString::number(c->centreX));
        ui.Top->setText(QString::number(c->centreY));
        ui.Right->setText(QString::number(c->radius));
    }
}

ImageFields TFormImage::Fields() const
{
    ImageFields f;
    f.source = ui.CheckComplete->isChecked() ? ui.EditComplete->text() : ui.EditFileonly->text();
    // The size comes from the picture itself, not from the label, so stretching the preview does
    // not change it. Without a picture both values are 0.
    f.width = clean_.width();
    f.height = clean_.height();
    f.alt = ui.Alt->text();
    f.title = ui.Title->text();
    f.map = ui.CheckMap->isChecked();
    f.mapName = ui.MapName->text();
    f.shape = Shape();
    f.left = ui.Left->text();
    f.top = ui.Top->text();
    f.right = ui.Right->text();
    f.bottom = ui.Bottom->text();
    f.points = points_;
    f.href = ui.Href->text();
    return f;
}

void TFormImage::ButtonOnlyClick()
{
    // The text has to be built before accept, because done empties the two file fields that Fields
    // reads.
    ImageHtml = ImageText(Fields());
    accept();
}

void TFormImage::BitBtn3Click()
{
    ImageHtml.clear();
    reject();
}

// accept and reject both end here, so a result left over after any outcome but OK is dropped in
// one place. A caller finds the file fields empty once the dialog has closed and has to rely on
// ImageHtml.
void TFormImage::done(int result)
{
    if (result != QDialog::Accepted)
        ImageHtml.clear();
    dragging_ = false;
    QDialog::done(result);
    // The next use starts from what its caller presets.
    ui.EditComplete->clear();
    ui.EditFileonly->clear();
    BaseFolder.clear();
}

void TFormImage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The subtracted numbers keep room for the controls beside and below the preview. At 780 by
    // 580, the size set in FormShow, the scroll box is 440 by 360 and the row below it moves to y
    // 410.
    ui.ScrollBox1->resize(width() - 340, height() - 220);
    const int top = height() - 170;
    for (QWidget *w : std::initializer_list<QWidget *>{ui.GroupBox2, ui.BitBtn2, ui.CheckBox1})
        w->move(w->x(), top);
}

bool TFormImage::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the group box writes the slider's coordinates again, even when the slider has not
    // moved. Returning false lets the box handle the click as usual.
    if (watched == ui.GroupBox2 && event->type() == QEvent::MouseButtonPress) {
        TrackBar1Change();
        return false;
    }
    if (watched != ui.Image)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The position is relative to the label, which is what ImageMouseDown expects. Returning
        // true ends the event here, for moves and releases as well.
        ImageMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        ImageMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        ImageMouseUp(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    default: return QDialog::eventFilter(watched, event);
    }
}
