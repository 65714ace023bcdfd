#pragma once
// The link, inline-frame and frameset commands of the source view.
#include <QObject>

class TFormFrames;
class TFormIFrame;
class TFormSettings;
class CommandContext;

class LinkFrameDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit LinkFrameDialogCommands(CommandContext &context);

    // Link1Click and ToolButtonLinkClick: the selected text becomes the link's visible
    // text, and an address when it looks like one.
    void Link1Click();
    // The inline frame goes in front of the selection, which stays.
    void IFrame1Click();
    // The frameset page becomes a new document.
    void Frameset1Click();

    // Made on first use; the property editor of links uses the same dialog.
    TFormSettings *LinkDialog();
    TFormIFrame *IFrameDialog();
    TFormFrames *FramesDialog();

private:
    CommandContext &f_;
    TFormSettings *link_ = nullptr;
    TFormIFrame *iframe_ = nullptr;
    TFormFrames *frames_ = nullptr;
};
