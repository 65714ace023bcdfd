#include "StyleDialogCommands.h"

#include "TFormCss.h"
#include "TFormDIV.h"
#include "TFormObject.h"
#include "TFormTD.h"
#include "common/HtmlText.h"
#include "shell/ExternalTools.h"
#include "shell/SmallWindows.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"
#include "sourcetools/TextTransform.h"

#include <QAction>

StyleDialogCommands::StyleDialogCommands(TMainForm &form) : QObject(&form), f_(form)
{
    const std::pair<const char *, void (StyleDialogCommands::*)()> handlers[] = {
        {"Font2Click", &StyleDialogCommands::Font2Click},
        {"Div1Click", &StyleDialogCommands::Div1Click},
        {"Span1Click", &StyleDialogCommands::Span1Click},
        {"Object1Click", &StyleDialogCommands::Object1Click},
    };
    for (const auto &[name, method] : handlers)
        f_.RegisterHandler(QString::fromLatin1(name), [this, m = method] { (this->*m)(); });
}

void StyleDialogCommands::ShowHelp(int context)
{
    if (f_.ShowHelp)
        f_.ShowHelp(context);
}

StyleRuleLookup StyleDialogCommands::Lookup()
{
    StyleRuleLookup lookup;
    lookup.SourceText = [this] { return f_.SynMemo1->Text(); };
    lookup.ShowTextWindow = [this](Language language) {
        TFormText *window = f_.Tools->TextWindow();
        // Shown over the dialog that asked, which stays modal until it closes.
        window->hide();
        window->Prepare(language);
        f_.Prompt().Exec(window);
    };
    lookup.Prompt = &f_.Prompt();
    return lookup;
}

TFormCss *StyleDialogCommands::CssDialog()
{
    if (!css_) {
        css_ = new TFormCss(&f_);
        css_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    css_->Prompt = &f_.Prompt();
    return css_;
}

TFormDIV *StyleDialogCommands::DivDialog()
{
    if (!div_) {
        div_ = new TFormDIV(&f_);
        div_->ShowHelp = [this](int context) { ShowHelp(context); };
        div_->InlineStyle = [this](Language language) { return InlineStyle(language); };
    }
    div_->Lookup = Lookup();
    return div_;
}

TFormObject *StyleDialogCommands::ObjectDialog()
{
    if (!object_) {
        object_ = new TFormObject(&f_);
        object_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return object_;
}

TFormTD *StyleDialogCommands::TdDialog()
{
    if (!td_) {
        td_ = new TFormTD(&f_);
        td_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    td_->Prompt = &f_.Prompt();
    td_->Lookup = Lookup();
    return td_;
}

QString StyleDialogCommands::InlineStyle(Language language)
{
    TFormCss *dialog = CssDialog();
    dialog->InterfaceLanguage = language;
    dialog->InlineMode = true;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    return dialog->StyleText;
}

void StyleDialogCommands::Font2Click()
{
    if (!f_.SourceViewActive())
        return;
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    TFormCss *dialog = CssDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->InlineMode = false;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    SourceEditor *ed = f_.SynMemo1;
    const auto edit =
        StyleBlockEdit(ed->Text(), {ed->SelStart(), ed->SelLength()}, dialog->StyleText);
    if (!edit)
        return;
    ed->SetSelStart(int(edit->range.start));
    ed->SetSelLength(int(edit->range.length));
    ed->SetSelText(edit->replacement);
}

void StyleDialogCommands::WrapInBlock(BlockKind kind)
{
    // The designer's blocks are made by the engine, not by this dialog.
    if (!f_.SourceViewActive())
        return;
    TFormDIV *dialog = DivDialog();
    dialog->Kind = kind;
    dialog->PropertiesMode = false;
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (TrimControls(dialog->StartTag).isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(dialog->StartTag + ed->SelText() +
                   (kind == BlockKind::Span ? QLatin1String("</span>") : QLatin1String("</div>")));
}

void StyleDialogCommands::Div1Click()
{
    WrapInBlock(BlockKind::Div);
}

void StyleDialogCommands::Span1Click()
{
    WrapInBlock(BlockKind::Span);
}

void StyleDialogCommands::Object1Click()
{
    if (!f_.SourceViewActive())
        return;
    TFormObject *dialog = ObjectDialog();
    dialog->InterfaceLanguage = f_.InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (TrimControls(dialog->ObjectHtml).isEmpty())
        return;
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelText(dialog->ObjectHtml + ed->SelText());
}
