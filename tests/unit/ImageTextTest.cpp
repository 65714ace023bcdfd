/*
 * Checks the HTML built for a picture, alone or with a one-area image map, and the arithmetic that
 * places a figure on it. Picture fills a complete set of fields and Map extends it with a shape
 * and its edges, so a case states just what matters to it. MapCoords turns those fields into the
 * coords list that ImageText writes; when the list is empty, ImageText returns an empty text. The
 * circle and slider tests check the numbers on their own.
 */
#include "dialogs/ImageText.h"

#include <gtest/gtest.h>

namespace {
ImageFields Picture(const QString &source, int width, int height)
{
    ImageFields f;
    f.source = source;
    f.width = width;
    f.height = height;
    f.alt = QStringLiteral("Comment");
    f.title = QStringLiteral("Title");
    f.mapName = QStringLiteral("MapName");
    f.href = QStringLiteral("http://www.example.com/");
    return f;
}

// The edges are texts so that blank and padded entries can be tested. For a circle, left and top
// hold the centre and right the radius; a poly takes its coordinates from the points.
ImageFields Map(const QString &shape, const QString &l, const QString &t, const QString &r,
                const QString &b, QList<QPoint> points = {})
{
    ImageFields f = Picture(QStringLiteral("a.gif"), 300, 200);
    f.map = true;
    f.shape = shape;
    f.left = l;
    f.top = t;
    f.right = r;
    f.bottom = b;
    f.points = points;
    return f;
}
} // namespace

TEST(ImageText, PlainImageCarriesThePictureSize)
{
    EXPECT_EQ(ImageText(Picture("a.gif", 300, 200)),
              "<img src=\"a.gif\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:300px; "
              "HEIGHT:200px\" title=\"Title\">");
    // A name typed by hand without a picture loaded.
    EXPECT_EQ(ImageText(Picture("C:\\pics\\b.png", 0, 0)),
              "<img src=\"C:\\pics\\b.png\"  border=\"0\" alt=\"Comment\" style=\"WIDTH:0px; "
              "HEIGHT:0px\" title=\"Title\">");
    EXPECT_EQ(ImageText(Picture("", 300, 200)), "");
    EXPECT_EQ(ImageText(Picture("  ", 300, 200)), "");
}

TEST(ImageText, MapHoldsOneAreaOnTheClosingLine)
{
    // With a map the size is left out and the image gets a fixed alt text, while Comment and Title
    // go to the area.
    EXPECT_EQ(ImageText(Map("rect", "20", "20", "280", "180")),
              "<img src=\"a.gif\"  border=\"0\" alt=\"My Image\" usemap=\"#MapName\">\r\n"
              "<map name=\"MapName\">\r\n"
              " <area shape=\"rect\" coords=\"20,20,280,180\" href=\"http://www.example.com/\" "
              "alt=\"Comment\" title=\"Title\"></map>\r\n");
    ImageFields noSource = Map("rect", "1", "2", "3", "4");
    noSource.source.clear();
    EXPECT_EQ(ImageText(noSource), "");
}

TEST(ImageText, AreaCoordinatesPerShape)
{
    const QList<QPoint> three{{1, 2}, {3, 4}, {5, 6}};
    // A rect gives nothing when all edges are 0 or left is blank, yet a blank bottom is kept and
    // leaves a trailing comma. A circle needs a top and a radius other than 0.
    struct Case {
        const char *name;
        ImageFields fields;
        QString coords; // empty: nothing is built
    } cases[] = {
        {"rect", Map("rect", "20", "20", "280", "180"), "20,20,280,180"},
        {"rect bottom left as typed", Map("rect", "1", "2", "3", ""), "1,2,3,"},
        {"circle drops bottom", Map("circle", "150", "100", "80", "999"), "150,100,80"},
        {"poly from the points", Map("poly", "0", "0", "0", "0", three), "1,2,3,4,5,6"},
        {"poly of one point", Map("poly", "0", "0", "0", "0", {{7, 8}}), "7,8"},
        {"rect not drawn", Map("rect", "0", "0", "0", "0"), ""},
        {"circle radius 0", Map("circle", "5", "5", " 0 ", "0"), ""},
        {"rect left blank", Map("rect", "", "2", "3", "4"), ""},
        {"circle top blank", Map("circle", "1", " ", "3", "4"), ""},
        {"poly without points", Map("poly", "1", "2", "3", "4"), ""},
        {"unknown shape", Map("default", "1", "2", "3", "4", three), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MapCoords(c.fields), c.coords) << c.name;
        const QString html = ImageText(c.fields);
        if (c.coords.isEmpty())
            EXPECT_EQ(html, "") << c.name;
        else
            EXPECT_TRUE(html.contains("coords=\"" + c.coords + "\"")) << c.name;
    }
}

TEST(ImageText, SourceOfTheFirstSelectedImage)
{
    // The src has to follow the opening of an img tag, so the one standing before it in the
    // seventh case is ignored.
    struct Case {
        const char *selected, *source;
    } cases[] = {
        {"<img src=\"pic.gif\" alt=\"x\">", "pic.gif"},
        {"<IMG SRC=\"pics/a.gif\" border=0>", "pics/a.gif"},
        {"<img src=\"C:\\pics\\a.gif\" />", "C:\\pics\\a.gif"},
        {"<p><img alt=\"a\" src=b.png\r\nwidth=3></p>", "b.png"},
        {"<img src=\"one.gif\" > <img src=\"two.gif\" >", "one.gif"},
        // Nothing follows the value: it is not taken.
        {"<img src=\"pic.gif\">", ""},
        {"src=\"x.gif\" <img alt=\"y\">", ""},
        {"<p>no picture</p>", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageSourceOfSelection(QString::fromLatin1(c.selected)), c.source) << c.selected;
}

TEST(ImageText, HalvesRoundTiesToEven)
{
    // A tie goes to the even neighbour: 51 gives 25.5 and so 26, 49 gives 24.5 and so 24. Negative
    // values mirror this.
    const std::pair<int, int> cases[] = {{51, 26}, {49, 24},   {30, 15},   {1, 0},  {3, 2},
                                         {0, 0},   {-51, -26}, {-49, -24}, {-3, -2}};
    for (const auto &[value, half] : cases)
        EXPECT_EQ(HalfToEven(value), half) << value;
}

TEST(ImageText, CircleFittedInABox)
{
    // The signed half width and half height are added to the first corner, and the smaller half
    // without its sign is the radius. From 10,10 to 61,40 the halves are 26 and 15, giving centre
    // 36,25 and radius 15. Dragged back, 61 - 26 puts the centre at 35. A second corner of 0,0
    // gives no circle, even from 7,9.
    struct Case {
        int x1, y1, x2, y2;
        std::optional<Circle> circle;
    } cases[] = {
        {10, 10, 61, 40, Circle{36, 25, 15}},
        {20, 20, 280, 180, Circle{150, 100, 80}},
        {0, 0, 40, 100, Circle{20, 50, 20}},
        // Dragged up and to the left: the same circle, never a negative radius.
        {61, 40, 10, 10, Circle{35, 25, 15}},
        {0, 0, 0, 0, std::nullopt},
        {7, 9, 0, 0, std::nullopt},
        {0, 0, 0, 8, Circle{0, 4, 0}},
    };
    for (const Case &c : cases) {
        const auto got = CircleInBox(c.x1, c.y1, c.x2, c.y2);
        // Ends the test when only one side has a circle, so c.circle can be dereferenced below
        // without a check of its own.
        ASSERT_EQ(got.has_value(), c.circle.has_value()) << c.x1 << "," << c.y1;
        if (got) {
            EXPECT_EQ(got->centreX, c.circle->centreX) << c.x1 << "," << c.y1;
            EXPECT_EQ(got->centreY, c.circle->centreY) << c.x1 << "," << c.y1;
            EXPECT_EQ(got->radius, c.circle->radius) << c.x1 << "," << c.y1;
        }
    }
}

TEST(ImageText, SliderInsetsTheFigure)
{
    EXPECT_EQ(SliderMaximum("rect", 300, 200), 200);
    EXPECT_EQ(SliderMaximum("circle", 300, 200), 100);
    EXPECT_EQ(SliderMaximum("poly", 300, 201), 100);
    EXPECT_EQ(SliderMaximum("circle", 301, 201), 100);
    // Half of 203 is 101.5 and rounds up to 102, while half of 201 is 100.5 and rounds down to
    // 100.
    EXPECT_EQ(SliderMaximum("circle", 303, 203), 102);

    const auto rect = SliderCoords("rect", 300, 200, 20);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->left, 20);
    EXPECT_EQ(rect->top, 20);
    EXPECT_EQ(rect->right, 280);
    EXPECT_EQ(rect->bottom, 180);
    // A circle reuses the edges: left and top are the centre, right is the radius, 100 - 20 = 80,
    // and bottom stays unset.
    const auto circle = SliderCoords("circle", 300, 200, 20);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->left, 150);
    EXPECT_EQ(circle->top, 100);
    EXPECT_EQ(circle->right, 80);
    EXPECT_FALSE(circle->bottom);
    EXPECT_FALSE(SliderCoords("poly", 300, 200, 20));

    const Box box = OpticalBox(300, 200, 20);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 280);
    EXPECT_EQ(box.bottom, 180);
}
