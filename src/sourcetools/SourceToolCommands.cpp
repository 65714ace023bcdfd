/*
 * Ties command ids to handlers that edit the page source or, for case changes and line breaks
 * while the source view is not active, the designer. Handlers with a preview compute the new text
 * first, pass old and new to ApproveChange, and write to the editor unless the answer is
 * Cancelled. RewritePage holds this sequence for rewrites that yield just a text; the others carry
 * it out themselves. Edits such as comments, entities and the doctype are written at once, without
 * a preview.
 */
#include "SourceToolCommands.h"

#include <QAction>

#include "HtmlCheck.h"
#include "TFormDiffPreview.h"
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
    // The member pointer is copied into the lambda because the handlers array is gone when the
    // constructor returns. The lambda also holds this, so the object must live as long as its
    // handlers can be called.
    for (const auto &[id, method] : handlers)
        f_.RegisterHandler(id, [this, m = method] { (this->*m)(); });
}

TFormDiffPreview *SourceToolCommands::PreviewDialog()
{
    // Made at first use and then reused for each later preview.
    if (!preview_)
        preview_ = new TFormDiffPreview(f_.Window());
    return preview_;
}

// Asks the user about a change when previews are switched on. NoPreview means nobody was asked and
// the change goes ahead, so callers test for Cancelled; testing for Applied would block each
// change while previews are off.
SourceToolCommands::Approval SourceToolCommands::ApproveChange(const QString &german,
                                                               const QString &english,
                                                               const QString &before,
                                                               const QString &after,
                                                               const QString &report)
{
    if (!f_.State().PreviewChanges)
        return Approval::NoPreview;
    TFormDiffPreview *dialog = PreviewDialog();
    {
        // The block ends before Exec, so the busy cursor does not stay on while the user reads the
        // preview.
        BusyCursor busy;
        dialog->Prepare(f_.State().InterfaceLanguage,
                        InLanguage(f_.State().InterfaceLanguage, german, english), before, after,
                        report);
    }
    const bool applied = f_.Prompt().Exec(dialog) == QDialog::Accepted;
    // The dialog outlives this call, so it is cleared after either answer.
    dialog->Clear();
    return applied ? Approval::Applied : Approval::Cancelled;
}

// The rewrite runs before the user is asked, so it must work on the text it is given and leave the
// editor alone: a cancelled preview has nothing to take back. The titles are UTF-8 literals, as
// the German ones contain umlauts.
void SourceToolCommands::RewritePage(const char *german, const char *english,
                                     const std::function<QString(const QString &)> &rewrite)
{
    const QString before = f_.Source().Text();
    QString after;
    {
        BusyCursor busy;
        after = rewrite(before);
    }
    if (ApproveChange(QString::fromUtf8(german), QString::fromUtf8(english), before, after) ==
        Approval::Cancelled)
        return;
    BusyCursor busy;
    f_.Source().SetText(after);
}

void SourceToolCommands::Paragraph1Click()
{
    const QString before = f_.Source().Text();
    HtmlCheckResult r;
    {
        BusyCursor busy;
        r = CheckHtml(before, f_.MessageRows(), f_.State().InterfaceLanguage == Language::English);
    }
    // Does not go through RewritePage because the check yields a report besides the text, and the
    // report belongs in the preview.
    const Approval approval = ApproveChange(QStringLiteral("Prüfe HTML"),
                                            QStringLiteral("Check HTML"), before, r.text, r.report);
    if (approval == Approval::Cancelled)
        return;
    {
        BusyCursor busy;
        f_.Source().SetText(r.text);
    }
    // The preview showed the report beside the change; else it lists every tag it changed:
    // hundreds of lines on a large page.
    if (approval == Approval::NoPreview) {
        // The action's text serves as the title; without such an action the title is empty.
        const QAction *item = f_.Action(QStringLiteral("Paragraph1"));
        f_.Prompt().Report(MessageKind::Information, item ? item->text() : QString(), r.report);
    }
    // Set whether or not the check altered the text; a cancelled preview has already returned
    // above.
    f_.Source().SetModified(true);
}

void SourceToolCommands::NoLineFeed1Click()
{
    RewritePage("Zeilenumbrüche entfernen", "Remove LF", RemoveLineFeeds);
}

void SourceToolCommands::InsertLineFeeds1Click()
{
    RewritePage("Zeilenumbrüche einfügen", "Insert LF", InsertLineFeeds);
}

void SourceToolCommands::RemoveHyphenation1Click()
{
    const QString before = f_.Source().Text();
    HyphenationResult r;
    {
        BusyCursor busy;
        r = RemoveHyphenation(before);
    }
    // The count comes straight before the message text, so any space between them has to be part
    // of the message.
    const QString report = QString::number(r.hyphenCount) + f_.Msg(MessageId::HyphenationsDeleted);
    const Approval approval =
        ApproveChange(QStringLiteral("Silbentrennung entfernen"),
                      QStringLiteral("Remove hyphenation"), before, r.text, report);
    if (approval == Approval::Cancelled)
        return;
    // With a count of 0 the source is not written, though the preview may have been shown.
    if (r.hyphenCount > 0) {
        BusyCursor busy;
        f_.Source().SetText(r.text);
    }
    // With a preview the report was already part of the dialog.
    if (approval == Approval::NoPreview)
        f_.Prompt().Message(MessageKind::Information, report, MessageButtons::Ok);
}

// Changes the case of the selection in whichever view is active. In the source view the change can
// be previewed; in the designer it is pasted directly.
void SourceToolCommands::ChangeCase(bool upper)
{
    if (f_.SourceViewActive()) {
        SourceEditor &ed = f_.Source();
        const QString sel = ed.SelText();
        const QString changed = upper ? AsciiUpper(sel) : AsciiLower(sel);
        // A selection that is already in the wanted case, or is empty, needs no approval.
        if (changed != sel) {
            const QString before = ed.Text();
            // The preview compares whole pages, so the changed selection is put into a copy. For
            // "ab cd ef" with "cd" selected, SelStart is 3: left(3) gives "ab ", mid(5) gives "
            // ef", and the result is "ab CD ef".
            const QString after =
                before.left(ed.SelStart()) + changed + before.mid(ed.SelStart() + sel.size());
            if (ApproveChange(upper ? QStringLiteral("Klein- zu Großschreibung")
                                    : QStringLiteral("Groß- zu Kleinschreibung"),
                              upper ? QStringLiteral("Lower- to uppercase")
                                    : QStringLiteral("Upper- to lowercase"),
                              before, after) == Approval::Cancelled)
                return;
        }
        ed.SetSelText(changed);
        return;
    }
    const DesignerDocument doc = f_.Views().Document();
    if (!doc.HasDocument())
        return;
    // There are three outcomes: a definite no ends the command silently, no answer at all leads to
    // the error message below, and a yes goes on to the paste.
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    // The plain text comes back as HTML: formatting inside the selection is lost.
    const auto text = doc.Text(QStringLiteral("rangeText"));
    // The paste itself happens inside this condition. The order matters: *text is read only after
    // both answers are known to exist, and a failed paste gives the same message as a missing
    // answer.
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
    RewritePage("Ersetze Umlaute", "Replace special chars", ReplaceUmlauts);
}

void SourceToolCommands::MakeEntitie1Click()
{
    const QString sel = f_.Source().SelText();
    if (sel.isEmpty()) {
        f_.ShowMessage(MessageId::SelectCharacterFirst, MessageKind::Confirmation);
        return;
    }
    // Replaces just the selection, without a preview.
    f_.Source().SetSelText(CharacterCode(sel));
}

void SourceToolCommands::MakeStringVariable1Click()
{
    // Wrapping is switched off before the text is read, and it stays off when the preview is
    // cancelled.
    f_.Source().SetWordWrap(false);
    const QString before = f_.Source().Text();
    const auto js = JavaScriptStringVariable(before);
    // js is tested first: without a result the command ends before any preview, and *js is not
    // read.
    if (!js || ApproveChange(QStringLiteral("Erstelle Javascript String Variable"),
                             QStringLiteral("Create Javascript string variable"), before,
                             *js) == Approval::Cancelled)
        return;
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
    // The designer takes the tag at its caret, while in the source view LineBreakText works out
    // what replaces the selection.
    if (!f_.SourceViewActive()) {
        f_.Views().InsertHtmlAtDesignerCaret(QStringLiteral("<br>"));
        return;
    }
    f_.Source().SetSelText(LineBreakText(f_.Source().SelText()));
}

bool SourceToolCommands::RemoveSourceFormatting()
{
    SourceEditor *ed = &f_.Source();
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments. No result means there is nothing to write, and the caller gets false.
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
    // Accepting the dialog without a chosen code changes nothing either.
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted || dialog->ResultCode.isEmpty())
        return;
    // In front of the selection, which stays.
    SourceEditor *ed = &f_.Source();
    // Setting the start to its own value is there to drop the selection; otherwise SetSelText
    // would put the code in its place.
    ed->SetSelStart(ed->SelStart());
    ed->SetSelText(dialog->ResultCode);
}
