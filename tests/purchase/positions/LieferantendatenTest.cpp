// The supplier data box of the purchase position: minimum quantity, delivery time and date,
// rest contingent and the average delivery time.
#include "purchase/positions/Lieferantendaten.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace P = F::artlief;

namespace {

class LieferantendatenTest : public test::PositionsTest {
protected:
    qint64 preis(qint64 artikel, qint64 lieferant, const stock::FieldValues& more) {
        stock::FieldValues v = {{P::arl_nartid, Value(artikel)}, {P::arl_nadrid, Value(lieferant)}};
        v.insert(v.end(), more.begin(), more.end());
        return f().insert(P::kTable, v);
    }
    void bestellt(qint64 artikel, qint64 lieferant, const QDate& am, const char* menge, const char* geliefert, int art = 0, const QDate& geliefertAm = {}) {
        const qint64 doc = beleg(art, lieferant, {{S::bes_dbdate, Value(am)}});
        position(doc, {{B::bdt_nartid, Value(artikel)}, {B::bdt_nmenge, Value::numeric(dec(menge), 3)},
                       {B::bdt_nmenge2, Value::numeric(dec(geliefert), 3)}, {B::bdt_dldate2, Value(geliefertAm)}});
    }
};

TEST_P(LieferantendatenTest, RestContingentOverTheSuppliersOrdersSinceItsDate) {
    const qint64 artikel = f().article(QStringLiteral("Rohr"));
    const qint64 lieferant = 501, anderer = 502;
    preis(artikel, lieferant, {{P::arl_nkont, Value(100)}, {P::arl_dkont, Value(QDate(2026, 3, 1))}, {P::arl_nmmenge, Value::numeric(dec("10"), 2)},
                               {P::arl_nzeit, Value::numeric(dec("5"), 0)}});
    bestellt(artikel, lieferant, QDate(2026, 3, 2), "30", "0");
    bestellt(artikel, lieferant, QDate(2026, 3, 5), "50", "40");
    bestellt(artikel, lieferant, QDate(2026, 2, 27), "70", "0");   // before the contingent date
    bestellt(artikel, anderer, QDate(2026, 3, 5), "70", "0");      // another supplier
    bestellt(artikel, lieferant, QDate(2026, 3, 5), "70", "0", 1); // a price request
    purchase::positions::Lieferantenbeleg b{artikel, lieferant, QDate(2026, 3, 9), QDate(2026, 3, 13), QDate(2026, 6, 1)};
    const auto r = purchase::positions::lieferantendaten(db(), b);
    EXPECT_EQ(r.kontingentText(), QStringLiteral("30"));
    EXPECT_EQ(r.mindestmenge, dec("10"));
    EXPECT_EQ(r.lieferzeit, 5);
    EXPECT_EQ(r.liefertermin, QDate(2026, 3, 16)) << "five working days after Monday";
    EXPECT_TRUE(r.spaet) << "later than the wanted Friday";
}

TEST_P(LieferantendatenTest, WithoutContingentOrSupplierRow) {
    const qint64 artikel = f().article(QStringLiteral("Rohr"));
    preis(artikel, 501, {{P::arl_nkont, Value(0)}});
    preis(artikel, 900, {{P::arl_lkz, Value(true)}, {P::arl_nmmenge, Value::numeric(dec("25"), 2)}, {P::arl_nzeit, Value::numeric(dec("2"), 0)}});
    const auto kein = purchase::positions::lieferantendaten(db(), {artikel, 501, QDate(2026, 3, 9), {}, {}});
    EXPECT_EQ(kein.kontingentText(), QStringLiteral("kein"));
    EXPECT_EQ(kein.mindestmenge, dec("0")) << "the document's supplier overrides the standard one";
    // Another supplier without a row: the standard supplier's values; an empty order date counts today.
    const auto standard = purchase::positions::lieferantendaten(db(), {artikel, 777, {}, {}, QDate(2026, 3, 12)});
    EXPECT_EQ(standard.mindestmenge, dec("25"));
    EXPECT_EQ(standard.liefertermin, QDate(2026, 3, 16));
    EXPECT_EQ(standard.kontingentText(), QStringLiteral("kein"));
    EXPECT_FALSE(standard.spaet);
}

TEST_P(LieferantendatenTest, AverageDeliveryTimeCountsWorkingDaysOfDistinctPairs) {
    const qint64 artikel = f().article(QStringLiteral("Rohr"));
    const qint64 lieferant = 501;
    // Monday to Friday: 5 working days; the same pair again counts once.
    bestellt(artikel, lieferant, QDate(2026, 3, 2), "1", "1", 0, QDate(2026, 3, 6));
    bestellt(artikel, lieferant, QDate(2026, 3, 2), "1", "1", 0, QDate(2026, 3, 6));
    auto r = purchase::positions::durchschnittLieferzeit(db(), artikel, lieferant);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(*r, 5.0);
    // A holiday on the Wednesday of a second week: 4; a delivery before the order: 0.
    f().insert(F::feiertag::kTable, {{F::feiertag::fei_ddate, Value(QDate(2026, 3, 11))}});
    bestellt(artikel, lieferant, QDate(2026, 3, 9), "1", "1", 0, QDate(2026, 3, 13));
    bestellt(artikel, lieferant, QDate(2026, 3, 20), "1", "1", 0, QDate(2026, 3, 19));
    r = purchase::positions::durchschnittLieferzeit(db(), artikel, lieferant);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(*r, 3.0);
    EXPECT_FALSE(purchase::positions::durchschnittLieferzeit(db(), artikel, 999));
}

INSTANTIATE_TEST_SUITE_P(Engines, LieferantendatenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
