#pragma once
// The check's removal of blank font pairs and blank links, as passes over a PassChain's text
// (HtmlCheck.h has the functions on a whole text).
#include <QString>
#include <QStringView>

// Each returns the number of pairs removed and sets changed; the changed text is then in out.
int RemoveBlankFontTagsInto(QStringView text, QString &out, bool &changed);
int RemoveBlankLinksInto(QStringView text, QString &out, bool &changed);
