#include "ImageDialogCommands.h"

#include "ImageText.h"
#include "TFormImage.h"
#include "context/LazyDialog.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QFileInfo>

ImageDialogCommands::ImageDialogCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    // The menu item and the tool button.
    for (const CommandId id : {CommandId::Image1Click, CommandId::ToolButtonImageClick})
        f_.RegisterHandler(id, [this] { Image1Click(); });
}

TFormImage *ImageDialogCommands::ImageDialog()
{
    MadeOnce(image_, f_);
    return image_;
}

void ImageDialogCommands::Image1Click()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("InsertImage"), true);
        return;
    }
    TFormImage *dialog = ImageDialog();
    // The prompter may have been replaced since the dialog was made.
    dialog->Prompt = &f_.Prompt();
    SourceEditor *ed = &f_.Source();
    const QString selected = ed->SelText();
    const QString source = ImageSourceOfSelection(selected);
    if (source.contains(QLatin1Char('\\')) || source.contains(QLatin1Char('/')))
        dialog->ui.EditComplete->setText(source);
    else if (!source.isEmpty())
        dialog->ui.EditFileonly->setText(source);
    // A relative path or a bare name is looked for beside the document.
    if (!source.isEmpty()) {
        const QFileInfo document(f_.Document().FileName());
        dialog->BaseFolder = document.isAbsolute() ? document.absolutePath() : QString();
    }
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    // Behind the selection, which stays.
    if (!dialog->ImageHtml.isEmpty())
        ed->SetSelText(selected + dialog->ImageHtml);
}
