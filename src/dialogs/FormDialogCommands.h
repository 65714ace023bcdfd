#pragma once
// The Forms menu: a new form, form fields and select lists, and the element list that the
// designer's element commands offer.
#include "context/Services.h"

#include <QObject>
#include <QStringList>
#include <optional>

class TFormFormular;
class TFormInput;
class TFormSelect;
class CommandContext;

class FormDialogCommands : public QObject, public ElementLists {
    Q_OBJECT
public:
    explicit FormDialogCommands(CommandContext &context);

    void Form1Click();
    // Text, password, upload and hidden fields: the field goes in front of the selection.
    // A kind below 0 keeps the type shown last.
    void InputField(int kind);
    // Radio button, check box, button and text area: the field replaces the selection,
    // which follows it again. The button sets the picture flag; the others leave it.
    void FieldBeforeSelection(int kind, bool setImageButton);
    void SelectList(bool dropDown);
    // Shows the element list with these entries; the entry picked, or nothing when the
    // user cancelled or picked none.
    std::optional<int> ChooseElement(const QStringList &entries,
                                     const QString &actionCaption) override;

    TFormFormular *FormDialog();
    TFormInput *InputDialog();
    TFormSelect *SelectDialog();

private:
    // The designer's field of a kind (below 0: the kind the dialog showed last).
    void InsertDesignerField(int kind);
    // Shows the input dialog for a kind (below 0: the last one); the field, or empty.
    QString RunInputDialog(int kind);
    CommandContext &f_;
    TFormFormular *form_ = nullptr;
    TFormInput *input_ = nullptr;
    TFormSelect *select_ = nullptr;
};
