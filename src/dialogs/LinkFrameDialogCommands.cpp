/*
 * Runs the link, inline-frame and frameset commands from menu and tool button to the edited text.
 * Each handler first checks which view is active: outside the source view, link and inline frame
 * are passed to the designer. In the source view a handler fetches its dialog, fills it, calls
 * FormShow, runs it through the prompter and uses the result only if it was accepted and is not
 * empty.
 */
#include "LinkFrameDialogCommands.h"

#include "TFormFrames.h"
#include "TFormIFrame.h"
#include "TFormSettings.h"
#include "context/LazyDialog.h"
#include "context/Services.h"
#include "editor/SourceEditor.h"

LinkFrameDialogCommands::LinkFrameDialogCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::Link1Click, [this] { Link1Click(); });
    f_.RegisterHandler(CommandId::ToolButtonLinkClick, [this] { Link1Click(); });
    f_.RegisterHandler(CommandId::iFrame1Click, [this] { IFrame1Click(); });
    f_.RegisterHandler(CommandId::Frameset1Click, [this] { Frameset1Click(); });
}

TFormSettings *LinkFrameDialogCommands::LinkDialog()
{
    MadeOnce(link_, f_);
    // Set on each call, not just at creation, because the dialog outlives a single use and the
    // prompter may have changed since.
    link_->Prompt = &f_.Prompt();
    return link_;
}

TFormIFrame *LinkFrameDialogCommands::IFrameDialog()
{
    MadeOnce(iframe_, f_);
    iframe_->Prompt = &f_.Prompt();
    return iframe_;
}

TFormFrames *LinkFrameDialogCommands::FramesDialog()
{
    MadeOnce(frames_, f_);
    frames_->Prompt = &f_.Prompt();
    return frames_;
}

void LinkFrameDialogCommands::Link1Click()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("CreateLink"), true);
        return;
    }
    SourceEditor *ed = &f_.Source();
    const QString selected = ed->SelText();
    TFormSettings *dialog = LinkDialog();
    dialog->ExistingLink = false;
    dialog->ui.EditColor->setText(selected);
    // Kind 0 leaves the radio buttons and the address field untouched here; the selection still
    // becomes the visible text above.
    const int kind = LinkKindForSelection(selected);
    if (kind == 1 || kind == 3) {
        dialog->ui.RadioButton1->setChecked(true);
        dialog->ui.EditName->setText(selected);
    } else if (kind == 2) {
        dialog->ui.RadioButton2->setChecked(true);
        dialog->ui.EditName->setText(selected);
    }
    dialog->LinkKind = kind;
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    // Comes after the fields, kind and language are set, so that it can work from them.
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) == QDialog::Accepted && !dialog->ResultLink.isEmpty())
        ed->SetSelText(dialog->ResultLink);
}

void LinkFrameDialogCommands::IFrame1Click()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("InsertIFrame"), false,
                                       QStringLiteral("MyFrame"));
        return;
    }
    TFormIFrame *dialog = IFrameDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultText.isEmpty())
        return;
    SourceEditor *ed = &f_.Source();
    // SetSelText replaces the selection, so the selected text is appended again to keep it.
    ed->SetSelText(dialog->ResultText + ed->SelText());
}

void LinkFrameDialogCommands::Frameset1Click()
{
    // Unlike the other two commands, this one does nothing outside the source view.
    if (!f_.SourceViewActive())
        return;
    TFormFrames *dialog = FramesDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultPage.isEmpty())
        return;
    // The page has to be handed over before FileNew runs, as FileNew takes no text itself.
    f_.Files().SetPendingFramesetText(dialog->ResultPage);
    f_.Files().FileNew();
    // A New stopped at the save-changes question must not hand the page to the next New.
    f_.Files().SetPendingFramesetText(QString());
}
