// The turnover plan of a position: every change is written at once, and a bad month or a plan
// above 100 % is refused before it is written.
#include "tests/sales/quotas/QuotenTenant.h"

#include "sales/quotas/Umsatzplan.h"

namespace mivo::test {
namespace {

namespace quotas = sales::quotas;

class UmsatzplanTest : public QuotenTenant {
public:
    void SetUp() override {
        QuotenTenant::SetUp();
        // Ten pieces at 50 make up the order value of 500, so a full plan reads 100 %, 500.00 and
        // 10 pieces.
        auf = auftrag("500");
        adt = position(auf, "50", "10");
    }
    // The position's figures are handed over instead of being looked up here, so they have to
    // match what SetUp stored.
    std::unique_ptr<quotas::Umsatzplan> plan(db::DataSession& ss) {
        return std::make_unique<quotas::Umsatzplan>(
            ss, quotas::Umsatzplan::Position{adt, auf, db::Decimal(10), db::Decimal(50), QDate(2026, 3, 10)});
    }
    int gespeichert() {
        return count(s("SELECT COUNT(*) FROM \"auftragplan\" WHERE \"aup_nadtid\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral()), {adt});
    }
    // The result of bearbeitet is dropped, so this suits only input that should be accepted. The
    // test for refused input sets its cells itself.
    void tippen(quotas::Umsatzplan& p, const char* feld, const char* wert) {
        db::Cursor& c = p.plan();
        c.setValue(s(feld), db::Value(*db::Decimal::parse(QString::fromUtf8(wert))));
        p.bearbeitet(c.position(), s(feld));
    }
    qint64 auf = 0;
    qint64 adt = 0;
};

TEST_P(UmsatzplanTest, MonateUndGetippteWerteWerdenSofortGeschrieben) {
    auto ss = session();
    auto p = plan(*ss);
    ASSERT_TRUE(p->hinzufuegen());
    db::Cursor& c = p->plan();
    EXPECT_EQ(planzeile(c, c.position()), s("3/2026 100.00 500.00 10.00"));
    // Unlike the position quotas, a plan month is in the database as soon as it is added, with no
    // closing step.
    EXPECT_EQ(gespeichert(), 1);
    struct Fall {
        const char* feld;
        const char* wert;
        const char* erwartet;
    };
    // A typed quantity moves percentage and value: 4 of 10 pieces are 40 % and 200.00. Percentage
    // and value move only each other, so the quantity stays at 4 in the last two cases.
    for (const Fall& f : std::vector<Fall>{{"aup_nmenge", "4", "3/2026 40.00 200.00 4.00"},
                                           {"aup_nproz", "30", "3/2026 30.00 150.00 4.00"},
                                           {"aup_nwert", "100", "3/2026 20.00 100.00 4.00"}}) {
        SCOPED_TRACE(f.feld);
        tippen(*p, f.feld, f.wert);
        EXPECT_EQ(planzeile(c, c.position()), s(f.erwartet));
        EXPECT_FALSE(ss->hasPendingChanges());
    }
    EXPECT_EQ(amount("auftragplan", "aup_nwert", "aup_nadtid", adt), s("100.00"));
    // The next month: the rest of value and percentage, the rest of the quantity.
    ASSERT_TRUE(p->hinzufuegen());
    // 100 − 20 leaves 80 %, 500 − 100 leaves 400.00 and 10 − 4 leaves 6 pieces.
    EXPECT_EQ(planzeile(c, c.position()), s("4/2026 80.00 400.00 6.00"));
}

TEST_P(UmsatzplanTest, VolleMengeKommtWiederWennDerPlanSieHaelt) {
    // This month plans all 10 pieces but only half the value. The rest of the quantity would be 0,
    // so the next month offers the full 10 again beside the remaining 50 % and 250.00.
    insert("auftragplan", "aup_nid", {{s("aup_nadtid"), adt}, {s("aup_naufid"), auf}, {s("aup_nmonat"), 3}, {s("aup_njahr"), 2026},
                                      {s("aup_nproz"), 50}, {s("aup_nwert"), 250}, {s("aup_nmenge"), 10}});
    auto ss = session();
    auto p = plan(*ss);
    ASSERT_TRUE(p->hinzufuegen());
    EXPECT_EQ(planzeile(p->plan(), p->plan().position()), s("4/2026 50.00 250.00 10.00"));
}

TEST_P(UmsatzplanTest, SchlechteEingabenWerdenNichtGeschrieben) {
    auto ss = session();
    auto p = plan(*ss);
    ASSERT_TRUE(p->hinzufuegen());
    db::Cursor& c = p->plan();
    struct Fall {
        const char* feld;
        int wert;
        const char* meldung;
    };
    // Every refusal puts the old value back in the row, which is why the cases can share it.
    // Cursor and database are both compared, as a refused value must reach neither the stored row
    // nor stay on screen.
    for (const Fall& f : std::vector<Fall>{{"aup_nmonat", 13, "ungültiger Monat"},
                                           {"aup_njahr", 1800, "ungültiges Jahr"},
                                           {"aup_nproz", 130, "Planung überschreitet 100%"}}) {
        SCOPED_TRACE(f.meldung);
        c.setValue(s(f.feld), db::Value(f.wert));
        EXPECT_FALSE(p->bearbeitet(c.position(), s(f.feld)));
        EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        EXPECT_EQ(planzeile(c, c.position()), s("3/2026 100.00 500.00 10.00"));
        EXPECT_EQ(field("auftragplan", "aup_nmonat", "aup_nadtid", adt).toInt(), 3);
        EXPECT_EQ(amount("auftragplan", "aup_nproz", "aup_nadtid", adt), s("100.00"));
    }
    // Past 100 % no month is added.
    insert("auftragplan", "aup_nid", {{s("aup_nadtid"), adt}, {s("aup_nmonat"), 5}, {s("aup_njahr"), 2026}, {s("aup_nproz"), 20}});
    auto ss2 = session();
    auto p2 = plan(*ss2);
    EXPECT_FALSE(p2->hinzufuegen());
    // The two rows are the first plan's month and the one inserted here.
    EXPECT_EQ(gespeichert(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsatzplanTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
