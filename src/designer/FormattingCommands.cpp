/*
 * Registers the formatting commands and carries them out in one of two ways. With the source view
 * active, the selected text, or the whole text when formats are removed, is rewritten and put
 * back. Otherwise a named command or a page helper acts on the designer's document; inserting a
 * colour code works in the source view only. The constructor ties command ids and the font, size
 * and colour boxes to the methods. Underline and alignment share handlers between controls and ask
 * the sender which one fired, so they depend on its object name or Tag property.
 */
#include "FormattingCommands.h"

#include "DesignerDocument.h"
#include "DesignerPane.h"
#include "FormattingText.h"
#include "common/HtmlText.h"
#include "context/ColorRef.h"
#include "context/CommandContext.h"
#include "editor/SourceEditor.h"
#include "sourcetools/TextTransform.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
// One pair of tags with the designer command that does the same. Two command ids can lead to it;
// CommandId::None fills the second place when there is only one, and the registration loop passes
// over it.
struct WrapDef {
    CommandId handlers[2];
    const char *open, *close, *command;
    std::initializer_list<const char *> release;
};
} // namespace

FormattingCommands::FormattingCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    const WrapDef wraps[] = {
        {{CommandId::BoldButtonClick, CommandId::bold1Click},
         "<b>",
         "</b>",
         "Bold",
         {"BoldButton"}},
        {{CommandId::ItalicButtonClick, CommandId::italic1Click},
         "<i>",
         "</i>",
         "Italic",
         {"ItalicButton"}},
        {{CommandId::ToolButtonSupClick, CommandId::Sup1Click},
         "<sup>",
         "</sup>",
         "Superscript",
         {}},
        {{CommandId::ToolButtonSubClick, CommandId::Sub1Click}, "<sub>", "</sub>", "Subscript", {}},
        {{CommandId::ToolButtonIndentClick, CommandId::None},
         "<p style=\"text-align:left; margin-left:50px\">",
         "</p>",
         "Indent",
         {}},
    };
    for (const WrapDef &w : wraps) {
        // The handlers run long after this constructor has returned, so they capture their own
        // QString copies and nothing of the local table.
        const QString open = QString::fromLatin1(w.open), close = QString::fromLatin1(w.close),
                      command = QString::fromLatin1(w.command);
        for (const CommandId handler : w.handlers)
            if (handler != CommandId::None)
                f_.RegisterHandler(handler,
                                   [this, open, close, command] { Wrap(open, close, command); });
    }
    // All three ids go to the same method because it is the sender's object name, not the id, that
    // decides between underline and strike-through.
    for (const CommandId h :
         {CommandId::UnderlineButtonClick, CommandId::underline1Click, CommandId::ToolButton7Click})
        f_.RegisterHandler(h, [this] { UnderlineOrStrike(); });
    const std::tuple<const char *, CommandId, int> aligns[] = {
        {"LeftAlign", CommandId::LeftAlignClick, 0},
        {"RightAlign", CommandId::RightAlignClick, 1},
        {"ButtonJustify", CommandId::ButtonJustifyClick, 2},
        {"CenterAlign", CommandId::CenterAlignClick, 3}};
    // The Tag goes on the button's default action, and Align reads it back from the sender. The
    // numbers must therefore match the order of the arrays there.
    for (const auto &[name, id, tag] : aligns) {
        f_.Button(QString::fromLatin1(name))->defaultAction()->setProperty("Tag", tag);
        f_.RegisterHandler(id, [this] { Align(); });
    }
    f_.RegisterHandler(CommandId::ToolButton14Click, [this] { Outdent(); });
    for (const CommandId h : {CommandId::ToolButtonLineClick, CommandId::Horizontalline1Click})
        f_.RegisterHandler(h, [this] { HorizontalLine(); });
    for (const CommandId h : {CommandId::ToolButtonRemoveFClick, CommandId::RemoveFormat1Click})
        f_.RegisterHandler(h, [this] { RemoveFormat(); });
    for (const CommandId h : {CommandId::BulletsButtonClick, CommandId::bulletlist1Click})
        f_.RegisterHandler(h, [this] { List(false); });
    for (const CommandId h : {CommandId::ToolButton4Click, CommandId::OrderedList1Click})
        f_.RegisterHandler(h, [this] { List(true); });
    for (const CommandId h : {CommandId::ToolButtonFontClick, CommandId::Font3Click})
        f_.RegisterHandler(h, [this] { Font(true, true, true); });
    for (const CommandId h : {CommandId::ToolButtonColorClick, CommandId::Color1Click})
        f_.RegisterHandler(h, [this] { ColorCode(); });

    // Choosing in the font boxes applies that one attribute to a selected text at once.
    connect(f_.Inputs().Font, &QComboBox::activated, this, [this] { Font(true, false, false); });
    connect(f_.Inputs().Color, &QComboBox::activated, this, [this](int index) {
        // The last item asks for a colour of the user's own and keeps it in the list.
        if (index == f_.Inputs().Color->count() - 1) {
            const auto color = f_.Prompt().Color(Qt::black);
            if (!color)
                return;
            // Inserting at the last index pushes the asking item one place down, so it stays last:
            // with 17 items, index 16 takes the new colour and the asking item moves to 17. The
            // new colour must also become the current one, because FontColor reads the box's
            // current text.
            f_.Inputs().Color->insertItem(index, color->name(QColor::HexRgb).toUpper());
            f_.Inputs().Color->setCurrentIndex(index);
        }
        Font(false, false, true);
    });
    // textEdited reports the user's typing only, so the setText in the editingFinished handler
    // below does not apply the size a second time. For the spin box, too, Font takes the size from
    // the text of the Size box.
    connect(f_.Inputs().Size, &QLineEdit::textEdited, this, [this] { Font(false, true, false); });
    connect(f_.Inputs().SizeUpDown, &QSpinBox::valueChanged, this,
            [this] { Font(false, true, false); });
    connect(f_.Inputs().Size, &QLineEdit::editingFinished, this, [this] {
        // The size stays within 1 to 8.
        f_.Inputs().Size->setText(QString::number(ClampFontSize(f_.Inputs().Size->text().toInt())));
    });
}

// Lets the named tool buttons come up again; a name without a button is skipped.
void FormattingCommands::Release(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons)
        if (QToolButton *b = f_.Button(QString::fromLatin1(name)))
            b->setDown(false);
}

// In the source view an empty selection gets the bare pair of tags. The buttons are released
// before the views part, so this happens in both.
void FormattingCommands::Wrap(const QString &open, const QString &close,
                              const QString &designerCommand)
{
    Release({"BoldButton", "ItalicButton", "UnderlineButton"});
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(designerCommand);
        return;
    }
    f_.Source().SetSelText(WrapText(f_.Source().SelText(), open, close));
}

void FormattingCommands::UnderlineOrStrike()
{
    // Without a sender the command counts as underline.
    const QObject *sender = f_.CommandSender();
    const bool strike = sender && sender->objectName() == QLatin1String("ToolButton7");
    if (strike)
        Wrap(QStringLiteral("<strike>"), QStringLiteral("</strike>"),
             QStringLiteral("StrikeThrough"));
    else
        Wrap(QStringLiteral("<u>"), QStringLiteral("</u>"), QStringLiteral("Underline"));
}

// Picks paragraph tag and designer command by the same index, then leaves the work to Wrap. Tag 1,
// for example, gives an align value of "right" and the command JustifyRight.
void FormattingCommands::Align()
{
    const QObject *sender = f_.CommandSender();
    // No sender at all means centre, while a sender that lacks the property yields 0, which is
    // left.
    const int tag = sender ? sender->property("Tag").toInt() : 3;
    static const char *const kinds[] = {"left", "right", "justify", "center"};
    static const char *const commands[] = {"JustifyLeft", "JustifyRight", "JustifyFull",
                                           "JustifyCenter"};
    // Keeps the index within the two arrays whatever number the property holds.
    const int k = tag >= 0 && tag <= 2 ? tag : 3;
    Release({"LeftAlign", "RightAlign", "ButtonJustify", "CenterAlign"});
    Wrap(QStringLiteral("<p align=\"") + QLatin1String(kinds[k]) + QStringLiteral("\">"),
         QStringLiteral("</p>"), QString::fromLatin1(commands[k]));
}

void FormattingCommands::Outdent()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("Outdent"));
        return;
    }
    // No result means that the selection holds no indent wrapper; it is then left untouched, not
    // even compacted.
    if (const auto text = OutdentText(f_.Source().SelText()))
        f_.Source().SetSelText(*text);
}

void FormattingCommands::HorizontalLine()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("InsertHorizontalRule"));
        return;
    }
    f_.Source().SetSelText(HorizontalLineText(f_.Source().SelText()));
}

void FormattingCommands::RemoveFormat()
{
    if (!f_.SourceViewActive()) {
        f_.Views().ExecDesignerCommand(QStringLiteral("RemoveFormat"));
        return;
    }
    // Taken before SetText replaces the whole text, since both the removal and the restored
    // position depend on it.
    const int caret = f_.Source().SelStart();
    if (const auto removal = RemoveSourceFormatting(f_.Source().Text(), caret))
        f_.Source().SetText(removal->text);
    f_.Views().ScrollSourceToOffset(caret + 1, false);
    // The text may have become shorter: a caret at 120 in a text of now 100 characters goes to
    // 100.
    f_.Source().SetSelStart(qMin(caret, f_.Source().TextLength()));
}

void FormattingCommands::List(bool ordered)
{
    Release({"BulletsButton"});
    if (!f_.SourceViewActive()) {
        DesignerList(ordered);
        return;
    }
    f_.Source().SetSelText(ListText(f_.Source().SelText(), ordered));
}

void FormattingCommands::DesignerList(bool ordered)
{
    if (!f_.Views().RequireDesignMode())
        return;
    const DesignerDocument doc = f_.Views().Document();
    // Three outcomes count here: false ends the command, true allows everything, and no answer
    // still lets an existing list be removed but makes no new one.
    const auto usable = doc.TextRangeSelection();
    if (usable && !*usable)
        return; // a selected control makes no list
    // Inside a list the command takes it away; elsewhere it makes one of the selected lines.
    f_.State().ListTag.clear();
    for (const char *tag : {"UL", "OL"})
        if (f_.Elements().DoElementAction(ElementCommand::List, QString::fromLatin1(tag)))
            f_.State().ListTag = QString::fromLatin1(tag);
    if (!f_.State().ListTag.isEmpty()) {
        f_.Elements().RemoveBlock();
        return;
    }
    const auto text = doc.Text(QStringLiteral("selectionText"));
    // One message covers three failures: the kind of selection is unknown, its text could not be
    // read, or the paste was refused. The paste is tried only when the first two went well.
    if (!usable || !text ||
        !doc.Do(QStringLiteral("rangePaste"), {DesignerListHtml(*text, ordered)}))
        f_.ShowMessage(MessageId::SelectionAcrossTables, MessageKind::Error);
}

// Text in the colour box that QColor cannot read as a colour counts as black.
QString FormattingCommands::FontColor() const
{
    const QColor c(f_.Inputs().Color->currentText());
    return Color2HTML(ColorRef(c.isValid() ? c : QColor(Qt::black)));
}

void FormattingCommands::Font(bool face, bool size, bool color)
{
    // Exactly one flag marks a choice made in a box, three the font command. Boxes act only on
    // selected text, whereas the font command in the source view also puts a FONT element around
    // an empty selection.
    const bool single = int(face) + int(size) + int(color) == 1;
    if (f_.SourceViewActive()) {
        const QString sel = f_.Source().SelText();
        // A choice in one of the boxes applies only to a selected text.
        if (single && sel.trimmed().isEmpty())
            return;
        f_.Source().SetSelText(
            FontText(sel, face ? std::optional(f_.Inputs().Font->currentText()) : std::nullopt,
                     size ? std::optional(f_.Inputs().Size->text()) : std::nullopt,
                     color ? std::optional(FontColor()) : std::nullopt));
        return;
    }
    const DesignerDocument doc = f_.Views().Document();
    if (!doc.HasDocument())
        return;
    if (single) {
        // A choice in one of the boxes applies in design mode to a selected text only.
        if (!f_.DesignModeOn() || doc.SelectionType().value_or(QString()) != QLatin1String("Text"))
            return;
        // A text that could not be read is treated like a blank one: nothing is applied.
        if (doc.Text(QStringLiteral("rangeText")).value_or(QString()).trimmed().isEmpty())
            return;
    } else if (!f_.Views().RequireDesignMode()) {
        return;
    }
    if (face)
        f_.Views().ExecDesignerCommand(QStringLiteral("FontName"), false,
                                       f_.Inputs().Font->currentText());
    if (size)
        f_.Views().ExecDesignerCommand(QStringLiteral("FontSize"), false, f_.Inputs().Size->text());
    if (color)
        f_.Views().ExecDesignerCommand(QStringLiteral("ForeColor"), false, FontColor());
}

void FormattingCommands::ColorCode()
{
    if (!f_.SourceViewActive())
        return; // the view guard has warned already
    // A cancelled colour dialog leaves the selection as it is; a chosen colour replaces it with
    // its HTML code.
    const auto color = f_.Prompt().Color(Qt::black);
    if (color)
        f_.Source().SetSelText(Color2HTML(ColorRef(*color)));
}
