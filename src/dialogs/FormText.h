#pragma once
// The text of a new form with its caption lines and optional sample fields, and the fixed
// select lists of the Forms menu.
#include <QString>
#include <QStringList>

struct FormFields {
    QString name = QStringLiteral("MyForm");
    QString action = QStringLiteral("mailto:info@example.com");
    QString method = QStringLiteral("get");
    QString encType = QStringLiteral("application/x-www-form-urlencoded");
    QString onSubmit; // script run on submit; left out when blank
    bool input = true;
    bool upload = false;
    bool submit = true;
    bool reset = true;
};

// The items of the method and encoding boxes, in their order.
const QStringList &FormMethods();
const QStringList &FormEncTypes();

// What ticking or clearing the upload box does to the method and encoding boxes: the item
// index each is set to, -1 where the box keeps its value. An upload needs a post in
// multipart form.
struct UploadChoice {
    int method;
    int encType;
};
UploadChoice UploadToggled(bool checked);

// The form: start tag, caption lines, the chosen fields and the end tag, each on its own
// line. Values are written as entered.
QString FormText(const FormFields &fields);

// A list box of three sample options (size 3), or as a drop-down list (size 1).
QString SelectListText(bool dropDown);
