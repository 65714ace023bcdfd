#pragma once
// Slow reference versions of the HTML check: each step done the plain way, by searching the
// whole text again and editing it in place, exactly in the order the check's rules are written.
// Used only to compare the fast one-pass functions against.
#include <QString>
#include <QStringList>

namespace check_oracle {

QString QuoteAttributeValues(QString s);
QString RemoveEmptyFormatting(QString s);
QString SaveHeadSection(const QString &s);
bool IsInsideTag(const QString &s, int position);
QString JoinBrokenTags(QString s);
QString RestoreHeadSection(const QString &s, const QString &savedHead);
QString CompleteSkeleton(QString s);
QString DisableTag(int position, const QString &pattern, QString s);
QString CheckTagPair(const QString &open, const QString &close, QString s,
                     const QStringList &messages, QString &report);
QString SqueezeBlanksInTags(QString s);
QString SqueezeBlanks(QString s);
QString RemoveBlankLines(const QString &s);
QString CleanUpSource(const QString &text, const QStringList &messages, QString &report);
QString RestoreMarkedTags(const QString &text, const QString &marker);
int RemoveBlankFontTags(QString &s);
int RemoveBlankLinks(QString &s);
QString StripTags(QString s, const QString &pattern);

struct Result {
    QString text;
    QString notes;
    int blankTagCount = 0;
};
// CleanUpSource, the two removals and the five restorations, as the command runs them.
Result CheckHtml(const QString &text, const QStringList &messages);

} // namespace check_oracle
