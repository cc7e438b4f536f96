// The states a purchase save derives: invoiced in full, goods received, and the purchase
// state of the sales positions the orders serve.
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/Registration.h"
#include "purchase/Statuspruefung.h"
#include "sales/documents/Registration.h"
#include "stock/Registration.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace P = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

class StatuspruefungTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
    }
    qint64 beleg(int kind, stock::FieldValues more = {}) {
        more.emplace_back(S::bes_nstatus, Value(kind));
        more.emplace_back(S::bes_nextid, Value(QStringLiteral("B-%1").arg(++laufend_)));
        return f_->insert(S::kTable, more);
    }
    qint64 position(qint64 besid, const char* menge, stock::FieldValues more = {}) {
        more.emplace_back(B::bdt_nbesid, Value(besid));
        more.emplace_back(B::bdt_nmenge, Value::numeric(test::dec(menge), 3));
        return f_->insert(B::kTable, more);
    }
    // Saves the document as its form does after a position or state was changed.
    void speichern(qint64 besid) {
        db::DataSession session(tenant_->db());
        session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), besid)).first();
        purchase::PurchaseDocument doc(session, {&tenant_->db(), 1, {}, {}}, QStringLiteral("BE"));
        doc.setNid(besid);
        doc.setNeu(false);
        doc.setPruefen(true);
        ASSERT_TRUE(doc.speichern(true));
    }
    bool flag(const char* table, qint64 id, const char* field) { return f_->value(table, id, field).toBool(); }
    void setzen(const char* table, const char* key, qint64 id, const char* field, const Value& v) {
        db::DataSession s(tenant_->db());
        stock::updateRow(s, table, key, id, {{field, v}});
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    int laufend_ = 0;
};

}  // namespace

TEST_P(StatuspruefungTest, TakenOverWhenEveryCountingPositionIsInvoicedInFull) {
    const qint64 bestellung = beleg(0);
    position(bestellung, "5", {{B::bdt_nueber, Value::numeric(test::dec("5"), 3)}});
    const qint64 offen = position(bestellung, "3", {{B::bdt_nueber, Value::numeric(test::dec("2"), 3)}});
    position(bestellung, "4", {{B::bdt_lstorno, Value(true)}});  // cancelled: does not count
    speichern(bestellung);
    EXPECT_FALSE(flag(S::kTable, bestellung, S::bes_lueber)) << "3 ordered, 2 invoiced";
    setzen(B::kTable, B::bdt_nid, offen, B::bdt_nueber, Value::numeric(test::dec("3"), 3));
    speichern(bestellung);
    EXPECT_TRUE(flag(S::kTable, bestellung, S::bes_lueber));
    EXPECT_FALSE(flag(S::kTable, bestellung, S::bes_lerledigt));

    // A return credited in full is done; a user's mark is never taken back.
    const qint64 ruecksendung = beleg(2);
    position(ruecksendung, "2", {{B::bdt_nueber, Value::numeric(test::dec("2"), 3)}});
    speichern(ruecksendung);
    EXPECT_TRUE(flag(S::kTable, ruecksendung, S::bes_lerledigt));
    EXPECT_FALSE(flag(S::kTable, ruecksendung, S::bes_lueber));
    const qint64 vonHand = beleg(0, {{S::bes_lueber, Value(true)}});
    position(vonHand, "1");
    speichern(vonHand);
    EXPECT_TRUE(flag(S::kTable, vonHand, S::bes_lueber));
    const qint64 leer = beleg(0);
    speichern(leer);
    EXPECT_FALSE(flag(S::kTable, leer, S::bes_lueber)) << "a document without positions is not invoiced";
}

TEST_P(StatuspruefungTest, SalesPositionsFollowTheOrdersServingThem) {
    const qint64 adt = f_->insert(P::kTable, {{P::adt_nmenge, Value::numeric(test::dec("10"), 3)}});
    // One order serves it directly, a second through a link, a cancelled third never counts.
    const qint64 direkt = beleg(0, {{S::bes_lbestellt, Value(true)}});
    const qint64 geliefert = position(direkt, "6", {{B::bdt_nadtid, Value(adt)}, {B::bdt_nmenge2, Value::numeric(test::dec("6"), 3)}});
    const qint64 verknuepft = beleg(0);
    const qint64 pos = position(verknuepft, "4", {{B::bdt_nmenge2, Value::numeric(test::dec("1"), 3)}});
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nbesid, Value(verknuepft)}, {L::aub_nadtid, Value(adt)},
                           {L::aub_nmenge, Value::numeric(test::dec("4"), 3)}});
    beleg(0, {{S::bes_lohne, Value(true)}});
    position(beleg(0, {{S::bes_lohne, Value(true)}}), "9", {{B::bdt_nadtid, Value(adt)}});
    const qint64 anfrage = beleg(1);  // a price request serving it does not count either
    position(anfrage, "9", {{B::bdt_nadtid, Value(adt)}});

    speichern(direkt);
    EXPECT_FALSE(flag(P::kTable, adt, P::adt_lbestellt)) << "the linked order is not sent";
    EXPECT_TRUE(flag(B::kTable, geliefert, B::bdt_lerledigt2)) << "6 of 6 received";
    EXPECT_FALSE(flag(B::kTable, pos, B::bdt_lerledigt2));

    setzen(S::kTable, S::bes_nid, verknuepft, S::bes_lbestellt, Value(true));
    speichern(verknuepft);
    EXPECT_TRUE(flag(P::kTable, adt, P::adt_lbestellt));
    EXPECT_FALSE(flag(P::kTable, adt, P::adt_lkomplett));

    setzen(S::kTable, S::bes_nid, direkt, S::bes_lerledigt, Value(true));
    setzen(S::kTable, S::bes_nid, verknuepft, S::bes_lerledigt, Value(true));
    speichern(anfrage);
    EXPECT_TRUE(flag(P::kTable, adt, P::adt_lkomplett)) << "both orders done; the open price request does not count";

    // A position served by no order keeps what it has.
    const qint64 frei = f_->insert(P::kTable, {{P::adt_lbestellt, Value(true)}});
    db::DataSession s(tenant_->db());
    purchase::bestellposPruefen(s, frei);
    purchase::bestellposPruefen(s, 0);
    EXPECT_TRUE(flag(P::kTable, frei, P::adt_lbestellt));
}

INSTANTIATE_TEST_SUITE_P(Engines, StatuspruefungTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
