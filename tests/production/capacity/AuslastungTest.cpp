#include "production/capacity/Auslastung.h"
#include "production/capacity/Kapadetails.h"
#include "production/capacity/Kapazitaetsliste.h"
#include "tests/production/capacity/KapazitaetTenant.h"

namespace mivo::test {
namespace {

namespace cap = production::capacity;

class Auslastung : public KapazitaetTenant {};

// February 2024 (a leap year) for a group of two: a holiday gives no capacity, a vacation
// keeps it; 90 planned minutes naming both count twice; a booking of 7.5 hours shows 7.50.
TEST_P(Auslastung, MonthOfAGroup) {
    const qint64 acht = modell(8);
    const qint64 g = gruppe("G");
    const qint64 a = werker("A", "a", {{t("per_nazeid"), acht}});
    const qint64 b = werker("B", "b", {{t("per_nazeid"), acht}});
    mitglied(a, g);
    mitglied(b, g);
    const QDate feiertag(2024, 2, 5), urlaub(2024, 2, 6), plan(2024, 2, 7);
    insert("feiertag", "fei_nid", {{t("fei_ddate"), feiertag}, {t("fei_cbez"), t("Feiertag")}});
    abwesenheit(a, urlaub, 9, 8);
    insert("tagplan", "tag_nid", {{t("tag_dfert"), plan}, {t("tag_nsoll2"), 90}, {t("tag_nperid1"), a}, {t("tag_nperid3"), b}});
    insert("tagplan", "tag_nid", {{t("tag_dfert"), plan}, {t("tag_nsoll2"), 600}, {t("tag_nperid1"), werker("C", "c")}});
    buchung(a, 0, 0, QDateTime(plan, QTime(15, 0)), 7.5);

    const QList<qint64> personen = cap::auslastungPersonen(*db, 0, g);
    EXPECT_EQ(personen, (QList<qint64>{a, b}));
    const auto tage = cap::auslastung(*db, personen, QDate(2024, 2, 20));
    ASSERT_EQ(tage.size(), 29u);
    EXPECT_EQ(tage[0].bezeichnung, t("1"));
    EXPECT_DOUBLE_EQ(tage[4].kapazitaet, 0);    // 5 Feb, holiday
    EXPECT_DOUBLE_EQ(tage[5].kapazitaet, 16);   // 6 Feb, a on vacation still counts
    EXPECT_DOUBLE_EQ(tage[5].ist, 8);           // the vacation booking is a booking of the day
    EXPECT_DOUBLE_EQ(tage[6].geplant, 3);       // 1.50 for each of the two
    EXPECT_DOUBLE_EQ(tage[6].ist, 7.5);
    EXPECT_DOUBLE_EQ(tage[2].kapazitaet, 0);    // Saturday
    EXPECT_EQ(cap::auslastung(*db, {a}, QDate(2024, 3, 1)).size(), 31u);
    EXPECT_DOUBLE_EQ(cap::auslastung(*db, {a}, plan)[6].geplant, 1.5);
    EXPECT_TRUE(cap::auslastungPersonen(*db, 0, 0).isEmpty());
    EXPECT_TRUE(cap::auslastung(*db, {}, plan).empty());
}

// A week across two months reads both: week 5 of 2024 runs from 29 January to 4 February;
// a week the year lacks draws nothing; without a group every live person counts.
TEST_P(Auslastung, WeekAcrossTwoMonths) {
    const qint64 a = werker("A", "a");
    const qint64 b = werker("B", "b");
    insert("tagplan", "tag_nid", {{t("tag_dfert"), QDate(2024, 1, 31)}, {t("tag_nsoll2"), 60}, {t("tag_nperid1"), a}});
    insert("tagplan", "tag_nid", {{t("tag_dfert"), QDate(2024, 2, 2)}, {t("tag_nsoll2"), 120}, {t("tag_nperid1"), b}});
    insert("tagplan", "tag_nid", {{t("tag_dfert"), QDate(2024, 2, 5)}, {t("tag_nsoll2"), 600}, {t("tag_nperid1"), a}});
    const QList<qint64> alle = cap::allePersonen(*db);
    EXPECT_TRUE(alle.contains(a) && alle.contains(b));
    const auto tage = cap::auslastungWoche(*db, alle, 5, 2024);
    ASSERT_EQ(tage.size(), 7u);
    EXPECT_EQ(tage.front().tag, QDate(2024, 1, 29));
    EXPECT_EQ(tage.back().tag, QDate(2024, 2, 4));
    EXPECT_DOUBLE_EQ(tage[2].geplant, 1);  // 31 January
    EXPECT_DOUBLE_EQ(tage[4].geplant, 2);  // 2 February
    double summe = 0;
    for (const auto& tag : tage)
        summe += tag.geplant;
    EXPECT_DOUBLE_EQ(summe, 3) << "the plan of the following Monday lies outside";
    EXPECT_TRUE(cap::auslastungWoche(*db, alle, 53, 2024).empty()) << "2024 has 52 weeks";
    EXPECT_EQ(cap::auslastungWoche(*db, alle, 53, 2026).size(), 7u);
}

// The week's reservations with order, customer and group; one without address is left out.
TEST_P(Auslastung, ReservationsOfTheWeek) {
    const qint64 adr = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("KUNDE")}});
    const qint64 g = gruppe("Schweißen");
    reservierung(auftrag("A-1", adr), g, 12, 2026, 90);
    reservierung(auftrag("A-2", 0), g, 12, 2026, 60);
    reservierung(auftrag("A-3", adr), g, 13, 2026, 60);
    const auto z = cap::kapadetails(*db, 12, 2026);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].kapagruppe, t("Schweißen"));
    EXPECT_EQ(z[0].nr, t("A-1"));
    EXPECT_EQ(z[0].kunde, t("KUNDE"));
    EXPECT_DOUBLE_EQ(z[0].reserviert, 1.5);
    EXPECT_EQ(cap::kapadetailsTitel(12, 2026), t("reservierte Kapazitäten für KW 12/2026"));
}

// The capacity form's list keeps orders of the business unit; the day buttons and the week
// check follow the ISO week-year.
TEST_P(Auslastung, CapacityFormListAndDays) {
    const qint64 g = gruppe("G");
    const qint64 s = schritt("Schweißen", g);
    const qint64 drin = auftrag("A-1"), draussen = auftrag("A-2");
    for (qint64 auf : {drin, draussen}) {
        const qint64 pos = position(auf, "1");
        planzeile(pos, 12, 2026, 4);
        sollzeit(pos, s);
    }
    ablegen(ordner(11, "Werk 2", 2), drin, 11);
    EXPECT_EQ(cap::kapazitaetsliste(*db, 12, 2026, 0).size(), 2u);
    const auto werk = cap::kapazitaetsliste(*db, 12, 2026, 2);
    ASSERT_EQ(werk.size(), 1u);
    EXPECT_EQ(werk[0].auftrag, t("A-1"));
    EXPECT_EQ(werk[0].arbeitsschritt, t("Schweißen"));
    EXPECT_DOUBLE_EQ(werk[0].menge, 4);
    EXPECT_EQ(werk[0].tagid, 0);

    EXPECT_EQ(cap::knopfDatum(1, 2021, 3), QDate(2021, 1, 6));  // 2021 begins on a Friday
    EXPECT_EQ(cap::knopfDatum(1, 2025, 1), QDate(2024, 12, 30));
    EXPECT_FALSE(cap::ausserhalbWoche(QDate(2024, 12, 30), 1, 2025));
    EXPECT_TRUE(cap::ausserhalbWoche(QDate(2024, 12, 30), 1, 2024));
    EXPECT_FALSE(cap::ausserhalbWoche(QDate(), 1, 2024));
}

INSTANTIATE_TEST_SUITE_P(Engines, Auslastung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
