#pragma once
// Step-by-step reference versions of the text transformations, written the slow and
// obvious way with positions from 1: repeated searches, replacements and removals over the
// whole text. Tests compare the fast versions with these.
#include "sourcetools/TextTransform.h"

namespace oracle {

int Pos(const QString &text, const QString &pattern, int from, bool matchCase);
QString ReplaceAll(const QString &text, const QString &pattern, const QString &replacement,
                   bool matchCase);

QString SaveHeadSection(const QString &text);
// Leaves the text as it is when it holds no head section.
QString RestoreHeadSection(const QString &text, const QString &savedHead);
bool IsInsideTag(const QString &text, int position);
QString StripTags(QString text, const QString &pattern);

ProtectedScripts ProtectScripts(QString text);
QString JoinLines(QString text);
QString RestoreScripts(QString text, const QStringList &scripts);
QString InsertLineBreaksAfterTags(const QString &text);
QString RemoveLineFeeds(const QString &text);
QString InsertLineFeeds(const QString &text);

HyphenationResult RemoveHyphenation(QString text);
QString ReplaceUmlauts(QString text);
std::optional<QString> JavaScriptStringVariable(const QString &text);

int CountOccurrences(const QString &text, const QString &pattern);
std::optional<TextRange> SelectEnclosingElement(const QString &text, int selStart);
QString RemoveFormattingTags(QString text);

} // namespace oracle
