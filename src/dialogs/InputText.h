#pragma once
// The text of one form field: an input of a given type, a button with a picture, or a
// text area.
#include <QString>
#include <QStringList>

// The items of the type box, in their order; the commands preset a type by its index.
const QStringList &InputTypes();
enum InputKind {
    InputKindText = 0,
    InputKindHidden = 1,
    InputKindPassword = 2,
    InputKindButton = 3,
    InputKindRadio = 4,
    InputKindCheckbox = 5,
    InputKindFile = 6,
    InputKindTextarea = 9,
};

struct InputFields {
    QString name;
    QString size;   // columns of a text area
    QString length; // rows of a text area
    QString type;   // as entered; compared ignoring A-Z case
    QString value;
    QString click;
    QString image;
    bool imageButton = false; // the type "button" gives a button element with a picture
};

// What choosing a type sets in the dialog: the default name, the captions of the size and
// length labels and the length. Types without a default name of their own (text area,
// image, anything typed) are laid out for a text area.
struct InputTypeLayout {
    QString name;
    QString sizeCaption;
    QString lengthCaption;
    QString length;
};
InputTypeLayout InputTypeChanged(const QString &type);

// The field's HTML; empty for a type it does not know.
QString InputText(const InputFields &fields);

// The picture file chooser's filter ("description|patterns|…").
QString InputPictureFilter();
// What goes into the picture field for a chosen file: its name without the folder.
QString InputPictureName(const QString &path);
