#pragma once
// The form-field properties dialog for INPUT, BUTTON, TEXTAREA and SELECT elements. Three
// of its fields (Edit2 to Edit4 under Label4 to Label6) change meaning with the tag;
// Configure sets their captions.
#include "DialogWithHelp.h"
#include "common/Language.h"
#include "ui_TFormPropInp.h"

struct FormFieldProperties {
    QString name;   // Edit1
    QString type;   // Edit6, shown only: the type is never written back
    QString first;  // Edit2: size, cols or status
    QString second; // Edit3: maxLength or rows
    QString third;  // Edit4: width or wrap
    QString value;  // Edit5
    friend bool operator==(const FormFieldProperties &, const FormFieldProperties &) = default;
};

class TFormPropInp : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormPropInp(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;

    // Before filling the fields: empties every field and the option list, titles the
    // dialog "<tag>" and captions the three changing fields. False, with nothing changed,
    // for a tag the dialog does not edit.
    bool Configure(const QString &tag);
    void SetFields(const FormFieldProperties &fields);
    FormFieldProperties Fields() const;
    // The option texts of a SELECT, in list order; the user may rename them in place.
    void SetOptions(const QStringList &options);
    QStringList Options() const;
    // Right before showing: the texts of the language.
    void FormShow();

    Ui::TFormPropInp ui;
};
