#pragma once
// HTML text cut into tokens (tags, text runs, comments, declarations), each with a key that
// stays the same when the browser engine writes the token back in its own form: tag names
// in lower case, entities in text decoded, line breaks as LF. Linear in the text's length.
#include <QList>
#include <QString>
#include <QStringView>

struct HtmlToken {
    enum Kind { Text, StartTag, EndTag, Comment, Declaration };
    Kind kind = Text;
    qsizetype start = 0; // offsets into the text
    qsizetype end = 0;
    QString key; // what must match for two tokens to stand for the same thing
};

QList<HtmlToken> TokenizeHtml(QStringView html);

// The text with character references decoded (numeric ones and the common named ones).
QString DecodeEntities(QStringView text);
