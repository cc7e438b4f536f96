/*
 * Checks which hourly rate post-costing gives a booking and how wages and hours add up from it.
 * Each test stores a work step, a worker, an order and its bookings through the fixture, then lets
 * kalk() compute the order and compares the rows in curplanung and the totals in summen. The
 * order's auf_nnkstatus selects the wage option, so it has to be stored before kalk() runs. Dated
 * wage rows, the booking's own rate and the "kalklohn" setting are laid over the same basic data
 * to show which source wins.
 */
#include "KostenTenant.h"

#include "articles/Rechnen.h"

#include <functional>

using namespace mivo;
using mivo::test::dz;
using mivo::test::KostenTenant;
using mivo::test::t;

namespace {

class NachkalkSaetze : public KostenTenant {};

// One booking of 2 hours on the document, priced by the document's wage option.
TEST_P(NachkalkSaetze, RateFollowsTheWageOptionDatedRowFirst) {
    // One case of the table. `vorher` runs when step and worker exist but the booking does not, so
    // it can add dated wage rows for their ids or put fields into the booking itself; `satz` is
    // the expected hourly rate.
    struct Fall {
        const char* name;
        int option;
        std::function<void(NachkalkSaetze&, qint64 arb, qint64 per, QVariantMap& buchung)> vorher;
        const char* satz;
    };
    const QDate maerz1(2026, 3, 1), maerz31(2026, 3, 31);
    // The undated rates come from the step (20, 30, 25, 35) and the worker (10, 12) created in the
    // loop. Option 1 gives 10 + 30 = 40, option 2 the step's 20, option 3 gives 12 + 35 = 47 and
    // option 4 the step's 25. A rate on the booking itself beats all four.
    const std::vector<Fall> faelle = {
        {"eigener Satz, Option 1", 1, [](auto&, qint64, qint64, QVariantMap& b) { b[t("ist_nsatz")] = 45; }, "45"},
        {"eigener Satz, Option 2", 2, [](auto&, qint64, qint64, QVariantMap& b) { b[t("ist_nsatz")] = 45; }, "45"},
        {"eigener Satz, Option 3", 3, [](auto&, qint64, qint64, QVariantMap& b) { b[t("ist_nsatz")] = 45; }, "45"},
        {"eigener Satz, Option 4", 4, [](auto&, qint64, qint64, QVariantMap& b) { b[t("ist_nsatz")] = 45; }, "45"},
        {"Option 0 zählt als 1", 0, [](auto&, qint64, qint64, QVariantMap&) {}, "40"},
        {"kalk. Lohn", 1, [](auto&, qint64, qint64, QVariantMap&) {}, "40"},
        {"Verrechnungssatz", 2, [](auto&, qint64, qint64, QVariantMap&) {}, "20"},
        {"Stundenlohn intern", 3, [](auto&, qint64, qint64, QVariantMap&) {}, "47"},
        {"Verrechnungssatz intern", 4, [](auto&, qint64, qint64, QVariantMap&) {}, "25"},
        {"datierter Satz 0 gewinnt", 2,
         [&](auto& f, qint64 arb, qint64, QVariantMap&) {
             // A dated rate of 0 is a real rate, not a missing one: falling back to the step would
             // give 20.
             f.insert("arblohn", "alb_nid", {{t("alb_narbid"), arb}, {t("alb_nstdsatz"), 0}, {t("alb_dvon"), maerz1}, {t("alb_dbis"), maerz31}});
         },
         "0"},
        {"Zeile ohne Enddatum deckt keinen Tag", 2,
         [&](auto& f, qint64 arb, qint64, QVariantMap&) {
             f.insert("arblohn", "alb_nid", {{t("alb_narbid"), arb}, {t("alb_nstdsatz"), 99}, {t("alb_dvon"), maerz1}});
         },
         "20"},
        {"datierter interner Satz", 4,
         [&](auto& f, qint64 arb, qint64, QVariantMap&) {
             // Option 4 takes its dated rate from alb_nstsatz2, where option 2 reads alb_nstdsatz.
             f.insert("arblohn", "alb_nid", {{t("alb_narbid"), arb}, {t("alb_nstsatz2"), 28}, {t("alb_dvon"), maerz1}, {t("alb_dbis"), maerz31}});
         },
         "28"},
        {"datierter Kalkulationslohn der Person", 1,
         [&](auto& f, qint64, qint64 per, QVariantMap&) {
             // Unlike a step's row without an end date, a person's row without a start date does
             // apply. It replaces only the worker's share: 15 + 30 = 45.
             f.insert("perlohn", "pel_nid", {{t("pel_nperid"), per}, {t("pel_nkalk"), 15}, {t("pel_dbis"), maerz31}});
         },
         "45"},
    };
    // The cases share one database, but each gets its own step, worker and order, so dated rows of
    // one case, which are tied to those ids, cannot reach the next.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 arb = schritt("Schweißen", 20, 30, 25, 35);
        const qint64 per = werker("Meyer", 10, 12);
        const qint64 auf = beleg(11, {{t("auf_nnkstatus"), fall.option}});
        QVariantMap b;
        // Has to come before the booking is stored, because it may still fill `b`.
        fall.vorher(*this, arb, per, b);
        buchung(per, arb, auf, 0, tag, 2, b);
        const auto e = kalk(auf);
        ASSERT_EQ(e.curplanung.size(), 1u);
        EXPECT_EQ(e.curplanung[0].stundensatz, dz(fall.satz));
        EXPECT_EQ(e.summen.nistlohn, articles::rechnen::mul(dz(fall.satz), db::Decimal(2)));
        EXPECT_EQ(e.summen.nistzeit, db::Decimal(2));
    }
}

// The default costing wage stands in for a person without one; the person row is not written.
TEST_P(NachkalkSaetze, DefaultCostingWageAppliesWithoutWritingThePerson) {
    setting("kalklohn", "18");
    const qint64 arb = schritt("Sägen", 20, 30);
    // A costing wage of 0 counts as none, so the setting steps in: 18 + the step's 30 = 48 for one
    // hour.
    const qint64 per = werker("Ohnelohn", 0);
    const qint64 auf = beleg(11, {{t("auf_nnkstatus"), 1}});
    buchung(per, arb, auf, 0, tag, 1);
    EXPECT_EQ(kalk(auf).summen.nistlohn, dz("48"));
    EXPECT_EQ(db::Decimal(anzahl("SELECT COUNT(*) FROM person WHERE per_nkalk <> 0")), db::Decimal(0));
}

// A running booking adds its wage and the hours it is reckoned from; a wage type of factor 50
// halves the wage and its hours stay out of the booked hours, in the position's own row too.
TEST_P(NachkalkSaetze, RunningBookingsAndWageTypeFactors) {
    const qint64 arb = schritt("Montage", 40);
    const qint64 per = werker("Schulz");
    const qint64 halb = insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Halbtags")}, {t("loh_nsatz"), 50}});
    const qint64 auf = beleg(11, {{t("auf_nnkstatus"), 2}});
    const qint64 adt = position(auf, "1");
    // With option 2 the step's 40 applies throughout: 0.5 × 40 = 20 for the running booking, 2 ×
    // 40 at 50 % = 40, and 1 × 40 = 40. Only 0.5 + 1 hours count as booked.
    buchung(per, arb, auf, adt, tag, 0.5, {{t("ist_nart"), 1}});
    buchung(per, arb, auf, adt, tag.addDays(1), 2, {{t("ist_nlohid"), halb}});
    buchung(per, arb, auf, adt, tag.addDays(2), 1);
    // All bookings lie on the one position, so costing the whole document (0) and the position
    // alone must give the same totals.
    for (qint64 variante : {qint64(0), adt}) {
        SCOPED_TRACE(variante == 0 ? "Beleg" : "Position");
        const auto e = kalk(auf, variante);
        EXPECT_EQ(e.summen.nistlohn, dz("100"));  // 20 + 40 + 40
        EXPECT_EQ(e.summen.nistzeit, dz("1.5"));
        ASSERT_EQ(e.curplanung.size(), 3u);
        // The bookings lie on three successive days; row 1 is that of the second day, with the
        // wage type of factor 50.
        const auto& faktor50 = e.curplanung[1];
        EXPECT_EQ(faktor50.faktor, dz("50"));
        EXPECT_EQ(faktor50.lohCbez, t("Halbtags"));
        EXPECT_EQ(faktor50.lohn, dz("40"));
        // The row's own hours are checked for the position only; for the whole document the test
        // pins just the total.
        if (variante != 0) {
            EXPECT_EQ(faktor50.istzeit, db::Decimal(0));
        }
        EXPECT_EQ(e.curplanung[0].istzeit, dz("0.5"));
        EXPECT_EQ(e.curplanung[0].lohn, dz("20"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NachkalkSaetze, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
