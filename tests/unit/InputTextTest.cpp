/*
 * Checks the form field text that InputText writes for each type, and the helpers that go with
 * choosing a type. Sample gives the text fields short marks of their own, so the expected text
 * shows which field ends up in which attribute. InputText compares the type without regard to
 * case, while InputTypeChanged takes the exact spelling, so the two treat a type such as Text
 * differently.
 */
#include "dialogs/InputText.h"

#include <gtest/gtest.h>

namespace {
InputFields Sample(const QString &type, bool imageButton = false)
{
    InputFields f;
    f.name = "N";
    f.size = "S";
    f.length = "L";
    f.type = type;
    f.value = "V";
    f.click = "C()";
    f.image = "I.png";
    f.imageButton = imageButton;
    return f;
}
} // namespace

TEST(InputText, OneFieldPerType)
{
    // Size and length become cols and rows in a textarea. Submit and reset write fixed captions
    // instead of V, password leaves the value out, and an unknown or empty type gives an empty
    // text.
    struct Case {
        QString type;
        bool imageButton;
        QString expected;
    } cases[] = {
        {"text", false,
         "<br>Enter text:<br><input name=\"N\" type=\"text\" size=\"S\" maxlength=\"L\" "
         "value=\"V\">"},
        // Matched ignoring case, written as typed.
        {"Text", false,
         "<br>Enter text:<br><input name=\"N\" type=\"Text\" size=\"S\" maxlength=\"L\" "
         "value=\"V\">"},
        {"hidden", false, "<br><input name=\"N\" type=\"hidden\" value=\"V\">"},
        {"password", false,
         "<br>Enter password:<br><input name=\"N\" type=\"password\" size=\"S\" "
         "maxlength=\"L\">"},
        {"file", false, "<br>File:<br><input name=\"N\" type=\"file\" size=\"S\" value=\"\">"},
        {"submit", false, "<br><input name=\"N\" type=\"submit\" value=\"Submit\">"},
        {"RESET", false, "<br><input name=\"N\" type=\"RESET\" value=\"Reset\">"},
        {"radio", false, "<br><input name=\"N\" type=\"radio\" value=\"V\">V<br>"},
        {"checkbox", false, "<br><input name=\"N\" type=\"checkbox\" value=\"V\">V<br>"},
        {"button", false, "<br><input name=\"N\" type=\"button\" value=\"V\" onclick=\"C()\">"},
        {"button", true,
         "<br><button name=\"N\" type=\"button\" value=\"V\" onclick=\"C()\">\r\n"
         "<img src=\"I.png\"  alt=\"V\"><br>\r\n</button><br>"},
        {"textarea", false,
         "<br><textarea name=\"N\" cols=\"S\" rows=\"L\" wrap=\"hard\">V</textarea><br>"},
        // The picture flag belongs to buttons alone.
        {"textarea", true,
         "<br><textarea name=\"N\" cols=\"S\" rows=\"L\" wrap=\"hard\">V</textarea><br>"},
        {"image", false, "<br><input type=\"image\" src=\"I.png\" alt=\"Submit\">"},
        {"range", false, ""},
        {"", true, ""},
        {"Täxt", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InputText(Sample(c.type, c.imageButton)), c.expected)
            << c.type.toStdString() << " " << c.imageButton;
}

TEST(InputText, ValuesAreWrittenAsEntered)
{
    // Blanks and the quote reach the attribute unchanged, and an empty name still gets its
    // attribute.
    InputFields f = Sample("hidden");
    f.name = "";
    f.value = " a\"b ";
    EXPECT_EQ(InputText(f), "<br><input name=\"\" type=\"hidden\" value=\" a\"b \">");
}

TEST(InputText, ChoosingATypeSetsItsNameLabelsAndLength)
{
    // A type not matched exactly gets the textarea layout with Cols, Rows and length 5; image, the
    // empty type and Text with a capital all end up there.
    struct Case {
        QString type;
        const char *name;
        bool textArea;
    } cases[] = {
        {"text", "input1", false},        {"hidden", "hidden1", false},
        {"password", "password1", false}, {"button", "button1", false},
        {"radio", "radiobutton1", false}, {"checkbox", "checkbox1", false},
        {"file", "file1", false},         {"submit", "submit1", false},
        {"reset", "reset1", false},       {"textarea", "textarea1", true},
        {"image", "textarea1", true},     {"Text", "textarea1", true},
        {"", "textarea1", true},
    };
    for (const Case &c : cases) {
        const InputTypeLayout l = InputTypeChanged(c.type);
        EXPECT_EQ(l.name, c.name) << c.type.toStdString();
        EXPECT_EQ(l.sizeCaption, c.textArea ? "Cols" : "Size") << c.type.toStdString();
        EXPECT_EQ(l.lengthCaption, c.textArea ? "Rows" : "MaxLength") << c.type.toStdString();
        EXPECT_EQ(l.length, c.textArea ? "5" : "50") << c.type.toStdString();
    }
}

TEST(InputText, KindsIndexTheTypeList)
{
    const std::pair<int, const char *> kinds[] = {
        {InputKindText, "text"},         {InputKindHidden, "hidden"},
        {InputKindPassword, "password"}, {InputKindButton, "button"},
        {InputKindRadio, "radio"},       {InputKindCheckbox, "checkbox"},
        {InputKindFile, "file"},         {InputKindTextarea, "textarea"}};
    // value() returns an empty text for an index out of range, so a wrong kind fails the
    // comparison and does not crash.
    for (const auto &[kind, type] : kinds)
        EXPECT_EQ(InputTypes().value(kind), type);
    // Seven types come before submit and fill 0 to 6, so textarea has index 9 and
    // InputKindTextarea must equal it; a type inserted earlier would shift it.
    EXPECT_EQ(InputTypes().size(), 11);
    EXPECT_EQ(InputTypes().mid(7), QStringList({"submit", "reset", "textarea", "image"}));
}

TEST(InputText, PictureNameDropsTheFolder)
{
    // What follows the last slash is kept; a name without a slash comes back whole.
    EXPECT_EQ(InputPictureName("/home/u/pics/knopf.gif"), "knopf.gif");
    EXPECT_EQ(InputPictureName("knopf.gif"), "knopf.gif");
}
