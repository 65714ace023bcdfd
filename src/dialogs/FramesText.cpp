/*
 * Builds a whole frameset document as one string with CRLF line ends. FramesetPage picks a layout
 * by frame count, collects its lines in order, adds the fallback for browsers without frames and
 * wraps the result in doctype, head and html tags. One border digit, worked out once, feeds both
 * the outer frameset and each frame line.
 */
#include "FramesText.h"

#include <QStringList>

const char *const kFramesetDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                     "\"http://www.w3.org/TR/html4/frameset.dtd\">";

namespace {
// Whitespace counts as blank; any other value comes back untrimmed.
QString OrDefault(const QString &value, const char *fallback)
{
    return value.trimmed().isEmpty() ? QString::fromLatin1(fallback) : value;
}

QString FrameLine(const FrameFields &f, const char *name, const QString &border)
{
    return QStringLiteral("<frame src=\"") + f.source + "\" name=\"" + QLatin1String(name) +
           "\" scrolling=\"" + OrDefault(f.scrolling, "auto") + "\" marginwidth=\"" +
           OrDefault(f.marginWidth, "0") + "\" marginheight=\"" + OrDefault(f.marginHeight, "0") +
           "\" frameborder=\"" + border + "\" " + (f.noResize ? "noresize" : "") + ">";
}

QString NoFrames(Language language)
{
    const QString text = InLanguage(
        language, "<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>",
        "<p>Will be displayed if browser is unabled to handle frames.</p>");
    return QStringLiteral("<noframes>\r\n<body>\r\n") + text + "\r\n</body>\r\n</noframes>";
}
} // namespace

QString FramesetPage(const FramesetFields &fields)
{
    const QString b = fields.borders ? QStringLiteral("1") : QStringLiteral("0");
    // Takes a start tag without its closing bracket, because the border attributes are appended
    // here. The inner framesets are complete literals and carry none.
    const auto start = [&](const char *colsRows) {
        return QLatin1String(colsRows) + " frameborder=\"" + b + "\" framespacing=\"" + b +
               "\" border=\"" + b + "\">";
    };
    // The index picks the entered fields, the name is the link target: entry 0 is "Left" with two
    // frames but "Top" with three or four.
    const auto frame = [&](int i, const char *name) {
        return FrameLine(fields.frames[i], name, b);
    };
    QStringList lines;
    switch (fields.frameCount) {
    case 3:
        lines << start("<frameset rows=\"20%,80%\"") << frame(0, "Top")
              << QStringLiteral("<frameset cols=\"30%,70%\">") << frame(1, "Left")
              << frame(2, "Right") << QStringLiteral("</frameset>");
        break;
    case 4:
        lines << start("<frameset rows=\"20%,60%,20%\"") << frame(0, "Top")
              << QStringLiteral("<frameset cols=\"40%,60%\">") << frame(1, "Left")
              << frame(2, "Right") << QStringLiteral("</frameset>") << frame(3, "Bottom");
        break;
    // Any count other than 3 or 4 gives two columns.
    default:
        lines << start("<frameset cols=\"50%,50%\"") << frame(0, "Left") << frame(1, "Right");
        break;
    }
    lines << NoFrames(fields.language) << QStringLiteral("</frameset>");
    return QLatin1String(kFramesetDoctype) +
           "\r\n<html>\r\n<head>\r\n<title>Frame page</title>\r\n</head>\r\n" +
           lines.join(QStringLiteral("\r\n")) + "</html>";
}
