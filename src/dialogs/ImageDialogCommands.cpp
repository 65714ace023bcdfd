#include "ImageDialogCommands.h"

#include "ImageText.h"
#include "TFormImage.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"

#include <QFileInfo>

ImageDialogCommands::ImageDialogCommands(TMainForm &form) : QObject(&form), f_(form)
{
    // The menu item and the tool button.
    for (const char *name : {"Image1Click", "ToolButtonImageClick"})
        f_.RegisterHandler(QString::fromLatin1(name), [this] { Image1Click(); });
}

TFormImage *ImageDialogCommands::ImageDialog()
{
    if (!image_) {
        image_ = new TFormImage(&f_);
        image_->ShowHelp = [this](int context) {
            if (f_.ShowHelp)
                f_.ShowHelp(context);
        };
    }
    return image_;
}

void ImageDialogCommands::Image1Click()
{
    if (!f_.SourceViewActive())
        return;
    TFormImage *dialog = ImageDialog();
    // The prompter may have been replaced since the dialog was made.
    dialog->Prompt = &f_.Prompt();
    SourceEditor *ed = f_.SynMemo1;
    const QString selected = ed->SelText();
    const QString source = ImageSourceOfSelection(selected);
    if (source.contains(QLatin1Char('\\')) || source.contains(QLatin1Char('/')))
        dialog->ui.EditComplete->setText(source);
    else if (!source.isEmpty())
        dialog->ui.EditFileonly->setText(source);
    // A relative path or a bare name is looked for beside the document.
    if (!source.isEmpty()) {
        const QFileInfo document(f_.CurrentFileName);
        dialog->BaseFolder = document.isAbsolute() ? document.absolutePath() : QString();
    }
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    // Behind the selection, which stays.
    if (!dialog->ImageHtml.isEmpty())
        ed->SetSelText(selected + dialog->ImageHtml);
}
