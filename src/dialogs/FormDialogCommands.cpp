/*
 * Connects the form commands to their handlers and puts the resulting fields into the page. Each
 * insertion first asks which view is active: the source view gets HTML text at the selection,
 * while in the designer most commands go to the engine without a dialog. Form1Click is the
 * exception and shows its dialog in both views. The dialogs are created when first needed and
 * kept, so the input dialog's Kind and ImageButton carry over from one command to the next.
 */
#include "FormDialogCommands.h"

#include "FormText.h"
#include "TFormFormular.h"
#include "TFormInput.h"
#include "TFormSelect.h"
#include "context/LazyDialog.h"
#include "editor/SourceEditor.h"

#include <QAction>

namespace {
// The engine's insertion command of each field kind, and the ID it gives the field (none
// where the value is 0).
struct DesignerField {
    int kind;
    const char *command;
    QJsonValue value;
};
// Searched by kind, so the order of rows is free; a kind without a row is inserted as a text
// field.
const DesignerField kDesignerFields[] = {
    {InputKindText, "InsertInputText", QStringLiteral("Text1")},
    {InputKindPassword, "InsertInputPassword", QStringLiteral("Password1")},
    {InputKindFile, "InsertInputFileUpload", QStringLiteral("File1")},
    {InputKindHidden, "InsertInputHidden", QStringLiteral("Hidden")},
    {InputKindRadio, "InsertInputRadio", 0},
    {InputKindCheckbox, "InsertInputCheckbox", 0},
    {InputKindButton, "InsertInputButton", 0},
    {InputKindTextarea, "InsertTextArea", 0},
};
} // namespace

// The window is the QObject parent and deletes this object. The handlers capture this, so they
// must not be called after that.
FormDialogCommands::FormDialogCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::Form1Click, [this] { Form1Click(); });
    const std::pair<CommandId, int> inputs[] = {
        {CommandId::Inputbox1Click, -1},
        {CommandId::ToolButtonInputClick, InputKindText},
        {CommandId::ToolButtonPasswordClick, InputKindPassword},
        {CommandId::ToolButtonUploadClick, InputKindFile},
        {CommandId::ToolButtonHiddenClick, InputKindHidden}};
    // The init capture copies the kind: before C++20 a lambda cannot capture a structured binding
    // directly, and a reference to it would dangle once the constructor returns.
    for (const auto &[handler, kind] : inputs)
        f_.RegisterHandler(handler, [this, k = kind] { InputField(k); });
    // The last value is the picture flag handed to FieldBeforeSelection, true for the button
    // alone.
    const std::tuple<CommandId, int, bool> fields[] = {
        {CommandId::Radiobutton1Click, InputKindRadio, false},
        {CommandId::CheckBox1Click, InputKindCheckbox, false},
        {CommandId::Button1Click, InputKindButton, true},
        {CommandId::Textarea1Click, InputKindTextarea, false}};
    for (const auto &[handler, kind, image] : fields)
        f_.RegisterHandler(handler, [this, k = kind, i = image] { FieldBeforeSelection(k, i); });
    f_.RegisterHandler(CommandId::Selectbox1Click, [this] { SelectList(false); });
    f_.RegisterHandler(CommandId::Dropdownlist1Click, [this] { SelectList(true); });
    // These tool buttons stand for their menu items.
    const std::pair<CommandId, const char *> forwards[] = {
        {CommandId::ToolButtonFormClick, "Form1"},
        {CommandId::ToolButtonAreaClick, "Textarea1"},
        {CommandId::ToolButtonListClick, "Selectbox1"},
        {CommandId::ToolButtonDropdownClick, "Dropdownlist1"},
        {CommandId::ToolButtonButtonClick, "Button1"},
        {CommandId::ToolButtonRadioClick, "Radiobutton1"},
        {CommandId::ToolButtonCheckClick, "CheckBox1"}};
    // The menu item is looked up by name at each click, not here, so it need not exist yet; a name
    // that is not found makes the click do nothing.
    for (const auto &[handler, item] : forwards)
        f_.RegisterHandler(handler, [this, name = QString::fromLatin1(item)] {
            if (QAction *action = f_.Action(name))
                action->trigger();
        });
}

TFormFormular *FormDialogCommands::FormDialog()
{
    MadeOnce(form_, f_);
    return form_;
}

TFormInput *FormDialogCommands::InputDialog()
{
    // input_ stays null until this has run once, which InsertDesignerField relies on to tell
    // whether a last kind exists.
    MadeOnce(input_, f_)->Prompt = &f_.Prompt();
    return input_;
}

TFormSelect *FormDialogCommands::SelectDialog()
{
    MadeOnce(select_, f_);
    return select_;
}

void FormDialogCommands::Form1Click()
{
    // The design-mode check comes before the dialog, so the user does not fill in a form that
    // cannot be placed. The view is read once, and the insertion below follows the same answer.
    const bool source = f_.SourceViewActive();
    if (!source && !f_.Views().RequireDesignMode())
        return;
    TFormFormular *dialog = FormDialog();
    // Set on every call because the dialog is reused and the language may have changed since; it
    // has to come before FormShow prepares the dialog.
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->FormText.isEmpty())
        return;
    if (!source) {
        f_.Views().InsertHtmlAtDesignerCaret(dialog->FormText);
        return;
    }
    SourceEditor *ed = &f_.Source();
    // SetSelText overwrites the selection, so the old text is appended again: with "abc" selected,
    // the form is written followed by "abc".
    ed->SetSelText(dialog->FormText + ed->SelText());
}

// This path never opens the input dialog. A kind below 0 reads the Kind left in it, or means a
// text field while no dialog has been made.
void FormDialogCommands::InsertDesignerField(int kind)
{
    // The menu's Input item inserts the kind the dialog showed last.
    if (kind < 0)
        kind = input_ ? input_->Kind : InputKindText;
    for (const DesignerField &field : kDesignerFields)
        if (field.kind == kind) {
            f_.Views().ExecDesignerCommand(QString::fromLatin1(field.command), false, field.value);
            return;
        }
    f_.Views().ExecDesignerCommand(QStringLiteral("InsertInputText"), false,
                                   QStringLiteral("Text1"));
}

void FormDialogCommands::InputField(int kind)
{
    if (!f_.SourceViewActive()) {
        InsertDesignerField(kind);
        return;
    }
    // The dialog is shared with the Button command, whose picture flag would otherwise still be
    // set here.
    InputDialog()->ImageButton = false;
    const QString field = RunInputDialog(kind);
    if (field.isEmpty())
        return;
    SourceEditor *ed = &f_.Source();
    // Not idle: placing the start anew drops the selection, so the next call inserts in front of
    // the selected text instead of overwriting it.
    ed->SetSelStart(ed->SelStart());
    ed->SetSelText(field);
}

void FormDialogCommands::FieldBeforeSelection(int kind, bool setImageButton)
{
    if (!f_.SourceViewActive()) {
        InsertDesignerField(kind);
        return;
    }
    // Set before RunInputDialog, whose FormShow and Exec then work with the flag; false leaves the
    // present value alone.
    if (setImageButton)
        InputDialog()->ImageButton = true;
    const QString field = RunInputDialog(kind);
    if (field.isEmpty())
        return;
    SourceEditor *ed = &f_.Source();
    ed->SetSelText(field + ed->SelText());
}

QString FormDialogCommands::RunInputDialog(int kind)
{
    TFormInput *dialog = InputDialog();
    if (kind >= 0)
        dialog->Kind = kind;
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->Prompt = &f_.Prompt();
    dialog->FormShow();
    // Cancelling gives an empty string, which both callers take as "insert nothing", so the
    // selection stays untouched.
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return {};
    return dialog->FieldText;
}

void FormDialogCommands::SelectList(bool dropDown)
{
    // No dialog in either view: the engine makes its own list, and the source view gets the fixed
    // text of SelectListText in front of the selection.
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(dropDown ? QStringLiteral("InsertSelectDropdown")
                                                : QStringLiteral("InsertSelectListbox"),
                                       false, 0);
        return;
    }
    SourceEditor *ed = &f_.Source();
    ed->SetSelText(SelectListText(dropDown) + ed->SelText());
}

std::optional<int> FormDialogCommands::ChooseElement(const QStringList &entries,
                                                     const QString &actionCaption)
{
    TFormSelect *dialog = SelectDialog();
    // The dialog keeps its list between calls; without clearing, old entries would stay in front
    // and the returned index would no longer fit the caller's entries.
    dialog->ui.ListBox1->clear();
    dialog->ui.ListBox1->addItems(entries);
    dialog->ActionCaption = actionCaption;
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    // A pick is reported as AbortResult, not as Accepted; any other result, or a negative index,
    // counts as no choice.
    if (f_.Prompt().Exec(dialog) != TFormSelect::AbortResult || dialog->ChosenIndex < 0)
        return std::nullopt;
    return dialog->ChosenIndex;
}
