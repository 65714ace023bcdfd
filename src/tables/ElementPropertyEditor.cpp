/*
 * Lets the user change the attributes of an element on the designer page. ShowElementProperties
 * climbs from the given element through its ancestors, has one of them chosen and passes it to the
 * editor for its tag. The editors here read the attributes through the engine, fill a dialog, run
 * it and write the fields back once it is confirmed. They return false when an engine call or a
 * number check fails, which ends in one warning; a cancelled dialog counts as success. Attributes
 * are written one by one, so a failure midway leaves the earlier changes on the page.
 */
#include "ElementPropertyEditor.h"

#include "TFormTable2.h"
#include "common/AsciiCase.h"
#include "common/HtmlText.h"
#include "context/CommandContext.h"
#include "dialogs/TFormDIV.h"
#include "dialogs/TFormFormular.h"
#include "dialogs/TFormSettings.h"
#include "dialogs/TFormTD.h"

#include <QRegularExpression>

namespace {
// The first tag of an element's HTML, from its first "<" to its first ">".
QString FirstTag(const QString &html)
{
    // Text before the first "<" is dropped. With "<" at 2 and ">" at 5, four characters are taken,
    // both brackets included; without a ">" everything from "<" on is given.
    const qsizetype open = html.indexOf(QLatin1Char('<'));
    if (open < 0)
        return {};
    const qsizetype close = html.indexOf(QLatin1Char('>'), open);
    return close < 0 ? html.mid(open) : html.mid(open, close - open + 1);
}

// A class or id the engine reports as "undefined" means none.
QString Shown(const QString &value)
{
    // The editors show such a value as an empty field. When the dialog is then confirmed with the
    // field still empty, Write removes the attribute from the page.
    return value == QLatin1String("undefined") ? QString() : value;
}
} // namespace

ElementPropertyEditor::ElementPropertyEditor(CommandContext &context, PropertyDialogs dialogs)
    : f_(context), dialogs_(std::move(dialogs))
{
}

DesignerDocument ElementPropertyEditor::Doc() const
{
    // Asked for at each use instead of being kept in the editor.
    return f_.Views().Document();
}

// Nothing means that the engine call failed. A missing attribute makes the engine answer with
// something other than a string and gives an empty string, so callers cannot tell it from an
// attribute that is present but empty.
std::optional<QString> ElementPropertyEditor::Read(const ElementHandle &e,
                                                   const QString &name) const
{
    const DesignerDocument doc = Doc();
    const EngineResult r = doc.Call(QStringLiteral("getAttribute"), {doc.Arg(e), name});
    if (!r.ok)
        return std::nullopt;
    return r.value.isString() ? r.value.toString() : QString();
}

// Brings the attribute to the given value with as little change as possible. It asks the page for
// the current value first, since a blank value means removal and an equal one means nothing to do.
// True also covers the cases where nothing had to be written.
bool ElementPropertyEditor::Write(const ElementHandle &e, const QString &name,
                                  const QString &value) const
{
    const DesignerDocument doc = Doc();
    const EngineResult current = doc.Call(QStringLiteral("getAttribute"), {doc.Arg(e), name});
    if (!current.ok)
        return false;
    const bool present = current.value.isString();
    // Spaces alone count as blank. Removal is asked for only when the attribute is there, so a
    // field that was empty and stays empty does not touch the page.
    if (value.trimmed().isEmpty())
        return !present || doc.Do(QStringLiteral("removeAttribute"), {doc.Arg(e), name});
    // The comparison is exact: "100 " is not the same as "100" and would be written with its
    // space.
    if (present && current.value.toString() == value)
        return true;
    return doc.Do(QStringLiteral("setAttribute"), {doc.Arg(e), name, value});
}

// For numbers that are shown even when the page has no such attribute. A cell without colspan
// shows "1"; left at "1" it gets no attribute, changed to "2" it gets colspan 2. The parsed number
// is written, so "02" becomes "2".
bool ElementPropertyEditor::WriteNumber(const ElementHandle &e, const QString &name,
                                        const QString &value, const QString &shown) const
{
    bool number = false;
    const int n = value.trimmed().toInt(&number);
    // Blank text is no number either, so an emptied field fails here and does not remove the
    // attribute.
    if (!number)
        return false;
    if (value.trimmed() == shown.trimmed())
        return true; // as it was shown: the page keeps what it had
    return Write(e, name, QString::number(n));
}

// Prepares the two texts that ShowInformation hands to its dialog. ElementTag becomes empty when
// the element's HTML cannot be read.
void ElementPropertyEditor::ReadElementTags(const ElementHandle &element)
{
    const DesignerDocument doc = Doc();
    ElementTag = FirstTag(doc.OuterHtmlOf(element).value_or(QString()));
    // The call may fail or give a handle that is not valid, for an element without a parent; the
    // HTML is asked for only when neither is the case.
    const auto parent = doc.Element(QStringLiteral("parent"), {doc.Arg(element)});
    const auto parentHtml =
        parent && parent->Valid() ? doc.OuterHtmlOf(*parent) : std::optional<QString>();
    if (parentHtml)
        ParentTag = FirstTag(*parentHtml);
    else if (ParentTag.isEmpty())
        ParentTag = QStringLiteral("Not available");
}

void ElementPropertyEditor::ShowElementProperties(const ElementHandle &element)
{
    const DesignerDocument doc = Doc();
    const auto startTag = doc.Tag(element);
    if (!startTag) {
        f_.ShowMessage(MessageId::ElementPropertiesError, MessageKind::Warning);
        return;
    }
    // The body has its own command, so neither the list of ancestors nor the editors below are
    // used for it.
    if (*startTag == QLatin1String("BODY")) {
        f_.RunHandler(CommandId::ToolButton20Click);
        return;
    }
    // The chain ends early at the tag of the element the last element action found.
    QString reference = AsciiUpper(f_.State().CurrentElementHtml.mid(1, 2)).trimmed();
    // Two characters of TABLE are TA, which has to be completed to match a full tag name. With no
    // element stored, the climb also aims for the table.
    if (reference.isEmpty() || reference == QLatin1String("TA"))
        reference = QStringLiteral("TABLE");
    QStringList entries;
    QList<ElementHandle> chain;
    QList<QString> tags;
    // Climbs at most five levels, and the three lists grow together so that one index fits them
    // all. From a link in a cell with TABLE as the reference, the entries are A, TD, TR, TBODY and
    // TABLE; with TD as the reference they are A and TD. The reference element itself is included.
    for (std::optional<ElementHandle> e = element; e && e->Valid();) {
        const QString tag = doc.Tag(*e).value_or(QString());
        entries << QLatin1Char('<') + tag + QLatin1Char('>');
        chain << *e;
        tags << tag;
        if (tag == reference || chain.size() == 5)
            break;
        // A failed call or an invalid parent ends the loop, and the user chooses from what was
        // collected so far. HTML is stopped here, before it gets into the list.
        e = doc.Element(QStringLiteral("parent"), {doc.Arg(*e)});
        if (e && e->Valid() && doc.Tag(*e).value_or(QString()) == QLatin1String("HTML"))
            break;
    }
    const auto chosen = f_.ElementList().ChooseElement(entries, QStringLiteral("Properties"));
    // No choice, or an index outside the list, ends the command without a message.
    if (!chosen || *chosen < 0 || *chosen >= chain.size())
        return;
    const ElementHandle picked = chain[*chosen];
    const QString tag = tags[*chosen];
    bool ok = true;
    // The tag was stored during the climb, so it is not asked for again. A TH matches no branch
    // here or in EditOther and gets the information dialog.
    if (tag == QLatin1String("TABLE"))
        ok = EditTable(picked);
    else if (tag == QLatin1String("TD"))
        ok = EditCell(picked);
    else if (tag == QLatin1String("DIV") || tag == QLatin1String("P") ||
             tag == QLatin1String("SPAN"))
        ok = EditBlock(picked, tag);
    else if (tag == QLatin1String("A"))
        ok = EditLink(picked);
    else if (tag == QLatin1String("FORM"))
        ok = EditForm(picked);
    else
        ok = EditOther(picked, tag);
    if (!ok)
        f_.ShowMessage(MessageId::ElementPropertiesError, MessageKind::Warning);
}

// The names, the values passed to SetAttributes and the edited array share one order, for example
// height at 2 in all three. A change to one has to be made in the others.
bool ElementPropertyEditor::EditTable(const ElementHandle &e)
{
    static const char *const names[] = {"align",       "width",       "height", "border",
                                        "cellpadding", "cellspacing", "bgcolor"};
    QStringList values;
    for (const char *name : names) {
        const auto v = Read(e, QString::fromLatin1(name));
        if (!v)
            return false;
        values << *v;
    }
    TFormTable2 *dialog = dialogs_.Table();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->SetAttributes(
        {values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    // The dialog's own flag tells whether it was confirmed; the result of Exec is not used.
    if (!dialog->Accepted)
        return true;
    const TableAttributes a = dialog->Attributes();
    const QString edited[] = {a.align,       a.width,       a.height, a.border,
                              a.cellPadding, a.cellSpacing, a.bgColor};
    // An emptied field removes its attribute, so clearing the colour takes bgcolor off the table.
    for (int i = 0; i < 7; ++i)
        if (!Write(e, QString::fromLatin1(names[i]), edited[i]))
            return false;
    return true;
}

bool ElementPropertyEditor::EditCell(const ElementHandle &e)
{
    const DesignerDocument doc = Doc();
    const auto read = [&](const char *name) { return Read(e, QString::fromLatin1(name)); };
    // Spans are read as properties because the DOM gives 1 for a cell without the attribute, where
    // reading the attribute would give an empty text.
    const auto span = [&](const char *name) {
        return doc.Number(QStringLiteral("getProperty"), {doc.Arg(e), QString::fromLatin1(name)});
    };
    const auto align = read("align"), vAlign = read("valign"), width = read("width"),
               height = read("height"), bgColor = read("bgcolor"), className = read("class");
    const auto colSpan = span("colSpan"), rowSpan = span("rowSpan");
    if (!align || !vAlign || !width || !height || !bgColor || !className || !colSpan || !rowSpan)
        return false;
    // Kept until after the dialog, because WriteNumber compares the spans with what was shown. If
    // the user types "two" as the column span, align to height are written, but rowspan, bgcolor
    // and class are not.
    const TdFields shown{*align,
                         *vAlign,
                         *width,
                         *height,
                         QString::number(*colSpan),
                         QString::number(*rowSpan),
                         *bgColor,
                         Shown(*className)};
    TFormTD *dialog = dialogs_.Cell();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->SetFields(shown);
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    if (!dialog->Confirmed)
        return true;
    const TdFields t = dialog->Fields();
    // In this order: a span that is no number stops here, what came before is written.
    return Write(e, QStringLiteral("align"), t.align) &&
           Write(e, QStringLiteral("valign"), t.vAlign) &&
           Write(e, QStringLiteral("width"), t.width) &&
           Write(e, QStringLiteral("height"), t.height) &&
           WriteNumber(e, QStringLiteral("colspan"), t.colSpan, shown.colSpan) &&
           WriteNumber(e, QStringLiteral("rowspan"), t.rowSpan, shown.rowSpan) &&
           Write(e, QStringLiteral("bgcolor"), t.bgColor) &&
           Write(e, QStringLiteral("class"), t.className);
}

// One editor for DIV, P and SPAN, which differ only in the tag shown in the title and the name
// field.
bool ElementPropertyEditor::EditBlock(const ElementHandle &e, const QString &tag)
{
    const auto className = Read(e, QStringLiteral("class")), id = Read(e, QStringLiteral("id")),
               style = Read(e, QStringLiteral("style")), align = Read(e, QStringLiteral("align"));
    if (!className || !id || !style || !align)
        return false;
    TFormDIV *dialog = dialogs_.Block();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->Kind = BlockKind::Element;
    dialog->PropertiesMode = true;
    // FormShow runs before the texts are set, so whatever it puts into these controls, the
    // element's values are what the user sees.
    dialog->FormShow();
    dialog->setWindowTitle(QLatin1Char('<') + tag + QLatin1Char('>'));
    dialog->ui.TagName->setText(QLatin1Char('<') + tag + QLatin1Char('>'));
    dialog->ui.Edit1->setText(Shown(*className));
    dialog->ui.Edit2->setText(Shown(*id));
    dialog->ui.Edit3->setText(*style);
    dialog->ui.ComboBox1->setEditText(*align);
    f_.Prompt().Exec(dialog);
    // Cleared before the check below, so that a cancelled dialog does not stay in this mode
    // either.
    dialog->PropertiesMode = false;
    if (!dialog->Confirmed)
        return true;
    const DivFields d = dialog->Fields();
    return Write(e, QStringLiteral("class"), d.className) && Write(e, QStringLiteral("id"), d.id) &&
           Write(e, QStringLiteral("align"), d.align) && Write(e, QStringLiteral("style"), d.style);
}

bool ElementPropertyEditor::EditLink(const ElementHandle &e)
{
    const auto href = Read(e, QStringLiteral("href")), name = Read(e, QStringLiteral("name")),
               target = Read(e, QStringLiteral("target"));
    if (!href || !name || !target)
        return false;
    TFormSettings *dialog = dialogs_.Link();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->LinkKind = 0;
    // Set before FormShow and cleared right after the dialog closes, whichever way it ends.
    dialog->ExistingLink = true;
    // Only the comparison uses lower case; the field gets the address as the page has it. An
    // address without one of these protocols, such as "page.html" or an empty one, selects the
    // third button.
    const QString lower = AsciiLower(*href);
    if (lower.startsWith(QLatin1String("mailto:")))
        dialog->ui.RadioButton2->setChecked(true);
    else if (lower.startsWith(QLatin1String("http:")) ||
             lower.startsWith(QLatin1String("https:")) || lower.startsWith(QLatin1String("ftp:")) ||
             lower.startsWith(QLatin1String("file:")))
        dialog->ui.RadioButton1->setChecked(true);
    else
        dialog->ui.RadioButton3->setChecked(true);
    // EditName takes the href and EditColor the name attribute, whatever the controls are called.
    dialog->ui.EditName->setText(*href);
    dialog->ui.EditColor->setText(*name);
    dialog->ui.ComboBox1->setEditText(*target);
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    dialog->ExistingLink = false;
    dialog->ui.Label2->setText(QStringLiteral("Description"));
    // An empty link means that there is nothing to take over, so the element stays as it was.
    if (dialog->ResultLink.isEmpty())
        return true;
    // The address as the built link has it, with its protocol.
    static const QRegularExpression hrefValue(QStringLiteral("href=\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    // Takes the text between the quotes: href="page.html" in the built link gives page.html.
    // Without a match the plain address from the dialog is used.
    const QRegularExpressionMatch m = hrefValue.match(dialog->ResultLink);
    return Write(e, QStringLiteral("href"), m.hasMatch() ? m.captured(1) : dialog->ResultAddress) &&
           Write(e, QStringLiteral("name"), dialog->ResultDescription) &&
           Write(e, QStringLiteral("target"), dialog->ResultTarget);
}

bool ElementPropertyEditor::EditForm(const ElementHandle &e)
{
    const auto name = Read(e, QStringLiteral("name")), action = Read(e, QStringLiteral("action")),
               method = Read(e, QStringLiteral("method")),
               encType = Read(e, QStringLiteral("enctype"));
    if (!name || !action || !method || !encType)
        return false;
    TFormFormular *dialog = dialogs_.Form();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->FormShow();
    // Starts from the fields the dialog has after FormShow and replaces four of them, so the
    // others keep what FormShow left there.
    FormFields fields = dialog->Fields();
    fields.name = *name;
    fields.action = *action;
    fields.method = *method;
    fields.encType = *encType;
    dialog->SetFields(fields);
    dialog->SetEditingExisting(true);
    // The result is kept in a variable so that the editing mode can be switched off before the
    // function returns for a cancelled dialog.
    const int result = f_.Prompt().Exec(dialog);
    // The insertion controls come back for the next new form.
    dialog->SetEditingExisting(false);
    if (result != QDialog::Accepted)
        return true;
    const FormFields f = dialog->Fields();
    return Write(e, QStringLiteral("name"), f.name) &&
           Write(e, QStringLiteral("action"), f.action) &&
           Write(e, QStringLiteral("method"), f.method) &&
           Write(e, QStringLiteral("enctype"), f.encType);
}
