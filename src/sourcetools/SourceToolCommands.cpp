#include "SourceToolCommands.h"

#include "HtmlCheck.h"
#include "TFormSpecial.h"
#include "TextTransform.h"
#include "common/AsciiCase.h"
#include "designer/DesignerDocument.h"
#include "shell/BusyCursor.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"
#include "views/ViewCommands.h"

#include <QApplication>

namespace {
} // namespace

SourceToolCommands::SourceToolCommands(TMainForm &form) : QObject(&form), f_(form)
{
    const std::pair<const char *, void (SourceToolCommands::*)()> handlers[] = {
        {"Paragraph1Click", &SourceToolCommands::Paragraph1Click},
        {"NoLineFeed1Click", &SourceToolCommands::NoLineFeed1Click},
        {"InsertLineFeeds1Click", &SourceToolCommands::InsertLineFeeds1Click},
        {"RemoveHyphenation1Click", &SourceToolCommands::RemoveHyphenation1Click},
        {"UppertoLower1Click", &SourceToolCommands::UppertoLower1Click},
        {"LowertoUpper1Click", &SourceToolCommands::LowertoUpper1Click},
        {"Replace3Click", &SourceToolCommands::Replace3Click},
        {"MakeEntitie1Click", &SourceToolCommands::MakeEntitie1Click},
        {"MakeStringVariable1Click", &SourceToolCommands::MakeStringVariable1Click},
        {"Kommentar1Click", &SourceToolCommands::Kommentar1Click},
        {"Doctype1Click", &SourceToolCommands::Doctype1Click},
        {"Script1Click", &SourceToolCommands::Script1Click},
        {"Linebreak1Click", &SourceToolCommands::Linebreak1Click},
        {"Sonderzeichen1Click", &SourceToolCommands::Sonderzeichen1Click},
    };
    for (const auto &[name, method] : handlers)
        f_.RegisterHandler(QString::fromLatin1(name), [this, m = method] { (this->*m)(); });
}

void SourceToolCommands::Paragraph1Click()
{
    HtmlCheckResult r;
    {
        BusyCursor busy;
        r = CheckHtml(f_.SynMemo1->Text(), f_.FormData.MemoMain,
                      f_.InterfaceLanguage == Language::English);
        f_.SynMemo1->SetText(r.text);
    }
    f_.Prompt().Message(MessageKind::Information, r.report, MessageButtons::Ok);
    f_.SynMemo1->SetModified(true);
}

void SourceToolCommands::NoLineFeed1Click()
{
    BusyCursor busy;
    f_.SynMemo1->SetText(RemoveLineFeeds(f_.SynMemo1->Text()));
}

void SourceToolCommands::InsertLineFeeds1Click()
{
    BusyCursor busy;
    f_.SynMemo1->SetText(InsertLineFeeds(f_.SynMemo1->Text()));
}

void SourceToolCommands::RemoveHyphenation1Click()
{
    HyphenationResult r;
    {
        BusyCursor busy;
        r = RemoveHyphenation(f_.SynMemo1->Text());
        if (r.hyphenCount > 0)
            f_.SynMemo1->SetText(r.text);
    }
    f_.Prompt().Message(MessageKind::Information, QString::number(r.hyphenCount) + f_.Msg(34),
                        MessageButtons::Ok);
}

void SourceToolCommands::ChangeCase(bool upper)
{
    if (f_.SourceViewActive()) {
        const QString sel = f_.SynMemo1->SelText();
        f_.SynMemo1->SetSelText(upper ? AsciiUpper(sel) : AsciiLower(sel));
        return;
    }
    const DesignerDocument doc = f_.Views->Document();
    if (!doc.HasDocument())
        return;
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    // The plain text comes back as HTML: formatting inside the selection is lost.
    const auto text = doc.Text(QStringLiteral("rangeText"));
    if (!usable || !text ||
        !doc.Do(QStringLiteral("rangePaste"), {upper ? AsciiUpper(*text) : AsciiLower(*text)}))
        f_.ShowMessage(4, MessageKind::Error);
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
    f_.SynMemo1->SetText(ReplaceUmlauts(f_.SynMemo1->Text()));
}

void SourceToolCommands::MakeEntitie1Click()
{
    const QString sel = f_.SynMemo1->SelText();
    if (sel.isEmpty()) {
        f_.ShowMessage(38, MessageKind::Confirmation);
        return;
    }
    f_.SynMemo1->SetSelText(CharacterCode(sel));
}

void SourceToolCommands::MakeStringVariable1Click()
{
    f_.SynMemo1->SetWordWrap(false);
    if (const auto js = JavaScriptStringVariable(f_.SynMemo1->Text()))
        f_.SynMemo1->SetText(*js);
}

void SourceToolCommands::Kommentar1Click()
{
    if (!f_.SourceViewActive())
        return;
    f_.SynMemo1->SetSelText(CommentText(f_.SynMemo1->SelText()));
}

void SourceToolCommands::Doctype1Click()
{
    f_.SynMemo1->SetText(WithDoctype(f_.SynMemo1->Text()));
}

void SourceToolCommands::Script1Click()
{
    f_.SynMemo1->SetSelText(ScriptBlockText());
}

void SourceToolCommands::Linebreak1Click()
{
    if (!f_.SourceViewActive()) {
        InsertHtmlAtDesignerCaret(QStringLiteral("<br>"));
        return;
    }
    f_.SynMemo1->SetSelText(LineBreakText(f_.SynMemo1->SelText()));
}

void SourceToolCommands::InsertHtmlAtDesignerCaret(const QString &html)
{
    const DesignerDocument doc = f_.Views->Document();
    if (!doc.HasDocument())
        return;
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    // At the start of the selection; the selected content stays.
    if (!usable || !doc.Do(QStringLiteral("rangeCollapseToStart")) ||
        !doc.Do(QStringLiteral("rangePaste"), {html}))
        f_.ShowMessage(45, MessageKind::Error);
}

bool SourceToolCommands::RemoveSourceFormatting()
{
    SourceEditor *ed = f_.SynMemo1;
    const auto removal = ::RemoveSourceFormatting(ed->Text(), ed->SelStart());
    if (!removal)
        return false;
    ed->SetText(removal->text);
    return true;
}

TFormSpecial *SourceToolCommands::SpecialDialog()
{
    if (!special_) {
        special_ = new TFormSpecial(&f_);
        special_->ShowHelp = [this](int context) {
            if (f_.ShowHelp)
                f_.ShowHelp(context);
        };
    }
    return special_;
}

void SourceToolCommands::Sonderzeichen1Click()
{
    TFormSpecial *dialog = SpecialDialog();
    dialog->Prepare(f_.InterfaceLanguage);
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultCode.isEmpty())
        return;
    // In front of the selection, which stays.
    SourceEditor *ed = f_.SynMemo1;
    ed->SetSelStart(ed->SelStart());
    ed->SetSelText(dialog->ResultCode);
}
