#include "FormDialogCommands.h"

#include "FormText.h"
#include "TFormFormular.h"
#include "TFormInput.h"
#include "TFormSelect.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

#include <QAction>

FormDialogCommands::FormDialogCommands(TMainForm &form) : QObject(&form), f_(form)
{
    f_.RegisterHandler(QStringLiteral("Form1Click"), [this] { Form1Click(); });
    const std::pair<const char *, int> inputs[] = {{"Inputbox1Click", -1},
                                                   {"ToolButtonInputClick", InputKindText},
                                                   {"ToolButtonPasswordClick", InputKindPassword},
                                                   {"ToolButtonUploadClick", InputKindFile},
                                                   {"ToolButtonHiddenClick", InputKindHidden}};
    for (const auto &[handler, kind] : inputs)
        f_.RegisterHandler(QString::fromLatin1(handler), [this, k = kind] { InputField(k); });
    const std::tuple<const char *, int, bool> fields[] = {
        {"Radiobutton1Click", InputKindRadio, false},
        {"CheckBox1Click", InputKindCheckbox, false},
        {"Button1Click", InputKindButton, true},
        {"Textarea1Click", InputKindTextarea, false}};
    for (const auto &[handler, kind, image] : fields)
        f_.RegisterHandler(QString::fromLatin1(handler),
                           [this, k = kind, i = image] { FieldBeforeSelection(k, i); });
    f_.RegisterHandler(QStringLiteral("Selectbox1Click"), [this] { SelectList(false); });
    f_.RegisterHandler(QStringLiteral("Dropdownlist1Click"), [this] { SelectList(true); });
    // These tool buttons stand for their menu items.
    const std::pair<const char *, const char *> forwards[] = {
        {"ToolButtonFormClick", "Form1"},      {"ToolButtonAreaClick", "Textarea1"},
        {"ToolButtonListClick", "Selectbox1"}, {"ToolButtonDropdownClick", "Dropdownlist1"},
        {"ToolButtonButtonClick", "Button1"},  {"ToolButtonRadioClick", "Radiobutton1"},
        {"ToolButtonCheckClick", "CheckBox1"}};
    for (const auto &[handler, item] : forwards)
        f_.RegisterHandler(QString::fromLatin1(handler), [this, name = QString::fromLatin1(item)] {
            if (QAction *action = f_.Action(name))
                action->trigger();
        });
}

void FormDialogCommands::ShowHelp(int context)
{
    if (f_.ShowHelp)
        f_.ShowHelp(context);
}

TFormFormular *FormDialogCommands::FormDialog()
{
    if (!form_) {
        form_ = new TFormFormular(&f_);
        form_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return form_;
}

TFormInput *FormDialogCommands::InputDialog()
{
    if (!input_) {
        input_ = new TFormInput(&f_);
        input_->Prompt = &f_.Prompt();
        input_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return input_;
}

TFormSelect *FormDialogCommands::SelectDialog()
{
    if (!select_) {
        select_ = new TFormSelect(&f_);
        select_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return select_;
}

void FormDialogCommands::Form1Click()
{
    if (!f_.SourceViewActive())
        return;
    TFormFormular *dialog = FormDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->FormText.isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(dialog->FormText + ed->SelText());
}

void FormDialogCommands::InputField(int kind)
{
    if (!f_.SourceViewActive())
        return;
    InputDialog()->ImageButton = false;
    const QString field = RunInputDialog(kind);
    if (field.isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelStart(ed->SelStart());
    ed->SetSelText(field);
}

void FormDialogCommands::FieldBeforeSelection(int kind, bool setImageButton)
{
    if (!f_.SourceViewActive())
        return;
    if (setImageButton)
        InputDialog()->ImageButton = true;
    const QString field = RunInputDialog(kind);
    if (field.isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(field + ed->SelText());
}

QString FormDialogCommands::RunInputDialog(int kind)
{
    TFormInput *dialog = InputDialog();
    if (kind >= 0)
        dialog->Kind = kind;
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->Prompt = &f_.Prompt();
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return {};
    return dialog->FieldText;
}

void FormDialogCommands::SelectList(bool dropDown)
{
    if (!f_.SourceViewActive())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(SelectListText(dropDown) + ed->SelText());
}

std::optional<int> FormDialogCommands::ChooseElement(const QStringList &entries,
                                                     const QString &actionCaption)
{
    TFormSelect *dialog = SelectDialog();
    dialog->ui.ListBox1->clear();
    dialog->ui.ListBox1->addItems(entries);
    dialog->ActionCaption = actionCaption;
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != TFormSelect::AbortResult || dialog->ChosenIndex < 0)
        return std::nullopt;
    return dialog->ChosenIndex;
}
