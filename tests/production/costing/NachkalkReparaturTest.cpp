#include "KostenTenant.h"

#include "production/costing/NachkalkReparatur.h"

using namespace mivo;
using mivo::test::KostenTenant;
using mivo::test::t;

namespace {

class NachkalkReparatur : public KostenTenant {};

// Only the explicit repair writes: a booking whose day plan is gone gets a plan of its person,
// step, day, document and position; links to existing plans and bookings without plan stay; a
// second run finds nothing.
TEST_P(NachkalkReparatur, DayPlansForBookingsWhosePlanIsGone) {
    const qint64 arb = schritt("Montage", 40);
    const qint64 per = werker("Meyer");
    const qint64 auf = beleg(11);
    const qint64 adt = position(auf, "1");
    const qint64 plan = tagplan(adt, arb, tag, per);
    const qint64 verwaist = buchung(per, arb, auf, adt, tag, 2, {{t("ist_ntagid"), 5151}});
    const qint64 gepaart = buchung(per, arb, auf, adt, tag, 1, {{t("ist_ntagid"), plan}});
    const qint64 ohne = buchung(per, arb, auf, adt, tag, 1);
    auto s = session();
    ASSERT_EQ(production::costing::tagplanVerweiseReparieren(*s), 1);
    const qint64 neu = scalar("SELECT ist_ntagid FROM istzeit WHERE ist_nid = ?", {verwaist}).toLongLong();
    EXPECT_NE(neu, 5151);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tagplan WHERE tag_nid = ? AND tag_nperid1 = ? AND tag_narbid = ? AND tag_naufid = ? AND tag_nadtid = ?",
                     {neu, per, arb, auf, adt}),
              1);
    EXPECT_EQ(scalar("SELECT ist_ntagid FROM istzeit WHERE ist_nid = ?", {gepaart}).toLongLong(), plan);
    EXPECT_EQ(scalar("SELECT ist_ntagid FROM istzeit WHERE ist_nid = ?", {ohne}).toLongLong(), 0);
    EXPECT_EQ(production::costing::tagplanVerweiseReparieren(*s), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tagplan"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, NachkalkReparatur, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
