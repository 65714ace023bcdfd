/*
 * Builds the HTML that the Forms menu inserts, by joining fixed pieces with the caller's fields.
 * Lines end in CR LF, and both builders close with a line break, so whatever follows the insertion
 * starts on a new line.
 */
#include "FormText.h"

namespace {
const QString kLb = QStringLiteral("\r\n");
} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The last entry is an empty method.
const QStringList &FormMethods()
{
    static const QStringList items = {QStringLiteral("get"), QStringLiteral("post"), QString()};
    return items;
}

// The order matters to code that uses positions: a file upload needs multipart/form-data, at index
// 1 here, together with post, at index 1 in FormMethods.
const QStringList &FormEncTypes()
{
    static const QStringList items = {QStringLiteral("application/x-www-form-urlencoded"),
                                      QStringLiteral("multipart/form-data"),
                                      QStringLiteral("text/plain")};
    return items;
}

UploadChoice UploadToggled(bool checked)
{
    return checked ? UploadChoice{1, 1} : UploadChoice{-1, 0};
}

QString FormText(const FormFields &f)
{
    // Trimmed for the test only. A blank handler leaves the attribute out, and the tag then ends
    // in enctype="text/plain" > with the space kept.
    const QString submitPart = f.onSubmit.trimmed().isEmpty()
                                   ? QString()
                                   : QStringLiteral("  onsubmit=\"") + f.onSubmit + u'"';
    const QString startTag =
        QStringLiteral("<form name=\"") + f.name + QStringLiteral("\" action=\"") + f.action +
        QStringLiteral("\" method=\"") + f.method + QStringLiteral("\" enctype=\"") + f.encType +
        QStringLiteral("\" ") + submitPart + u'>';
    // The leading break puts the form on a line of its own even when it is inserted in the middle
    // of one.
    QString text = kLb + startTag + kLb + QStringLiteral("<br>My New Form ") + kLb +
                   QStringLiteral("<br>") + kLb;
    // Each optional control brings its own line break, so any combination works; with none chosen
    // the form holds just its heading.
    if (f.input)
        text += QStringLiteral("<input name=\"MyInput\" type=\"text\" size=\"50\" "
                               "maxlength=\"50\" value=\"Enter text\" >") +
                kLb;
    if (f.upload)
        text += QStringLiteral("<input name=\"Upload\" type=\"file\" size=\"50\" "
                               "maxlength=\"100000\" accept=\"text/*\" >") +
                kLb;
    if (f.submit)
        text += QStringLiteral("<br><input type=\"submit\" value=\" Submit \" >") + kLb;
    if (f.reset)
        text += QStringLiteral("<input type=\"reset\" value=\" Reset \" >") + kLb;
    return text + QStringLiteral("</form>") + kLb;
}

QString SelectListText(bool dropDown)
{
    // The name goes into the name attribute and twice into the script, which finds the list
    // through this.form; the three must agree, and the list must stand inside a form for the alert
    // to work.
    const QString name = dropDown ? QStringLiteral("Dropbox1") : QStringLiteral("Selectbox1");
    // A size of 1 makes browsers show a drop-down, while 3 shows all three options at once. The
    // break before onchange falls inside the start tag, where it merely separates attributes.
    return QStringLiteral("<select name=\"") + name + QStringLiteral("\" size=\"") +
           (dropDown ? u'1' : u'3') + u'"' + kLb + QStringLiteral("onchange=\"alert(this.form.") +
           name + QStringLiteral(".options[this.form.") + name +
           QStringLiteral(".selectedIndex].value)\">") + kLb +
           QStringLiteral("<option value=\"Option1\">This is Caption1</option>") + kLb +
           QStringLiteral("<option value=\"Option2\">This is Caption2</option>") + kLb +
           QStringLiteral("<option value=\"Option3\">This is Caption3</option>") + kLb +
           QStringLiteral("</select>") + kLb;
}
