#pragma once
// The page properties dialog: title, page colours, background image and margins of the
// page in the designer, the numbers of its links, images, scripts, forms, frames and style
// sheets, and the CSS files its text names. The caller fills the fields and writes back
// what OK leaves in them.
#include "DialogWithHelp.h"
#include "PagePropText.h"
#include "common/Language.h"
#include "ui_TfrmPageProp.h"

class Prompter;

struct PageCounts {
    int links = 0, images = 0, scripts = 0, forms = 0, frames = 0, styles = 0;
};

class TfrmPageProp : public DialogWithHelp {
    Q_OBJECT
public:
    // The result when the dialog closed to show the chosen CSS file in the source.
    static constexpr int FindInSource = 2;

    explicit TfrmPageProp(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;
    bool DesignModeOn = false; // the find button is hidden while the page is edited
    QString SourceText;        // the page's text: the CSS list and the find button read it

    // The name to select in the source after a FindInSource close.
    QString FoundName;

    void SetProperties(const PageProperties &properties);
    PageProperties Properties() const;
    void SetCounts(const PageCounts &counts);
    // Right before showing: texts of the language, swatches, the find button, the CSS list.
    void FormShow();

    void ChooseColor(QLineEdit *field); // BitBtn3 to BitBtn6
    void BitBtn7Click();                // the background picture
    void BitBtn8Click();                // find the chosen CSS file in the source

    Ui::TfrmPageProp ui;
};
