#pragma once
// The HTML of one picture: a plain img element sized from the picture, or an img element
// that uses an image map with one area. Also the arithmetic of the map's coordinates.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

struct ImageFields {
    QString source; // the src value: full path or file name, as the user chose
    int width = 0;  // of the shown picture; 0 without one
    int height = 0;
    QString alt, title;
    bool map = false;
    QString mapName;
    QString shape; // "rect", "circle", "poly" or whatever was typed
    QString left, top, right, bottom;
    QList<QPoint> points; // every press on the picture, in order (poly)
    QString href;
};

// The element text; empty when there is nothing to build (no source, or a map without
// usable coordinates).
QString ImageText(const ImageFields &fields);

// The area's coords value for the shape; empty when the coordinates are missing.
QString MapCoords(const ImageFields &fields);

// The src value of the first img tag of a selected text: from behind "src=" up to the next
// blank or line break, without double quotes, trimmed. Empty when there is none or nothing
// follows the value.
QString ImageSourceOfSelection(const QString &selected);

// Half a value, a tie going to the even neighbour (51 -> 26, 49 -> 24).
int HalfToEven(int value);

struct Circle {
    int centreX, centreY, radius;
};
// The circle fitted in the box (x1, y1)-(x2, y2): radius half the shorter side, centred on
// the box, whichever way it was dragged. None when x2 and y2 are both 0 (nothing drawn yet).
std::optional<Circle> CircleInBox(int x1, int y1, int x2, int y2);

struct Box {
    int left, top, right, bottom;
};
// The figure's box in optical mode: the picture inset by the slider position on all sides.
Box OpticalBox(int width, int height, int inset);

// The slider's range for a picture: the smaller side for a rectangle, half of it otherwise.
int SliderMaximum(const QString &shape, int width, int height);

// The coordinate fields the slider sets. A rectangle sets all four; a circle sets centre and
// radius (no bottom); a polygon sets none.
struct SliderFields {
    int left, top, right;
    std::optional<int> bottom;
};
std::optional<SliderFields> SliderCoords(const QString &shape, int width, int height, int inset);
