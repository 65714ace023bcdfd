#pragma once
// The image dialog: picks a picture, shows it with its size and builds an img element, or an
// img element with an image map whose one area is drawn on the preview of the picture.
#include "DialogWithHelp.h"
#include "ImageText.h"
#include "common/Language.h"
#include "ui_TFormImage.h"

#include <QImage>

class Prompter;

class TFormImage : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormImage(QWidget *parent = nullptr);

    // Set by the caller before showing; the file fields (ui.EditComplete, ui.EditFileonly)
    // may be preset too.
    Language InterfaceLanguage = Language::German;
    QString BaseFolder; // folder of the document, for a bare file name
    Prompter *Prompt = nullptr;

    // The result: empty unless OK built something.
    QString ImageHtml;

    Ui::TFormImage ui;

    // Texts for the language, controls reset, and the preset picture opened.
    void FormShow();
    void BitBtn1Click(); // Open: choose a picture and load it
    void LoadPicture(const QString &path);
    void CheckMapClick();
    void CheckBox1Click(); // stretch
    void BitBtn2Click();   // Clear
    void ComboBox1Change();
    void CheckBoxShowClick(); // optical mode
    void RadioButton1Click(); // manual mode
    void TrackBar1Change();
    void Redraw();
    // Mouse on the picture, in picture pixels.
    void ImageMouseDown(QPoint at);
    void ImageMouseMove(QPoint at);
    void ImageMouseUp(QPoint at);
    void ButtonOnlyClick();
    void BitBtn3Click();

    ImageFields Fields() const;
    bool ManualMode() const { return ui.RadioButton1->isChecked(); }
    const QString &LoadedFile() const { return loadedFile_; }
    const QImage &CleanCopy() const { return clean_; }
    const QImage &Preview() const { return preview_; }
    const QList<QPoint> &Points() const { return points_; }
    const QString &InvalidFormatText() const { return invalidFormat_; }

    // The chooser's filter: pairs of description and patterns.
    static const QString kOpenDialog1Filter;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyLanguage();
    void SwitchMap(bool on);
    void ResetPreview();
    void ShowPreview();
    void SetPreviewBackground(const QColor &color);
    void SetMapCaptionColor(bool on);
    void XorFigure(QPoint from, QPoint to);
    QString Shape() const { return ui.ComboBox1->currentText(); }
    QString InBaseFolder(const QString &path) const;

    QString loadedFile_;
    QImage clean_;   // the picture as decoded, never drawn on
    QImage preview_; // what the preview shows: the clean copy with the figure inverted on it
    QList<QPoint> points_;
    QPoint bandStart_, bandEnd_;
    bool dragging_ = false;
    QString invalidFormat_;
};

// The picture in a file, decoded by the format its extension names (anything unknown as a
// plain bitmap); null when the file cannot be read in that format.
QImage ReadPicture(const QString &path);
