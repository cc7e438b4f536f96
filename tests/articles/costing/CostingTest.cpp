// Labour, surcharges, formula prices and the owner's purchase price, on both engines, through
// the registered routines and through the routines that call them.
#include "tests/articles/bom/BomTenant.h"

#include "articles/KalkRefresh.h"
#include "articles/costing/Kalkzuschlaege.h"
#include "articles/costing/Registration.h"
#include "articles/costing/ZeitKalkulieren.h"
#include "frame/core/AppEvents.h"
#include "frame/data/RecordAccess.h"
#include "frame/procs/ArticlePrices.h"

namespace mivo::test {
namespace {

using articles::Decimal;

// The text has to be a valid decimal, because the parse result is dereferenced without a check.
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

// The tests mostly call the costing through kalkDienste(), the way its callers do, so the
// registration in SetUp has to come before any of them.
class Costing : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"kalkpara", "fertigungsstufe", "arbeitsschritte", "bestell", "adresse"});
        articles::costing::registerCostingServices();
    }
    void TearDown() override {
        // The calculator is set globally and would outlive the test. It is emptied before the
        // tenant below it is taken down.
        frame::setArticlePriceCalculator({});
        BomTenant::TearDown();
    }
    // The two set times of the routing example: (Te 2, q 1) and (Te 3, Tr 30, q 2), both at 60.
    void zweiZeiten(qint64 art) {
        // The second argument is the row's quantity. Both rows share stage 1 and rate 60, which
        // lets the grouped call fold them into one. At rate 60 a minute costs exactly 1.00, so
        // minutes can be read as money.
        zeit(art, 1, {{"sol_nte", 2}, {"sol_nstdsatz", 60}, {"sol_nferid", 1}});
        zeit(art, 2, {{"sol_nte", 3}, {"sol_ntr", 30}, {"sol_nstdsatz", 60}, {"sol_nferid", 1}});
    }
    articles::ZeitErgebnis zeiten(db::DataSession& s, qint64 art, const char* menge, bool gruppiert = false) {
        articles::ZeitKalkAufruf a;
        a.artnid = art;
        a.menge = d(menge);
        a.gruppiert = gruppiert;
        // The rows then report their times in hours, while the sums sumZeitTe and sumZeitTr stay
        // in minutes.
        a.stunden = true;
        return articles::kalkDienste().zeitKalkulieren(s, a);
    }
    // The map is taken by value because the article key is added to it before it is handed on.
    void zuschlaege(qint64 art, QVariantMap v) {
        v.insert("kal_nartid", art);
        insert("kalkpara", "kal_nid", std::move(v));
    }
};

TEST_P(Costing, LabourOfTheSetTimesPerRowAndAtAQuantity) {
    const qint64 x = artikel("X-1");
    zweiZeiten(x);
    auto s = session();
    struct Fall {
        const char* menge;
        const char* lohn;
        const char* kosten1;
        const char* kosten2;
    };
    // Q 0 counts as 1; at 10 the set-up spreads: r4((30/10 + 6)/60) = 0.1500 h -> 9.00.
    for (const Fall& f : {Fall{"1", "38.00", "2.00", "36.00"}, Fall{"0", "38.00", "2.00", "36.00"},
                          Fall{"10", "11.00", "2.00", "9.00"}}) {
        // At quantity 1 the rows cost 2 and 30 + 2 x 3 = 36, together 38.00. At 10 only the set-up
        // share shrinks, giving 2 + 9 = 11.00. The time sums do not depend on the quantity and
        // stay 8 and 30.
        const articles::ZeitErgebnis e = zeiten(*s, x, f.menge);
        EXPECT_EQ(e.lohn, d(f.lohn)) << f.menge;
        EXPECT_EQ(e.sumZeitTe, d("8")) << f.menge;
        EXPECT_EQ(e.sumZeitTr, d("30")) << f.menge;
        ASSERT_EQ(e.liste.size(), 2u) << f.menge;
        EXPECT_EQ(e.liste[0].kosten, d(f.kosten1)) << f.menge;
        EXPECT_EQ(e.liste[1].kosten, d(f.kosten2)) << f.menge;
    }
    const articles::ZeitErgebnis e = zeiten(*s, x, "1");
    // The row's time already includes its quantity: 2 x 3 = 6 minutes, which is 0.1 hours.
    EXPECT_EQ(e.liste[1].te, d("0.1")) << "in hours";
    ASSERT_EQ(e.lohnzeit.size(), 2u);
    EXPECT_EQ(e.lohnzeit[1].elohn2, d("30")) << "set-up labour at the rate";
    // Grouped per production stage and rate: one row with both.
    const articles::ZeitErgebnis g = zeiten(*s, x, "1", true);
    ASSERT_EQ(g.liste.size(), 1u);
    // The group adds up the cost of both rows, 2.00 + 36.00.
    EXPECT_EQ(g.liste[0].kosten, d("38.00"));
    EXPECT_EQ(g.liste[0].nferid, 1);
}

TEST_P(Costing, SetTimesOfAComponentCountWithTheLineQuantityAndUnsavedRowsFromTheBuffer) {
    const qint64 teil = artikel("T-1");
    zeit(teil, 1, {{"sol_nte", 6}, {"sol_nstdsatz", 60}});
    const qint64 x = artikel("X-1");
    zeile(x, teil, 2, "1");
    auto s = session();
    EXPECT_EQ(zeiten(*s, x, "1").lohn, d("12.00")) << "2 x 6 min at 60";

    // An unsaved row of the article's buffer counts; it is not written.
    db::Cursor& buffer = s->openTable("sollzeit", "sollzeit", db::OpenSpec::byKey("sol_nartid", x));
    buffer.append();
    buffer.setValue("sol_nartid", db::Value(x));
    buffer.setValue("sol_nte", db::Value::numeric(d("30"), 2));
    buffer.setValue("sol_nmenge", db::Value::numeric(d("1"), 2));
    buffer.setValue("sol_nstdsatz", db::Value::numeric(d("60"), 2));
    articles::ZeitKalkAufruf a;
    a.artnid = x;
    // Naming the alias makes the calculation read the article's own rows from that buffer. The
    // appended 30 minutes cost 30.00 and join the component's 12.00.
    a.sollzeitAlias = "sollzeit";
    EXPECT_EQ(articles::kalkDienste().zeitKalkulieren(*s, a).lohn, d("42.00"));
    // The one stored row is the component's, so the appended row was counted without being saved.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sollzeit").toInt(), 1);
}

TEST_P(Costing, PlannedLabourOfOneLine) {
    const qint64 x = artikel("X-1");
    const qint64 line = zeile(x, artikel("T-1"), 1, "1");
    zeit(x, 2, {{"sol_nte", 3}, {"sol_ntr", 30}, {"sol_nstdsatz", 60}, {"sol_nstuid", line}});
    auto s = session();
    // This amount is for all ten pieces, with the set-up counted once. The labour roll-up above
    // gives 9.00 per piece for the same times and quantity.
    EXPECT_EQ(articles::costing::getsolllohnkosten(*s, line, d("10")), d("90.00")) << "(30 + 10 x 2 x 3) min at 60";
    // A key without a line gives zero, not an error.
    EXPECT_EQ(articles::costing::getsolllohnkosten(*s, line + 99, d("10")), Decimal());
}

TEST_P(Costing, SurchargesApplyOneAfterTheOtherByTheirMode) {
    const qint64 x = artikel("X-1");
    // Each surcharge has a percentage and a mode. Mode 1 adds the percentage to the running
    // amount, 100.00 to 110.00. Mode 2 makes it a share of the result, 110.00 / 0.8 = 137.50. The
    // order matters for the single amounts, since the second works on what the first left.
    zuschlaege(x, {{"kal_npara1", 10}, {"kal_npar11", 1}, {"kal_npara2", 20}, {"kal_npar12", 2}});
    auto s = session();
    articles::KalkZuschlaege z = articles::kalkDienste().kalkzuschlaege(*s, x, d("100.00"));
    EXPECT_EQ(z.betrag, d("137.50"));
    EXPECT_EQ(z.p[0], d("10.00"));
    EXPECT_EQ(z.p[1], d("27.50")) << "110.00 / 0.8 - 110.00";

    // The further surcharge of the article follows; no surcharges leave the amount.
    ASSERT_TRUE(db->exec("UPDATE artikel SET art_ndb = 10 WHERE art_nid = ?", {x}).isActive());
    // The article's own percentage comes last and is added on top: 137.50 x 1.1 = 151.25. Taken as
    // a share of the result it would give 152.78.
    EXPECT_EQ(articles::kalkDienste().kalkzuschlaege(*s, x, d("100.00")).betrag, d("151.25"));
    EXPECT_EQ(articles::kalkDienste().kalkzuschlaege(*s, artikel("Y-1"), d("100.00")).betrag, d("100.00"));
}

TEST_P(Costing, AHundredPercentInHundredIsLeftOutAndSaidOnce) {
    const qint64 x = artikel("X-1");
    // A share of 100 % would divide by 1 - 1 = 0, so that surcharge is skipped. The next one then
    // works on the unchanged 100.00 and gives 110.00.
    zuschlaege(x, {{"kal_cpara1", "Risiko"}, {"kal_npara1", 100}, {"kal_npar11", 2}, {"kal_npara2", 10}, {"kal_npar12", 1}});
    QStringList status;
    // Texts already told are remembered beyond a single call. Without this reset an earlier
    // telling could suppress the one message counted here.
    frame::forgetStatusTextsTold();
    const auto c = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                    [&](const QString& t) { status << t; });
    auto s = session();
    EXPECT_EQ(articles::kalkDienste().kalkzuschlaege(*s, x, d("100.00")).betrag, d("110.00"));
    EXPECT_EQ(articles::kalkDienste().kalkzuschlaege(*s, x, d("100.00")).betrag, d("110.00"));
    // The handler writes to the local list by reference, so it is disconnected before any check
    // can leave the test.
    QObject::disconnect(c);
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status[0].contains("Risiko"));
}

TEST_P(Costing, FormulaPriceOfMaterialLabourAndSurchargesPerPriceUnitWritesNothing) {
    const qint64 teil = artikel("T-1");
    const qint64 x = artikel("X-1", {{"art_nvpe", 10}});
    zeile(x, teil, 2, "1", {{"stu_nek", 5}, {"stu_npreis", 5}, {"stu_nkalk1", 1}});
    zweiZeiten(x);
    zuschlaege(x, {{"kal_npara1", 10}, {"kal_npar11", 1}});
    auto s = session();
    // The sum of the row versions is compared before and after the costing, so that a write to a
    // line shows even if its values stay the same.
    const qint64 vorher = scalar("SELECT SUM(row_version) FROM stueckliste").toLongLong();
    // (38.00 labour + 2 x 5.00 material) x 1.1 = 52.80, a tenth per price unit.
    EXPECT_EQ(articles::kalkDienste().kalkulieren(*s, {x, {}, d("1")}), d("5.28"));
    EXPECT_EQ(scalar("SELECT SUM(row_version) FROM stueckliste").toLongLong(), vorher);
    // The totals beside the price: the exploded minutes, the lines' weight, the area.
    articles::KalkSummen summen;
    // The totals are optional: the caller passes a pointer to receive them, and the price is the
    // same with or without it.
    articles::KalkulierenAufruf mit{x, {}, d("1"), &summen};
    mit.masse.breit = d("1000");
    mit.masse.hoch = d("500");
    // The flag is bound as a parameter, which leaves its form in SQL to the engine.
    ASSERT_TRUE(db->exec("UPDATE stueckliste SET stu_ngew = 1.5, stu_lgew = ? WHERE stu_nartid = ?", {true, x}).isActive());
    EXPECT_EQ(articles::kalkDienste().kalkulieren(*s, mit), d("5.28"));
    EXPECT_EQ(summen.zeitTe, d("8"));
    EXPECT_EQ(summen.zeitTr, d("30"));
    // Unlike the price, the weight and the minutes are not divided by the price unit of 10.
    EXPECT_EQ(summen.gewicht, d("3")) << "2 x 1.5 kg";
    // The area is 1000 x 500 divided by a million.
    EXPECT_EQ(summen.flaeche, d("0.5"));
    EXPECT_EQ(articles::kalkDienste().kalkulieren(*s, {artikel("Leer-1"), {}, d("1")}), Decimal()) << "nothing to cost";
    EXPECT_EQ(articles::kalkDienste().kalkulieren(*s, {9999, {}, d("1")}), Decimal());
}

TEST_P(Costing, TheCostingPageShowsTheLabourOfTheSetTimes) {
    const qint64 x = artikel("X-1", {{"art_nmenge", 1}});
    zweiZeiten(x);
    auto s = session();
    frame::use_table(*s, "artikel", "artikel", "art_nid", x);
    frame::use_table(*s, "stueckliste", "stueckliste", "stu_nartid", x);
    // The three tables are opened under the names the costing works with and filtered to this
    // article, before the costing object is created.
    frame::use_table(*s, "sollzeit", "sollzeit", "sol_nartid", x);
    struct Seite : articles::KalkSeite {
        // Nothing is displayed; the test reads the figures from ergebnis() instead.
        void anzeigen(const articles::KalkErgebnis&) override {}
    } seite;
    articles::KostenKalkulation k(*s, x);
    // The costing gets only a pointer to the page. The page is declared first and therefore
    // outlives it.
    k.setSeite(&seite);
    ASSERT_TRUE(k.kalkrefresh());
    EXPECT_EQ(k.ergebnis().lohn, d("38.00"));
    // The hours are rounded to two decimals: 38 minutes / 60 = 0.633, shown as 0.63.
    EXPECT_EQ(k.ergebnis().summeStd, d("0.63"));
}

TEST_P(Costing, ANewComponentPriceClimbsThroughTwoLevels) {
    const qint64 teil = artikel("T-1", {{"art_nek", 12}});
    const qint64 b = artikel("B-1", {{"art_nek", 20}});
    const qint64 c = artikel("C-1", {{"art_nek", 60}});
    zeile(b, teil, 2, "1", {{"stu_nek", 10}, {"stu_npreis", 10}, {"stu_nkalk1", 1}});
    // Both lines still hold the old prices, 10 and 20, which match the stored article prices of 20
    // and 60. Only the component's 12 is new.
    zeile(c, b, 3, "1", {{"stu_nek", 20}, {"stu_npreis", 20}, {"stu_nkalk1", 1}});
    auto s = session();
    // The run starts at the component and has to finish each level before the one above: B-1
    // becomes 2 x 12 = 24, and only then can C-1 become 3 x 24 = 72. With the old 20 it would stay
    // at 60.
    EXPECT_TRUE(frame::artikel_rekursion(*s, teil));
    EXPECT_EQ(dtext(db::fromVariant(scalar("SELECT art_nek FROM artikel WHERE art_nid = ?", {b}))), "24");
    EXPECT_EQ(dtext(db::fromVariant(scalar("SELECT art_nek FROM artikel WHERE art_nid = ?", {c}))), "72");

    // An article without lines keeps its own price.
    frame::artikelpreis_berechnen(*s, teil);
    // Without lines the sum would be zero, which must not replace the price of a bought part.
    EXPECT_EQ(dtext(db::fromVariant(scalar("SELECT art_nek FROM artikel WHERE art_nid = ?", {teil}))), "12");
}

// Each test above runs once for every engine that engines() returns, so the expected amounts have
// to hold to the last decimal on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, Costing, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
