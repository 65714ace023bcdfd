#pragma once
// The object dialog: an object element with its attributes and parameter lines, with
// presets for Flash, data, Java and ActiveX objects.
#include "DialogWithHelp.h"
#include "ObjectText.h"
#include "common/Language.h"
#include "ui_TFormObject.h"

class TFormObject : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormObject(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;

    // The result; empty after Cancel.
    QString ObjectHtml;

    // Before each show: the texts of the language, no preset or MIME type, default
    // attribute names, and every field cleared but width and height.
    void FormShow();
    // Empties the attribute fields, the new parameter and the body; the map back to "#".
    void ClearAll();
    void ComboBox1Change(); // a preset chosen
    void ComboBox2Change(); // a MIME type chosen
    void ButtonAddClick();
    void BitBtn1Click();
    void BitBtn2Click();
    ObjectFields Fields() const;
    QString Body() const; // the body's lines joined by CR LF

    Ui::TFormObject ui;
};
