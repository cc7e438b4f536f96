// Weeks and shares of the week plan, without a database.
#include "frame/procs/Kalenderwoche.h"
#include "production/weekplan/Anteile.h"
#include "production/weekplan/Wochen.h"

#include <gtest/gtest.h>

namespace mivo::production::weekplan {
namespace {

TEST(Wochen, MondaysOfIsoWeeksAndTheirWeekYears) {
    struct Fall {
        int kw, jahr;
        QDate montag;
    };
    for (const Fall& f : {Fall{52, 2024, QDate(2024, 12, 23)}, Fall{1, 2025, QDate(2024, 12, 30)}, Fall{53, 2020, QDate(2020, 12, 28)},
                          Fall{1, 2026, QDate(2025, 12, 29)}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.kw).arg(f.jahr).toStdString());
        EXPECT_EQ(montag(f.kw, f.jahr), f.montag);
    }
    // The Sunday of week 53 of 2020 lies in January 2021.
    EXPECT_EQ(montag(53, 2020).addDays(6), QDate(2021, 1, 3));
    EXPECT_FALSE(montag(53, 2021).isValid());
    EXPECT_FALSE(montag(0, 2021).isValid());
    // Day plans take the week-year of their own date: a Thursday 1 January is week 1, Sunday
    // 3 January 2021 week 53 of 2020, 30 December 2024 week 1 of 2025.
    EXPECT_EQ(frame::kalenderwoche(QDate(2015, 1, 1)), (frame::Kalenderwoche{1, 2015}));
    EXPECT_EQ(frame::kalenderwoche(QDate(2021, 1, 3)), (frame::Kalenderwoche{53, 2020}));
    EXPECT_EQ(frame::kalenderwoche(QDate(2024, 12, 30)), (frame::Kalenderwoche{1, 2025}));
}

TEST(Wochen, FollowingWeekCarriesIntoTheNextWeekYear) {
    struct Fall {
        int kw, jahr;
        frame::Kalenderwoche folgende;
    };
    // 2024's 31 December lies in week 1 of 2025; 2020 has 53 weeks.
    for (const Fall& f : {Fall{52, 2024, {1, 2025}}, Fall{52, 2020, {53, 2020}}, Fall{53, 2020, {1, 2021}}, Fall{10, 2025, {11, 2025}}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.kw).arg(f.jahr).toStdString());
        EXPECT_EQ(folgendeWoche(f.kw, f.jahr), f.folgende);
    }
}

TEST(Wochen, DefaultAndTypedWeeksTakeTheIsoWeekYear) {
    // 23 December 2024 + 7 days is in week 1 of 2025, not of 2024.
    EXPECT_EQ(vorgabeWoche(QDate(2024, 12, 23)), (frame::Kalenderwoche{1, 2025}));
    EXPECT_EQ(jahrZurWoche(1, QDate(2024, 12, 23)), 2025);
    EXPECT_EQ(jahrZurWoche(52, QDate(2024, 12, 23)), 2024);
    // On 30 December 2024 the current week is 1 of 2025.
    EXPECT_EQ(jahrZurWoche(5, QDate(2024, 12, 30)), 2025);
}

TEST(Wochen, MonthSplitNamesTheFollowingMondaysMonth) {
    struct Fall {
        int kw, jahr;
        bool gueltig, geteilt;
        const char* text;
    };
    for (const Fall& f : {Fall{35, 2025, true, true, "davon im September"},  // Monday 25 to Sunday 31 August
                          Fall{1, 2026, true, true, "davon im Januar"},      // Monday 29 December 2025
                          Fall{10, 2025, true, false, ""}, Fall{53, 2021, false, false, ""}, Fall{0, 0, true, false, ""}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.kw).arg(f.jahr).toStdString());
        const Monatsteilung t = monatsteilung(f.kw, f.jahr);
        EXPECT_EQ(t.gueltig, f.gueltig);
        EXPECT_EQ(t.geteilt, f.geteilt);
        EXPECT_EQ(t.beschriftung, QString::fromUtf8(f.text));
    }
}

TEST(Anteile, SharesAreWholePercentAndValuesUseTheStoredShare) {
    EXPECT_EQ(anteil(1, 3), 33);
    EXPECT_DOUBLE_EQ(anteilWert(3, 100.00, anteil(1, 3)), 99.00);
    EXPECT_EQ(anteil(2, 3), 67);
    EXPECT_EQ(anteil(3, 3), 100);
    EXPECT_EQ(anteil(5, 0), 100);
    EXPECT_DOUBLE_EQ(mengeZuAnteil(3, 50), 1.5);
    EXPECT_DOUBLE_EQ(runden(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(runden(-2.5, 0), -3);
}

TEST(Anteile, TypedNumbersAndTextsThatAreNone) {
    EXPECT_EQ(zahlLesen(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(zahlLesen(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(zahlLesen(QStringLiteral("")), 0.0);
    for (const char* falsch : {"abc", "1,5x", "--2", "1e400"})
        EXPECT_FALSE(zahlLesen(QString::fromUtf8(falsch))) << falsch;
}

}  // namespace
}  // namespace mivo::production::weekplan
