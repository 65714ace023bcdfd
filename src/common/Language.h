#pragma once
// The interface language, and the one way to pick the German or English text of a pair.
#include <QString>

enum class Language { German = 0, English = 1 };

// The text of a German/English pair in the given language; literals are UTF-8.
inline QString InLanguage(Language language, const char *german, const char *english)
{
    return QString::fromUtf8(language == Language::English ? english : german);
}

inline QString InLanguage(Language language, const QString &german, const QString &english)
{
    return language == Language::English ? english : german;
}
