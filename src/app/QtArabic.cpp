/*
 * Loads Qt's Arabic catalogue, or failing that the base one alone, and hands it to the running
 * application.
 */
#include "app/QtArabic.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtArabic {

bool install()
{
    // The application owns it as its parent, since installTranslator() takes no ownership; the
    // application object must therefore exist already.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_ar" bundles qtbase_ar and the other modules' catalogues that are installed.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"), folder)
        && !translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
            folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace QtArabic
