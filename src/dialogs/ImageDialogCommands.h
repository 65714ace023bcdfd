#pragma once
// The Image command: the image dialog, preset from a selected img tag, inserts its HTML
// behind the selection.
#include <QObject>

class TFormImage;
class CommandContext;

class ImageDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit ImageDialogCommands(CommandContext &context);

    void Image1Click();
    TFormImage *ImageDialog();

private:
    CommandContext &f_;
    TFormImage *image_ = nullptr;
};
