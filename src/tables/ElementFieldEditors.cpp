// The property editors of images, form fields, fonts, frames and of any other element.
#include "ElementPropertyEditor.h"

#include "context/CommandContext.h"
#include "context/LazyDialog.h"
#include "dialogs/TFormFInfo.h"
#include "dialogs/TFormImgInfo.h"
#include "dialogs/TFormPropFont.h"
#include "dialogs/TFormPropInp.h"
#include "dialogs/TFormProperty.h"

#include <QJsonArray>

// Gives the values in the order of the names, one for each, so callers can pick them by position.
// A missing attribute takes its place as an empty string; a single failed engine call gives up the
// whole list, and the editor then opens no dialog on half-read data.
std::optional<QStringList> ElementPropertyEditor::ReadAll(const ElementHandle &e,
                                                          const QStringList &names) const
{
    QStringList values;
    for (const QString &name : names) {
        const auto v = Read(e, name);
        if (!v)
            return std::nullopt;
        values << *v;
    }
    return values;
}

// A blank field leaves the attribute as it is and counts as success. This differs from Write,
// which removes the attribute: with width 100 on the page, clearing the field keeps 100 here.
bool ElementPropertyEditor::WriteIfNotBlank(const ElementHandle &e, const QString &name,
                                            const QString &value, bool number) const
{
    if (value.trimmed().isEmpty())
        return true;
    // With number set, the trimmed text must be a whole number: " 12 " is written as "12", while
    // "50%" gives false and writes nothing. Without it the text goes through as typed, outer
    // spaces included.
    if (number) {
        bool ok = false;
        value.trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return Write(e, name, number ? value.trimmed() : value);
}

// Takes the tags that ShowElementProperties has no branch for; they are compared in upper case.
// False means that an engine call or a number check failed and leads to the caller's warning, so a
// cancelled dialog must give true.
bool ElementPropertyEditor::EditOther(const ElementHandle &e, const QString &tag)
{
    if (tag == QLatin1String("IMG"))
        return EditImage(e);
    if (tag == QLatin1String("INPUT") || tag == QLatin1String("BUTTON") ||
        tag == QLatin1String("TEXTAREA") || tag == QLatin1String("SELECT"))
        return EditField(e, tag);
    if (tag == QLatin1String("FONT"))
        return EditFont(e);
    if (tag == QLatin1String("FRAME") || tag == QLatin1String("IFRAME") ||
        tag == QLatin1String("FRAMESET"))
        return EditFrame(e, tag);
    return ShowInformation(e);
}

// Only shows the element's tag and its parent's; nothing is written back, so the dialog's result
// is ignored and the answer is true in every case.
bool ElementPropertyEditor::ShowInformation(const ElementHandle &e)
{
    // Fills ElementTag and ParentTag, so it has to run before SetTags passes them on.
    ReadElementTags(e);
    TFormProperty *dialog = MadeOnce(info_, f_);
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->SetTags(ElementTag, ParentTag);
    dialog->FormShow();
    f_.Prompt().Exec(dialog);
    return true;
}

bool ElementPropertyEditor::EditImage(const ElementHandle &e)
{
    // The order of these names is the order of the fields passed to SetFields, from src at 0 to
    // hspace at 8. A name put in the middle shifts the ones behind it.
    const auto v = ReadAll(
        e, {"src", "alt", "style", "width", "height", "border", "align", "vspace", "hspace"});
    if (!v)
        return false;
    TFormImgInfo *dialog = MadeOnce(image_, f_);
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->SetFields(
        {(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5], (*v)[6], (*v)[7], (*v)[8]});
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return true;
    const ImgInfoFields i = dialog->Fields();
    // The chain stops at the first failure and keeps what is already written. A border of "1px" is
    // no number, so src to height may have changed by then while vspace and hspace are not
    // reached. Emptying src, alt or align removes the attribute; emptying one of the others keeps
    // it. Width and height are not checked as numbers, so "50%" is accepted there.
    return Write(e, QStringLiteral("src"), i.src) && Write(e, QStringLiteral("alt"), i.alt) &&
           Write(e, QStringLiteral("align"), i.align) &&
           WriteIfNotBlank(e, QStringLiteral("style"), i.style) &&
           WriteIfNotBlank(e, QStringLiteral("width"), i.width) &&
           WriteIfNotBlank(e, QStringLiteral("height"), i.height) &&
           WriteIfNotBlank(e, QStringLiteral("border"), i.border, true) &&
           WriteIfNotBlank(e, QStringLiteral("vspace"), i.vspace, true) &&
           WriteIfNotBlank(e, QStringLiteral("hspace"), i.hspace, true);
}

// Handles four tags with one dialog. Its three middle fields stand for different attributes, and
// the tag decides how they and the value are read and written. The type is only shown; it is not
// written back.
bool ElementPropertyEditor::EditField(const ElementHandle &e, const QString &tag)
{
    const DesignerDocument doc = Doc();
    const bool textarea = tag == QLatin1String("TEXTAREA"), select = tag == QLatin1String("SELECT"),
               button = tag == QLatin1String("BUTTON");
    // What each of the three middle fields holds for this tag.
    const char *const *middle;
    static const char *const inputNames[] = {"size", "maxlength", "width"};
    static const char *const textareaNames[] = {"cols", "rows", "wrap"};
    static const char *const buttonNames[] = {"status", "", ""};
    static const char *const selectNames[] = {"size", "", ""};
    // An empty name marks a middle field that the tag does not use. INPUT is the case left when
    // the other three do not match.
    middle = textarea ? textareaNames : button ? buttonNames : select ? selectNames : inputNames;
    const auto name = Read(e, QStringLiteral("name"));
    // Read as a property, since in the DOM an INPUT without a type attribute still has the type
    // "text".
    const auto type = doc.Text(QStringLiteral("getProperty"), {doc.Arg(e), QStringLiteral("type")});
    // A text area's value is its text; a select list's the chosen option's; else the attribute.
    const auto value = textarea || select
                           ? doc.Text(QStringLiteral("getProperty"),
                                      {doc.Arg(e), textarea ? QStringLiteral("defaultValue")
                                                            : QStringLiteral("value")})
                           : Read(e, QStringLiteral("value"));
    if (!name || !type || !value)
        return false;
    QString shown[3];
    // The test looks at the first character of the name, so unused fields stay empty without an
    // engine call. For BUTTON only "status" is read, into shown[0].
    for (int i = 0; i < 3; ++i)
        if (*middle[i]) {
            const auto v = Read(e, QString::fromLatin1(middle[i]));
            if (!v)
                return false;
            shown[i] = *v;
        }
    QStringList options;
    if (select) {
        // The texts are kept as they were before the dialog, to be compared with the edited ones
        // afterwards. An answer that is not an array gives an empty list.
        const EngineResult r = doc.Call(QStringLiteral("optionTexts"), {doc.Arg(e)});
        if (!r.ok)
            return false;
        for (const QJsonValue &o : r.value.toArray())
            options << o.toString();
    }
    TFormPropInp *dialog = MadeOnce(field_, f_);
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->Configure(tag);
    dialog->SetFields({*name, *type, shown[0], shown[1], shown[2], *value});
    dialog->SetOptions(options);
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return true;
    const FormFieldProperties p = dialog->Fields();
    if (!Write(e, QStringLiteral("name"), p.name))
        return false;
    // These values are properties, so Write with its getAttribute cannot serve. They are set even
    // when unchanged, and an emptied text area gets an empty defaultValue instead of losing an
    // attribute.
    if (textarea || select) {
        if (!doc.Do(QStringLiteral("setProperty"),
                    {doc.Arg(e),
                     textarea ? QStringLiteral("defaultValue") : QStringLiteral("value"), p.value}))
            return false;
    } else if (!Write(e, QStringLiteral("value"), p.value)) {
        return false;
    }
    // The fields come back in the order of textareaNames: cols, rows, wrap. A blank wrap removes
    // the attribute, while blank cols or rows keep the old number.
    if (textarea)
        return Write(e, QStringLiteral("wrap"), p.third) &&
               WriteIfNotBlank(e, QStringLiteral("cols"), p.first, true) &&
               WriteIfNotBlank(e, QStringLiteral("rows"), p.second, true);
    if (button)
        return WriteIfNotBlank(e, QStringLiteral("status"), p.first);
    if (select) {
        // Unlike the size of an INPUT further down, this one is removed when blank and is not
        // checked as a number.
        if (!Write(e, QStringLiteral("size"), p.first))
            return false;
        // Only the options the user renamed change.
        const QStringList edited = dialog->Options();
        // The position in the list is the option's index in the engine, and the shorter list sets
        // the end, so options are neither added nor removed. Red, Blue edited to Red, Navy makes
        // one call, with index 1 and Navy. The select's value is set before this, while the texts
        // are still the old ones; in the DOM an option without a value attribute has its text as
        // its value.
        for (int i = 0; i < edited.size() && i < options.size(); ++i)
            if (edited[i] != options[i] &&
                !doc.Do(QStringLiteral("setOptionText"), {doc.Arg(e), i, edited[i]}))
                return false;
        return true;
    }
    // Size and maxlength have to be whole numbers, but width may be text such as "50%".
    return WriteIfNotBlank(e, QStringLiteral("size"), p.first, true) &&
           WriteIfNotBlank(e, QStringLiteral("maxlength"), p.second, true) &&
           WriteIfNotBlank(e, QStringLiteral("width"), p.third);
}

// The three attributes go through Write, so an emptied field removes its attribute. Size is not
// checked as a number, which lets relative sizes such as "+1" through.
bool ElementPropertyEditor::EditFont(const ElementHandle &e)
{
    const auto v = ReadAll(e, {"face", "size", "color"});
    if (!v)
        return false;
    TFormPropFont *dialog = MadeOnce(font_, f_);
    dialog->Prompt = &f_.Prompt();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->SetFields({(*v)[0], (*v)[1], (*v)[2]});
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return true;
    const FontProperties p = dialog->Fields();
    return Write(e, QStringLiteral("face"), p.face) && Write(e, QStringLiteral("size"), p.size) &&
           Write(e, QStringLiteral("color"), p.color);
}

bool ElementPropertyEditor::EditFrame(const ElementHandle &e, const QString &tag)
{
    const bool iframe = tag == QLatin1String("IFRAME"), frameset = tag == QLatin1String("FRAMESET");
    // The three fields that change meaning: margins and scrolling of a frame, the size of an
    // inline frame, the grid and border colour of a frameset.
    static const QStringList frameNames = {"name",         "border",       "frameborder",
                                           "framespacing", "marginheight", "marginwidth",
                                           "scrolling",    "src"};
    static const QStringList iframeNames = {"name",   "border", "frameborder", "framespacing",
                                            "height", "width",  "scrolling",   "src"};
    static const QStringList framesetNames = {"name", "border", "frameborder", "framespacing",
                                              "cols", "rows",   "bordercolor", "src"};
    // Each list has eight names with the same meaning by position: 0 is the name, 4 to 6 are the
    // fields that change and 7 is the source. The values read, the dialog's fields and the array
    // written back all rely on these positions.
    const QStringList &names = frameset ? framesetNames : iframe ? iframeNames : frameNames;
    const auto read = ReadAll(e, names);
    // Read gives an empty string both for a missing attribute and for one without a value, so
    // noresize is asked for directly and its raw answer kept.
    const DesignerDocument doc = Doc();
    // noresize counts by its presence.
    const EngineResult hasNoResize =
        doc.Call(QStringLiteral("getAttribute"), {doc.Arg(e), QStringLiteral("noresize")});
    if (!read || !hasNoResize.ok)
        return false;
    const QStringList &v = *read;
    TFormFInfo *dialog = MadeOnce(frame_, f_);
    dialog->Prompt = &f_.Prompt();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->Configure(tag);
    dialog->SetFields(
        {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], hasNoResize.value.isString()});
    dialog->FormShow();
    if (f_.Prompt().Exec(dialog) != QDialog::Accepted)
        return true;
    const FrameInfoFields p = dialog->Fields();
    const QString values[] = {p.name,  p.border, p.frameBorder, p.frameSpacing,
                              p.first, p.second, p.third,       p.src};
    // An inline frame keeps its name, source, height and width here; a frameset has no source.
    for (int i = 0; i < 8; ++i) {
        // For a plain frame this is true at all eight positions. For an inline frame, border,
        // frameborder, framespacing and scrolling are shown but not written.
        const bool used = iframe ? (i == 0 || i == 4 || i == 5 || i == 7) : !(frameset && i == 7);
        if (used && !Write(e, names[i], values[i]))
            return false;
    }
    // Only a plain frame goes on to noresize.
    if (iframe || frameset)
        return true;
    if (p.noResize == hasNoResize.value.isString())
        return true;
    // The attribute is set with an empty value, because its presence alone switches it on;
    // switching it off therefore means removing it, not writing another value.
    return p.noResize ? doc.Do(QStringLiteral("setAttribute"),
                               {doc.Arg(e), QStringLiteral("noresize"), QString()})
                      : doc.Do(QStringLiteral("removeAttribute"),
                               {doc.Arg(e), QStringLiteral("noresize")});
}
