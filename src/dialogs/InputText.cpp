/*
 * Writes the HTML of one form field and supplies the dialog's type list, per-type presets and
 * picture chooser helpers. InputText folds the type's case, then goes through the known types in
 * turn, and each branch joins Attr pieces around a common opening. Values go into the markup as
 * entered.
 */
#include "InputText.h"

#include "common/AsciiCase.h"

#include <QFileInfo>

namespace {
const QString kLb = QStringLiteral("\r\n");
const QString kQ = QStringLiteral("\"");

// Brings its own leading space, so calls can be chained directly behind a tag name.
QString Attr(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + kQ;
}
} // namespace

const QStringList &InputTypes()
{
    // The order must agree with InputKind, whose numbers are indexes into this list: "textarea" is
    // item 9, for instance.
    static const QStringList items = {
        QStringLiteral("text"),     QStringLiteral("hidden"), QStringLiteral("password"),
        QStringLiteral("button"),   QStringLiteral("radio"),  QStringLiteral("checkbox"),
        QStringLiteral("file"),     QStringLiteral("submit"), QStringLiteral("reset"),
        QStringLiteral("textarea"), QStringLiteral("image")};
    return items;
}

// The comparison is exact, unlike the one in InputText: "File" typed by hand gets the text area
// layout here but still builds a file field.
InputTypeLayout InputTypeChanged(const QString &type)
{
    static const std::pair<const char *, const char *> names[] = {
        {"text", "input1"},    {"hidden", "hidden1"},     {"password", "password1"},
        {"button", "button1"}, {"radio", "radiobutton1"}, {"checkbox", "checkbox1"},
        {"file", "file1"},     {"submit", "submit1"},     {"reset", "reset1"}};
    for (const auto &[item, name] : names)
        if (type == QLatin1String(item))
            return {QString::fromLatin1(name), QStringLiteral("Size"), QStringLiteral("MaxLength"),
                    QStringLiteral("50")};
    return {QStringLiteral("textarea1"), QStringLiteral("Cols"), QStringLiteral("Rows"),
            QStringLiteral("5")};
}

QString InputText(const InputFields &f)
{
    // Used for comparing only; the type attribute keeps the spelling of f.type.
    const QString t = AsciiLower(f.type);
    // Shared by the plain input types. The picture button, text area and image branches write
    // their own opening instead.
    const QString start =
        QStringLiteral("<br><input") + Attr("name", f.name) + Attr("type", f.type);
    if (t == QLatin1String("text"))
        return QStringLiteral("<br>Enter text:") + start + Attr("size", f.size) +
               Attr("maxlength", f.length) + Attr("value", f.value) + u'>';
    if (t == QLatin1String("hidden"))
        return start + Attr("value", f.value) + u'>';
    if (t == QLatin1String("password"))
        return QStringLiteral("<br>Enter password:") + start + Attr("size", f.size) +
               Attr("maxlength", f.length) + u'>';
    if (t == QLatin1String("file"))
        return QStringLiteral("<br>File:") + start + Attr("size", f.size) + Attr("value", {}) +
               u'>';
    // Submit and reset carry fixed captions; the entered value is not used.
    if (t == QLatin1String("submit"))
        return start + Attr("value", QStringLiteral("Submit")) + u'>';
    if (t == QLatin1String("reset"))
        return start + Attr("value", QStringLiteral("Reset")) + u'>';
    // The value is written twice, as the attribute and as the visible label behind the box.
    if (t == QLatin1String("radio") || t == QLatin1String("checkbox"))
        return start + Attr("value", f.value) + u'>' + f.value + QStringLiteral("<br>");
    // Has to stand before the plain button test, which would otherwise catch this case too.
    if (t == QLatin1String("button") && f.imageButton)
        return QStringLiteral("<br><button") + Attr("name", f.name) + Attr("type", f.type) +
               Attr("value", f.value) + Attr("onclick", f.click) + u'>' + kLb +
               QStringLiteral("<img") + Attr("src", f.image) + u' ' + Attr("alt", f.value) +
               QStringLiteral("><br>") + kLb + QStringLiteral("</button><br>");
    if (t == QLatin1String("button"))
        return start + Attr("value", f.value) + Attr("onclick", f.click) + u'>';
    // Size and length serve as columns and rows here, matching the captions set by
    // InputTypeChanged.
    if (t == QLatin1String("textarea"))
        return QStringLiteral("<br><textarea") + Attr("name", f.name) + Attr("cols", f.size) +
               Attr("rows", f.length) + Attr("wrap", QStringLiteral("hard")) + u'>' + f.value +
               QStringLiteral("</textarea><br>");
    // Takes neither the entered name nor the value.
    if (t == QLatin1String("image"))
        return QStringLiteral("<br><input") + Attr("type", f.type) + Attr("src", f.image) +
               Attr("alt", QStringLiteral("Submit")) + u'>';
    return {};
}

QString InputPictureFilter()
{
    // Description and patterns alternate between the bars; patterns within a group are separated
    // by semicolons.
    return QStringLiteral("Pictures(*.gif,*.jpg,*.png,*.bmp ...)|*.gif;*jpg;*.jpeg;*.png;*.bmp;"
                          "*.ico;*.pcx;*.ani;*.wmf;*.cur|All(*.*)|*.*");
}

QString InputPictureName(const QString &path)
{
    return QFileInfo(path).fileName();
}
