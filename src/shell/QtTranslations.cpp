#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <vector>

namespace {
// The catalogues of the modules the editor shows texts of.
const char *const kCatalogues[] = {"qtbase", "qscintilla"};

// The application owns the catalogues, so they go with it; these guards forget them then.
std::vector<QPointer<QTranslator>> &Installed()
{
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}
} // namespace

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ApplyQtTranslations(Language language)
{
    std::vector<QPointer<QTranslator>> &installed = Installed();
    for (QTranslator *t : installed) {
        if (!t)
            continue;
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    if (language != Language::German)
        return false;
    for (const char *catalogue : kCatalogues) {
        auto *t = new QTranslator(QCoreApplication::instance());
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
