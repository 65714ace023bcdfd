#pragma once
// Qt's own texts (standard buttons, file dialogs, key names in menus) follow the interface
// language: German loads Qt's German catalogues, English removes them again.
#include "common/Language.h"

#include <QString>

// Installs or removes Qt's catalogues for the language; true when the German ones are in
// use afterwards.
bool ApplyQtTranslations(Language language);
// Where Qt's catalogues are looked for.
QString QtTranslationsFolder();
