#include "LinkFrameDialogCommands.h"

#include "TFormFrames.h"
#include "TFormIFrame.h"
#include "TFormSettings.h"
#include "documents/DocumentCommands.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

LinkFrameDialogCommands::LinkFrameDialogCommands(TMainForm &form) : QObject(&form), f_(form)
{
    f_.RegisterHandler(QStringLiteral("Link1Click"), [this] { Link1Click(); });
    f_.RegisterHandler(QStringLiteral("ToolButtonLinkClick"), [this] { Link1Click(); });
    f_.RegisterHandler(QStringLiteral("iFrame1Click"), [this] { IFrame1Click(); });
    f_.RegisterHandler(QStringLiteral("Frameset1Click"), [this] { Frameset1Click(); });
}

void LinkFrameDialogCommands::ShowHelp(int context)
{
    if (f_.ShowHelp)
        f_.ShowHelp(context);
}

TFormSettings *LinkFrameDialogCommands::LinkDialog()
{
    if (!link_) {
        link_ = new TFormSettings(&f_);
        link_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    link_->Prompt = &f_.Prompt();
    return link_;
}

TFormIFrame *LinkFrameDialogCommands::IFrameDialog()
{
    if (!iframe_) {
        iframe_ = new TFormIFrame(&f_);
        iframe_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    iframe_->Prompt = &f_.Prompt();
    return iframe_;
}

TFormFrames *LinkFrameDialogCommands::FramesDialog()
{
    if (!frames_) {
        frames_ = new TFormFrames(&f_);
        frames_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    frames_->Prompt = &f_.Prompt();
    return frames_;
}

void LinkFrameDialogCommands::Link1Click()
{
    if (!f_.SourceViewActive())
        return;
    SourceEditor *ed = f_.SynMemo1;
    const QString selected = ed->SelText();
    TFormSettings *dialog = LinkDialog();
    dialog->ExistingLink = false;
    dialog->ui.EditColor->setText(selected);
    const int kind = LinkKindForSelection(selected);
    if (kind == 1 || kind == 3) {
        dialog->ui.RadioButton1->setChecked(true);
        dialog->ui.EditName->setText(selected);
    } else if (kind == 2) {
        dialog->ui.RadioButton2->setChecked(true);
        dialog->ui.EditName->setText(selected);
    }
    dialog->LinkKind = kind;
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) == QDialog::Accepted && !dialog->ResultLink.isEmpty())
        ed->SetSelText(dialog->ResultLink);
}

void LinkFrameDialogCommands::IFrame1Click()
{
    if (!f_.SourceViewActive())
        return;
    TFormIFrame *dialog = IFrameDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultText.isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(dialog->ResultText + ed->SelText());
}

void LinkFrameDialogCommands::Frameset1Click()
{
    if (!f_.SourceViewActive())
        return;
    TFormFrames *dialog = FramesDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultPage.isEmpty())
        return;
    DocumentCommands *docs = f_.Documents;
    docs->PendingFramesetText = dialog->ResultPage;
    docs->FileNew();
    // A New stopped at the save-changes question must not hand the page to the next New.
    docs->PendingFramesetText.clear();
}
