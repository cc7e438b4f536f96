// The receipt list of a period: which positions it lists and the order and bill-of-material
// line it names for each.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "purchase/receipt/Eingangsliste.h"
#include "tests/purchase/receipt/ReceiptFixture.h"

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace U = F::stueckliste;
using db::Value;
using namespace purchase::receipt;

class EingangslisteTest : public ReceiptFixture {
protected:
    qint64 auftrag(const char* nr) { return f_->insert(F::auftrag::kTable, {{F::auftrag::auf_cfaufnr, Value(nr)}, {F::auftrag::auf_nstatus, Value(11)}}); }
    const EingangslisteZeile* zeile(const std::vector<EingangslisteZeile>& l, qint64 bdtid) {
        for (const EingangslisteZeile& z : l)
            if (z.bdtid == bdtid)
                return &z;
        return nullptr;
    }
};

TEST_P(EingangslisteTest, PositionsDeliveredInThePeriod) {
    const QDate bis(2026, 12, 20);
    const qint64 eigener = auftrag("A-100"), belegs = auftrag("A-200");
    qint64 naufid = 0;
    const qint64 adt = f_->orderPosition(article_, {{F::auftrag::auf_cfaufnr, Value("A-300")}}, {}, &naufid);
    const qint64 b = beleg();
    const qint64 mitBeleg = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_naufid, Value(belegs)}, {S::bes_nextid, Value(qint64(12))}});
    const qint64 amEnde = position(b, "001", "5", {{B::bdt_dldate2, Value(bis)}, {B::bdt_nmenge2, Value::numeric(dec("5"), 3)}});
    const qint64 danach = position(b, "002", "5", {{B::bdt_dldate2, Value(bis.addDays(1))}});
    const qint64 amAnfang = position(b, "003", "5", {{B::bdt_dldate2, Value(bis.addDays(-1))}, {B::bdt_nadtid, Value(adt)}});
    const qint64 beidesAuftrag = position(mitBeleg, "001", "5", {{B::bdt_dldate2, Value(bis)}, {B::bdt_naufid, Value(eigener)}});
    const qint64 ausZeile = position(b, "004", "5", {{B::bdt_dldate2, Value(bis)}});
    const qint64 stueck = f_->insert(U::kTable, {{U::stu_cpos, Value("1.2.3")}});
    const qint64 genannt = position(b, "005", "5", {{B::bdt_dldate2, Value(bis)}});
    f_->insert(U::kTable, {{U::stu_cpos, Value("4.5")}, {U::stu_nbdtid, Value(genannt)}});
    db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", B::kTable, B::bdt_nstuid, B::bdt_nid), {stueck, ausZeile});

    const std::vector<EingangslisteZeile> l = wareneingang(db(), [](QDate&, QDate&) {}, bis);
    ASSERT_NE(zeile(l, amEnde), nullptr) << "the end date is included";
    EXPECT_EQ(zeile(l, danach), nullptr) << "the day after is not";
    ASSERT_NE(zeile(l, amAnfang), nullptr) << "yesterday is offered as the start";
    EXPECT_EQ(zeile(l, amEnde)->besNextid, 4711);
    EXPECT_EQ(zeile(l, amEnde)->nmenge2, dec("5"));
    EXPECT_EQ(zeile(l, amEnde)->auftragnr.trimmed(), QString()) << "no link: blank";
    EXPECT_EQ(zeile(l, amEnde)->auftragnr.size(), 30);
    EXPECT_EQ(zeile(l, amEnde)->posnr.trimmed(), QString());
    EXPECT_EQ(zeile(l, amAnfang)->auftragnr.trimmed(), QStringLiteral("A-300")) << "the served sales position's order";
    ASSERT_NE(zeile(l, beidesAuftrag), nullptr);
    EXPECT_EQ(zeile(l, beidesAuftrag)->auftragnr.trimmed(), QStringLiteral("A-200")) << "the document's order number wins";
    EXPECT_EQ(zeile(l, ausZeile)->posnr.trimmed(), QStringLiteral("1.2.3"));
    EXPECT_EQ(zeile(l, genannt)->posnr.trimmed(), QStringLiteral("4.5")) << "the line naming the position";

    const std::vector<EingangslisteZeile> gewaehlt = wareneingang(
        db(), [&](QDate& von, QDate& b2) { von = b2 = bis.addDays(1); }, bis);
    ASSERT_EQ(gewaehlt.size(), 1u);
    EXPECT_EQ(gewaehlt[0].bdtid, danach);
}

INSTANTIATE_TEST_SUITE_P(Engines, EingangslisteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
