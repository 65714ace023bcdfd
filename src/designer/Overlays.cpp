/*
 * Switches the designer's visual aids: marked borders and pictures for HTML tags. Tag pictures are
 * turned on by handing the page a glyph table and off by emptying it. Borders have two ways,
 * chosen by the engine version in the shared state: version 8 uses a temporary style sheet that is
 * created once and then enabled or disabled, other versions a design command. BorderStyleActive
 * records that the sheet is in use, and RemoveBorderStyle takes it out of the page or, failing
 * that, out of the source text.
 */
#include "Overlays.h"

#include "DesignerDocument.h"
#include "DesignerPane.h"
#include "common/AsciiCase.h"
#include "context/CommandContext.h"
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QJsonArray>
#include <QToolButton>

// Writes one entry per glyph: tag, picture, state, three fixed numbers, then width and 15 twice
// over. Each field starts with %%, ^^ stands between fields and ** ends the entry.
QString GlyphTableText()
{
    struct Glyph {
        const char *tag, *picture;
        int state, width;
    };
    static const Glyph glyphs[] = {
        {"p", "pbgn", 0, 20},         {"p", "pend", 1, 20},          {"div", "divbgn", 0, 43},
        {"div", "divend", 1, 43},     {"span", "spanbgn", 0, 43},    {"span", "spanend", 1, 43},
        {"form", "formbgn", 0, 43},   {"form", "formend", 1, 43},    {"style", "style", 0, 20},
        {"style", "styleend", 1, 20}, {"br", "br", 0, 20},           {"a", "anchor", 1, 20},
        {"script", "script", 0, 20},  {"comment", "comment", 1, 20},
    };
    QString text;
    // Joined by hand: the entries' own "%%3" would read as arguments of QString::arg.
    for (const Glyph &g : glyphs) {
        const QString w = QString::number(g.width);
        text += QStringLiteral("%%") + QLatin1String(g.tag) +
                QStringLiteral("^^%%res://tagpix.dll/HTML/") + QLatin1String(g.picture) +
                QStringLiteral("^^%%") + QString::number(g.state) +
                QStringLiteral("^^%%3^^%%3^^%%4^^%%") + w + QStringLiteral("^^%%15^^%%") + w +
                QStringLiteral("^^%%15^^**");
    }
    return text;
}

// Cuts the first element that mentions the marker, from the "<" before it to its closing tag, and
// leaves one blank in its place. Without a closing tag that step changes nothing.
QString StripBorderStyleText(const QString &text)
{
    QString t = text;
    const qsizetype hit = AsciiIndexOf(t, u"tmpie8style", 0, false);
    if (hit >= 0) {
        qsizetype from = t.lastIndexOf(QLatin1Char('<'), hit);
        if (from < 0)
            from = hit;
        const qsizetype end = AsciiIndexOf(t, u"</style>", from, false);
        // The 8 is the length of "</style>", so the closing tag goes too.
        if (end >= 0)
            t.replace(from, end + 8 - from, QStringLiteral(" "));
    }
    const QString empty = QStringLiteral("<style title=\"tmpie8style\"></style>");
    // Every pass shortens the text, so the loop ends once no empty sheet is left.
    for (qsizetype at; (at = AsciiIndexOf(t, empty, 0, false)) >= 0;)
        t.remove(at, empty.size());
    return t;
}

OverlayCommands::OverlayCommands(CommandContext &context) : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::ToolButtonBordersClick, [this] { ToolButtonBordersClick(); });
    f_.RegisterHandler(CommandId::ToolButtonShowHtmlClick, [this] { ToolButtonShowHtmlClick(); });
    SetBordersMarked(true);
}

// The action's state is the reverse of the mark: unchecked means true. SetBordersMarked turns it
// round in the same way, so the two must change together.
bool OverlayCommands::BordersMarked() const
{
    return !f_.Action(QStringLiteral("ToolButtonBorders"))->isChecked();
}

void OverlayCommands::SetBordersMarked(bool marked)
{
    f_.Action(QStringLiteral("ToolButtonBorders"))->setChecked(!marked);
}

void OverlayCommands::ExecDesignCommand(int command, const QVariant &argument)
{
    DesignerDocument doc(f_.Designer().Engine());
    if (!doc.HasDocument() || !f_.State().DesignModeAvailable)
        return;
    // Called for its wait only; the document it returns is not used.
    f_.Designer().ReadyDocument();
    switch (command) {
    case kShowZeroBorderAtDesignTime:
        doc.Do(QStringLiteral("showZeroBorders"), {argument.toBool()});
        break;
    case kAddToGlyphTable: doc.Do(QStringLiteral("addGlyphTable"), {argument.toString()}); break;
    case kEmptyGlyphTable: doc.Do(QStringLiteral("emptyGlyphTable")); break;
    default: break; // other commands are not offered
    }
}

void OverlayCommands::CreateBorderStyle()
{
    DesignerDocument doc(f_.Designer().Engine());
    if (!doc.HasDocument() || !f_.State().DesignModeAvailable)
        return;
    f_.Designer().ReadyDocument();
    // Set before the search, so that a sheet already in the source text counts as active; only a
    // failed creation takes it back.
    f_.State().BorderStyleActive = true;
    if (AsciiIndexOf(f_.Source().Text(), u"<style title=tmpie8style>", 0, false) >= 0)
        return; // the sheet came back with the page
    const QString dotted =
        QStringLiteral("border-width: 1px; border-style:dotted; border-color:gray;");
    const QJsonArray rules = {
        QJsonArray{QStringLiteral("TABLE"), dotted}, QJsonArray{QStringLiteral("TD"), dotted},
        QJsonArray{QStringLiteral("IMG"),
                   QStringLiteral("border-width: 1px; border-style:solid; border-color:gray;")},
        QJsonArray{QStringLiteral("FORM"), dotted}, QJsonArray{QStringLiteral("DIV"), dotted}};
    if (!doc.Do(QStringLiteral("createStyleSheet"), {f_.State().BorderStyleTitle, rules}))
        f_.State().BorderStyleActive = false;
    f_.Designer().ReadyDocument();
}

// The first call only creates the sheet. Later ones flip sheet 0, provided it carries the
// temporary title.
void OverlayCommands::SwitchBorders()
{
    if (!f_.State().BorderStyleActive) {
        CreateBorderStyle();
        return;
    }
    f_.Designer().ReadyDocument();
    DesignerDocument doc(f_.Designer().Engine());
    const auto title = doc.Text(QStringLiteral("sheetTitle"), {0});
    const EngineResult disabled = doc.Call(QStringLiteral("sheetDisabled"), {0});
    if (!title || !disabled.ok) {
        f_.Prompt().Message(MessageKind::Warning,
                            QStringLiteral("SwitchBorders: Error temporary style!"),
                            MessageButtons::Ok);
        return;
    }
    if (*title != f_.State().BorderStyleTitle)
        return;
    const bool wasDisabled = disabled.value.toBool();
    doc.Do(QStringLiteral("setSheetDisabled"), {0, !wasDisabled});
    // An enabled sheet gets disabled and the action checked; the next call enables the sheet and
    // unchecks the action.
    SetBordersMarked(!wasDisabled);
}

void OverlayCommands::RemoveBorderStyle()
{
    f_.Designer().ReadyDocument();
    f_.State().BorderStyleActive = false;
    SetBordersMarked(true);
    DesignerDocument doc(f_.Designer().Engine());
    const auto title = doc.Text(QStringLiteral("sheetTitle"), {0});
    const auto owner = doc.Element(QStringLiteral("sheetOwner"), {0});
    if (title && owner) {
        // The first sheet is some other one, so there is nothing of ours to remove.
        if (*title != f_.State().BorderStyleTitle || !owner->Valid())
            return;
        if (doc.Tag(*owner).value_or(QString()) == QLatin1String("STYLE") &&
            doc.Do(QStringLiteral("remove"), {doc.Arg(*owner)}))
            return;
    }
    // The engine could not take it out: take it out of the text and keep that.
    f_.Source().SetText(StripBorderStyleText(f_.Source().Text()));
    f_.Button(QStringLiteral("ToolButtonEdit"))->defaultAction()->setChecked(false);
    // A document that already has a file is saved at once; an untitled one keeps the change in the
    // editor only.
    if (!f_.Document().IsUntitled())
        f_.Files().SaveDocument();
}

void OverlayCommands::ToolButtonBordersClick()
{
    // The button's own flip is undone: its look is set here.
    DesignerDocument doc(f_.Designer().Engine());
    if (!doc.HasDocument())
        return;
    // An active sheet may be switched outside design mode as well; otherwise design mode must be
    // on.
    if (!f_.State().BorderStyleActive &&
        doc.DesignMode().value_or(QString()) != QLatin1String("On"))
        return;
    if (f_.State().EngineVersion == 8) {
        SwitchBorders();
        return;
    }
    // With the action unchecked this is true: the borders are turned on and the action becomes
    // checked. From the checked state both go the other way.
    const bool marked = BordersMarked();
    ExecDesignCommand(kShowZeroBorderAtDesignTime, marked);
    SetBordersMarked(!marked);
}

// The checked state is read as what the user wants, so the two early exits uncheck the action to
// show that no glyphs are on.
void OverlayCommands::ToolButtonShowHtmlClick()
{
    QAction *button = f_.Action(QStringLiteral("ToolButtonShowHtml"));
    DesignerDocument doc(f_.Designer().Engine());
    if (!doc.HasDocument()) {
        button->setChecked(false);
        return;
    }
    if (doc.DesignMode().value_or(QString()) != QLatin1String("On")) {
        f_.ShowMessage(MessageId::EnableDesignMode, MessageKind::Warning);
        button->setChecked(false);
        return;
    }
    if (button->isChecked())
        ExecDesignCommand(kAddToGlyphTable, GlyphTableText());
    else
        ExecDesignCommand(kEmptyGlyphTable, QString());
}
