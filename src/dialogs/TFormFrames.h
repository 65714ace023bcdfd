#pragma once
// The frameset dialog: a frameset page with two, three or four frames.
#include "DialogWithHelp.h"
#include "FramesText.h"
#include "ui_TFormFrames.h"

class Prompter;

class TFormFrames : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormFrames(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;

    // The frameset page of the last use; empty after Cancel.
    QString ResultPage;

    // Run right before the dialog is shown: no result yet, texts for the language.
    void FormShow();
    FramesetFields Fields() const;
    void BitBtn1Click();
    // Picks a frame's source file (frame from 1); its name without the folder goes into
    // the frame's source field.
    void BtnSourceClick(int frame);

    // The controls of frame i (from 1).
    struct FrameControls {
        QCheckBox *noResize;
        QLineEdit *height, *width, *source;
        QComboBox *scrolling;
        QLabel *heightLabel, *widthLabel, *scrollingLabel;
        QPushButton *sourceButton;
    };
    FrameControls Frame(int i) const;

    Ui::TFormFrames ui;
};

// A small picture of a frame layout (two, three or four frames).
QPixmap FrameLayoutPicture(int frameCount);
