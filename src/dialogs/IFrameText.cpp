/*
 * Joins the entered values into one iframe element, using source and name a second time for the
 * fallback link inside it.
 */
#include "IFrameText.h"

QString IFrameText(const IFrameFields &f)
{
    return QStringLiteral("<iframe src=\"") + f.source + "\" width=\"" + f.width + "\" height=\"" +
           f.height + "\" name=\"" + f.name +
           "\">\r\n<p>Your browser is unable to display inline frames:\r\n"
           "Use a simple link instead:<a href=\"" +
           f.source + "\">" + f.name + "</a></p>\r\n</iframe>\r\n";
}
