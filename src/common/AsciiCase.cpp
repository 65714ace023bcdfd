/*
 * Folds, compares, searches and replaces text by the per-character rules of AsciiLowerChar and
 * AsciiUpperChar, so without matching case a letter such as Ä still matches only itself.
 * AsciiReplaceAll steps through the text with AsciiIndexOf, which confirms a candidate with
 * AsciiEqualsIgnoreCase.
 */
#include "AsciiCase.h"

QString AsciiLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text)
        *d++ = AsciiLowerChar(c);
    return out;
}

QString AsciiUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text)
        *d++ = AsciiUpperChar(c);
    return out;
}

bool AsciiEqualsIgnoreCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i]))
            return false;
    return true;
}

qsizetype AsciiIndexOf(QStringView text, QStringView pattern, qsizetype from, bool matchCase)
{
    if (from < 0)
        from = 0;
    if (pattern.isEmpty())
        return from <= text.size() ? from : -1;
    if (matchCase)
        return text.indexOf(pattern, from, Qt::CaseSensitive);
    const QChar first = AsciiLowerChar(pattern[0]);
    // A pattern longer than the text makes last negative, so the loop does not run and the result
    // is -1.
    const qsizetype last = text.size() - pattern.size();
    for (qsizetype i = from; i <= last; ++i) {
        if (AsciiLowerChar(text[i]) != first)
            continue;
        if (AsciiEqualsIgnoreCase(text.mid(i + 1, pattern.size() - 1), pattern.mid(1)))
            return i;
    }
    return -1;
}

QString AsciiReplaceAll(const QString &text, QStringView pattern, QStringView replacement)
{
    // An empty pattern would be found at the same place again and again, so it has to leave here.
    if (pattern.isEmpty())
        return text;
    QString out;
    qsizetype done = 0;
    for (qsizetype at = AsciiIndexOf(text, pattern, 0, false); at >= 0;
         at = AsciiIndexOf(text, pattern, at + pattern.size(), false)) {
        out += QStringView(text).mid(done, at - done);
        out += replacement;
        done = at + pattern.size();
    }
    // A match moves done to at least 1, so 0 means nothing was found.
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}
