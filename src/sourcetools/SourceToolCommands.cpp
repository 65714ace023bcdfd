#include "SourceToolCommands.h"

#include <QAction>

#include "HtmlCheck.h"
#include "TFormSpecial.h"
#include "TextTransform.h"
#include "common/AsciiCase.h"
#include "context/BusyCursor.h"
#include "context/LazyDialog.h"
#include "designer/DesignerDocument.h"
#include "documents/DocumentText.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QApplication>

namespace {
} // namespace

SourceToolCommands::SourceToolCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    const std::pair<CommandId, void (SourceToolCommands::*)()> handlers[] = {
        {CommandId::Paragraph1Click, &SourceToolCommands::Paragraph1Click},
        {CommandId::NoLineFeed1Click, &SourceToolCommands::NoLineFeed1Click},
        {CommandId::InsertLineFeeds1Click, &SourceToolCommands::InsertLineFeeds1Click},
        {CommandId::RemoveHyphenation1Click, &SourceToolCommands::RemoveHyphenation1Click},
        {CommandId::UppertoLower1Click, &SourceToolCommands::UppertoLower1Click},
        {CommandId::LowertoUpper1Click, &SourceToolCommands::LowertoUpper1Click},
        {CommandId::Replace3Click, &SourceToolCommands::Replace3Click},
        {CommandId::MakeEntitie1Click, &SourceToolCommands::MakeEntitie1Click},
        {CommandId::MakeStringVariable1Click, &SourceToolCommands::MakeStringVariable1Click},
        {CommandId::Kommentar1Click, &SourceToolCommands::Kommentar1Click},
        {CommandId::Doctype1Click, &SourceToolCommands::Doctype1Click},
        {CommandId::Script1Click, &SourceToolCommands::Script1Click},
        {CommandId::Linebreak1Click, &SourceToolCommands::Linebreak1Click},
        {CommandId::Sonderzeichen1Click, &SourceToolCommands::Sonderzeichen1Click},
    };
    for (const auto &[id, method] : handlers)
        f_.RegisterHandler(id, [this, m = method] { (this->*m)(); });
}

void SourceToolCommands::Paragraph1Click()
{
    HtmlCheckResult r;
    {
        BusyCursor busy;
        r = CheckHtml(f_.Source().Text(), f_.MessageRows(),
                      f_.State().InterfaceLanguage == Language::English);
        f_.Source().SetText(r.text);
    }
    // The report lists every tag it changed: hundreds of lines on a large page.
    const QAction *item = f_.Action(QStringLiteral("Paragraph1"));
    f_.Prompt().Report(MessageKind::Information, item ? item->text() : QString(), r.report);
    f_.Source().SetModified(true);
}

void SourceToolCommands::NoLineFeed1Click()
{
    BusyCursor busy;
    f_.Source().SetText(RemoveLineFeeds(f_.Source().Text()));
}

void SourceToolCommands::InsertLineFeeds1Click()
{
    BusyCursor busy;
    f_.Source().SetText(InsertLineFeeds(f_.Source().Text()));
}

void SourceToolCommands::RemoveHyphenation1Click()
{
    HyphenationResult r;
    {
        BusyCursor busy;
        r = RemoveHyphenation(f_.Source().Text());
        if (r.hyphenCount > 0)
            f_.Source().SetText(r.text);
    }
    f_.Prompt().Message(MessageKind::Information,
                        QString::number(r.hyphenCount) + f_.Msg(MessageId::HyphenationsDeleted),
                        MessageButtons::Ok);
}

void SourceToolCommands::ChangeCase(bool upper)
{
    if (f_.SourceViewActive()) {
        const QString sel = f_.Source().SelText();
        f_.Source().SetSelText(upper ? AsciiUpper(sel) : AsciiLower(sel));
        return;
    }
    const DesignerDocument doc = f_.Views().Document();
    if (!doc.HasDocument())
        return;
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    // The plain text comes back as HTML: formatting inside the selection is lost.
    const auto text = doc.Text(QStringLiteral("rangeText"));
    if (!usable || !text ||
        !doc.Do(QStringLiteral("rangePaste"), {upper ? AsciiUpper(*text) : AsciiLower(*text)}))
        f_.ShowMessage(MessageId::InvalidSelection, MessageKind::Error);
}

void SourceToolCommands::UppertoLower1Click()
{
    ChangeCase(false);
}

void SourceToolCommands::LowertoUpper1Click()
{
    ChangeCase(true);
}

void SourceToolCommands::Replace3Click()
{
    BusyCursor busy;
    f_.Source().SetText(ReplaceUmlauts(f_.Source().Text()));
}

void SourceToolCommands::MakeEntitie1Click()
{
    const QString sel = f_.Source().SelText();
    if (sel.isEmpty()) {
        f_.ShowMessage(MessageId::SelectCharacterFirst, MessageKind::Confirmation);
        return;
    }
    f_.Source().SetSelText(CharacterCode(sel));
}

void SourceToolCommands::MakeStringVariable1Click()
{
    f_.Source().SetWordWrap(false);
    if (const auto js = JavaScriptStringVariable(f_.Source().Text()))
        f_.Source().SetText(*js);
}

void SourceToolCommands::Kommentar1Click()
{
    if (!f_.SourceViewActive())
        return;
    f_.Source().SetSelText(CommentText(f_.Source().SelText()));
}

void SourceToolCommands::Doctype1Click()
{
    f_.Source().SetText(WithDoctype(f_.Source().Text()));
}

void SourceToolCommands::Script1Click()
{
    f_.Source().SetSelText(ScriptBlockText());
}

void SourceToolCommands::Linebreak1Click()
{
    if (!f_.SourceViewActive()) {
        InsertHtmlAtDesignerCaret(QStringLiteral("<br>"));
        return;
    }
    f_.Source().SetSelText(LineBreakText(f_.Source().SelText()));
}

void SourceToolCommands::InsertHtmlAtDesignerCaret(const QString &html)
{
    const DesignerDocument doc = f_.Views().Document();
    if (!doc.HasDocument())
        return;
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    // At the start of the selection; the selected content stays.
    if (!usable || !doc.Do(QStringLiteral("rangeCollapseToStart")) ||
        !doc.Do(QStringLiteral("rangePaste"), {html}))
        f_.ShowMessage(MessageId::SelectionAcrossRows, MessageKind::Error);
}

bool SourceToolCommands::RemoveSourceFormatting()
{
    SourceEditor *ed = &f_.Source();
    const auto removal = ::RemoveSourceFormatting(ed->Text(), ed->SelStart());
    if (!removal)
        return false;
    ed->SetText(removal->text);
    return true;
}

TFormSpecial *SourceToolCommands::SpecialDialog()
{
    MadeOnce(special_, f_);
    return special_;
}

void SourceToolCommands::Sonderzeichen1Click()
{
    TFormSpecial *dialog = SpecialDialog();
    dialog->Prepare(f_.State().InterfaceLanguage);
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultCode.isEmpty())
        return;
    // In front of the selection, which stays.
    SourceEditor *ed = &f_.Source();
    ed->SetSelStart(ed->SelStart());
    ed->SetSelText(dialog->ResultCode);
}
