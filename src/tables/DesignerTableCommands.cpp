/*
 * Finds the table, row, cell, form or block around the designer's selection and selects, inserts,
 * splits, merges, deletes or unwraps it through named calls to the page document.
 * RunElementCommand, Properties and RemoveBlock pass through DoElementAction, which searches
 * outward for a tag and hands the element to Step; merging and the vertical split start from the
 * text range directly. HTML that was found travels between commands in the shared state:
 * CurrentElementHtml can come back as a new table, CopyBuffer as a row or cell. Changes to the
 * page need design mode, and the undo picture has to be taken before the first of them.
 */
#include "DesignerTableCommands.h"

#include "SourceTableCommands.h"
#include "TFormInsTR.h"
#include "TFormSelTd.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "context/CommandContext.h"
#include "dialogs/ElementListText.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QAction>

namespace {
// Stands in the page for a moment while the copy buffer is inserted: it is written as plain text
// beside an element, then found again in the extracted source and replaced by the buffer's HTML.
const QString kMarker = QStringLiteral("{NwRw01}");

// One row per command that RunElementCommand accepts; the tag is both what the search looks for
// and the first word of the "not found" message.
struct CommandDef {
    ElementCommand command;
    const char *tag;
    bool editsPage;     // needs design mode
    bool fixedNotFound; // " nicht gefunden" instead of the message row
};
// Properties and RemoveBlock have no row here, so RunElementCommand ignores them. They have their
// own entry points, which call DoElementAction with a tag of their own.
const CommandDef kCommands[] = {
    {ElementCommand::SelectCell, "TD", false, true},
    {ElementCommand::SelectRow, "TR", false, false},
    {ElementCommand::SelectTable, "TABLE", false, true},
    {ElementCommand::SelectForm, "FORM", false, false},
    {ElementCommand::InsertRow, "TR", true, false},
    {ElementCommand::InsertCell, "TD", true, false},
    {ElementCommand::DeleteRow, "TR", true, false},
    {ElementCommand::DeleteCell, "TD", true, false},
    {ElementCommand::DeleteTable, "TABLE", true, false},
    {ElementCommand::SplitCell, "TD", true, false},
};

const CommandDef *Def(ElementCommand command)
{
    for (const CommandDef &d : kCommands)
        if (d.command == command)
            return &d;
    return nullptr;
}

// The element's text as the source would show it on one line.
QString LocatedText(const QString &innerText)
{
    QString t = innerText;
    // CR goes first so that a CR LF gives one blank: "a\r\nb" becomes "a b". Tabs are dropped
    // without a blank, so "a\tb" becomes "ab".
    t.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    return t.trimmed();
}
} // namespace

// The window becomes the QObject parent and so deletes this object. The handlers registered here
// capture this, so they may run only while the object lives.
DesignerTableCommands::DesignerTableCommands(CommandContext &context, SourceTableCommands &dialogs,
                                             PropertyDialogs propertyDialogs)
    : QObject(context.Window()), f_(context), dialogs_(dialogs),
      properties_(context, std::move(propertyDialogs))
{
    f_.RegisterHandler(CommandId::ToolButtonPropertyClick, [this] { Properties(); });
    // Goes through the tool button's action rather than calling Properties directly, so whatever
    // else hangs on that action runs too. Without such an action the command does nothing.
    f_.RegisterHandler(CommandId::Showproperties1Click, [this] {
        if (QAction *button = f_.Action(QStringLiteral("ToolButtonProperty")))
            button->trigger();
    });
    f_.RegisterHandler(CommandId::ToolButtonNoDivClick, [this] { RemoveBlock(); });
    // Designer only: the view guard answers the source view.
    for (const CommandId id : {CommandId::ButtonColMergeClick, CommandId::Extendedmerge1Click})
        f_.RegisterHandler(id, [this] { MergeWithCellBelow(); });
    for (const CommandId id : {CommandId::ButtonColSplitClick, CommandId::Spaltensplitten1Click})
        f_.RegisterHandler(id, [this] { SplitCellVertically(); });
}

DesignerDocument DesignerTableCommands::Doc() const
{
    return f_.Views().Document();
}

// Has to run before the first change to the page. The insert commands call it only after their
// dialog was confirmed, so a cancelled dialog takes no picture.
void DesignerTableCommands::TakeUndoPicture()
{
    Doc().Do(QStringLiteral("takeUndoPicture"));
}

QString DesignerTableCommands::NotFoundText(ElementCommand command) const
{
    const CommandDef *d = Def(command);
    return d && d->fixedNotFound ? QStringLiteral(" nicht gefunden") : f_.Msg(MessageId::NotFound);
}

// Checks in order: known command, loaded page, design mode for editing commands, then the search.
// A false result from DoElementAction is reported with the tag in front, for example "TD nicht
// gefunden".
void DesignerTableCommands::RunElementCommand(ElementCommand command)
{
    const CommandDef *d = Def(command);
    if (!d)
        return;
    if (!f_.Views().HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Information);
        return;
    }
    // What the engine changes outside design mode would never reach the file.
    if (d->editsPage && !f_.Views().RequireDesignMode())
        return;
    const QString tag = QString::fromLatin1(d->tag);
    if (!DoElementAction(command, tag))
        f_.Prompt().Message(MessageKind::Information, tag + NotFoundText(command),
                            MessageButtons::Ok);
}

// Works on the active element, because a frameset page is not searched for an enclosing tag. The
// result is false on every path, so the caller treats the action as not carried out, even after
// the properties were shown.
bool DesignerTableCommands::FramesetAction(ElementCommand command)
{
    const DesignerDocument doc = Doc();
    const auto active = doc.Element(QStringLiteral("activeElement"));
    const QString tag =
        active && active->Valid() ? doc.Tag(*active).value_or(QString()) : QString();
    // The engine reports a frameset page's own frameset when no frame has the focus.
    if (tag.isEmpty() || tag == QLatin1String("BODY") || tag == QLatin1String("HTML") ||
        tag == QLatin1String("FRAMESET")) {
        f_.Prompt().Message(MessageKind::Warning, QStringLiteral("Nichts markiert!"),
                            MessageButtons::Ok);
        return false;
    }
    // Reached only with a valid active element: without one the tag stays empty and the branch
    // above has already returned, so the dereference holds.
    f_.State().CurrentElementHtml = CompactHtml(doc.OuterHtmlOf(*active).value_or(QString()));
    if (command == ElementCommand::Properties) {
        f_.State().CellSelectedFlag = false;
        properties_.ShowElementProperties(*active);
    }
    return false; // a frameset supports only the properties
}

// Returns true once the element was found and Step was called, even if Step itself returned false.
// Properties gives false in every branch. The tag is compared with the engine's names, which are
// written in upper case here.
bool DesignerTableCommands::DoElementAction(ElementCommand command, const QString &tag)
{
    // Cleared before anything can fail, so that a search without a result does not leave the text
    // of an earlier element on show.
    f_.Views().SetLocatedText(QString());
    const DesignerDocument doc = Doc();
    if (!doc.HasDocument())
        return false;
    // The test reads the source text, not the designer's document, and comes before the selection
    // is looked at, since a frameset page takes a separate path.
    if (f_.Source().Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive))
        return FramesetAction(command);
    CommandState &state = f_.State();
    const auto type = doc.SelectionType();
    if (type && *type == QLatin1String("Control")) {
        // A selected image or field: the walk starts at the control itself, so that its own
        // tag can be found.
        const auto control = doc.Element(QStringLiteral("controlElement"));
        if (!control || !control->Valid()) {
            f_.Prompt().Message(MessageKind::Information, f_.Msg(MessageId::InvalidSelection),
                                MessageButtons::Ok);
            return false;
        }
        // Handled before the search because properties start at the control itself and need no
        // enclosing element of a given tag.
        if (command == ElementCommand::Properties) {
            // The control's own editor comes first in the chain.
            state.CellSelectedFlag = false;
            properties_.ShowElementProperties(*control);
            return false;
        }
        // Two kinds of failure: an empty result is reported here as an invalid selection, while an
        // invalid handle just returns false and leaves the message to the caller.
        const auto found = doc.Enclosing(*control, tag);
        if (!found) {
            f_.Prompt().Message(MessageKind::Information, f_.Msg(MessageId::InvalidSelection),
                                MessageButtons::Ok);
            return false;
        }
        if (!found->Valid())
            return false;
        state.CurrentElementHtml = CompactHtml(doc.OuterHtmlOf(*found).value_or(QString()));
        if (Step(command, *found, Path::Control))
            state.CopyBuffer = state.TableElementHtml;
        return true;
    }

    // A text selection or a caret. Failures end the action without a word.
    const auto parent = doc.Element(QStringLiteral("rangeParent"));
    if (!parent || !parent->Valid())
        return false;
    if (command == ElementCommand::Properties) {
        properties_.ShowElementProperties(*parent);
        return false;
    }
    // Reset before the search, so a failed search cannot leave the flag of an earlier cell
    // standing. It is set again below only when the tag is TD.
    state.CellSelectedFlag = false;
    const auto found = doc.Enclosing(*parent, tag);
    if (!found || !found->Valid())
        return false;
    // The HTML has to be read before Step runs: a delete command takes the element out of the
    // page, and this copy is what the buffer receives afterwards.
    const QString outer = CompactHtml(doc.OuterHtmlOf(*found).value_or(QString()));
    state.CurrentElementHtml = outer;
    doc.Do(QStringLiteral("selectElementText"), {doc.Arg(*found)});
    state.CellSelectedFlag = tag == QLatin1String("TD");
    // A form or a removed block leaves TableElementHtml alone, so it keeps the last table, row or
    // cell found.
    if (tag == QLatin1String("TABLE") || tag == QLatin1String("TR") || tag == QLatin1String("TD"))
        state.TableElementHtml = outer;
    f_.Views().SetLocatedText(LocatedText(
        doc.Text(QStringLiteral("innerTextOf"), {doc.Arg(*found)}).value_or(QString())));
    // Step returns false only after the copy buffer was offered and accepted. The buffer then
    // stays as it is and can be inserted again; otherwise the element just found replaces it.
    if (Step(command, *found, Path::Text))
        state.CopyBuffer = state.TableElementHtml;
    return true;
}

// Carries out the command on the element found. The path matters only for inserting: the copy
// buffer is offered for a text selection or caret, while a selected control goes straight to a new
// row or cell.
bool DesignerTableCommands::Step(ElementCommand command, const ElementHandle &found, Path path)
{
    const DesignerDocument doc = Doc();
    switch (command) {
    case ElementCommand::InsertRow:
        if (path == Path::Text && OfferCopyBuffer(found, true))
            return false;
        InsertRow(found);
        break;
    case ElementCommand::InsertCell:
        if (path == Path::Text && OfferCopyBuffer(found, false))
            return false;
        InsertCell(found);
        break;
    case ElementCommand::SplitCell: SplitCell(found); break;
    case ElementCommand::DeleteRow:
    case ElementCommand::DeleteCell:
    case ElementCommand::DeleteTable:
        // Its HTML stays in the copy buffer: delete is cut.
        TakeUndoPicture();
        doc.Do(QStringLiteral("remove"), {doc.Arg(found)});
        break;
    case ElementCommand::RemoveBlock:
        // The wrapper goes, its content stays where it was; a list's items become lines.
        TakeUndoPicture();
        // ListTag must still be set here, so RemoveBlock clears it only afterwards. The test for
        // empty is needed because a failed tag read also gives an empty string, and the two would
        // compare as equal.
        if (f_.State().ListTag.compare(doc.Tag(found).value_or(QString())) == 0 &&
            !f_.State().ListTag.isEmpty())
            doc.Do(QStringLiteral("unwrapList"), {doc.Arg(found)});
        else if (doc.Text(QStringLiteral("innerHtmlOf"), {doc.Arg(found)})
                     .value_or(QString())
                     .isEmpty())
            doc.Do(QStringLiteral("remove"), {doc.Arg(found)});
        else
            doc.Do(QStringLiteral("unwrap"), {doc.Arg(found)});
        break;
    default: break; // selecting is all
    }
    return true;
}

// Offers the buffer only when it fits: after trimming it must begin with "<tr" for a row or "<td"
// for a cell, in any letter case. A false result tells Step to insert a new, plain one, and that
// includes a "no" or a cancelled position dialog.
bool DesignerTableCommands::OfferCopyBuffer(const ElementHandle &found, bool row)
{
    const QString buffer = f_.State().CopyBuffer.trimmed();
    if (buffer.isEmpty() ||
        !AsciiEqualsIgnoreCase(QStringView(buffer).left(3), row ? u"<tr" : u"<td"))
        return false;
    if (f_.ShowMessage(MessageId::ReinsertCopyBuffer, MessageKind::Confirmation,
                       MessageButtons::YesNo) != Answer::Yes)
        return false;
    bool after = false;
    if (row) {
        TFormInsTR *dialog = dialogs_.RowPositionDialog();
        dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
        dialog->FormShow();
        f_.Prompt().Exec(dialog);
        if (dialog->Cancelled)
            return false; // a new row instead
        // Only choice 1 means behind the element; any other value puts the buffer in front. The
        // row dialog reports a cancel through its own flag, the cell dialog through the result of
        // Exec.
        after = dialog->Choice == 1;
    } else {
        TFormSelTd *dialog = dialogs_.CellPositionDialog();
        dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
        dialog->FormShow();
        if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
            return false;
        after = dialog->Choice == 1;
    }
    InsertCopyBuffer(found, after);
    // True means the offer was accepted, not that the insertion worked, so no new row or cell
    // follows when InsertCopyBuffer gives up early.
    return true;
}

// The steps depend on each other: the marker goes into the page, the page is extracted into the
// source, and only then can the marker be found there and exchanged. If the marker cannot be
// placed, the source is not touched.
void DesignerTableCommands::InsertCopyBuffer(const ElementHandle &beside, bool after)
{
    const DesignerDocument doc = Doc();
    if (!doc.Do(QStringLiteral("insertAdjacentText"),
                {doc.Arg(beside),
                 after ? QStringLiteral("afterEnd") : QStringLiteral("beforeBegin"), kMarker}))
        return;
    // The buffer is HTML: it goes in through the source, at the marker's place.
    f_.Views().ExtractDesignerDocument();
    SourceEditor &source = f_.Source();
    source.SetText(AsciiReplaceAll(source.Text(), kMarker, f_.State().CopyBuffer));
    f_.Action(QStringLiteral("ToolButtonShowHtml"))->setChecked(false);
    if (f_.Document().IsUntitled()) {
        // No file to show it from: the text stays in the source view, unsaved.
        f_.Views().SwitchTo(0);
        return;
    }
    // The page is reloaded only after a successful save. If saving fails, the source editor still
    // holds the text with the buffer inserted.
    if (f_.Files().SaveDocument())
        f_.Views().ReloadDesignerPage();
}

void DesignerTableCommands::InsertRow(const ElementHandle &row)
{
    const DesignerDocument doc = Doc();
    if (doc.Tag(row).value_or(QString()) != QLatin1String("TR"))
        return;
    // The new row gets as many cells as the row it is placed beside, but at least one, so that an
    // empty row still yields a usable one.
    const int cells = qMax(1, int(doc.Cells(row).size()));
    const int index = doc.Number(QStringLiteral("rowIndex"), {doc.Arg(row)}).value_or(0);
    const auto table = doc.Enclosing(row, QStringLiteral("TABLE"));
    if (!table || !table->Valid()) {
        f_.ShowMessage(MessageId::TableNotFound, MessageKind::Warning);
        return;
    }
    TFormInsTR *dialog = dialogs_.RowPositionDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (dialog->Cancelled)
        return;
    TakeUndoPicture();
    // Closed without a choice: the row goes at the end.
    const int at = dialog->Choice < 0 ? -1 : index + dialog->Choice;
    // With the found row at index 2, choice 0 inserts at 2, in front of it, and choice 1 at 3,
    // behind it. A negative choice passes -1.
    const auto added = doc.Element(QStringLiteral("insertRowAt"), {doc.Arg(*table), at});
    if (!added || !added->Valid())
        return;
    for (int i = 0; i < cells; ++i)
        if (const auto cell = doc.Element(QStringLiteral("insertCellAt"), {doc.Arg(*added), -1}))
            doc.Do(QStringLiteral("setInnerText"),
                   {doc.Arg(*cell), QStringLiteral("This is a new inserted row")});
}

void DesignerTableCommands::InsertCell(const ElementHandle &cell)
{
    const DesignerDocument doc = Doc();
    TFormSelTd *dialog = dialogs_.CellPositionDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    // The position is asked for first; the tag is checked only afterwards, so an element that is
    // not a TD is reported after the dialog has closed.
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return;
    if (doc.Tag(cell).value_or(QString()) != QLatin1String("TD")) {
        f_.ShowMessage(MessageId::InvalidSelection, MessageKind::Error);
        return;
    }
    // Counted from 0 within the row. For the second cell the index is 1: choice 0 inserts at 1, in
    // front of it, and choice 1 at 2, behind it.
    const int index = doc.Number(QStringLiteral("cellIndex"), {doc.Arg(cell)}).value_or(0);
    const auto row = doc.Enclosing(cell, QStringLiteral("TR"));
    if (!row || !row->Valid())
        return;
    TakeUndoPicture();
    // Behind the last cell it is appended.
    if (const auto added =
            doc.Element(QStringLiteral("insertCellAt"), {doc.Arg(*row), index + dialog->Choice}))
        doc.Do(QStringLiteral("setInnerText"),
               {doc.Arg(*added), QStringLiteral("This is a new inserted cell")});
}

// Splits a cell side by side. A cell that spans several columns gives one of them to the new cell;
// a cell of a single column makes the row wider, and the other rows are then adjusted.
void DesignerTableCommands::SplitCell(const ElementHandle &cell)
{
    const DesignerDocument doc = Doc();
    if (doc.Tag(cell).value_or(QString()) != QLatin1String("TD"))
        return;
    TakeUndoPicture();
    const auto number = [&](const ElementHandle &e, const char *name) {
        return doc.Number(QStringLiteral("getProperty"), {doc.Arg(e), QString::fromLatin1(name)})
            .value_or(1);
    };
    const int span = number(cell, "colSpan");
    const int index = doc.Number(QStringLiteral("cellIndex"), {doc.Arg(cell)}).value_or(0);
    // A colSpan of 3 becomes 2 and the new cell takes the third column, so the row keeps its
    // width. A colSpan of 1 stays 1, and the new cell is an extra column.
    doc.SetProperty(cell, QStringLiteral("colSpan"), qMax(1, span - 1));
    const auto row = doc.Enclosing(cell, QStringLiteral("TR"));
    if (!row || !row->Valid()) {
        f_.ShowMessage(MessageId::RowNotFound, MessageKind::Warning);
        return;
    }
    if (const auto added = doc.Element(QStringLiteral("insertCellAt"), {doc.Arg(*row), index + 1}))
        doc.Do(QStringLiteral("setInnerText"), {doc.Arg(*added), QStringLiteral("Splitted cell")});
    // The span read before the change decides: above 1 the row's width has not changed, so the
    // other rows must stay as they are.
    if (span != 1)
        return;
    // The row has grown by a column: every other row's cell at the next index (or its last
    // cell) spans one more.
    const auto table = doc.Enclosing(*row, QStringLiteral("TABLE"));
    if (!table || !table->Valid())
        return;
    const QList<ElementHandle> rows = doc.Rows(*table);
    if (rows.size() < 2)
        return;
    const int splitRow = doc.Number(QStringLiteral("rowIndex"), {doc.Arg(*row)}).value_or(-1);
    for (int r = 0; r < rows.size(); ++r) {
        // The split row already has its additional cell; widening one of its cells as well would
        // make it a column too wide.
        if (r == splitRow)
            continue;
        const QList<ElementHandle> cells = doc.Cells(rows[r]);
        // Needed before the next step, which falls back to the last cell and would have none to
        // take in an empty row.
        if (cells.isEmpty())
            continue;
        // After a split at index 0, a row of three cells widens its second cell, and a row with
        // one cell widens that one. A colSpan of 2 there becomes 3.
        const ElementHandle &widened = index + 1 < cells.size() ? cells[index + 1] : cells.last();
        doc.SetProperty(widened, QStringLiteral("colSpan"), number(widened, "colSpan") + 1);
    }
}

void DesignerTableCommands::Properties()
{
    if (!f_.Views().HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Information);
        return;
    }
    // The properties branches return before any tag search, so the tag passed here has no
    // influence. They also return false throughout, so the flag is cleared each time.
    if (!DoElementAction(ElementCommand::Properties, QStringLiteral("TABLE")))
        f_.State().CellSelectedFlag = false;
}

// The tag comes from ListTag if that was set beforehand, otherwise from the list dialog. ListTag
// serves one call only and is emptied once the action has run.
void DesignerTableCommands::RemoveBlock()
{
    if (!f_.Views().HasDocument()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Information);
        return;
    }
    if (!f_.DesignModeOn()) {
        // Dropped here as well, or the next call in design mode would use the old tag instead of
        // asking.
        f_.State().ListTag.clear();
        f_.Views().RequireDesignMode(); // says why nothing happens
        return;
    }
    QString tag = f_.State().ListTag;
    if (tag.isEmpty()) {
        const QStringList blocks = ElementListBlocks();
        const auto chosen = f_.ElementList().ChooseElement(blocks, kElementListDelete);
        if (!chosen)
            return;
        // ListTag stays empty for a tag chosen in the dialog, so Step then removes or unwraps the
        // element and does not take its list branch.
        tag = blocks.value(*chosen);
    }
    const bool found = DoElementAction(ElementCommand::RemoveBlock, tag);
    f_.State().ListTag.clear();
    if (!found)
        f_.Prompt().Message(MessageKind::Information, tag + f_.Msg(MessageId::NotFound),
                            MessageButtons::Ok);
}

// ---- merging, the vertical split and the new table ----------------------------------------

int DesignerTableCommands::Property(const ElementHandle &e, const char *name, int fallback) const
{
    const DesignerDocument doc = Doc();
    return doc.Number(QStringLiteral("getProperty"), {doc.Arg(e), QString::fromLatin1(name)})
        .value_or(fallback);
}

// Joins the selected cells of one row. The range is replaced by its plain text, the cell around it
// is removed, and its content is added to the neighbouring cell, which then gets the combined
// colSpan.
void DesignerTableCommands::MergeSelectedCells()
{
    if (!f_.Views().RequireDesignMode())
        return;
    const DesignerDocument doc = Doc();
    // Three outcomes: no answer is reported below as an invalid selection, false ends the command
    // without a message, and true goes on.
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return;
    const auto plain = doc.Text(QStringLiteral("rangeText"));
    const auto html = doc.Text(QStringLiteral("rangeHtml"));
    if (!usable || !plain || !html) {
        f_.ShowMessage(MessageId::InvalidSelection, MessageKind::Error);
        return;
    }
    // Counts closing tags in the range's HTML, moving past each hit by the length of the tag so
    // that none is counted twice.
    const auto count = [&](QStringView tag) {
        int n = 0;
        for (qsizetype at = 0; (at = AsciiIndexOf(*html, tag, at, false)) >= 0; at += tag.size())
            ++n;
        return n;
    };
    if (count(u"</tr>") >= 2) {
        f_.ShowMessage(MessageId::SelectionAcrossRows, MessageKind::Error);
        return;
    }
    // "<td>a</td><td>b</td>" gives 2, the least that can be merged. The same number becomes the
    // colSpan at the end.
    const int k = count(u"</td>");
    if (k <= 1) {
        f_.ShowMessage(MessageId::SelectTwoCells, MessageKind::Error);
        return;
    }
    // From here the page changes; a failure puts the table back as it was.
    const auto start = doc.Element(QStringLiteral("rangeParent"));
    const auto table =
        start && start->Valid() ? doc.Enclosing(*start, QStringLiteral("TABLE")) : std::nullopt;
    // Read before the range is changed, since it is what a later failure writes back.
    const QString before =
        table && table->Valid() ? doc.OuterHtmlOf(*table).value_or(QString()) : QString();
    // Restores the table only if it was found and its HTML could be read; the message appears in
    // either case.
    const auto fail = [&] {
        if (table && table->Valid() && !before.isEmpty())
            doc.Do(QStringLiteral("setOuterHtml"), {doc.Arg(*table), before});
        f_.ShowMessage(MessageId::InvalidSelection, MessageKind::Error);
    };
    TakeUndoPicture();
    if (!doc.Do(QStringLiteral("rangeSetText"), {*plain}))
        return fail();
    // Asked for again because the range was just rewritten; the parent found earlier served only
    // to locate the table.
    const auto parent = doc.Element(QStringLiteral("rangeParent"));
    const auto cell =
        parent && parent->Valid() ? doc.Enclosing(*parent, QStringLiteral("TD")) : std::nullopt;
    if (!cell || !cell->Valid()) {
        f_.ShowMessage(MessageId::CellNotFoundDesigner, MessageKind::Information);
        return;
    }
    doc.Do(QStringLiteral("selectElementText"), {doc.Arg(*cell)});
    const auto saved = doc.Text(QStringLiteral("innerHtmlOf"), {doc.Arg(*cell)});
    // The cell that takes the range once this one is gone: its neighbour in the row.
    const auto neighbour = doc.Element(QStringLiteral("neighbourCell"), {doc.Arg(*cell)});
    // Content and neighbour are both read before the removal, because a cell taken out of its row
    // no longer has a neighbour to ask for.
    if (!saved || !neighbour || !doc.Do(QStringLiteral("remove"), {doc.Arg(*cell)}))
        return fail();
    if (!neighbour->Valid())
        return;
    if (!saved->trimmed().isEmpty()) {
        const auto old = doc.Text(QStringLiteral("innerHtmlOf"), {doc.Arg(*neighbour)});
        if (!old || !doc.Do(QStringLiteral("setInnerHtml"), {doc.Arg(*neighbour), *old + *saved}))
            return fail();
    }
    if (!doc.SetProperty(*neighbour, QStringLiteral("colSpan"), k))
        return fail();
}

// Common start of the vertical split and the merge downwards. An empty result means the command is
// over and any message has already been shown, so callers simply return.
std::optional<ElementHandle> DesignerTableCommands::CellAtSelection()
{
    if (!f_.Views().RequireDesignMode())
        return std::nullopt;
    const DesignerDocument doc = Doc();
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return std::nullopt;
    // Collapsing to the start makes a selection over several cells count as the one in which it
    // begins.
    if (!usable || !doc.Do(QStringLiteral("rangeCollapseToStart"))) {
        f_.ShowMessage(MessageId::InvalidSelection, MessageKind::Error);
        return std::nullopt;
    }
    const auto parent = doc.Element(QStringLiteral("rangeParent"));
    const auto cell =
        parent && parent->Valid() ? doc.Enclosing(*parent, QStringLiteral("TD")) : std::nullopt;
    if (!cell || !cell->Valid()) {
        f_.ShowMessage(MessageId::CellNotFound, MessageKind::Information);
        return std::nullopt;
    }
    doc.Do(QStringLiteral("selectElementText"), {doc.Arg(*cell)});
    return cell;
}

// Splits a cell into an upper and a lower one. A cell spanning several rows gives up its last row;
// a cell of one row gets a new row below, and its neighbours are stretched over both.
void DesignerTableCommands::SplitCellVertically()
{
    const auto cell = CellAtSelection();
    if (!cell)
        return;
    const DesignerDocument doc = Doc();
    TakeUndoPicture();
    const int c = doc.Number(QStringLiteral("cellIndex"), {doc.Arg(*cell)}).value_or(0);
    const int v = Property(*cell, "rowSpan", 1);
    // The number has two uses. For a rowSpan of 1 it is 2, the span the other cells of the row
    // receive; for a rowSpan of 3 it is 2, what remains for the split cell.
    const int w = qMax(1, v < 2 ? v + 1 : v - 1);
    const auto row = doc.Enclosing(*cell, QStringLiteral("TR"));
    if (!row || !row->Valid())
        return;
    const int r = doc.Number(QStringLiteral("rowIndex"), {doc.Arg(*row)}).value_or(0);
    const QList<ElementHandle> cells = doc.Cells(*row);
    // The split cell itself is left out: it keeps one row, and the new cell below takes the place
    // beside its stretched neighbours.
    if (v < 2 && cells.size() > 1)
        for (int i = 0; i < cells.size(); ++i)
            if (i != c)
                doc.SetProperty(cells[i], QStringLiteral("rowSpan"), w);
    const auto table = doc.Enclosing(*row, QStringLiteral("TABLE"));
    if (!table || !table->Valid())
        return;
    const QList<ElementHandle> rows = doc.Rows(*table);
    if (v > 1) {
        // The cell gives up a row; the row it leaves gets a cell of its own.
        const int t = qMin(r + w, int(rows.size()) - 1);
        // With the cell in row 1 and a rowSpan of 3 it covers rows 1 to 3; the remaining span is
        // 2, so row 1 + 2 = 3 gets the new cell. The limit to the last row guards against a span
        // reaching past the table, and a negative value means the table reported no rows.
        if (t < 0)
            return;
        if (const auto added = doc.Element(QStringLiteral("insertCellAt"), {doc.Arg(rows[t]), c}))
            doc.Do(QStringLiteral("setInnerText"),
                   {doc.Arg(*added), QStringLiteral("Splitted row.")});
        doc.SetProperty(*cell, QStringLiteral("rowSpan"), w);
        return;
    }
    // A new row below, with one empty cell under the split one.
    const int at = r + 1 >= rows.size() ? -1 : r + 1;
    // In a table of three rows, splitting in row 0 inserts at 1; splitting in row 2 passes -1,
    // because no row follows.
    if (const auto added = doc.Element(QStringLiteral("insertRowAt"), {doc.Arg(*table), at}))
        doc.Element(QStringLiteral("insertCellAt"), {doc.Arg(*added), -1});
}

// Takes the content of the cell at the same index in the next row into this one and extends its
// rowSpan accordingly.
void DesignerTableCommands::MergeWithCellBelow()
{
    const auto cell = CellAtSelection();
    if (!cell)
        return;
    const DesignerDocument doc = Doc();
    const QString html =
        doc.Text(QStringLiteral("innerHtmlOf"), {doc.Arg(*cell)}).value_or(QString());
    const int c = doc.Number(QStringLiteral("cellIndex"), {doc.Arg(*cell)}).value_or(0);
    const int m = qMax(1, Property(*cell, "rowSpan", 1));
    const auto row = doc.Enclosing(*cell, QStringLiteral("TR"));
    const auto table =
        row && row->Valid() ? doc.Enclosing(*row, QStringLiteral("TABLE")) : std::nullopt;
    if (!table || !table->Valid())
        return;
    const int r = doc.Number(QStringLiteral("rowIndex"), {doc.Arg(*row)}).value_or(0);
    const QList<ElementHandle> rows = doc.Rows(*table);
    const int t = r + m; // the row just below the cell's span
    // Nothing lies below the cell, so the command ends before an undo picture is taken.
    if (t >= rows.size())
        return;
    TakeUndoPicture();
    const QList<ElementHandle> below = doc.Cells(rows[t]);
    int extra = 0;
    // The row below may have fewer cells. Then no content is taken over and extra stays 0, which
    // counts as one row in the final sum.
    if (c < below.size()) {
        const QString other =
            doc.Text(QStringLiteral("innerHtmlOf"), {doc.Arg(below[c])}).value_or(QString());
        doc.Do(QStringLiteral("setInnerHtml"), {doc.Arg(*cell), html + QLatin1Char(' ') + other});
        // Read while the lower cell still exists, since it may be deleted in the next step.
        extra = Property(below[c], "rowSpan", 1);
    }
    if (below.size() > 1)
        doc.Do(QStringLiteral("deleteCell"), {doc.Arg(rows[t]), c});
    // A rowSpan of 1 over a cell spanning 2 rows gives 3; a rowSpan of 2 with nothing taken over
    // also gives 3.
    doc.SetProperty(*cell, QStringLiteral("rowSpan"), m + (extra == 0 ? 1 : extra));
}

void DesignerTableCommands::InsertNewTable()
{
    if (!f_.Views().RequireDesignMode())
        return;
    QString html = QStringLiteral("<table><tr><td>New Table</td></tr></table>");
    // The table the last element action found may be put in again.
    const QString current = f_.State().CurrentElementHtml.trimmed();
    // Offered only if the last element found was a table, judged by its first six characters in
    // any letter case. Declining still inserts the small default table.
    if (!current.isEmpty() && AsciiLower(QStringView(current).left(6)) == QLatin1String("<table") &&
        f_.ShowMessage(MessageId::ReinsertCopyBuffer, MessageKind::Confirmation,
                       MessageButtons::YesNo) == Answer::Yes)
        html = f_.State().CurrentElementHtml + QStringLiteral("\r\n");
    f_.Views().InsertHtmlAtDesignerCaret(html);
}
