/*
 * Runs the style, block and object dialogs for the menu commands and puts their results into the
 * page. A command fetches its dialog, sets the dialog's inputs, calls FormShow, runs it through
 * the prompter and then reads the result from a public member. The dialogs are kept between uses
 * and partly shared, so mode and language are set again on each run. In the source view the result
 * replaces the editor's selection; Div and Span in the designer go through the engine's document
 * without a dialog.
 */
#include "StyleDialogCommands.h"

#include "TFormCss.h"
#include "TFormDIV.h"
#include "TFormObject.h"
#include "TFormTD.h"
#include "common/HtmlText.h"
#include "context/LazyDialog.h"
#include "designer/DesignerDocument.h"
#include "editor/SourceEditor.h"
#include "sourcetools/TextTransform.h"

#include <QAction>

StyleDialogCommands::StyleDialogCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    const std::pair<CommandId, void (StyleDialogCommands::*)()> handlers[] = {
        {CommandId::Font2Click, &StyleDialogCommands::Font2Click},
        {CommandId::Div1Click, &StyleDialogCommands::Div1Click},
        {CommandId::Span1Click, &StyleDialogCommands::Span1Click},
        {CommandId::Object1Click, &StyleDialogCommands::Object1Click},
    };
    for (const auto &[id, method] : handlers)
        f_.RegisterHandler(id, [this, m = method] { (this->*m)(); });
}

StyleRuleLookup StyleDialogCommands::Lookup()
{
    StyleRuleLookup lookup;
    // The text is read when the lookup runs and not when it is set up, so edits made in between
    // are seen.
    lookup.SourceText = [this] { return f_.Source().Text(); };
    lookup.ShowTextWindow = [this](Language language) { f_.RunTextWindow(language); };
    lookup.Prompt = &f_.Prompt();
    return lookup;
}

TFormCss *StyleDialogCommands::CssDialog()
{
    MadeOnce(css_, f_);
    css_->Prompt = &f_.Prompt();
    return css_;
}

TFormDIV *StyleDialogCommands::DivDialog()
{
    if (!div_) {
        MadeOnce(div_, f_);
        // This ties the block dialog to the CSS dialog: its request for a style attribute runs the
        // shared CSS dialog in inline mode. The hook needs setting only once, whereas the lookup
        // below is renewed on each call.
        div_->InlineStyle = [this](Language language) { return InlineStyle(language); };
    }
    div_->Lookup = Lookup();
    return div_;
}

TFormObject *StyleDialogCommands::ObjectDialog()
{
    MadeOnce(object_, f_);
    return object_;
}

TFormTD *StyleDialogCommands::TdDialog()
{
    MadeOnce(td_, f_);
    td_->Prompt = &f_.Prompt();
    td_->Lookup = Lookup();
    return td_;
}

QString StyleDialogCommands::InlineStyle(Language language)
{
    TFormCss *dialog = CssDialog();
    dialog->InterfaceLanguage = language;
    // Font2Click uses the same dialog object with this flag off, so both set it before each run.
    dialog->InlineMode = true;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    // The result of Exec can be ignored: FormShow empties StyleText and only the dialog's OK
    // handler fills it, so a cancelled run returns an empty string.
    return dialog->StyleText;
}

void StyleDialogCommands::Font2Click()
{
    if (!f_.SourceViewActive())
        return;
    f_.Action(QStringLiteral("Browser1"))->setEnabled(false);
    TFormCss *dialog = CssDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->InlineMode = false;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    SourceEditor *ed = &f_.Source();
    // The selection is read after the dialog has closed. A cancelled dialog passes an empty
    // StyleText, and StyleBlockEdit decides whether that leads to an edit.
    const auto edit =
        StyleBlockEdit(ed->Text(), {ed->SelStart(), ed->SelLength()}, dialog->StyleText);
    if (!edit)
        return;
    // The range to replace comes from the edit and may differ from the user's selection, so it is
    // selected before the text is set.
    ed->SetSelStart(int(edit->range.start));
    ed->SetSelLength(int(edit->range.length));
    ed->SetSelText(edit->replacement);
}

void StyleDialogCommands::WrapDesignerSelection(BlockKind kind)
{
    if (!f_.Views().RequireDesignMode())
        return;
    const DesignerDocument doc = f_.Views().Document();
    const auto usable = doc.TextRangeSelection();
    // Only a definite false stops here. Without an answer the code goes on, but the test of usable
    // below prevents the paste, and a Span then ends with the message.
    if (usable && !*usable)
        return; // a selected control is not wrapped
    const bool span = kind == BlockKind::Span;
    // A span is built from the selection's plain text, a div from its HTML.
    const auto selected =
        doc.Text(span ? QStringLiteral("rangeText") : QStringLiteral("rangeHtml"));
    const bool pasted = usable && selected &&
                        doc.Do(QStringLiteral("rangePaste"),
                               {span ? DesignerSpanHtml(*selected) : DesignerDivHtml(*selected)});
    // A div that could not be pasted is passed over silently.
    if (!pasted && span)
        f_.ShowMessage(MessageId::SelectionAcrossTables, MessageKind::Error);
}

void StyleDialogCommands::WrapInBlock(BlockKind kind)
{
    // The designer wraps its selection without asking.
    if (!f_.SourceViewActive()) {
        WrapDesignerSelection(kind);
        return;
    }
    TFormDIV *dialog = DivDialog();
    dialog->Kind = kind;
    dialog->PropertiesMode = false;
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (TrimControls(dialog->StartTag).isEmpty())
        return;
    SourceEditor *ed = &f_.Source();
    // SetSelText replaces the selection, so the old text is put back between the tags: a start tag
    // around abc gives the tag, abc and the matching end tag.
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
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (TrimControls(dialog->ObjectHtml).isEmpty())
        return;
    SourceEditor *ed = &f_.Source();
    // The selected text is written again after the object, since it would otherwise be replaced by
    // it.
    ed->SetSelText(dialog->ObjectHtml + ed->SelText());
}
