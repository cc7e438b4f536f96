// The posting of a whole sales document over the posting routine: every stock position, once
// per document however often it is posted, all or nothing.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/SqlText.h"
#include "stock/BelegBuchung.h"
#include "stock/PrepaymentLock.h"
#include "stock/StockInvariants.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace L = F::lagerbewegungen;

namespace {

// A document with a stock position (3 of "Schraube"), a position of an article not kept
// on stock and a text position without article; parcel of 10 at the default place.
struct Beleg {
    // The place S is created as the default but gets no parcel; the two parcels of 10 lie at A and
    // B. The first position also creates the order, and its id, returned through auf, ties the
    // other positions to the same document.
    explicit Beleg(db::Database& d) : f(d) {
        f.place(QStringLiteral("S"), true);
        schraube = f.article(QStringLiteral("Schraube"));
        blech = f.article(QStringLiteral("Blech"));
        dienst = f.article(QStringLiteral("Montage"), 1, {{F::artikel::art_llager, Value(false)}});
        parcel = f.parcel(schraube, f.place(QStringLiteral("A")), "10");
        blechParcel = f.parcel(blech, f.place(QStringLiteral("B")), "10");
        pos1 = f.orderPosition(schraube, {}, {{D::adt_nartid, Value(schraube)}, {D::adt_nmenge, Value::numeric(dec("3"), 3)}}, &auf);
        pos2 = f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_nartid, Value(dienst)}, {D::adt_npos, Value("2")},
                                    {D::adt_nmenge, Value::numeric(dec("2"), 3)}});
        f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_npos, Value("3")}, {D::adt_nmenge, Value::numeric(dec("1"), 3)}});
    }
    // An extra position of an article that is kept on stock and has its own parcel; its number 4
    // is what the failure message names.
    qint64 blechPosition(const char* menge) {
        return f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_nartid, Value(blech)}, {D::adt_npos, Value("4")},
                                    {D::adt_nmenge, Value::numeric(dec(menge), 3)}});
    }
    // Changes the quantity directly in the table, as an edit between two postings would. The
    // number travels as text and is cast in the statement, which suits both engines.
    void menge(qint64 pos, const char* m) {
        f.db().exec(db::sqlText(u"UPDATE {} SET {} = CAST(? AS NUMERIC) WHERE {} = ?", D::kTable, D::adt_nmenge, D::adt_nid), {QString::fromLatin1(m), pos});
    }
    // Stands before the ids because members are initialised in this order, and the constructor
    // body fills the ids through it.
    StockFixture f;
    qint64 schraube = 0, blech = 0, dienst = 0, parcel = 0, blechParcel = 0, auf = 0, pos1 = 0, pos2 = 0;
};

// Writes of movement rows of one position fail in the engine.
void failMovementsOf(db::Database& db, qint64 adtid) {
    if (db.engine() == db::Engine::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen WHEN NEW.lag_nadtid = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'eingespielter Fehler'); END").arg(adtid));
    } else {
        // PostgreSQL needs a function behind the trigger. stopFailing drops only the trigger and
        // leaves the function, so OR REPLACE lets this run again with another id.
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_lag() RETURNS trigger AS $$ BEGIN IF NEW.lag_nadtid = %1 THEN "
                               "RAISE EXCEPTION 'eingespielter Fehler'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql").arg(adtid));
        db.exec(QStringLiteral("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen FOR EACH ROW EXECUTE FUNCTION fail_lag()"));
    }
}
void stopFailing(db::Database& db) {
    // PostgreSQL wants the table named when a trigger is dropped; SQLite's statement has no such
    // part.
    db.exec(db.engine() == db::Engine::SQLite ? QStringLiteral("DROP TRIGGER fail_lag") : QStringLiteral("DROP TRIGGER fail_lag ON lagerbewegungen"));
}

class BelegBuchungTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        sales::registerDocumentServices();
    }
    // The lock is set through a free function and outlives the fixture, so it is emptied for the
    // tests that follow.
    void TearDown() override { stock::setPrepaymentLock({}); }
    // Records the messages shown, so the tests can check their text or that none appeared.
    frame::ScriptedMessageService messages;
};

}  // namespace

// A repeated run replaces what the document posted before instead of adding to it: with 3 and then
// 5, the parcel of 10 ends at 5.000, not 2.000, and with 3 and then 0 it is back at 10.000.
TEST_P(BelegBuchungTest, PostsEveryStockPositionOnceHoweverOftenTheDocumentIsPosted) {
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, int>> laeufe;  // quantity of position 1 before each run, direction
        const char* bestand;                              // parcel after the runs
    };
    const Fall faelle[] = {
        {"issue", {{"3", -1}}, "7.000"},
        {"posted twice", {{"3", -1}, {"3", -1}}, "7.000"},
        {"quantity changed in between", {{"3", -1}, {"5", -1}}, "5.000"},
        {"receipt", {{"3", 1}}, "13.000"},
        {"quantity taken back to 0", {{"3", -1}, {"0", -1}}, "10.000"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        StockTenant& tenant = StockTenant::forEngine(GetParam());
        // Built anew for each case, so that no case starts from movements of the one before.
        Beleg x(tenant.db());
        stock::StockContext ctx = stockContext(tenant.db());
        stock::BelegBuchungErgebnis r;
        for (const auto& [menge, richtung] : c.laeufe) {
            x.menge(x.pos1, menge);
            r = stock::lagbuchen_auftrag(ctx, x.auf, richtung);
            // Must hold after every run, not just the last, since r is overwritten each time.
            ASSERT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
        }
        EXPECT_EQ(x.f.stock(x.parcel).toString(3), QString::fromLatin1(c.bestand));
        // Checked on the last run's result: the article is reported even when its quantity went
        // back to 0, and the service article is not reported.
        EXPECT_EQ(r.artikel, std::vector<qint64>{x.schraube});
        EXPECT_EQ(x.f.count(L::kTable, db::sqlText(u"{} = ?", L::lag_nadtid), {x.pos2}), 0) << "not kept on stock";
        EXPECT_EQ(stock::checkStockInvariants(tenant.db(), x.schraube).join(QStringLiteral("; ")).toStdString(), "");
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(BelegBuchungTest, APositionWithACalculationArticleMovesTheStockOfItsMasterArticle) {
    // Taking an article into a position makes a costing copy of it (kind 4, flags copied) as the
    // position's article; the stock stays with the master article.
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    Beleg x(tenant.db());
    // The copy gets no parcel, so stock can move only if the posting finds the master article.
    const qint64 kopie = x.f.article(QStringLiteral("Schraube K"), 1, {{F::artikel::art_nfert, Value(4)}});
    // The copy goes into adt_nartid and the master article into adt_nartid2; the posting has to
    // follow the latter, giving 10 - 3 = 7 on the master's parcel.
    x.f.db().exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ? WHERE {} = ?", D::kTable, D::adt_nartid, D::adt_nartid2, D::adt_nid),
                  {kopie, x.schraube, x.pos1});
    stock::StockContext ctx = stockContext(tenant.db());
    const stock::BelegBuchungErgebnis r = stock::lagbuchen_auftrag(ctx, x.auf, -1);
    ASSERT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
    EXPECT_EQ(x.f.stock(x.parcel).toString(3), QStringLiteral("7.000"));
    EXPECT_EQ(r.artikel, std::vector<qint64>{x.schraube});
    EXPECT_EQ(x.f.count(L::kTable, db::sqlText(u"{} = ?", L::lag_nartid), {kopie}), 0) << "the copy keeps no stock";
    EXPECT_EQ(stock::checkStockInvariants(tenant.db(), x.schraube).join(QStringLiteral("; ")).toStdString(), "");
}

TEST_P(BelegBuchungTest, OnePositionThatCannotBePostedLeavesTheWholeDocumentUnposted) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    Beleg x(tenant.db());
    const qint64 blech = x.blechPosition("4");
    stock::StockContext ctx = stockContext(tenant.db());
    // Only position 4 is refused. Position 1 can be posted before it, which makes the test show
    // that work already done is undone.
    failMovementsOf(tenant.db(), blech);
    const stock::BelegBuchungErgebnis r = stock::lagbuchen_auftrag(ctx, x.auf, -1);
    // Dropped before the checks, and before the trigger is created again under the same name
    // further down.
    stopFailing(tenant.db());
    EXPECT_FALSE(r.ok());
    // Stays 0 although one position went through before the failure.
    EXPECT_EQ(r.gebucht, 0);
    EXPECT_EQ(x.f.stock(x.parcel).toString(3), QStringLiteral("10.000")) << "the first position went back too";
    EXPECT_EQ(x.f.stock(x.blechParcel).toString(3), QStringLiteral("10.000"));
    // Counts the whole table: no movement of any position may remain.
    EXPECT_EQ(x.f.count(L::kTable), 0);
    // A single message for the document, with the failed position in its detail.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Lagerbuchungen des Belegs wurden nicht durchgeführt."));
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Lagerbuchung"));
    EXPECT_TRUE(messages.shown().back().detail.startsWith(QStringLiteral("Pos. 4:"))) << messages.shown().back().detail.toStdString();

    // Inside a caller's transaction the failure gives up the caller's work as well.
    failMovementsOf(tenant.db(), blech);
    // The quantity change below belongs to this transaction, so it shares the fate of the posting.
    tenant.db().begin();
    x.menge(x.pos1, "1");
    EXPECT_FALSE(stock::lagbuchen_auftrag(ctx, x.auf, -1).ok());
    // The failed posting has already condemned the surrounding transaction, so the caller cannot
    // commit the rest of its work by ignoring the result.
    EXPECT_THROW(tenant.db().commit(), db::DbError);
    // Runs after the transaction has ended; dropped inside it, the trigger would come back with
    // the rollback in both engines.
    stopFailing(tenant.db());
    // The 1 written after begin is gone and the 3 from the set-up is back.
    EXPECT_EQ(x.f.value(D::kTable, x.pos1, D::adt_nmenge).toDecimal().toString(3), QStringLiteral("3.000"));
}

TEST_P(BelegBuchungTest, ALaterPositionOfTheSameArticleSeesWhatTheEarlierOnesPosted) {
    // Parcels at A (empty) and B (5), none yet at the default place S. The first position takes
    // the 5 off B; the second then finds no place holding stock and issues on S. Printed again,
    // the first position (all places empty by then) goes to S, and its reversal refills B, where
    // the second now issues.
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 s = f.place(QStringLiteral("S"), true);
    const qint64 mutter = f.article(QStringLiteral("Mutter"));
    // The empty parcel is created too, so that A is a known place without stock, which the second
    // position must not choose.
    const qint64 a = f.parcel(mutter, f.place(QStringLiteral("A")), "0");
    const qint64 b = f.parcel(mutter, f.place(QStringLiteral("B")), "5");
    qint64 auf = 0;
    f.orderPosition(mutter, {}, {{D::adt_nartid, Value(mutter)}, {D::adt_nmenge, Value::numeric(dec("5"), 3)}}, &auf);
    f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_nartid, Value(mutter)}, {D::adt_npos, Value("2")},
                         {D::adt_nmenge, Value::numeric(dec("1"), 3)}});
    stock::StockContext ctx = stockContext(tenant.db());
    // The stock expected on A, B and S after one run.
    struct Lauf {
        const char* a;
        const char* b;
        const char* s;
    };
    // The first run gives B 5 - 5 = 0 and S 0 - 1 = -1. In the second, position 1 returns 5 to B
    // and puts -5 on S, making -6; position 2 returns its 1 to S, making -5, and takes 1 off B,
    // leaving 4.
    for (const Lauf& l : {Lauf{"0.000", "0.000", "-1.000"}, Lauf{"0.000", "4.000", "-5.000"}}) {
        const stock::BelegBuchungErgebnis r = stock::lagbuchen_auftrag(ctx, auf, -1);
        ASSERT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
        EXPECT_EQ(r.gebucht, 2);
        const std::vector<qint64> parcels = f.parcelsOf(mutter);
        // The third parcel is the one the first run creates at S. The second run must reuse it, so
        // the number stays 3.
        ASSERT_EQ(parcels.size(), 3u);
        EXPECT_EQ(f.value(F::artlager::kTable, parcels[2], F::artlager::ala_nlagid).toInt(), s);
        EXPECT_EQ(f.stock(a).toString(3), QString::fromLatin1(l.a));
        EXPECT_EQ(f.stock(b).toString(3), QString::fromLatin1(l.b));
        EXPECT_EQ(f.stock(parcels[2]).toString(3), QString::fromLatin1(l.s));
        // The total is the same after both runs, 5 - 6 = -1; only its spread over the places
        // changes.
        EXPECT_EQ(f.value(F::artikel::kTable, mutter, F::artikel::art_nbestand).toDecimal().toString(3), QStringLiteral("-1.000"));
        EXPECT_EQ(stock::checkStockInvariants(tenant.db(), mutter).join(QStringLiteral("; ")).toStdString(), "");
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(BelegBuchungTest, ALaterPositionOfTheSameArticleTakesTheParcelTheEarlierOnesLeft) {
    // Two parcels at one place: an issue goes to one holding stock, else to the first. The first
    // position empties the second parcel, so the second position finds none holding stock.
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 place = f.place(QStringLiteral("A"), true);
    const qint64 mutter = f.article(QStringLiteral("Mutter"));
    // Created before the other parcel and empty, so it is the fallback when no parcel holds stock.
    const qint64 erste = f.parcel(mutter, place, "0");
    const qint64 zweite = f.parcel(mutter, place, "3");
    qint64 auf = 0;
    f.orderPosition(mutter, {}, {{D::adt_nartid, Value(mutter)}, {D::adt_nmenge, Value::numeric(dec("3"), 3)}}, &auf);
    f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_nartid, Value(mutter)}, {D::adt_npos, Value("2")},
                         {D::adt_nmenge, Value::numeric(dec("1"), 3)}});
    stock::StockContext ctx = stockContext(tenant.db());
    const stock::BelegBuchungErgebnis r = stock::lagbuchen_auftrag(ctx, auf, -1);
    ASSERT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
    // Position 1 takes 3 - 3 = 0 from the second parcel, and position 2 falls back to the first, 0
    // - 1 = -1. Had the choice been made from the stock before the run, the two results would be
    // swapped.
    EXPECT_EQ(f.stock(erste).toString(3), QStringLiteral("-1.000"));
    EXPECT_EQ(f.stock(zweite).toString(3), QStringLiteral("0.000"));
    EXPECT_EQ(stock::checkStockInvariants(tenant.db(), mutter).join(QStringLiteral("; ")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegBuchungTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
