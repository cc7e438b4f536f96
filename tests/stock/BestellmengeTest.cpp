// The article pages' ordered quantity as stock registers it.
#include "tests/stock/StockFixture.h"

#include "articles/ArtikelDienste.h"
#include "stock/Registration.h"
#include "stock/UnitWeight.h"
#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;

namespace {

// Checks the ordered-quantity hook that registerStockServices puts into artikelDienste, once per
// engine of the suite. SetUp fills the hook and TearDown empties it again, so the test body has to
// use it between the two. The body writes orders and positions straight into the tables, calls the
// hook for one article and compares the stored art_nbestellt with a sum worked out by hand.
class BestellmengeTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        stock::registerStockServices();
    }
    // Both registrations live outside the fixture object and would otherwise carry over into the
    // next test of the same process.
    void TearDown() override {
        articles::artikelDienste().bestellmengeAktualisieren = {};
        stock::setUnitWeight({});
    }
};

}  // namespace

// Open quantity of the uncancelled positions of purchase orders: over-delivered positions,
// cancelled ones and other purchase kinds count nothing; a stale stored value is replaced.
TEST_P(BestellmengeTest, TheOrderedQuantityFollowsTheOpenPurchaseOrderPositions) {
    test::StockTenant& tenant = test::StockTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    namespace A = F::artikel;
    // Starting from 99 tells a real recompute from a run that leaves the field alone (99) or adds
    // to it (105).
    const qint64 article = f.article(QStringLiteral("Rohr"), 1, {{A::art_nbestellt, Value::numeric(dec("99"), 3)}});
    const qint64 other = f.article(QStringLiteral("Blech"));
    const qint64 order = f.insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 request = f.insert(S::kTable, {{S::bes_nstatus, Value(4)}});
    const struct {
        qint64 document, article;
        const char* ordered;
        const char* delivered;
        bool cancelled;
    } positions[] = {
        {order, article, "10", "4", false},    // 6 open
        {order, article, "3", "5", false},     // over-delivered: nothing open
        {order, article, "8", "0", true},      // cancelled
        {request, article, "7", "0", false},   // a price request orders nothing
        {order, other, "20", "0", false},      // another article
    };
    for (const auto& p : positions)
        f.insert(B::kTable, {{B::bdt_nbesid, Value(p.document)},
                             {B::bdt_nartid, Value(p.article)},
                             {B::bdt_nmenge, Value::numeric(dec(p.ordered), 3)},
                             {B::bdt_nmenge2, Value::numeric(dec(p.delivered), 3)},
                             {B::bdt_lstorno, Value(p.cancelled)}});
    const auto& aktualisieren = articles::artikelDienste().bestellmengeAktualisieren;
    ASSERT_TRUE(aktualisieren);
    db::DataSession session(tenant.db());
    aktualisieren(session, article);
    EXPECT_EQ(f.value(A::kTable, article, A::art_nbestellt).toDecimal(), dec("6"));
    // The other article has 20 open, yet its total stays 0 because the hook ran for the first
    // article alone.
    EXPECT_EQ(f.value(A::kTable, other, A::art_nbestellt).toDecimal(), dec("0")) << "only the article asked for";
    // A second run has to give 6 again, not 12: the quantity is worked out from the positions, not
    // accumulated.
    aktualisieren(session, article);
    EXPECT_EQ(f.value(A::kTable, article, A::art_nbestellt).toDecimal(), dec("6"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellmengeTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
