#pragma once
// The block dialog: class, ID, style and alignment of a DIV or SPAN to wrap around the
// selection, or of an existing element whose properties are edited.
#include "DialogWithHelp.h"
#include "DivText.h"
#include "StyleRuleLookup.h"
#include "common/Language.h"
#include "ui_TFormDIV.h"

#include <functional>

class TFormDIV : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormDIV(QWidget *parent = nullptr);

    // Set by the caller before every use. In properties mode the caller also fills the
    // four fields and the tag label, and reads the fields back after OK.
    Language InterfaceLanguage = Language::German;
    BlockKind Kind = BlockKind::Div;
    bool PropertiesMode = false;
    // Runs the CSS dialog for a style attribute in the given language; empty when cancelled.
    std::function<QString(Language)> InlineStyle;
    StyleRuleLookup Lookup;

    // The results: the start tag (built by OK outside properties mode) and whether the
    // dialog closed with OK.
    QString StartTag;
    bool Confirmed = false;

    // Before each show: no start tag, the alignment enabled, the texts of the language,
    // and for a DIV or SPAN empty fields and its tag label.
    void FormShow();
    DivFields Fields() const;
    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();      // "Style=": appends a style from the CSS dialog
    void SpeedButton2Click(); // the class's style rule
    void SpeedButton1Click(); // the ID's style rule

    Ui::TFormDIV ui;

private:
    void ClearFields();
    QString NotFoundText() const;
};
