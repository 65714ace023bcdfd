/*
 * Checks the HTML of an object element against exact strings, down to blanks and line breaks.
 * ObjectText turns a set of fields into the element, while ObjectPresetFor supplies starting
 * values for such fields and a ready body for each kind of content. The remaining test covers the
 * list of MIME types and the single parameter line.
 */
#include "dialogs/ObjectText.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest calls this for QString values in failure messages and shows line breaks as visible
// escapes. It is found through the global namespace of QString, so it would not be picked up from
// the unnamed namespace below.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << QString(text).replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}

namespace {
ObjectFields Sized()
{
    ObjectFields f;
    f.width = "300";
    f.height = "300";
    // A lone # counts as no map, so the element built from these fields has no usemap attribute.
    f.usemap = "#";
    return f;
}
} // namespace

TEST(ObjectText, AttributesAndBody)
{
    struct Case {
        const char *what;
        ObjectFields fields;
        QString expected;
    } cases[] = {
        {"no preset, only the size", Sized(),
         "\r\n<object width=\"300\" height=\"300\">\r\n</object>\r\n"},
        {"every attribute in its place, the map last",
         [] {
             // The attribute names are left at their defaults, which the expected text shows as
             // name, classid and codebase.
             ObjectFields f = Sized();
             f.name = "n";
             f.classId = "c";
             f.code = "cb";
             f.border = "0";
             f.usemap = "#karte";
             f.body = "<param name=\"a\" value=\"b\">\r\n<param name=\"c\" value=\"d\">";
             return f;
         }(),
         "\r\n<object name=\"n\" classid=\"c\" codebase=\"cb\" width=\"300\" height=\"300\" "
         "border=\"0\" usemap=\"#karte\">\r\n<param name=\"a\" value=\"b\">\r\n"
         "<param name=\"c\" value=\"d\">\r\n</object>\r\n"},
        {"attribute names as the labels read, values as entered",
         [] {
             // The attribute names can be exchanged separately from their values. A name of blanks
             // drops the whole attribute, so "codetype" does not appear, while the leading blank
             // of " MyFile.txt" is kept. The map is compared without its outer blanks.
             ObjectFields f;
             f.classAttribute = "data";
             f.classId = " MyFile.txt";
             f.codeAttribute = "type";
             f.code = "text/plain";
             f.nameAttribute = "codetype";
             f.name = "   ";
             f.usemap = " # ";
             return f;
         }(),
         "\r\n<object data=\" MyFile.txt\" type=\"text/plain\">\r\n</object>\r\n"},
        {"a body of blanks counts as none",
         [] {
             ObjectFields f;
             // Writing this body as it is would add a further line break. The expected text has
             // just the one behind the opening tag.
             f.body = " \r\n ";
             return f;
         }(),
         "\r\n<object>\r\n</object>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ObjectText(c.fields), c.expected);
    }
}

TEST(ObjectText, Presets)
{
    const ObjectPreset java = ObjectPresetFor(ObjectPresetKind::Java, "200", "100");
    // The size goes into the applet tag as well, so the preset has to be fetched with the current
    // width and height.
    EXPECT_EQ(java.body, "<applet code=\"myJava.class\" width=\"200\" height=\"100\" "
                         "alt=\"Java-Applet\">\r\n</applet>");
    EXPECT_EQ(java.nameAttribute, "codetype");
    EXPECT_EQ(java.name, "application/java-vm");
    EXPECT_EQ(java.classId, "java:myJava.class");
    // Of the presets checked for this flag, Java turns the map off and Data leaves it on.
    EXPECT_FALSE(java.mapEnabled);

    const ObjectPreset data = ObjectPresetFor(ObjectPresetKind::Data, "1", "2");
    EXPECT_EQ(data.classAttribute, "data");
    EXPECT_EQ(data.codeAttribute, "type");
    EXPECT_EQ(data.classId, "MyFile.txt");
    EXPECT_EQ(data.code, "text/plain");
    EXPECT_TRUE(data.mapEnabled);
    EXPECT_EQ(data.body, "<param name=\"src\" value=\"MyFile.txt\">");

    const ObjectPreset activeX = ObjectPresetFor(ObjectPresetKind::ActiveX, "1", "2");
    EXPECT_EQ(activeX.name, "Mediaplayer");
    EXPECT_EQ(activeX.classId, "CLSID:05589FA1-C356-11CE-BF01-00AA0055595A");
    EXPECT_EQ(activeX.body, "<param name=\"filename\" value=\"MyVideo.mpg\">");

    const ObjectPreset flash = ObjectPresetFor(ObjectPresetKind::Flash, "640", "480");
    EXPECT_EQ(flash.classAttribute, "classid");
    EXPECT_EQ(flash.code, kFlashCodebase);
    const QStringList lines = flash.body.split("\r\n");
    // Ten lines that each end in a line break split into eleven parts, the last one empty. The
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 11); // the last line break ends the block
    EXPECT_EQ(lines[0], "<param name=\"movie\" value=\"MyFlash.swf\">");
    EXPECT_EQ(lines[4], "    <param name=\"bgcolor\" value=\"#000000\">");
    // The embed tag repeats the size given to the preset.
    EXPECT_EQ(lines[6], "           bgcolor=\"#000000\" width=\"640\" height=\"480\" "
                        "swLiveConnect=\"false\"");
    EXPECT_EQ(lines[8], "           pluginspage=\"" + QString(kFlashPluginPage) + "\">");
    EXPECT_EQ(lines[9], "    </embed>");
    EXPECT_EQ(lines[10], "");
}

TEST(ObjectText, MimeTypesAndParameterLines)
{
    const QStringList &types = ObjectMimeTypes();
    // Size, both ends and one entry between them pin the list, so adding or moving a type needs a
    // change here.
    EXPECT_EQ(types.size(), 53);
    EXPECT_EQ(types.front(), "application/acad");
    EXPECT_EQ(types.back(), "video/x-sgi-movie");
    EXPECT_EQ(types.indexOf("application/java-vm"), 4);
    EXPECT_EQ(ObjectParamLine("autostart", "true"), "<param name=\"autostart\" value=\"true\">");
}
