#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <vector>

namespace {
// The catalogues of the modules the editor shows texts of.
const char *const kCatalogues[] = {"qtbase", "qscintilla"};

std::vector<QTranslator *> &Installed()
{
    static std::vector<QTranslator *> installed;
    return installed;
}
} // namespace

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ApplyQtTranslations(Language language)
{
    std::vector<QTranslator *> &installed = Installed();
    for (QTranslator *t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    if (language != Language::German)
        return false;
    for (const char *catalogue : kCatalogues) {
        auto *t = new QTranslator;
        if (t->load(QLocale(QLocale::German, QLocale::Germany), QString::fromLatin1(catalogue),
                    QStringLiteral("_"), QtTranslationsFolder())) {
            QCoreApplication::installTranslator(t);
            installed.push_back(t);
        } else {
            delete t;
        }
    }
    return !installed.empty();
}
