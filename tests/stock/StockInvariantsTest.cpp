// What the invariant check reports: the records as the routines and editors leave them pass,
// a parcel or movement changed behind the journal's back is named.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/StockInvariants.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;

namespace {

// The stock each case starts from: one standard place and one article. The constructor inserts
// rows, so it must run after the tenant has been emptied.
struct Lager {
    explicit Lager(db::Database& d) : f(d) {
        halle = f.place(QStringLiteral("Halle"), true);
        schraube = f.article(QStringLiteral("Schraube"));
    }
    // A parcel made by a receipt of `menge`, as the posting routine leaves it.
    qint64 empfangen(stock::StockContext& ctx, const char* menge) {
        // The posting names a place but no parcel, so the key of the parcel it used is read back
        // from the movement row.
        stock::Buchung b;
        b.nartid = schraube;
        b.nmenge = dec(menge);
        b.nplaid = halle;
        b.lnorevert = true;
        b.clsnr = QStringLiteral("Zugang");
        const stock::PostingResult r = stock::lagbuchen(ctx, b);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(r.wentThrough()) << r.cerror.toStdString();
        return f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
    }
    // Changes one field past the posting routine, so no movement is written. Table and field names
    // become part of the SQL text, while the value and the key are bound.
    void setzen(const char* table, const char* keyField, qint64 id, const char* field, const QVariant& v) {
        f.db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", table, field, keyField), {v, id});
    }
    StockFixture f;
    qint64 halle = 0, schraube = 0;
};

// One scenario: run prepares the records, and meldung says what the check must then report about
// the article.
struct Fall {
    const char* name;
    std::function<void(Lager&, stock::StockContext&)> run;
    QString meldung;  // the start of the one line reported; empty: none
};

}  // namespace

class StockInvariantsTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(StockInvariantsTest, ReportsWhatTheJournalDoesNotExplain) {
    const Fall faelle[] = {
        {"a parcel of opening stock with a receipt",
         [](Lager& x, stock::StockContext& ctx) {
             // The parcel opens with 10 and the receipt posts 3 onto it through nalaid2, so
             // opening stock and movement together explain 13.
             const qint64 p = x.f.parcel(x.schraube, x.halle, "10");
             stock::Buchung b;
             b.nartid = x.schraube;
             b.nmenge = dec("3");
             b.nalaid2 = p;
             b.lnorevert = true;
             stock::lagbuchen(ctx, b);
         },
         {}},
        {"a parcel made by a receipt whose opening stock is stated again without a movement",
         [](Lager& x, stock::StockContext& ctx) {
             const qint64 p = x.empfangen(ctx, "10");
             // The opening stock becomes 12 beside a receipt of 10, and ala_dadatum is set with
             // it. The current quantity is left alone, and the check must still stay silent.
             x.setzen(A::kTable, A::ala_nid, p, A::ala_nabestand, QStringLiteral("12"));
             x.setzen(A::kTable, A::ala_nid, p, A::ala_dadatum, QDate(2026, 1, 1));
         },
         {}},
        {"a deleted parcel with its movements and its deletion row",
         [](Lager& x, stock::StockContext& ctx) {
             const qint64 p = x.empfangen(ctx, "5");
             // The deletion row carries the full 5 of the receipt and names the same parcel, so
             // the journal accounts for the stock that disappears.
             x.f.insert(L::kTable, {{L::lag_nartid, Value(x.schraube)}, {L::lag_nmenge, Value::numeric(dec("5"), 3)}, {L::lag_nplatz, Value(x.halle)},
                                    {L::lag_nalaid, Value(p)}, {L::lag_cvorgang, Value("Gelöscht")}, {L::lag_dldate, Value(QDate(2026, 3, 2))}});
             // The parcel is only marked, not removed, so its movements still refer to an existing
             // row. sqlText fills the braces, and arg then puts the engine's true literal in for
             // %1.
             x.f.db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", A::kTable, A::ala_nid).arg(x.f.db().trueLiteral()), {p});
             // The article has no live parcel left, so its stored total must drop to 0 as well.
             x.f.db().exec(db::sqlText(u"UPDATE {} SET {} = 0 WHERE {} = ?", F::artikel::kTable, F::artikel::art_nbestand, F::artikel::art_nid),
                           {x.schraube});
         },
         {}},
        {"a parcel's quantity changed without a movement",
         [](Lager& x, stock::StockContext& ctx) {
             const qint64 p = x.empfangen(ctx, "10");
             // The journal explains 10, but the parcel now says 11. The article total is raised to
             // 11 too, so that parcel and article agree and the single line expected concerns the
             // parcel.
             x.setzen(A::kTable, A::ala_nid, p, A::ala_nbestand, QStringLiteral("11"));
             x.f.db().exec(db::sqlText(u"UPDATE {} SET {} = 11 WHERE {} = ?", F::artikel::kTable, F::artikel::art_nbestand, F::artikel::art_nid),
                           {x.schraube});
         },
         QStringLiteral("Lagerbestand ")},
        {"a parcel of opening stock changed without a movement",
         [](Lager& x, stock::StockContext&) {
             const qint64 p = x.f.parcel(x.schraube, x.halle, "10");
             // Without any movement the opening stock of 10 is the only explanation, and 7
             // contradicts it. The article total follows to 7 for the same reason as in the case
             // above.
             x.setzen(A::kTable, A::ala_nid, p, A::ala_nbestand, QStringLiteral("7"));
             x.f.db().exec(db::sqlText(u"UPDATE {} SET {} = 7 WHERE {} = ?", F::artikel::kTable, F::artikel::art_nbestand, F::artikel::art_nid),
                           {x.schraube});
         },
         QStringLiteral("Lagerbestand ")},
        {"a movement naming a parcel that never was",
         [](Lager& x, stock::StockContext& ctx) {
             x.empfangen(ctx, "2");
             // A quantity of 0 leaves the stock sums unchanged, so only the reference to the
             // unknown parcel 999999 is left to report.
             x.f.insert(L::kTable, {{L::lag_nartid, Value(x.schraube)}, {L::lag_nmenge, Value::numeric(dec("0"), 3)}, {L::lag_nalaid, Value(qint64(999999))}});
         },
         QStringLiteral("Bewegung ")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Fetched anew for each case, which empties the tables, so no case sees the rows of the
        // one before. Lager has to be built after this call, or its place and article would be
        // deleted.
        StockTenant& tenant = StockTenant::forEngine(GetParam());
        Lager x(tenant.db());
        stock::StockContext ctx = stockContext(tenant.db());
        fall.run(x, ctx);
        const QStringList gemeldet = stock::checkStockInvariants(tenant.db(), x.schraube);
        if (fall.meldung.isEmpty()) {
            EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(u'\n').toStdString();
        } else {
            // Exactly one line is required, so a side effect that adds a second finding fails too.
            // ASSERT also protects the access to gemeldet[0], but it leaves the whole test, so
            // later cases do not run.
            ASSERT_EQ(gemeldet.size(), 1) << gemeldet.join(u'\n').toStdString();
            EXPECT_TRUE(gemeldet[0].startsWith(fall.meldung)) << gemeldet[0].toStdString();
        }
    }
}

// Runs the whole list of cases once for each engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, StockInvariantsTest, ::testing::ValuesIn(engines()), EngineParamName());
