#include "frame/procs/Kalenderwoche.h"
#include "production/capacity/Istkapa.h"
#include "production/capacity/Kapazitaet.h"
#include "production/capacity/Registration.h"
#include "production/planning/Grobplanung.h"
#include "production/planning/PlanungDienste.h"
#include "tests/production/capacity/KapazitaetTenant.h"

#include <algorithm>

namespace mivo::test {
namespace {

namespace cap = production::capacity;
using production::planning::Kapazitaetszeile;

constexpr int kKw = 10, kJahr = 2026;  // Monday 2 March 2026
const QDate kMontag(2026, 3, 2);

class Kapazitaet : public KapazitaetTenant {};

const Kapazitaetszeile* zeile(const std::vector<Kapazitaetszeile>& z, qint64 gruppe, qint64 person) {
    auto it = std::find_if(z.begin(), z.end(), [&](const Kapazitaetszeile& k) { return k.gruppe == gruppe && k.person == person; });
    return it == z.end() ? nullptr : &*it;
}

// Standing members with efficiency, an absence, a holiday, a machine, a worker who left, and
// a second group whose week has its own assignments.
TEST_P(Kapazitaet, WorkersOfTheWeekWithEfficiencyAbsenceHolidayAndMachines) {
    const qint64 acht = modell(8);
    const qint64 g = gruppe("Schweißen"), h = gruppe("Montage");
    const qint64 voll = werker("Voll", "A", {{t("per_nazeid"), acht}});
    const qint64 halb = werker("Halb", "B", {{t("per_nazeid"), acht}, {t("per_nproz"), 50}});
    const qint64 weg = werker("Weg", "C", {{t("per_nazeid"), acht}, {t("per_lerledigt"), true}});
    const qint64 woche = werker("Woche", "D", {{t("per_nazeid"), acht}});
    for (qint64 p : {voll, halb, weg})
        mitglied(p, g);
    mitglied(voll, h);  // standing member of h, but h has assignments this week
    insert("kapaman", "kpm_nid", {{t("kpm_nperid"), woche}, {t("kpm_nkgrid"), h}, {t("kpm_nkw"), kKw}, {t("kpm_njahr"), kJahr}});
    insert("maschinen", "mas_nid", {{t("mas_cbez"), t("Laser")}, {t("mas_nkgrid"), g}, {t("mas_nazeid"), acht}});
    abwesenheit(voll, kMontag, 9, 8);                              // vacation on Monday
    insert("feiertag", "fei_nid", {{t("fei_ddate"), kMontag.addDays(2)}, {t("fei_cbez"), t("Feiertag")}});  // Wednesday

    const auto z = cap::kapazitaet(*db, kKw, kJahr);
    ASSERT_NE(zeile(z, g, voll), nullptr);
    EXPECT_DOUBLE_EQ(zeile(z, g, voll)->kapa, 32);  // four working days, the holiday gives none
    EXPECT_DOUBLE_EQ(zeile(z, g, voll)->fehl, 8);
    ASSERT_NE(zeile(z, g, halb), nullptr);
    EXPECT_DOUBLE_EQ(zeile(z, g, halb)->kapa, 16);
    EXPECT_DOUBLE_EQ(zeile(z, g, halb)->fehl, 0);
    EXPECT_EQ(zeile(z, g, weg), nullptr);
    ASSERT_NE(zeile(z, g, 0), nullptr);  // the machine: no absences
    EXPECT_DOUBLE_EQ(zeile(z, g, 0)->kapa, 32);
    EXPECT_NE(zeile(z, h, woche), nullptr);
    EXPECT_EQ(zeile(z, h, voll), nullptr);
    EXPECT_EQ(int(cap::kapazitaet(*db, kKw, kJahr, h).size()), 1);
    EXPECT_TRUE(cap::kapazitaet(*db, 54, kJahr).empty());

    // Order controlling's load box through the registered routine: the machine adds capacity,
    // not a worker.
    const auto vorher = production::planning::planungDienste();
    cap::registerCapacityServices();
    production::planning::Wochenfenster f;
    f.erster = kMontag;
    f.wochen = {{kKw, kJahr}};
    const production::planning::Last last = production::planning::aktualkapa(*db, f, g);
    production::planning::setPlanungDienste(vorher);
    ASSERT_EQ(last.wochen.size(), 1u);
    EXPECT_TRUE(last.nichtVerfuegbar.isEmpty());
    EXPECT_EQ(last.wochen[0].werker, 2);
    EXPECT_DOUBLE_EQ(last.wochen[0].soll, 32 - 8 + 16 + 32);
}

// Absent hours count at the worker's efficiency, like his model hours: what is left of his week
// is the model's hours less the absence, times the efficiency, and never below 0.
TEST_P(Kapazitaet, AbsenceCountsAtTheWorkersEfficiency) {
    const qint64 acht = modell(8);
    const qint64 g = gruppe("Schweißen");
    struct Fall {
        const char* name;
        int proz;
        int abwesendeTage;  // from Monday
        double kapa, fehl;
    };
    const std::vector<Fall> faelle{
        {"ohne Angabe", 0, 2, 40, 16},
        {"100 %", 100, 1, 40, 8},
        {"50 %", 50, 2, 20, 8},
        {"25 %, die ganze Woche fehlend", 25, 5, 10, 10},
    };
    std::vector<qint64> personen;
    for (const Fall& f : faelle) {
        const qint64 p = werker(f.name, "X", {{t("per_nazeid"), acht}, {t("per_nproz"), f.proz}});
        mitglied(p, g);
        for (int tag = 0; tag < f.abwesendeTage; ++tag)
            abwesenheit(p, kMontag.addDays(tag), 9, 8);
        personen.push_back(p);
    }
    const auto z = cap::kapazitaet(*db, kKw, kJahr, g);
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        const Kapazitaetszeile* k = zeile(z, g, personen[i]);
        ASSERT_NE(k, nullptr);
        EXPECT_DOUBLE_EQ(k->kapa, faelle[i].kapa);
        EXPECT_DOUBLE_EQ(k->fehl, faelle[i].fehl);
        EXPECT_GE(k->kapa - k->fehl, 0);
    }
}

// Rows per planning row and step; booked hours of kind 2 of the ISO week, once per position;
// a booked step without target time; reservations per group in hours.
TEST_P(Kapazitaet, WeeksWorkAndReservations) {
    const qint64 g1 = gruppe("Schweißen"), g2 = gruppe("Lack");
    const qint64 s1 = schritt("Schweißen", g1), s2 = schritt("Lackieren", g2), s3 = schritt("Richten", g1);
    const qint64 auf = auftrag("A-1");
    const qint64 pos = position(auf, "1");
    const qint64 erste = planzeile(pos, kKw, kJahr, 5);
    const qint64 zweite = planzeile(pos, kKw, kJahr, 3);
    planzeile(position(auf, "2"), kKw + 1, kJahr);
    sollzeit(pos, s1);
    sollzeit(pos, s2);
    const qint64 p = werker("Voll", "A");
    buchung(p, pos, s1, QDateTime(kMontag, QTime(10, 0)), 1.5);
    buchung(p, pos, s1, QDateTime(kMontag.addDays(6), QTime(23, 0)), 0.25);  // Sunday still counts
    buchung(p, pos, s1, QDateTime(kMontag.addDays(7), QTime(8, 0)), 4);      // next week
    buchung(p, pos, s1, QDateTime(kMontag, QTime(11, 0)), 3, 1);             // not kind 2
    buchung(p, pos, s3, QDateTime(kMontag.addDays(1), QTime(9, 0)), 2);       // no target time
    reservierung(auf, g1, kKw, kJahr, 90);
    reservierung(auftrag("A-2"), g1, kKw, kJahr, 30);
    reservierung(auf, g2, kKw, kJahr, 60);
    reservierung(auf, g1, kKw + 1, kJahr, 600);

    const cap::Istkapa ik = cap::istkapa(*db, kKw, kJahr);
    ASSERT_EQ(ik.zeilen.size(), 6u);  // 2 planning rows x 3 steps
    auto finde = [&](qint64 pla, qint64 arb) {
        return *std::find_if(ik.zeilen.begin(), ik.zeilen.end(), [&](const cap::Wochenarbeit& z) { return z.plaid == pla && z.arbid == arb; });
    };
    EXPECT_DOUBLE_EQ(finde(erste, s1).ist, 1.75);
    EXPECT_EQ(finde(erste, s1).kgrid, g1);
    EXPECT_DOUBLE_EQ(finde(erste, s1).menge, 5);
    EXPECT_DOUBLE_EQ(finde(erste, s2).ist, 0);
    EXPECT_EQ(finde(erste, s2).kgrid, g2);
    EXPECT_DOUBLE_EQ(finde(erste, s3).ist, 2);
    EXPECT_DOUBLE_EQ(finde(zweite, s1).ist, 0);
    EXPECT_DOUBLE_EQ(ik.reserve.value(g1), 2);
    EXPECT_DOUBLE_EQ(ik.reserve.value(g2), 1);

    const cap::Istkapa nurG2 = cap::istkapa(*db, kKw, kJahr, g2);
    EXPECT_EQ(nurG2.zeilen.size(), 2u);
    EXPECT_EQ(nurG2.reserve.size(), 1);
}

// Week 1 of 2025 begins on 30 December 2024: a booking that day and a planning row keyed with
// the ISO week-year meet; the calendar year's key finds nothing.
TEST_P(Kapazitaet, IsoWeekYearAcrossNewYear) {
    const qint64 g = gruppe("G");
    const qint64 s = schritt("S", g);
    const qint64 pos = position(auftrag("A"), "1");
    planzeile(pos, 1, 2025);
    sollzeit(pos, s);
    buchung(werker("W", "X"), pos, s, QDateTime(QDate(2024, 12, 30), QTime(9, 0)), 2);
    const cap::Istkapa ik = cap::istkapa(*db, 1, 2025);
    ASSERT_EQ(ik.zeilen.size(), 1u);
    EXPECT_DOUBLE_EQ(ik.zeilen[0].ist, 2);
    EXPECT_TRUE(cap::istkapa(*db, 1, 2024).zeilen.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Kapazitaet, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
