/*
 * Builds the HTML text of an object element from the dialog's fields and supplies ready-made
 * values for four kinds of object. A preset is plain data: its strings become a complete element
 * only when the same values reach ObjectText as ObjectFields. Because a preset also carries
 * attribute names, ObjectText can write data or codetype where it would otherwise write classid or
 * name. The functions keep no state between calls except the MIME type list, which is built once.
 */
#include "ObjectText.h"

#include "common/HtmlText.h"

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would stay private to this translation unit. QLatin1String does not own
// its characters, but the literals live as long as the program.
const QLatin1String kFlashCodebase(
    "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=9,0,0,0");
const QLatin1String kFlashPluginPage("https://www.adobe.com/go/getflashplayer");

namespace {
// Decides only whether a field counts as filled in; ObjectText still writes the field itself,
// untrimmed.
bool Blank(const QString &field)
{
    return TrimControls(field).isEmpty();
}

// The leading space separates the attribute from whatever stands before it, so results can be
// appended to a tag one after another: width and 10 give a space and then width="10".
QString Attribute(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QLatin1String("=\"") + value + QLatin1Char('"');
}
} // namespace

// The result starts and ends with a line break, so the element stands on lines of its own even
// when it is inserted in the middle of a line.
QString ObjectText(const ObjectFields &f)
{
    const QLatin1String crlf("\r\n");
    QString tag = QStringLiteral("<object");
    // The pairs hold references into f, so no string is copied. The attribute names come from the
    // fields too, because a preset may have replaced them.
    const std::pair<const QString &, const QString &> attributes[] = {
        {f.nameAttribute, f.name},
        {f.classAttribute, f.classId},
        {f.codeAttribute, f.code},
    };
    for (const auto &[name, value] : attributes)
        if (!Blank(value))
            tag += Attribute(name, value);
    // These names are the same for every kind of object, so they are literals and not fields.
    const std::pair<const char *, const QString &> sizes[] = {
        {"width", f.width}, {"height", f.height}, {"border", f.border}};
    for (const auto &[name, value] : sizes)
        if (!Blank(value))
            tag += Attribute(QLatin1String(name), value);
    // The trimmed text is compared, so a "#" surrounded by characters that TrimControls strips
    // also means no map.
    if (!Blank(f.usemap) && TrimControls(f.usemap) != QLatin1String("#"))
        tag += Attribute(QStringLiteral("usemap"), f.usemap);
    tag += QLatin1Char('>');
    QString out = crlf + tag + crlf;
    // A blank body adds no line, which leaves the closing tag directly below the opening one. A
    // body that already ends in CR LF, as the Flash preset's does, gets a second one and so an
    // empty line before the closing tag.
    if (!Blank(f.body))
        out += f.body + crlf;
    return out + QLatin1String("</object>") + crlf;
}

// The result has no line break, so code that joins several parameter lines has to put CR LF
// between them.
QString ObjectParamLine(const QString &name, const QString &value)
{
    return QLatin1String("<param name=\"") + name + QLatin1String("\" value=\"") + value +
           QLatin1String("\">");
}

// The usual attribute names are set first and a case replaces the ones it needs. Strings a case
// leaves alone stay empty, and ObjectText writes no attribute for an empty value; code for Java
// and ActiveX is an example. Width and height matter only to Flash and Java, which repeat them in
// a nested element.
ObjectPreset ObjectPresetFor(ObjectPresetKind kind, const QString &width, const QString &height)
{
    ObjectPreset p;
    p.classAttribute = QStringLiteral("classid");
    p.codeAttribute = QStringLiteral("codebase");
    p.nameAttribute = QStringLiteral("name");
    switch (kind) {
    case ObjectPresetKind::Flash:
        p.classId = QStringLiteral("CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000");
        p.code = kFlashCodebase;
        p.body =
            QStringList({
                            QStringLiteral("<param name=\"movie\" value=\"MyFlash.swf\">"),
                            QStringLiteral("    <param name=\"quality\" value=\"high\">"),
                            QStringLiteral("    <param name=\"scale\" value=\"exactfit\">"),
                            QStringLiteral("    <param name=\"menu\" value=\"true\">"),
                            QStringLiteral("    <param name=\"bgcolor\" value=\"#000000\">"),
                            QStringLiteral("    <embed src=\"MyFlash.swf\" quality=\"high\" "
                                           "scale=\"exactfit\" menu=\"false\""),
                            QLatin1String("           bgcolor=\"#000000\" width=\"") + width +
                                QLatin1String("\" height=\"") + height +
                                QLatin1String("\" swLiveConnect=\"false\""),
                            QStringLiteral("           type=\"application/x-shockwave-flash\""),
                            QLatin1String("           pluginspage=\"") + kFlashPluginPage +
                                QLatin1String("\">"),
                            QStringLiteral("    </embed>"),
                        })
                .join(QLatin1String("\r\n")) +
            QLatin1String("\r\n"); // the block ends with a line break of its own
        break;
    case ObjectPresetKind::Data:
        // With these names ObjectText writes data="MyFile.txt" from classId and type="text/plain"
        // from code.
        p.classAttribute = QStringLiteral("data");
        p.codeAttribute = QStringLiteral("type");
        p.classId = QStringLiteral("MyFile.txt");
        p.code = QStringLiteral("text/plain");
        p.mapEnabled = true;
        p.body = ObjectParamLine(QStringLiteral("src"), QStringLiteral("MyFile.txt"));
        break;
    case ObjectPresetKind::Java:
        // The name field carries the codetype here, so ObjectText writes it ahead of classid.
        p.nameAttribute = QStringLiteral("codetype");
        p.classId = QStringLiteral("java:myJava.class");
        p.name = QStringLiteral("application/java-vm");
        p.body = QLatin1String("<applet code=\"myJava.class\" width=\"") + width +
                 QLatin1String("\" height=\"") + height +
                 QLatin1String("\" alt=\"Java-Applet\">\r\n</applet>");
        break;
    case ObjectPresetKind::ActiveX:
        p.name = QStringLiteral("Mediaplayer");
        p.classId = QStringLiteral("CLSID:05589FA1-C356-11CE-BF01-00AA0055595A");
        p.body = ObjectParamLine(QStringLiteral("filename"), QStringLiteral("MyVideo.mpg"));
        break;
    }
    return p;
}

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid until static objects are destroyed at exit.
const QStringList &ObjectMimeTypes()
{
    static const QStringList types = {
        "application/acad",
        "application/applefile",
        "application/gzip",
        "application/java",
        "application/java-vm",
        "application/msexcel",
        "application/mshelp",
        "application/mspowerpoint",
        "application/msword",
        "application/octet-stream",
        "application/pdf",
        "application/rtf",
        "application/vocaltec-media-desc",
        "application/vocaltec-media-file",
        "application/xhtml+xml",
        "application/xml",
        "application/x-httpd-php",
        "application/x-javascript",
        "application/x-macbinary",
        "application/x-shockwave-flash",
        "application/x-stuffit",
        "application/x-tar",
        "application/zip",
        "audio/voxware",
        "audio/x-aiff",
        "audio/x-midi",
        "audio/x-mpeg",
        "audio/x-qt-stream",
        "audio/x-wav",
        "image/gif",
        "image/jpeg",
        "image/png",
        "image/tiff",
        "image/x-freehand",
        "image/x-icon",
        "message/http",
        "message/news",
        "multipart/encrypted",
        "multipart/form-data",
        "multipart/mixed",
        "text/comma-separated-values",
        "text/css",
        "text/html",
        "text/javascript",
        "text/plain",
        "text/rtf",
        "text/xml",
        "text/xml-external-parsed-entity",
        "video/mpeg",
        "video/quicktime",
        "video/vnd.vivo",
        "video/x-msvideo",
        "video/x-sgi-movie",
    };
    return types;
}
