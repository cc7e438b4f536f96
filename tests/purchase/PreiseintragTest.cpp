// A position's prices taken into its supplier's price row for the article: a first take makes
// the row, a later one keeps what the row held as its former prices.
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Registration.h"
#include "schema/Fields.h"
#include "stock/Registration.h"
#include "stock/RowWriter.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace R = F::artlief;

namespace {

// Each price of the position with the two values it takes, and the row's field for it and for
// its former value (none for the second surcharge in €). Every value differs, so that a price
// read from a neighbouring column shows.
struct Preis {
    const char* position;
    const char *erst, *dann;
    const char* zeile;
    const char* vorher;
};
const Preis kPreise[] = {
    {B::bdt_npreis, "11", "21", R::arl_npreis, R::arl_npreis3}, {B::bdt_npreis2, "12", "22", R::arl_npreis2, R::arl_npreis4},
    {B::bdt_nrab, "13", "23", R::arl_nrab, R::arl_nrab2},       {B::bdt_ntz, "14", "24", R::arl_ntz, R::arl_ntz2},
    {B::bdt_ntza, "15", "25", R::arl_ntza, R::arl_ntza2},       {B::bdt_ntzb, "16", "26", R::arl_ntzb, nullptr},
    {B::bdt_nlz, "17", "27", R::arl_nlz, R::arl_nlz2},          {B::bdt_nsz, "18", "28", R::arl_nsz, R::arl_nsz2},
};

class PreiseintragTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        stock::registerStockServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
    }
    // Sets the position's prices to the first or the second values and takes them.
    QString eintragen(qint64 pos, bool zweite) {
        db::DataSession session(tenant_->db());
        stock::FieldValues werte;
        for (const Preis& p : kPreise)
            werte.emplace_back(p.position, Value::numeric(dec(zweite ? p.dann : p.erst), 2));
        stock::updateRow(session, B::kTable, B::bdt_nid, pos, werte);
        QString cmsg;
        EXPECT_TRUE(purchase::preisEintragen(session, pos, cmsg)) << cmsg.toStdString();
        return cmsg;
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
};

}  // namespace

TEST_P(PreiseintragTest, ALaterTakeKeepsTheFormerPricesBesideTheNewOnes) {
    namespace D = F::adresse;
    const qint64 supplier = f_->insert(D::kTable, {{D::adr_cname, Value("Stahl AG")}});
    const qint64 article = f_->article(QStringLiteral("Rohr 40"));
    const qint64 doc = f_->insert(F::bestell::kTable, {{F::bestell::bes_nstatus, Value(0)}, {F::bestell::bes_nadrid, Value(supplier)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article)}, {B::bdt_cartnr, Value("RO-40")}});

    EXPECT_EQ(eintragen(pos, false), QStringLiteral("Der Preis wurde als neuer Lieferantenpreis eingetragen."));
    const QString vonLieferant = db::sqlText(u"{} = ? AND {} = ?", R::arl_nartid, R::arl_nadrid);
    ASSERT_EQ(f_->count(R::kTable, vonLieferant, {article, supplier}), 1);
    const qint64 zeile = tenant_->db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", R::arl_nid, R::kTable) + vonLieferant, {article, supplier}).toLongLong();
    for (const Preis& p : kPreise) {
        SCOPED_TRACE(p.zeile);
        EXPECT_EQ(f_->value(R::kTable, zeile, p.zeile).toDecimal(), dec(p.erst));
    }
    EXPECT_EQ(f_->value(R::kTable, zeile, R::arl_cartnr).toString().trimmed(), QStringLiteral("RO-40"));
    EXPECT_EQ(f_->value(R::kTable, zeile, R::arl_dpreis).toDate(), QDate::currentDate());

    EXPECT_EQ(eintragen(pos, true), QStringLiteral("Der Preis wurde beim Lieferanten eingetragen."));
    EXPECT_EQ(f_->count(R::kTable, vonLieferant, {article, supplier}), 1) << "the row is updated, not made again";
    for (const Preis& p : kPreise) {
        SCOPED_TRACE(p.zeile);
        EXPECT_EQ(f_->value(R::kTable, zeile, p.zeile).toDecimal(), dec(p.dann));
        if (p.vorher) {
            EXPECT_EQ(f_->value(R::kTable, zeile, p.vorher).toDecimal(), dec(p.erst));
        }
    }
    EXPECT_EQ(f_->value(R::kTable, zeile, R::arl_dpreis2).toDate(), QDate::currentDate());
}

INSTANTIATE_TEST_SUITE_P(Engines, PreiseintragTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
