// The purchasing routines other subsystems call by name: position price, supplier price,
// minimum order value, release check and purchase requirement.
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Positionspreis.h"
#include "purchase/Preissuche.h"
#include "purchase/Registration.h"
#include "stock/Auftragsbestand.h"
#include "stock/PurchaseRequirement.h"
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

// Checks the purchasing calculations and the hooks through which stock and print code reach them.
// This first test works on plain values without a database; the others run per engine, insert
// their rows with a StockFixture and call either the function itself or the hook that
// registerPurchaseServices() has filled. Results appear in different places, as a return value, in
// the buffered cursor row or in the table, and the assertions read from the place the routine
// writes to. Hooks and global settings are shared, so the fixture registers them before a test and
// clears them afterwards.
TEST(PurchaseServices, PositionPrice) {
    // First row: 10 × 2.5 = 25.000 is npreiso. Less 10 % is 22.5, plus 5 % on that is 23.625, and
    // the fixed surcharges 1 and 0.5 make 25.125, rounded up to 25.13. Second row: 1200 / 1000 =
    // 1.2, alloy 2 × 3 = 6 and scrap 150 × 3 / 1000 = 0.45 add up to 7.65. So nsz counts per
    // thousand units of weight while nlz counts per unit.
    const struct {
        const char *npreis2;
        int nvpe;
        const char *n, *lz, *sz, *gew, *rab, *tz, *tza, *tzb;
        const char *npreiso, *npreis;
    } table[] = {
        {"10", 1, "2.5", "0", "0", "0", "10", "5", "1", "0.5", "25.000", "25.13"},
        {"1200", 1000, "1", "2", "150", "3", "0", "0", "0", "0", "7.650", "7.65"},  // per thousand, alloy and scrap by weight
        {"4", 0, "1", "0", "0", "0", "0", "0", "0", "0", "4.000", "4.00"},          // pack size 0 counts as 1
        {"3.333", 1, "1", "0", "0", "0", "100", "0", "0.2", "0", "3.333", "0.20"},  // full discount leaves the surcharges
    };
    for (const auto& r : table) {
        purchase::Preisangaben p;
        p.npreis2 = dec(r.npreis2);
        p.nvpe = r.nvpe;
        p.nlz = dec(r.lz);
        p.nsz = dec(r.sz);
        p.ngew = dec(r.gew);
        p.nrab = dec(r.rab);
        p.ntz = dec(r.tz);
        p.ntza = dec(r.tza);
        p.ntzb = dec(r.tzb);
        const purchase::Positionspreise out = purchase::preisBerechnen(p, dec(r.n));
        EXPECT_EQ(out.npreiso, dec(r.npreiso)) << r.npreis2;
        EXPECT_EQ(out.npreis, dec(r.npreis)) << r.npreis2;
    }
}

namespace {
class PurchaseServicesDb : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override { purchase::registerPurchaseServices(); }
    // Empties the hooks and sets both settings back to 0. SetUp has to register again for the next
    // test, since nothing stays installed.
    void TearDown() override {
        stock::setPurchaseRequirement({});
        sales::print::druckpruefungen().checkOrderEnabling = {};
        sales::print::druckpruefungen().minimunOrderValue = {};
        frame::saveglobsetting(QStringLiteral("Minderwertaufschlag"), QStringLiteral("0"));
        frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("0"));
    }
    // The single position has quantity 1, so value is the goods value of the document. The freight
    // of 7 is stored on the document itself, which lets the tests tell whether a check includes
    // it: 600 becomes 607 with freight. The position is numbered 001, so an added one can be found
    // as 002.
    qint64 document(test::StockFixture& f, qint64 supplier, int kind, const char* value, stock::FieldValues more = {}) {
        stock::FieldValues v{{S::bes_nadrid, Value(supplier)}, {S::bes_nstatus, Value(kind)}, {S::bes_nfracht, Value::numeric(dec("7"), 2)}};
        v.insert(v.end(), more.begin(), more.end());
        const qint64 doc = f.insert(S::kTable, v);
        f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)},
                             {B::bdt_npreis, Value::numeric(dec(value), 2)}});
        return doc;
    }
};
}  // namespace

TEST_P(PurchaseServicesDb, PositionPriceOnTheCursorRow) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    const qint64 pos = f.insert(B::kTable, {{B::bdt_npreis2, Value::numeric(dec("12.5"), 3)}, {B::bdt_nvpe, Value(1)},
                                            {B::bdt_nrab, Value::numeric(dec("20"), 2)}});
    db::DataSession session(tenant.db());
    db::Cursor& c = session.openTable(QString::fromUtf8(B::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(B::bdt_nid), pos));
    ASSERT_TRUE(c.first());
    // 12.5 × 2 / 1 = 25 before discount, and 20 % off leaves 20. Both prices are set in the cursor
    // row, so they are read from there and not from the table.
    purchase::preisBerechnen(c, dec("2"));
    EXPECT_EQ(c.value(QString::fromUtf8(B::bdt_npreiso)).toDecimal(), dec("25"));
    EXPECT_EQ(c.value(QString::fromUtf8(B::bdt_npreis)).toDecimal(), dec("20"));
}

// Mode 1 prices a cost line the same way and adds the costing surcharge for post-costing.
TEST_P(PurchaseServicesDb, CostLinePriceForPostCosting) {
    namespace M = F::materf;
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    // Second row: 10 less 10 % is 9.00, plus 20 % is 10.8000, times 3 is 32.40. Third row: 250 /
    // 100 × 2 = 5.00, less 5 % is 4.7500, times 1.5 is 7.125, rounded up to 7.13. The total comes
    // from npreisf with its four decimals, not from npreis.
    const struct {
        const char *ek, *n, *rab, *kalk3, *menge;
        int vpe;
        const char *npreis, *npreisf, *summe;
    } table[] = {
        {"10", "1", "0", "0", "3", 1, "10.00", "10.0000", "30.00"},
        {"10", "1", "10", "20", "3", 1, "9.00", "10.8000", "32.40"},    // discount, then the costing surcharge
        {"250", "2", "0", "-5", "1.5", 100, "5.00", "4.7500", "7.13"},  // per hundred, two units per piece, second discount
    };
    for (const auto& r : table) {
        const qint64 id = f.insert(M::kTable, {{M::maf_nek, Value::numeric(dec(r.ek), 3)}, {M::maf_nvpe, Value(r.vpe)},
                                               {M::maf_nrab, Value::numeric(dec(r.rab), 2)}, {M::maf_nkalk3, Value::numeric(dec(r.kalk3), 2)},
                                               {M::maf_nmenge, Value::numeric(dec(r.menge), 3)}});
        db::DataSession session(tenant.db());
        db::Cursor& c = session.openTable(QString::fromUtf8(M::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(M::maf_nid), id));
        ASSERT_TRUE(c.first());
        // The return value is the line total; the two unit prices are left in the cursor row.
        EXPECT_EQ(purchase::materfPreisBerechnen(c, dec(r.n)), dec(r.summe)) << r.ek;
        EXPECT_EQ(c.value(QString::fromUtf8(M::maf_npreis)).toDecimal(), dec(r.npreis)) << r.ek;
        EXPECT_EQ(c.value(QString::fromUtf8(M::maf_npreisf)).toDecimal(), dec(r.npreisf)) << r.ek;
    }
}

TEST_P(PurchaseServicesDb, SupplierPriceByMinimumQuantity) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace R = F::artlief;
    const qint64 article = f.article(QStringLiteral("Flachstahl"));
    const auto row = [&](const char* mindest, const char* preis, const char* nr) {
        f.insert(R::kTable, {{R::arl_nartid, Value(article)}, {R::arl_nadrid, Value(qint64(40))}, {R::arl_nmmenge, Value::numeric(dec(mindest), 2)},
                             {R::arl_npreis, Value::numeric(dec(preis), 3)}, {R::arl_cartnr, Value(nr)}, {R::arl_ckbez, Value("FL 40x5")},
                             {R::arl_nvpe, Value::numeric(dec("1"), 2)}});
    };
    // The row with the higher minimum goes in first, so picking the last inserted row would give
    // the wrong price for 100 and 150.
    row("100", "8", "L-100");
    row("0", "10", "L-1");
    // The row with the largest minimum not above the quantity wins. The limit is inclusive: 100
    // already gets the price 8, while 50 falls back to the row with minimum 0.
    const struct {
        const char *menge, *preis, *nr;
    } table[] = {{"0", "10", "L-1"}, {"50", "10", "L-1"}, {"100", "8", "L-100"}, {"150", "8", "L-100"}};
    for (const auto& r : table) {
        const purchase::Lieferantenpreis p = purchase::preisSuchen(tenant.db(), article, 40, dec(r.menge));
        EXPECT_TRUE(p.gefunden);
        EXPECT_EQ(p.npreis, dec(r.preis)) << r.menge;
        EXPECT_EQ(p.cartnr, QString::fromLatin1(r.nr)) << r.menge;
        EXPECT_EQ(p.ckbez, QStringLiteral("FL 40x5"));
    }
    // The last argument is a factor on the price found: 8 × 1.5 = 12.00 in npreisw.
    EXPECT_EQ(purchase::preisSuchen(tenant.db(), article, 40, dec("150"), dec("1.5")).npreisw, dec("12.00"));
    EXPECT_FALSE(purchase::preisSuchen(tenant.db(), article, 41).gefunden) << "another supplier";
    EXPECT_TRUE(purchase::preisSuchen(tenant.db(), article, 41).cartnr.isEmpty());
}

// Goods value 80 against a minimum of 100 (the freight does not count).
TEST_P(PurchaseServicesDb, MinimumOrderValueAsksBeforeGoingOn) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace A = F::adresse;
    const qint64 supplier = f.insert(A::kTable, {{A::adr_cname, Value("Stahlhandel")}, {A::adr_nbestellwrt, Value::numeric(dec("100"), 2)}});
    const auto& pruefen = sales::print::druckpruefungen().minimunOrderValue;
    // Stops the test before an unregistered check could be called.
    ASSERT_TRUE(pruefen);
    db::DataSession session(tenant.db());
    // With the surcharge setting off, Yes goes on and No stops. With it on there are three
    // outcomes: Yes adds a surcharge position and goes on, No goes on without one, Cancel stops. A
    // value of exactly 100 meets the minimum, and kind 1 is not checked, so neither raises a
    // question.
    const struct {
        int kind;
        const char* value;
        bool aufschlag;
        int answer;  // 0: no question expected
        bool weiter;
        int positionen;
    } table[] = {{0, "80", false, frame::ResultNo, false, 1},    {0, "80", false, frame::ResultYes, true, 1},
                 {0, "100", false, 0, true, 1},                  {1, "80", false, 0, true, 1},
                 {0, "80", true, frame::ResultYes, true, 2},     {0, "80", true, frame::ResultNo, true, 1},
                 {0, "80", true, frame::ResultCancel, false, 1}};
    for (const auto& r : table) {
        frame::saveglobsetting(QStringLiteral("Minderwertaufschlag"), r.aufschlag ? QStringLiteral("1") : QStringLiteral("0"));
        // Every row gets its own document, because a surcharge position added by one row would
        // change the goods value seen by the next.
        const qint64 doc = document(f, supplier, r.kind, r.value);
        frame::ScriptedMessageService messages;
        if (r.answer)
            messages.answerMessage(r.answer);
        EXPECT_EQ(pruefen(session, doc), r.weiter) << r.kind << " " << r.value << " " << r.answer;
        EXPECT_EQ(int(messages.shown().size()), r.answer ? 1 : 0);
        EXPECT_TRUE(messages.problems().isEmpty());
        EXPECT_EQ(f.count(B::kTable, db::sqlText(u"{} = ?", B::bdt_nbesid), {doc}), r.positionen);
        if (r.positionen == 2) {
            // The surcharge fills the gap to the minimum, 100 - 80 = 20. It would be 13 if the
            // freight of 7 were counted.
            EXPECT_EQ(tenant.db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = '002'", B::bdt_npreis, B::kTable,
                                                     B::bdt_nbesid, B::bdt_npos),
                                         {doc}).toDouble(),
                      20.0);
        }
    }
}

TEST_P(PurchaseServicesDb, ReleaseFollowsTheValueLimit) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace J = F::journal;
    const auto& pruefen = sales::print::druckpruefungen().checkOrderEnabling;
    ASSERT_TRUE(pruefen);
    db::DataSession session(tenant.db());
    const qint64 klein = document(f, 1, 0, "100");
    // This document was released at 500 and is now worth 607, so its release no longer covers it.
    // The next one was released at exactly 607, which shows that the release value includes
    // freight, unlike the minimum order value.
    const qint64 gewachsen = document(f, 1, 0, "600", {{S::bes_lfrei, Value(true)}, {S::bes_nfreiwert, Value::numeric(dec("500"), 2)}});
    const qint64 freigegeben = document(f, 1, 0, "600", {{S::bes_lfrei, Value(true)}, {S::bes_nfreiwert, Value::numeric(dec("607"), 2)}});
    // First run with the limit at 0, which means no limit: the small document must not be released
    // automatically.
    for (qint64 doc : {klein, gewachsen, freigegeben})
        pruefen(session, doc);
    EXPECT_FALSE(f.value(S::kTable, klein, S::bes_lfrei).toBool()) << "without a limit the release is by hand";
    frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("500"));
    for (qint64 doc : {klein, gewachsen, freigegeben})
        pruefen(session, doc);
    EXPECT_TRUE(f.value(S::kTable, klein, S::bes_lfrei).toBool()) << "below the limit no release is needed";
    EXPECT_FALSE(f.value(S::kTable, gewachsen, S::bes_lfrei).toBool());
    // Withdrawing a release also clears the value it was given for and writes one journal entry
    // with status 121. The count below covers both runs, so the run without a limit must not have
    // written one.
    EXPECT_EQ(f.value(S::kTable, gewachsen, S::bes_nfreiwert).toDecimal(), dec("0"));
    EXPECT_EQ(f.count(J::kTable, db::sqlText(u"{} = ? AND {} = 121", J::jou_naufid, J::jou_nstatus), {gewachsen}), 1);
    EXPECT_TRUE(f.value(S::kTable, freigegeben, S::bes_lfrei).toBool());
    EXPECT_EQ(f.count(J::kTable, db::sqlText(u"{} = ?", J::jou_naufid), {freigegeben}), 0);

    // The form's buffered row is the one the print run reads.
    tenant.db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", S::kTable, S::bes_lfrei, S::bes_nid), {false, klein});
    // Until now the session had no document row open and the check wrote to the table. With the
    // row open in a cursor of the same session, it changes the buffered row instead.
    db::Cursor& c = session.openTable(QString::fromUtf8(S::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(S::bes_nid), klein));
    ASSERT_TRUE(c.first());
    pruefen(session, klein);
    EXPECT_TRUE(c.value(QString::fromUtf8(S::bes_lfrei)).toBool());
    EXPECT_FALSE(f.value(S::kTable, klein, S::bes_lfrei).toBool()) << "the form saves its row";
}

TEST_P(PurchaseServicesDb, PurchaseRequirementOfOpenMaterialRequests) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace A = F::artikel;
    const qint64 article = f.article(QStringLiteral("Rundrohr"));
    // The open quantity is menge less uebernommen and never below zero. Only the first row
    // contributes, 10 - 3 = 7. If the excess of the second were offset, the sum would be 5, and
    // any of the remaining rows counted by mistake would add 5 or 9.
    const struct {
        int kind;
        bool done, cancelled, positionCancelled;
        const char *menge, *uebernommen;
    } positions[] = {
        {10, false, false, false, "10", "3"},  // 7 open
        {10, false, false, false, "4", "6"},   // taken over beyond: nothing open
        {10, true, false, false, "5", "0"},    // request done
        {10, false, true, false, "5", "0"},    // request cancelled
        {10, false, false, true, "5", "0"},    // position cancelled
        {0, false, false, false, "9", "0"},    // an order is no request
    };
    for (const auto& p : positions) {
        // Done and cancelled are flags of the document, so each position needs a document of its
        // own.
        const qint64 doc = f.insert(S::kTable, {{S::bes_nstatus, Value(p.kind)}, {S::bes_lerledigt, Value(p.done)}, {S::bes_lohne, Value(p.cancelled)}});
        f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article)}, {B::bdt_lstorno, Value(p.positionCancelled)},
                             {B::bdt_nmenge, Value::numeric(dec(p.menge), 3)}, {B::bdt_nmenge3, Value::numeric(dec(p.uebernommen), 3)}});
    }
    // Reached through the open-order computation of the revised production.
    stock::OpenOrderSettings settings;
    // Without this setting the test would not go through the revised computation that calls the
    // purchase requirement.
    settings.aenderungenProduktion = true;
    stock::auftragsbestand(tenant.db(), 1, settings, article);
    // The computation stores its result on the article, so the stored field is what gets checked.
    EXPECT_EQ(f.value(A::kTable, article, A::art_nbesbedarf).toDecimal(), dec("7"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseServicesDb, ::testing::ValuesIn(test::engines()), test::EngineParamName());
