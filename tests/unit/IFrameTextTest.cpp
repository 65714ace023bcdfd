/*
 * Compares the whole text that IFrameText builds, once from default fields and once from fields
 * with blanks, an ampersand and empty values.
 */
#include "dialogs/IFrameText.h"

#include <gtest/gtest.h>

TEST(IFrameTextTest, InlineFrameWithItsFallbackLink)
{
    // The address and the name each appear twice, in the frame and in its fallback link, so both
    // places must receive the same text.
    const struct {
        IFrameFields in;
        QString text;
    } cases[] = {
        {{}, // the dialog's defaults
         "<iframe src=\"Seite.htm\" width=\"400\" height=\"400\" name=\"Inline Page\">\r\n"
         "<p>Your browser is unable to display inline frames:\r\n"
         "Use a simple link instead:<a href=\"Seite.htm\">Inline Page</a></p>\r\n"
         "</iframe>\r\n"},
        {{"", " 50% ", "", "http://x.de/?a=1&b=2"}, // written as entered
         "<iframe src=\"http://x.de/?a=1&b=2\" width=\" 50% \" height=\"\" name=\"\">\r\n"
         "<p>Your browser is unable to display inline frames:\r\n"
         "Use a simple link instead:<a href=\"http://x.de/?a=1&b=2\"></a></p>\r\n"
         "</iframe>\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IFrameText(c.in), c.text);
}
