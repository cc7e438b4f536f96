/*
 * Checks the free functions behind task entry: rounding a start time up, reading typed times,
 * building the end-time and lead lists, and rewriting the measuring block of a text. No database
 * or form takes part; fixed values go in and the results are compared, partly through small case
 * tables. Positions in the lists are checked as well as texts, since endzeitDauer and the lead
 * choice work with list indexes.
 */
#include "office/AufgabeZeiten.h"
#include "office/Messmittel.h"

#include <gtest/gtest.h>

using namespace mivo::office;

namespace {

TEST(AufgabeZeiten, NewEntryStartsAtTheNextHalfOrFullHour) {
    const QDate tag(2026, 3, 10);
    // A time already on a half hour still moves a full step: 10:29 gives 10:30, but 10:30 gives
    // 11:00. 23:40 rolls over to midnight of the next day, so the result has to carry its date.
    const struct {
        QTime jetzt;
        QDateTime beginn;
    } faelle[] = {
        {QTime(10, 29), QDateTime(tag, QTime(10, 30))},
        {QTime(10, 30), QDateTime(tag, QTime(11, 0))},
        {QTime(10, 20), QDateTime(tag, QTime(10, 30))},
        {QTime(10, 40), QDateTime(tag, QTime(11, 0))},
        {QTime(23, 40), QDateTime(tag.addDays(1), QTime(0, 0))},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(naechsterBeginn(QDateTime(tag, f.jetzt)), f.beginn) << f.jetzt.toString().toStdString();
}

TEST(AufgabeZeiten, TimesAreReadToTheMinuteAndNonsenseIsRefused) {
    EXPECT_EQ(uhrzeitLesen(QStringLiteral("9:05")), QTime(9, 5));
    // Seconds are cut off, not rounded: 40 seconds past 9:05 stay 9:05.
    EXPECT_EQ(uhrzeitLesen(QStringLiteral("09:05:40")), QTime(9, 5));
    EXPECT_EQ(uhrzeitLesen(QStringLiteral("1030")), QTime(10, 30)) << "the colon may be left out";
    EXPECT_EQ(uhrzeitLesen(QStringLiteral("930")), QTime(9, 30));
    // Minutes need both digits, so "9:7" is refused although "9:05" is read.
    for (const char* falsch : {"", "25:00", "10:60", "zehn", "10.30", "9:7", "12345"})
        EXPECT_FALSE(uhrzeitLesen(QString::fromUtf8(falsch))) << falsch;
}

TEST(AufgabeZeiten, EndListStartsWithTheCurrentEndThenHalfHourSteps) {
    const QStringList l = endzeitListe(QTime(9, 0), QTime(9, 45));
    // One current end plus 24 steps of 30 minutes; the last is 12 hours after 9:00.
    ASSERT_EQ(l.size(), 25);
    EXPECT_EQ(l.at(0), QStringLiteral("09:45"));
    EXPECT_EQ(l.at(1), QStringLiteral("09:30 (30 Min)"));
    EXPECT_EQ(l.at(2), QStringLiteral("10:00 (1,00 Std)"));
    EXPECT_EQ(l.at(3), QStringLiteral("10:30 (1,50 Std)"));
    EXPECT_EQ(l.at(24), QStringLiteral("21:00 (12,00 Std)"));
    // Index 0 (the current end) and -1 both fall back to 30 minutes; from 1 on it is index times
    // 30.
    EXPECT_EQ(endzeitDauer(0), 30);
    EXPECT_EQ(endzeitDauer(-1), 30);
    EXPECT_EQ(endzeitDauer(2), 60);
}

TEST(AufgabeZeiten, LeadListHasItsThirtyEightEntriesAndKeepsAStoredLeadNotOnIt) {
    const std::vector<Vorlauf>& l = vorlaufListe();
    ASSERT_EQ(l.size(), 38u);
    EXPECT_EQ(l.front().text, QStringLiteral("15 Minuten"));
    EXPECT_EQ(l[3].text, QStringLiteral(" 1 Stunde"));
    EXPECT_EQ(l[26].text, QStringLiteral(" 1 Tag"));
    EXPECT_EQ(l.back().text, QStringLiteral(" 6 Wochen"));

    const struct {
        qint64 sekunden;
        QString text;
        bool eigenerEintrag;
    } faelle[] = {
        {3 * 86400, QStringLiteral(" 3 Tage"), false},
        {2 * 3600, QStringLiteral(" 2 Stunden"), false},
        {29 * 60 + 31, QStringLiteral("30 Minuten"), false},  // half a minute counts up
        {90 * 60, QStringLiteral("90 Minuten"), true},
        {0, QStringLiteral("15 Minuten"), false},             // no lead: the first entry
    };
    for (const auto& f : faelle) {
        const VorlaufWahl w = vorlaufWaehlen(f.sekunden);
        EXPECT_EQ(w.eintraege[std::size_t(w.index)].text, f.text) << f.sekunden;
        // The case after the 90 minutes expects 38 again, so an added entry must not stay in the
        // shared list.
        EXPECT_EQ(w.eintraege.size(), f.eigenerEintrag ? 39u : 38u) << f.sekunden;
    }
}

TEST(AufgabeZeiten, MeasuringBlockIsRewrittenWhole) {
    const QString mitBlock = QStringLiteral("Kalibrieren\r\n\r\nMessmittel:\r\n100 Schieblehre\r\n101 Alt");
    EXPECT_EQ(messmittelText(mitBlock, {QStringLiteral("100 Schieblehre")}),
              QStringLiteral("Kalibrieren\r\n\r\nMessmittel:\r\n100 Schieblehre"));
    // Without devices the heading goes, and the blank line before it too.
    EXPECT_EQ(messmittelText(mitBlock, {}), QStringLiteral("Kalibrieren"));
    EXPECT_EQ(messmittelText(QString(), {QStringLiteral("7 Waage")}), QStringLiteral("Messmittel:\r\n7 Waage"));
}

}  // namespace
