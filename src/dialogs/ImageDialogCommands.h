#pragma once
// The Image command: the image dialog, preset from a selected img tag, inserts its HTML
// behind the selection.
#include <QObject>

class TFormImage;
class TMainForm;

class ImageDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit ImageDialogCommands(TMainForm &form);

    void Image1Click();
    TFormImage *ImageDialog();

private:
    TMainForm &f_;
    TFormImage *image_ = nullptr;
};
