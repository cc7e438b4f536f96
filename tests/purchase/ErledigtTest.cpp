// The completion mark: quantities by kind and postings that replace those of an earlier tick.
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Erledigt.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "stock/PrepaymentLock.h"
#include "stock/Registration.h"
#include "stock/StockInvariants.h"
#include "stock/UnitWeight.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace M = F::lagerbewegungen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

class ErledigtTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        place_ = f_->place(QStringLiteral("Hauptlager"), true);
    }
    void TearDown() override {
        stock::setUnitWeight({});
        stock::setPrepaymentLock({});
        frame::savetestsetting(QStringLiteral("vomlagerlaenge"), QStringLiteral("0"));
        frame::savetestsetting(QStringLiteral("lageraufeinkauf"), QStringLiteral("0"));
    }
    // Ticks (or unticks, answering Yes) in a session standing on the document.
    bool haken(qint64 doc, bool setzen, frame::ScriptedMessageService& messages) {
        db::DataSession session(tenant_->db());
        session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), doc)).first();
        stock::StockContext context{&tenant_->db(), 1, {}, {}};
        if (!setzen) {
            messages.answerMessage(frame::ResultYes);
            return purchase::erledigtZuruecknehmen(session);
        }
        return purchase::erledigtSetzen(session, context);
    }
    struct Row {
        db::Decimal menge, hoch;
        qint64 adtid;
    };
    std::vector<Row> buchungen(qint64 pos) {
        std::vector<Row> out;
        QSqlQuery q = tenant_->db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", M::lag_nmenge,
                                                     M::lag_nhoch, M::lag_nadtid, M::kTable, M::lag_nbtdid, M::lag_nid)
                                             .arg(tenant_->db().falseLiteral()),
                                         {pos});
        while (q.next())
            out.push_back({stock::toDecimal(q.value(0)), stock::toDecimal(q.value(1)), q.value(2).toLongLong()});
        return out;
    }
    qint64 position(qint64 doc, qint64 article, const char* menge, stock::FieldValues more = {}) {
        stock::FieldValues v{{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article)}, {B::bdt_nlplid, Value(place_)},
                             {B::bdt_nmenge, Value::numeric(dec(menge), 3)}};
        v.insert(v.end(), more.begin(), more.end());
        return f_->insert(B::kTable, v);
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 place_ = 0;
};

}  // namespace

TEST_P(ErledigtTest, AnOrderPostsPerLinkOnceHoweverOftenItIsTicked) {
    const qint64 article = f_->article(QStringLiteral("Profil"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = position(doc, article, "10");
    const qint64 a = f_->orderPosition(article), b = f_->orderPosition(article);
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(a)}, {L::aub_nmenge, Value::numeric(dec("6"), 3)}});
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(b)}, {L::aub_nmenge, Value::numeric(dec("4"), 3)}});
    frame::ScriptedMessageService messages;
    messages.answerInput(QStringLiteral("LS-4711"));
    ASSERT_TRUE(haken(doc, true, messages));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("10"));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed(), QStringLiteral("LS-4711"));
    ASSERT_TRUE(haken(doc, false, messages));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("0"));
    EXPECT_TRUE(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed().isEmpty());
    messages.answerInput(QStringLiteral("LS-4712"));
    ASSERT_TRUE(haken(doc, true, messages));
    const auto rows = buchungen(pos);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].menge, dec("6"));
    EXPECT_EQ(rows[0].adtid, a);
    EXPECT_EQ(rows[1].menge, dec("4"));
    EXPECT_EQ(rows[1].adtid, b);
    EXPECT_EQ(f_->value(F::artikel::kTable, article, F::artikel::art_nbestand).toDecimal(), dec("10"));
    EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article).isEmpty());
}

TEST_P(ErledigtTest, QuantitiesByKindAndWhatPosts) {
    const qint64 article = f_->article(QStringLiteral("Schraube"));
    f_->parcel(article, place_, "20");
    namespace D = F::adresse;
    const qint64 lagerLieferant = f_->insert(D::kTable, {{D::adr_llager, Value(true)}});
    const struct {
        const char* name;
        int kind;
        bool direkt;
        qint64 lieferant;
        const char* feld;
        std::vector<const char*> buchungen;
    } table[] = {{"stock request", 4, false, 0, B::bdt_nmenge2, {"-2"}},
                 {"order to a stock supplier", 0, false, lagerLieferant, B::bdt_nmenge2, {"-2"}},
                 {"direct delivery", 0, true, 0, B::bdt_nmenge2, {}},
                 {"material request", 10, false, 0, B::bdt_nmenge3, {}},
                 {"material inquiry", 11, false, 0, B::bdt_nmenge5, {}},
                 {"return", 2, false, 0, B::bdt_nueber, {}}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.name);
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(r.kind)}, {S::bes_ldirekt, Value(r.direkt)}, {S::bes_nadrid, Value(r.lieferant)}});
        const qint64 pos = position(doc, article, "2");
        frame::ScriptedMessageService messages;
        if (r.kind == 0)
            messages.answerInput(QString());
        ASSERT_TRUE(haken(doc, true, messages));
        EXPECT_EQ(f_->value(B::kTable, pos, r.feld).toDecimal(), dec("2"));
        const auto rows = buchungen(pos);
        ASSERT_EQ(rows.size(), r.buchungen.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].menge, dec(r.buchungen[i]));
    }
}

// One piece of 2000 mm off the first lot long enough: −1 at 6000, +1 at 4000, once on a second tick.
TEST_P(ErledigtTest, ALengthCutComesOffTheFirstLongEnoughLotOnce) {
    namespace A = F::artikel;
    namespace E = F::mengeneinheit;
    frame::savetestsetting(QStringLiteral("vomlagerlaenge"), QStringLiteral("1"));
    const qint64 meter = f_->insert(E::kTable, {{E::ein_ntyp, Value(1)}});
    const qint64 article = f_->article(QStringLiteral("Rohr 40"), 1, {{A::art_lhoch, Value(true)}});
    const qint64 regal = f_->place(QStringLiteral("Rohrregal"));
    f_->parcel(article, place_, "5", {}, {}, {{F::artlager::ala_nh, Value::numeric(dec("1000"), 2)}});
    const qint64 lang = f_->parcel(article, regal, "3", {}, {}, {{F::artlager::ala_nh, Value::numeric(dec("6000"), 2)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(4)}});
    const qint64 pos = position(doc, article, "1", {{B::bdt_nhoch, Value::numeric(dec("2000"), 2)}, {B::bdt_neinid, Value(meter)}});
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(haken(doc, true, messages));
    ASSERT_TRUE(haken(doc, true, messages));
    const auto rows = buchungen(pos);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].menge, dec("-1"));
    EXPECT_EQ(rows[0].hoch, dec("6000"));
    EXPECT_EQ(rows[1].menge, dec("1"));
    EXPECT_EQ(rows[1].hoch, dec("4000"));
    EXPECT_EQ(f_->stock(lang), dec("2"));
    EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article).isEmpty());
}

// Under "lageraufeinkauf" each position decides its reservation: a position serving a customer
// order reserves, one serving nothing or a stock order receives; a stock order's link ends the
// reservation for itself and the links after it.
TEST_P(ErledigtTest, PerPositionReservationUnderTheSwitch) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    frame::savetestsetting(QStringLiteral("lageraufeinkauf"), QStringLiteral("1"));
    const qint64 kunde = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}});
    const qint64 lager = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_llager, Value(true)}});
    const qint64 kundePos = f_->insert(P::kTable, {{P::adt_naufid, Value(kunde)}});
    const qint64 lagerPos = f_->insert(P::kTable, {{P::adt_naufid, Value(lager)}});
    const qint64 article = f_->article(QStringLiteral("Rohr"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 fuerKunde = position(doc, article, "2", {{B::bdt_nadtid, Value(kundePos)}});
    const qint64 fuerLager = position(doc, article, "3", {{B::bdt_nadtid, Value(lagerPos)}});
    const qint64 frei = position(doc, article, "4");
    const qint64 verknuepft = position(doc, article, "5");
    for (auto [adtid, menge] : {std::pair{kundePos, "2"}, std::pair{lagerPos, "2"}, std::pair{kundePos, "1"}})
        f_->insert(L::kTable, {{L::aub_nbdtid, Value(verknuepft)}, {L::aub_nadtid, Value(adtid)}, {L::aub_nmenge, Value::numeric(dec(menge), 3)}});
    frame::ScriptedMessageService messages;
    messages.answerInput(QString());
    ASSERT_TRUE(haken(doc, true, messages));
    const auto reserviert = [&](qint64 pos) {
        std::vector<bool> out;
        QSqlQuery q = tenant_->db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ({} <> 0 OR {} <> 0) AND \"row_deleted\" = %1 ORDER BY {}",
                                                     M::lag_lres, M::kTable, M::lag_nbtdid, M::lag_nmenge, M::lag_nresmenge, M::lag_nid)
                                             .arg(tenant_->db().falseLiteral()),
                                         {pos});
        while (q.next())
            out.push_back(db::fromVariant(q.value(0)).toBool());
        return out;
    };
    EXPECT_EQ(reserviert(fuerKunde), std::vector<bool>{true});
    EXPECT_EQ(reserviert(fuerLager), std::vector<bool>{false});
    EXPECT_EQ(reserviert(frei), std::vector<bool>{false});
    EXPECT_EQ(reserviert(verknuepft), (std::vector<bool>{true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ErledigtTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
