/*
 * Sets Qt's locale, its texts and the process's date format to German by two independent calls.
 */
#include "app/GermanTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

namespace mivo::app {

bool installGermanTranslations(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The German default locale set above stays even when loading fails.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void useGermanSystemDates() {
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    const QByteArray zeit = qgetenv("LC_TIME");
    // LANG counts only while LC_TIME is empty: "de_AT.UTF-8" stays, "en_US.UTF-8" is replaced.
    const QByteArray sprache = zeit.isEmpty() ? qgetenv("LANG") : zeit;
    if (!sprache.startsWith("de"))
        qputenv("LC_TIME", "de_DE.UTF-8");
}

}  // namespace mivo::app
