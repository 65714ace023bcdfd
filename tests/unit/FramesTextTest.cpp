/*
 * Checks whole frameset pages for two, three and four frames. Each case fills a FramesetFields
 * value, FramesetPage turns it into a page, and the result is compared with text put together by
 * the helpers below.
 */
#include "dialogs/FramesText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
const QString kHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                      "\"http://www.w3.org/TR/html4/frameset.dtd\">\r\n"
                      "<html>\r\n<head>\r\n<title>Frame page</title>\r\n</head>\r\n";
// The noframes block follows the last frame inside the outer frameset, in the language of the
// fields.
QString NoFrames(const char *text)
{
    return QStringLiteral("<noframes>\r\n<body>\r\n") + QString::fromUtf8(text) +
           "\r\n</body>\r\n</noframes>";
}
const QString kGerman =
    NoFrames("<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>");
const QString kEnglish =
    NoFrames("<p>Will be displayed if browser is unabled to handle frames.</p>");
// Lines are joined by CRLF with none after the last, so "</html>" follows "</frameset>" directly.
QString Page(const QStringList &lines)
{
    return kHead + lines.join("\r\n") + "</html>";
}
} // namespace

TEST(FramesTextTest, EachLayoutAsAWholePage)
{
    FramesetFields two; // the dialog's defaults
    // Index 2 is the third frame. With a count of two its source must not show up in the page.
    two.frames[2].source = "ignored.htm";

    // Only the count changes here, yet the first frame's name goes from "Left" to "Top": the names
    // follow from the layout and not from the fields.
    FramesetFields three;
    three.frameCount = 3;

    FramesetFields four;
    four.frameCount = 4;
    four.borders = false;
    four.language = Language::English;
    // The values are source, scrolling, margin width, margin height and the noresize switch. Blank
    // scrolling is written as "auto" and blank margins as "0", not as the 5 of an untouched frame.
    // Without noresize the blank before the ">" stays.
    four.frames[1] = {"links.htm", " ", "", " ", false};
    // Different margins, 10 and 2, show that width and height are not swapped.
    four.frames[3] = {"fuss.htm", "no", "10", "2", true};

    const struct {
        const char *what;
        FramesetFields in;
        QString page;
    } cases[] = {
        {"two frames side by side; frames beyond the count are ignored", two,
         Page({"<frameset cols=\"50%,50%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">",
               "<frame src=\"Frame1.htm\" name=\"Left\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"1\" noresize>",
               "<frame src=\"Frame2.htm\" name=\"Right\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"1\" noresize>",
               kGerman, "</frameset>"})},
        {"three frames: a top row over two columns", three,
         Page({"<frameset rows=\"20%,80%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">",
               "<frame src=\"Frame1.htm\" name=\"Top\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"1\" noresize>",
               "<frameset cols=\"30%,70%\">",
               "<frame src=\"Frame2.htm\" name=\"Left\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"1\" noresize>",
               "<frame src=\"Frame3.htm\" name=\"Right\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"1\" noresize>",
               "</frameset>", kGerman, "</frameset>"})},
        {"four frames, no borders, blanks written as their defaults, English", four,
         Page({"<frameset rows=\"20%,60%,20%\" frameborder=\"0\" framespacing=\"0\" border=\"0\">",
               "<frame src=\"Frame1.htm\" name=\"Top\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"0\" noresize>",
               "<frameset cols=\"40%,60%\">",
               "<frame src=\"links.htm\" name=\"Left\" scrolling=\"auto\" marginwidth=\"0\" "
               "marginheight=\"0\" frameborder=\"0\" >",
               "<frame src=\"Frame3.htm\" name=\"Right\" scrolling=\"auto\" marginwidth=\"5\" "
               "marginheight=\"5\" frameborder=\"0\" noresize>",
               "</frameset>",
               "<frame src=\"fuss.htm\" name=\"Bottom\" scrolling=\"no\" marginwidth=\"10\" "
               "marginheight=\"2\" frameborder=\"0\" noresize>",
               kEnglish, "</frameset>"})},
    };
    // The page is compared as one string, so a difference in a single blank or line break fails
    // the case.
    for (const auto &c : cases)
        EXPECT_EQ(FramesetPage(c.in), c.page) << c.what;
}
