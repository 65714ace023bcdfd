#pragma once
// The cell dialog: the properties of one table cell, filled and read back by the caller.
#include "DialogWithHelp.h"
#include "StyleRuleLookup.h"
#include "common/Language.h"
#include "ui_TFormTD.h"

class Prompter;

// The cell's properties as the dialog shows them, all as text.
struct TdFields {
    QString align, vAlign, width, height, colSpan, rowSpan, bgColor, className;
    friend bool operator==(const TdFields &, const TdFields &) = default;
};

class TFormTD : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormTD(QWidget *parent = nullptr);

    // Set by the caller before showing, with the fields.
    Language InterfaceLanguage = Language::German;
    Prompter *Prompt = nullptr;
    StyleRuleLookup Lookup;

    // Whether the dialog closed with OK; the caller then reads the fields.
    bool Confirmed = false;

    void SetFields(const TdFields &fields);
    TdFields Fields() const;
    // Before each show: the texts of the language and the swatch of the colour field.
    void FormShow();
    void Button1Click();      // choose the background colour
    void SpeedButton1Click(); // the class's style rule
    void BitBtn1Click();
    void BitBtn2Click();

    Ui::TFormTD ui;

private:
    void UpdateSwatch();
};
