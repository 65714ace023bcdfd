#pragma once
// The text of the object dialog: an object element with its attributes and a body of
// parameter lines, and the ready-made presets for four kinds of object.
#include <QString>
#include <QStringList>

// Each attribute is named as its label in the dialog reads.
struct ObjectFields {
    QString nameAttribute = QStringLiteral("name"), name;
    QString classAttribute = QStringLiteral("classid"), classId;
    QString codeAttribute = QStringLiteral("codebase"), code;
    QString width, height, border;
    QString usemap; // "#" stands for no map
    QString body;   // lines joined by CR LF
};

// Attributes are written in the order name, class, code, width, height, border, usemap,
// each only when its field is not blank; the usemap also only when it is not just "#".
QString ObjectText(const ObjectFields &fields);

// A parameter line of the body.
QString ObjectParamLine(const QString &name, const QString &value);

enum class ObjectPresetKind { Flash = 0, Data = 1, Java = 2, ActiveX = 3 };

// What a preset puts into the dialog; fields it does not name are cleared.
struct ObjectPreset {
    QString classAttribute, codeAttribute, nameAttribute;
    QString classId, code, name;
    bool mapEnabled = false;
    QString body; // lines joined by CR LF
};
// Width and height are those of the dialog's fields when the preset is chosen.
ObjectPreset ObjectPresetFor(ObjectPresetKind kind, const QString &width, const QString &height);

// Where the Flash preset sends the browser for the plug-in.
extern const QLatin1String kFlashCodebase;
extern const QLatin1String kFlashPluginPage;

// The MIME types offered by the dialog, in the order shown.
const QStringList &ObjectMimeTypes();
