#include "KostenTenant.h"

#include "platform/db/Cursor.h"
#include "sales/postcosting/Zeitansichten.h"

using namespace mivo;
using mivo::test::dz;
using mivo::test::KostenTenant;
using mivo::test::t;

namespace {

class NachkalkZeiten : public KostenTenant {
protected:
    void SetUp() override {
        KostenTenant::SetUp();
        arb = schritt("Schweißen", 40);
        meyer = werker("Meyer");
        schulz = werker("Schulz");
        auf = beleg(11, {{t("auf_nnkstatus"), 2}});
    }
    qint64 tagessatz(qint64 per, const QDate& d) {
        return insert("arbeitszeitist", "azi_nid", {{t("azi_nperid"), per}, {t("azi_ddatum"), d}, {t("azi_nstd"), 8}});
    }
    qint64 arb = 0, meyer = 0, schulz = 0, auf = 0;
};

// Both lists cost the same bookings: those without day record and those of an existing one; a
// booking whose day record is gone is left out. The positions add up to the document.
TEST_P(NachkalkZeiten, DocumentAndPositionsCostTheSameBookings) {
    const qint64 p1 = position(auf, "1");
    const qint64 p2 = position(auf, "2");
    buchung(meyer, arb, auf, p1, tag, 1);                                          // no day record
    buchung(meyer, arb, auf, p1, tag, 2, {{t("ist_naziid"), tagessatz(meyer, tag)}});  // an existing one
    buchung(schulz, arb, auf, p2, tag, 4);
    buchung(schulz, arb, auf, p2, tag, 8, {{t("ist_naziid"), 987654}});             // gone
    buchung(schulz, arb, auf, 0, tag, 0.5);                                        // the document itself
    const auto ganz = kalk(auf);
    EXPECT_EQ(ganz.summen.nistzeit, dz("7.5"));
    EXPECT_EQ(ganz.summen.nistlohn, dz("300"));
    EXPECT_EQ(kalk(auf, p1).summen.nistlohn, dz("120"));
    EXPECT_EQ(kalk(auf, p2).summen.nistlohn, dz("160"));
}

// On a position with day plans a booking pairs with its own plan; one without plan id, or with
// the plan of another position, is not costed; one whose plan is gone is costed as if paired,
// and nothing is written to repair it.
TEST_P(NachkalkZeiten, PositionBookingsPairWithTheirDayPlans) {
    const qint64 adt = position(auf, "1", 2);
    const qint64 andere = position(auf, "2");
    const qint64 plan = tagplan(adt, arb, tag, meyer, 0, {{t("tag_nist"), 5}, {t("tag_nist2"), 6}, {t("tag_mbem"), t("Naht prüfen")}});
    const qint64 fremd = tagplan(andere, arb, tag, meyer);
    buchung(meyer, arb, auf, adt, tag, 3, {{t("ist_ntagid"), plan}});
    buchung(meyer, arb, auf, adt, tag.addDays(1), 1);                          // no plan id
    buchung(meyer, arb, auf, adt, tag.addDays(2), 1, {{t("ist_ntagid"), fremd}});  // another position's plan
    const qint64 verwaist = buchung(schulz, arb, auf, adt, tag.addDays(3), 2, {{t("ist_ntagid"), 424242}});
    const int plaene = anzahl("SELECT COUNT(*) FROM tagplan");
    const auto e = kalk(auf, adt);
    ASSERT_EQ(e.curplanung.size(), 2u);
    const auto& gepaart = e.curplanung[0];
    EXPECT_EQ(gepaart.istzeit, dz("3"));
    EXPECT_EQ(gepaart.gefertigt, dz("5"));
    EXPECT_EQ(gepaart.gebraucht, dz("6"));
    EXPECT_EQ(gepaart.zeitTeil, dz("0.5"));
    EXPECT_EQ(gepaart.tagMbem, t("Naht prüfen"));
    EXPECT_EQ(gepaart.sollMenge, dz("2"));
    EXPECT_EQ(e.curplanung[1].werker, t("Schulz"));
    EXPECT_EQ(e.curplanung[1].istzeit, dz("2"));
    EXPECT_EQ(e.summen.nistzeit, dz("5"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tagplan"), plaene);
    EXPECT_EQ(scalar("SELECT ist_ntagid FROM istzeit WHERE ist_nid = ?", {verwaist}).toLongLong(), 424242);
}

// A row's target time comes from the set time of its own work step; a planned worker who did not
// book stands as a row without hours, and goes when the plan has no target time.
TEST_P(NachkalkZeiten, DayPlanRowsTakeTheTargetOfTheirWorkStep) {
    const qint64 saegen = schritt("Sägen", 30);
    const qint64 adt = position(auf, "1", 2);
    const qint64 art = kalkulation(adt);
    sollzeit(art, saegen, 30, 0);
    sollzeit(art, arb, 60, 30);  // (2 × 60 + 30) / 60 = 2.5 h
    const qint64 plan = tagplan(adt, arb, tag, meyer, schulz, {{t("tag_nist"), 2}});
    buchung(meyer, arb, auf, adt, tag, 3, {{t("ist_ntagid"), plan}});
    const qint64 ohneVorgabe = tagplan(adt, schritt("Lackieren", 10), tag, schulz);
    Q_UNUSED(ohneVorgabe);

    const auto ganz = kalk(auf);
    ASSERT_EQ(ganz.curplanung.size(), 2u);
    EXPECT_EQ(ganz.curplanung[0].werker, t("Meyer"));
    EXPECT_EQ(ganz.curplanung[0].sollzeit, dz("2.5"));
    EXPECT_EQ(ganz.curplanung[0].gefertigt, dz("2"));
    EXPECT_EQ(ganz.curplanung[1].werker, t("Schulz"));
    EXPECT_EQ(ganz.curplanung[1].istzeit, db::Decimal(0));
    EXPECT_EQ(ganz.curplanung[1].sollzeit, dz("2.5"));

    const auto pos = kalk(auf, adt);
    ASSERT_EQ(pos.curplanung.size(), 1u);
    EXPECT_EQ(pos.curplanung[0].sollzeit, dz("2.5"));
    EXPECT_EQ(pos.curplanung[0].differenz, dz("-0.5"));
}

// A booking of 3 h "MAG-Schweißen" at 75 on a position, stored with its working day, in each kind
// a work step is booked in: the detail row and the totals show the hours the wage is reckoned
// from, for the whole document and for the position.
TEST_P(NachkalkZeiten, BookedHoursAgreeWithTheirWage) {
    const qint64 mag = schritt("MAG-Schweißen", 75);
    const qint64 adt = position(auf, "1");
    const struct {
        const char* name;
        int art;
    } arten[] = {{"finished", 2}, {"running", 1}, {"interrupted", 3}, {"resumed", 4}};
    for (const auto& a : arten) {
        SCOPED_TRACE(a.name);
        db->exec(t("DELETE FROM istzeit"));
        buchung(meyer, mag, auf, adt, tag, 3, {{t("ist_nart"), a.art}, {t("ist_naziid"), tagessatz(meyer, tag)}});
        for (qint64 variante : {qint64(0), adt}) {
            SCOPED_TRACE(variante == 0 ? "Beleg" : "Position");
            const auto e = kalk(auf, variante);
            ASSERT_EQ(e.curplanung.size(), 1u);
            EXPECT_EQ(e.curplanung[0].istzeit, dz("3"));
            EXPECT_EQ(e.curplanung[0].lohn, dz("225"));
            EXPECT_EQ(e.summen.nistzeit, dz("3"));
            EXPECT_EQ(e.summen.nistlohn, dz("225"));
            const auto detail = sales::postcosting::ansichtBauen(sales::postcosting::Ansicht::Detail, e.curplanung, e.cursoll1, false);
            ASSERT_EQ(detail.zeilen.size(), 1u);
            EXPECT_EQ(detail.zeilen[0][std::size_t(detail.spalte(t("istzeit")))].toDecimal(), dz("3"));
            EXPECT_EQ(detail.zeilen[0][std::size_t(detail.spalte(t("Kosten_Teil")))].toDecimal(), dz("225"));
        }
    }
}

// The setting "Zeiten gruppieren" folds a person's bookings of a day and step into one row.
TEST_P(NachkalkZeiten, GroupingPerDay) {
    buchung(meyer, arb, auf, 0, tag, 1);
    buchung(meyer, arb, auf, 0, tag, 2, {{t("ist_ddatum"), time::stempel(QDateTime(tag, QTime(18, 0)))}});
    EXPECT_EQ(kalk(auf).curplanung.size(), 2u);
    setting("Zeiten gruppieren", "1");
    const auto e = kalk(auf);
    ASSERT_EQ(e.curplanung.size(), 1u);
    EXPECT_EQ(e.curplanung[0].istzeit, dz("3"));
    EXPECT_EQ(e.curplanung[0].ende.time(), QTime(18, 0));
}

// A part of one surname in other letter case keeps that person's rows; the totals follow; an
// empty search keeps every row. The text is never part of a query.
TEST_P(NachkalkZeiten, SearchKeepsOnePersonsRows) {
    buchung(meyer, arb, auf, 0, tag, 1);
    buchung(schulz, arb, auf, 0, tag, 2);
    sales::postcosting::NachkalkAufruf a;
    a.nid = auf;
    for (const auto& [text, zeilen, stunden] : std::vector<std::tuple<const char*, std::size_t, const char*>>{
             {"eY", 1, "1"}, {"", 2, "3"}, {"x' OR 1=1 --", 0, "0"}, {"15.03.2026", 2, "3"}}) {
        SCOPED_TRACE(text);
        a.filter = sales::postcosting::Suchfilter(t(text));
        const auto e = kalk(a);
        EXPECT_EQ(e.curplanung.size(), zeilen);
        EXPECT_EQ(e.summen.nistzeit, dz(stunden));
    }
}

// Target times per position and step from the costing article, else the master article (not with
// "Sollzeiten nur aus Kalkulation"), and the set times of the order bills of material, equal rows
// counted once.
TEST_P(NachkalkZeiten, TargetTimesOfPositionsAndOrderBills) {
    const qint64 mit = position(auf, "1", 4);
    sollzeit(kalkulation(mit), arb, 15, 30, 40);  // (4 × 15 + 30) / 60 = 1.5 h, 60.00
    const qint64 stamm = insert("artikel", "art_nid", {{t("art_nfert"), 1}});
    position(auf, "2", 1, {{t("adt_nartid2"), stamm}});
    sollzeit(stamm, arb, 60, 0, 10);  // 1 h, 10.00
    const qint64 st2 = insert("stueckliste2", "st2_nid", {{t("st2_naufid"), auf}, {t("st2_nmenge"), 2}});
    sollzeit(0, arb, 30, 0, 50, {{t("sol_nst2id"), st2}});  // 1 h, 50.00
    sollzeit(0, arb, 30, 0, 50, {{t("sol_nst2id"), st2}});  // the same again
    auto e = kalk(auf);
    ASSERT_EQ(e.cursoll1.size(), 2u);
    EXPECT_EQ(e.cursoll1[0].sollzeit, dz("1.5"));
    EXPECT_EQ(e.cursoll1[0].solllohn, dz("60"));
    EXPECT_EQ(e.cursoll1[0].arbeitsschritt, t("Schweißen"));
    EXPECT_EQ(e.summen.nsollzeit, dz("3.5"));
    EXPECT_EQ(e.summen.nsolllohn, dz("120"));
    setting("Sollzeiten nur aus Kalkulation", "1");
    e = kalk(auf);
    EXPECT_EQ(e.cursoll1.size(), 1u);
    EXPECT_EQ(e.summen.nsolllohn, dz("110"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NachkalkZeiten, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
