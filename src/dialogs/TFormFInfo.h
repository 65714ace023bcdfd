#pragma once
// The frame properties dialog, shared by FRAME, IFRAME and FRAMESET elements and set up
// for one of them by Configure each time. Edit4, Edit5 and Edit8 change meaning with the
// tag: margin height, margin width and scrolling of a frame; height and width of an inline
// frame; cols, rows and border colour of a frameset.
#include "DialogWithHelp.h"
#include "PropertyEditorText.h"
#include "common/Language.h"
#include "ui_TFormFInfo.h"

class Prompter;

struct FrameInfoFields {
    QString name;          // Edit6
    QString border;        // Edit1
    QString frameBorder;   // Edit2
    QString frameSpacing;  // Edit3
    QString first;         // Edit4
    QString second;        // Edit5
    QString third;         // Edit8
    QString src;           // Edit9
    bool noResize = false; // ComboBox1 reads "True"
    friend bool operator==(const FrameInfoFields &, const FrameInfoFields &) = default;
};

class TFormFInfo : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormFInfo(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;

    // Before filling the fields: empties them, titles the dialog, captions the changing
    // fields and shows the controls the tag has. False, with nothing changed, for a tag the
    // dialog does not edit.
    bool Configure(const QString &tag);
    void SetFields(const FrameInfoFields &fields);
    FrameInfoFields Fields() const;
    // Right before showing: the texts of the language and the swatch of the colour field.
    void FormShow();
    // Chooses the frameset's border colour: its HTML text goes into Edit8, the swatch
    // follows.
    void BtnColorClick();

    Ui::TFormFInfo ui;
};
