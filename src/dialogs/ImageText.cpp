/*
 * Turns picture settings into HTML and does the whole-number geometry behind image map areas.
 * ImageText writes either a sized picture or, through MapCoords, a picture with a one-area map.
 * ImageSourceOfSelection goes the other way and reads a source out of existing markup. The circle
 * and slider functions share HalfToEven, so their halves round alike.
 */
#include "ImageText.h"

#include "common/AsciiCase.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {
bool IsRectOrCircle(const QString &shape)
{
    return shape == QLatin1String("rect") || shape == QLatin1String("circle");
}

bool EndsValue(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
} // namespace

QString MapCoords(const ImageFields &f)
{
    if (IsRectOrCircle(f.shape)) {
        // A rectangle or circle needs its first three numbers and something drawn.
        if (f.left.trimmed().isEmpty() || f.top.trimmed().isEmpty() ||
            f.right.trimmed().isEmpty() || f.right.trimmed() == QLatin1String("0"))
            return {};
        QStringList parts{f.left, f.top, f.right};
        // The bottom value is not among the fields checked above; a circle leaves it out, since
        // its three numbers are centre and radius.
        if (f.shape == QLatin1String("rect"))
            parts << f.bottom;
        return parts.join(QLatin1Char(','));
    }
    // Points (1,2) and (3,4) give "1,2,3,4"; no points give an empty string, which stops
    // ImageText.
    if (f.shape == QLatin1String("poly")) {
        QStringList parts;
        for (const QPoint &p : f.points)
            parts << QString::number(p.x()) << QString::number(p.y());
        return parts.join(QLatin1Char(','));
    }
    return {};
}

QString ImageText(const ImageFields &f)
{
    if (f.source.trimmed().isEmpty())
        return {};
    const QString src = QLatin1String("<img src=\"") + f.source;
    if (!f.map)
        return src + QLatin1String("\"  border=\"0\" alt=\"") + f.alt +
               QLatin1String("\" style=\"WIDTH:") + QString::number(f.width) +
               QLatin1String("px; HEIGHT:") + QString::number(f.height) +
               QLatin1String("px\" title=\"") + f.title + QLatin1String("\">");
    const QString coords = MapCoords(f);
    if (coords.trimmed().isEmpty())
        return {};
    return src + QLatin1String("\"  border=\"0\" alt=\"My Image\" usemap=\"#") + f.mapName +
           QLatin1String("\">\r\n<map name=\"") + f.mapName +
           QLatin1String("\">\r\n <area shape=\"") + f.shape + QLatin1String("\" coords=\"") +
           coords + QLatin1String("\" href=\"") + f.href + QLatin1String("\" alt=\"") + f.alt +
           QLatin1String("\" title=\"") + f.title + QLatin1String("\"></map>\r\n");
}

// The search for "src=" starts at the img tag, so an earlier src of another element is passed
// over.
QString ImageSourceOfSelection(const QString &selected)
{
    const qsizetype img = AsciiIndexOf(selected, u"<img", 0, false);
    if (img < 0)
        return {};
    const qsizetype src = AsciiIndexOf(selected, u"src=", img, false);
    if (src < 0)
        return {};
    const qsizetype start = src + 4;
    const auto end = std::find_if(selected.begin() + start, selected.end(), EndsValue);
    // A value that runs to the end of the selection is not taken.
    if (end == selected.end())
        return {};
    return selected.mid(start, end - selected.begin() - start).remove(QLatin1Char('"')).trimmed();
}

// Division drops the half, so an odd value is moved away from zero when its truncated half is odd:
// 51 gives 25, then 26; -51 gives -25, then -26; 49 stays at 24.
int HalfToEven(int value)
{
    const int half = value / 2; // towards zero
    if (value % 2 == 0 || half % 2 == 0)
        return half;
    return value > 0 ? half + 1 : half - 1;
}

std::optional<Circle> CircleInBox(int x1, int y1, int x2, int y2)
{
    if (x2 == 0 && y2 == 0)
        return std::nullopt;
    // The differences keep their sign for the centre, and only the radius uses absolute values.
    // Box (10,20)-(61,80) has differences 51 and 60: centre (36,50), radius 26.
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    // A box dragged up or to the left has the same circle as one dragged the other way.
    return Circle{x1 + HalfToEven(dx), y2 - HalfToEven(dy),
                  HalfToEven(std::min(std::abs(dx), std::abs(dy)))};
}

Box OpticalBox(int width, int height, int inset)
{
    return {inset, inset, width - inset, height - inset};
}

// For shapes other than "rect" this is the same half that SliderCoords starts a circle's radius
// from, so the radius reaches 0 at the slider's end.
int SliderMaximum(const QString &shape, int width, int height)
{
    const int smaller = std::min(width, height);
    return shape == QLatin1String("rect") ? smaller : HalfToEven(smaller);
}

std::optional<SliderFields> SliderCoords(const QString &shape, int width, int height, int inset)
{
    if (shape == QLatin1String("rect")) {
        const Box b = OpticalBox(width, height, inset);
        return SliderFields{b.left, b.top, b.right, b.bottom};
    }
    // A 300 by 200 picture with inset 30 gives centre (150,100) and radius 100 - 30 = 70.
    if (shape == QLatin1String("circle"))
        return SliderFields{HalfToEven(width), HalfToEven(height),
                            HalfToEven(std::min(width, height)) - inset, std::nullopt};
    return std::nullopt;
}
