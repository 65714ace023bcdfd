/*
 * Checks the HTML that a form dialog inserts, byte for byte, including blanks and CRLF line ends.
 * FormText builds the form from a FormFields value, UploadToggled gives the list choices that go
 * with the upload box, and SelectListText writes a sample list. The constants below are the
 * building blocks that the expected forms are put together from.
 */
#include "dialogs/FormText.h"

#include <gtest/gtest.h>

namespace {
const QString kStart = "\r\n<form name=\"MyForm\" action=\"mailto:info@example.com\" "
                       "method=\"get\" enctype=\"application/x-www-form-urlencoded\" >"
                       "\r\n<br>My New Form \r\n<br>\r\n";
const QString kInput = "<input name=\"MyInput\" type=\"text\" size=\"50\" maxlength=\"50\" "
                       "value=\"Enter text\" >\r\n";
const QString kUpload = "<input name=\"Upload\" type=\"file\" size=\"50\" maxlength=\"100000\" "
                        "accept=\"text/*\" >\r\n";
const QString kSubmit = "<br><input type=\"submit\" value=\" Submit \" >\r\n";
const QString kReset = "<input type=\"reset\" value=\" Reset \" >\r\n";
const QString kEnd = "</form>\r\n";
} // namespace

TEST(FormText, BuildsTheStartTagCaptionAndTheTickedFieldsInOrder)
{
    // A default FormFields has input, submit and reset ticked and upload not, so "none" has to
    // clear three boxes and "all" has to set just one.
    FormFields none;
    none.input = none.submit = none.reset = false;
    FormFields all;
    all.upload = true;
    FormFields uploadOnly = none;
    uploadOnly.upload = true;
    struct Case {
        const char *what;
        FormFields fields;
        QString expected;
    } cases[] = {
        {"defaults", FormFields(), kStart + kInput + kSubmit + kReset + kEnd},
        {"every box", all, kStart + kInput + kUpload + kSubmit + kReset + kEnd},
        {"no box", none, kStart + kEnd},
        {"upload only", uploadOnly, kStart + kUpload + kEnd},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormText(c.fields), c.expected) << c.what;
}

TEST(FormText, WritesValuesAsEnteredAndTheSubmitScriptAfterThreeBlanks)
{
    FormFields f;
    f.name = " a b ";
    f.action = "";
    f.method = "post";
    f.encType = "text/plain";
    f.onSubmit = "return check(this)";
    f.input = f.submit = f.reset = false;
    // With a script, three blanks stand before "onsubmit" and none before the ">". Without one, a
    // single blank stands before the ">", as in kStart.
    EXPECT_EQ(FormText(f), "\r\n<form name=\" a b \" action=\"\" method=\"post\" "
                           "enctype=\"text/plain\"   onsubmit=\"return check(this)\">"
                           "\r\n<br>My New Form \r\n<br>\r\n</form>\r\n");
    // A blank script is left out; one with blanks around it is written as typed.
    f.onSubmit = "   ";
    EXPECT_TRUE(FormText(f).contains("enctype=\"text/plain\" >"));
    f.onSubmit = " go() ";
    EXPECT_TRUE(FormText(f).contains("  onsubmit=\" go() \">"));
}

TEST(FormText, UploadAsksForPostInMultipartAndItsRemovalOnlyResetsTheEncoding)
{
    // The choices are indexes into FormMethods and FormEncTypes. QList::value returns an empty
    // string for an index out of range, so a wrong index fails the comparison instead of stopping
    // the run. A method of -1 names no entry: switching the upload off picks no method.
    const UploadChoice on = UploadToggled(true);
    EXPECT_EQ(FormMethods().value(on.method), "post");
    EXPECT_EQ(FormEncTypes().value(on.encType), "multipart/form-data");
    const UploadChoice off = UploadToggled(false);
    EXPECT_EQ(off.method, -1);
    EXPECT_EQ(FormEncTypes().value(off.encType), "application/x-www-form-urlencoded");
    EXPECT_EQ(FormMethods(), QStringList({"get", "post", ""}));
}

TEST(SelectListText, ListOfThreeOrDropDownOfOne)
{
    // Both forms share these options. They differ in the size and in the element's name, which has
    // to be the same in the name attribute and at both places in the script.
    const QString options = "<option value=\"Option1\">This is Caption1</option>\r\n"
                            "<option value=\"Option2\">This is Caption2</option>\r\n"
                            "<option value=\"Option3\">This is Caption3</option>\r\n"
                            "</select>\r\n";
    EXPECT_EQ(SelectListText(false),
              "<select name=\"Selectbox1\" size=\"3\"\r\n"
              "onchange=\"alert(this.form.Selectbox1.options[this.form.Selectbox1."
              "selectedIndex].value)\">\r\n" +
                  options);
    EXPECT_EQ(SelectListText(true),
              "<select name=\"Dropbox1\" size=\"1\"\r\n"
              "onchange=\"alert(this.form.Dropbox1.options[this.form.Dropbox1."
              "selectedIndex].value)\">\r\n" +
                  options);
}
