// The standard dialogs speak German: Qt's own texts come from its installed translations.
#include "app/GermanTranslations.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

TEST(GermanTranslations, StandardDialogTextsAreGerman) {
    ASSERT_TRUE(mivo::app::installGermanTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

// The process's time locale, which Qt's own dialogs read for their dates.
TEST(GermanTranslations, QtsOwnDialogsGetGermanDatesUnlessTheUserChoseAllCategories) {
    struct Fall {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"", "", "", "de_DE.UTF-8"},                  // nothing set: C dates otherwise
        {"", "", "en_US.UTF-8", "de_DE.UTF-8"},       // an English workstation
        {"", "en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"},
        {"", "de_AT.UTF-8", "en_US.UTF-8", "de_AT.UTF-8"},  // German already: kept
        {"", "", "de_CH.UTF-8", ""},                  // German by LANG: nothing to set
        {"C.UTF-8", "", "", ""},                      // LC_ALL rules all: left as set
    };
    const QByteArray alt[3] = {qgetenv("LC_ALL"), qgetenv("LC_TIME"), qgetenv("LANG")};
    const auto setzen = [](const char* name, const QByteArray& wert) {
        if (wert.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, wert);
    };
    for (const Fall& f : faelle) {
        setzen("LC_ALL", f.lcAll);
        setzen("LC_TIME", f.lcTime);
        setzen("LANG", f.lang);
        mivo::app::useGermanSystemDates();
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray(f.erwartet)) << f.lcAll << "/" << f.lcTime << "/" << f.lang;
    }
    setzen("LC_ALL", alt[0]);
    setzen("LC_TIME", alt[1]);
    setzen("LANG", alt[2]);
}
