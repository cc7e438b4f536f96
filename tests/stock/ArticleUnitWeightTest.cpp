// The posting routine with the program's quantity calculator behind its unit-weight hook.
#include "tests/stock/StockFixture.h"

#include "stock/ArticleUnitWeight.h"
#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;

namespace {

class ArticleUnitWeightTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // Changes the environment of the whole process; the path is a macro supplied by the build.
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
        stock::useArticleUnitWeight();
    }
    // The hook is set through free functions and outlives the fixture object, so an empty one is
    // put back for the tests that follow.
    void TearDown() override { stock::setUnitWeight({}); }
};

}  // namespace

// Runs the whole way from the article's dimension flags and weight, through the hook installed in
// SetUp, to the weight stored on the parcel the receipt posts to.
TEST_P(ArticleUnitWeightTest, AReceiptOfASheetGetsTheCalculatorsWeightPerPiece) {
    test::StockTenant& tenant = test::StockTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace E = F::mengeneinheit;
    // The units come first because the article row stores their ids, kilo in art_neinid and piece
    // in art_neinid2.
    const qint64 piece = f.insert(E::kTable, {{E::ein_cbez, Value(QStringLiteral("Stück"))}, {E::ein_ntyp, Value(4)}});
    const qint64 kilo = f.insert(E::kTable, {{E::ein_cbez, Value(QStringLiteral("kg"))}, {E::ein_ntyp, Value(3)}});
    namespace R = F::artikel;
    // The three flags for breadth, height and thickness match the nb, nh and ndick filled in on
    // the posting below.
    const qint64 sheet = f.article(QStringLiteral("Blech 3 mm"), 1,
                                   {{R::art_ngewart, Value(4)},
                                    {R::art_ngew, Value::numeric(dec("7.85"), 3)},
                                    {R::art_neinid, Value(kilo)},
                                    {R::art_neinid2, Value(piece)},
                                    {R::art_lbreit, Value(true)},
                                    {R::art_lhoch, Value(true)},
                                    {R::art_ldick, Value(true)}});
    const qint64 place = f.place(QStringLiteral("Halle 1"), true);
    stock::StockContext ctx;
    ctx.database = &tenant.db();
    stock::Buchung b;
    b.nartid = sheet;
    b.nmenge = dec("1");
    b.nb = dec("1000");
    b.nh = dec("2000");
    b.ndick = dec("3");
    b.nplaid = place;
    const stock::PostingResult r = stock::lagbuchen(ctx, b);
    // Stops here on a refused posting, since movementId is used next to find the parcel.
    ASSERT_EQ(r.status, stock::PostingStatus::Posted) << r.cerror.toStdString();
    // The weight is checked on the parcel, not on the movement; the movement's lag_nalaid leads to
    // it.
    const qint64 parcel = f.value(F::lagerbewegungen::kTable, r.movementId, F::lagerbewegungen::lag_nalaid).toInt();
    // 7.85 per square metre and millimetre of thickness: 1000 mm and 2000 mm are 1 m and 2 m, so
    // 7.85 × 1 × 2 × 3 = 47.10.
    EXPECT_EQ(f.value(F::artlager::kTable, parcel, F::artlager::ala_ngew).toDecimal(), dec("47.10"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArticleUnitWeightTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
