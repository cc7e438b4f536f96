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
