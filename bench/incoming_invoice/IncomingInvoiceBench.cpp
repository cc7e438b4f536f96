// The refresh of an incoming invoice (`refreshtotal`) against the bare engine doing the same
// work, on both engines. An invoice with 2,000 cost lines (MIVO_BENCH_ROWS) over five cost
// types, freight and difference lines and two VAT rates, three bookings and a credit note set
// off; ours is the cost-line summary (grid by cost type, factor and discount, control sum, the
// total after discount, the gross with each line's rate), the set-off with its purpose lines,
// the payment sums and the open amount; the bare side is the grouped aggregate of the grid,
// one aggregate of the totals, the set-off's select and the sums of the bookings.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/invoices/Eingangsrechnung.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// The measured function compares the line count of the summary with this number, so a refresh that
// skips lines fails instead of looking fast.
const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// The erg_nid of the invoice in the fixture. The cost lines and bookings there carry it as a
// literal 1, so it can't be changed here alone.
constexpr qint64 kRechnung = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

// The rows are written once, in the constructor, and both sides then work on the same invoice. One
// transaction covers all inserts, which saves a commit per cost line.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_eingangsrgbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"eingangsrg", "materf", "stugrp", "umsatzsteuer", "buchungen", "adresse"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Stahlhandel')"));
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nart, ums_nsatz, ums_cbez) VALUES (1, 1, 19, '19 %'), (2, 1, 7, '7 %')"));
        // Row 1 is the invoice with 5 percent discount, row 2 the credit note over 119. The last
        // value of row 1 is erg_nergid = 2, which ties the credit note to the invoice; the bare
        // set-off query below relies on that id.
        d.exec(s("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_nadrid, erg_crgnr, erg_nust, erg_nrab, erg_nrgbrutto, erg_nskonto1, "
                 "erg_nergid) VALUES (1, 0, 1, 'R-1', 1, 5, 250000, 2, 2), (2, 1, 1, 'G-1', 1, 0, 119, 0, 0)"));
        // Only groups 1 to 5 exist, while the lines use i % 6 and so also group 0. Those lines
        // find no partner in the LEFT JOIN and end up under 'sonstiges'.
        for (int g = 1; g <= 5; ++g)
            d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez, grp_nart) VALUES (?, ?, ?)"), {g, s("Kostenart %1").arg(g), g});
        // Three bookings with three different kinds, so the bare sum grouped by buc_cart returns
        // three rows.
        d.exec(s("INSERT INTO buchungen (buc_nid, buc_nergid, buc_cart, buc_nbetragnetto, buc_nbetragbrutto) VALUES "
                 "(1, 1, 'AZ', 1000, 1190), (2, 1, 'SK', 10, 11.90), (3, 1, 'RK', 100, 119)"));
        QSqlQuery zeile(d.handle());
        zeile.prepare(s("INSERT INTO materf (maf_nid, maf_nergid, maf_cbez, maf_nmenge, maf_ngrpid, maf_npreiso, maf_npreisf, maf_npreis, "
                        "maf_nkalk3, maf_nrab, maf_nust) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kZeilen; ++i)
            bench::execPrepared(zeile, {i, i % 50 == 0 ? s("Fracht") : i % 71 == 0 ? s("Differenz") : s("Zeile %1").arg(i), 1 + i % 7,
                                        i % 6, s("%1.3125").arg(i % 40), s("%1.2575").arg(i % 40), s("%1.25").arg(i % 40), (i % 3) * 5,
                                        i % 4 == 0 ? 3 : 0, i % 9 == 0 ? 2 : 0});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The session and its opened invoice are made once, ahead of the comparison, so opening the table
// is not part of the measured refresh. The row has to be current before the Eingangsrechnung is
// built on the session.
void BM_Refreshtotal(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::DataSession session(t.db());
    session.openTable(s("eingangsrg"), s("eingangsrg"), db::OpenSpec::byKey(QString::fromUtf8(mivo::fields::eingangsrg::erg_nid), kRechnung)).first();
    purchase::invoices::Eingangsrechnung rechnung(session);
    bench::compare(
        state, key,
        {{},
         [&] {
             rechnung.refreshtotal();
             // Keeps the gross in use, so the compiler can't drop the read as having no effect.
             benchmark::DoNotOptimize(rechnung.kosten().brutto);
             if (rechnung.kosten().zeilen != kZeilen)
                 throw std::runtime_error("lines incomplete");
         },
         {}},
        {{},
         [&] {
             db::Database& d = t.db();
             const QString kosten = s("ROUND(m.maf_nmenge * CASE WHEN m.maf_npreisf = 0 THEN m.maf_npreis ELSE m.maf_npreisf END, 2)");
             // Freight and difference lines are known by their text alone, ignoring case and outer
             // blanks. They matter below because the invoice discount does not apply to them.
             const QString fracht = s("LOWER(TRIM(m.maf_cbez)) IN ('fracht', 'differenz')");
             // The bound values follow the order of the question marks in the text, and the first
             // one stands in the join, ahead of the invoice id. Moving a condition means moving
             // its value as well.
             QSqlQuery& grid = d.execCached(
                 s("SELECT COALESCE(g.grp_cbez, 'sonstiges'), m.maf_ngrpid, m.maf_nkalk3, m.maf_nrab, SUM(ROUND(m.maf_nmenge * m.maf_npreiso, 2)), "
                   "SUM(%1) FROM materf m LEFT JOIN stugrp g ON g.grp_nid = m.maf_ngrpid AND g.row_deleted = ? "
                   "WHERE m.maf_nergid = ? AND m.maf_nbdtid >= 0 AND m.row_deleted = ? "
                   "GROUP BY COALESCE(g.grp_cbez, 'sonstiges'), m.maf_ngrpid, m.maf_nkalk3, m.maf_nrab ORDER BY 1")
                     .arg(kosten),
                 {false, kRechnung, false});
             int gruppen = 0;
             while (grid.next()) {
                 benchmark::DoNotOptimize(grid.value(5));
                 ++gruppen;
             }
             // Ends the result but keeps the prepared statement, which execCached hands out by
             // reference for the next round.
             grid.finish();
             QSqlQuery& summen = d.execCached(
                 s("SELECT SUM(%1), SUM(CASE WHEN %2 THEN %1 ELSE 0 END), "
                   "SUM(CASE WHEN %2 THEN %1 ELSE %1 * (100 - r.erg_nrab) / 100 END * (100 + COALESCE(u.ums_nsatz, 19)) / 100) "
                   "FROM materf m JOIN eingangsrg r ON r.erg_nid = m.maf_nergid "
                   "LEFT JOIN umsatzsteuer u ON u.ums_nid = m.maf_nust AND m.maf_nust <> 0 AND u.row_deleted = ? "
                   "WHERE m.maf_nergid = ? AND m.maf_nbdtid >= 0 AND m.row_deleted = ?")
                     .arg(kosten, fracht),
                 {false, kRechnung, false});
             // An aggregate without GROUP BY returns exactly one row, even over no lines, so no
             // loop is needed.
             summen.next();
             benchmark::DoNotOptimize(summen.value(2));
             summen.finish();
             // Finds the credit note by its id 2, plus any invoice or credit note that points back
             // to this invoice through erg_nergid2.
             QSqlQuery& gruppe = d.execCached(s("SELECT erg_nid, erg_nart, erg_crgnr, erg_nrgbrutto, erg_ngutschrift, erg_nergid, erg_nergid2, "
                                                "erg_dbezahlt FROM eingangsrg WHERE erg_nart IN (0, 1) AND row_deleted = ? AND "
                                                "(erg_nid = ? OR erg_nergid2 = ?)"),
                                              {false, 2, kRechnung});
             while (gruppe.next())
                 benchmark::DoNotOptimize(gruppe.value(3));
             gruppe.finish();
             QSqlQuery& buchungen = d.execCached(
                 s("SELECT buc_cart, SUM(buc_nbetragbrutto) FROM buchungen WHERE buc_nergid = ? AND row_deleted = ? GROUP BY buc_cart"),
                 {kRechnung, false});
             while (buchungen.next())
                 benchmark::DoNotOptimize(buchungen.value(1));
             buchungen.finish();
             // Without this check a bare side that matched no lines would finish at once and make
             // the ratio meaningless.
             if (gruppen == 0)
                 throw std::runtime_error("bare grid empty");
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext appContext;
    frame::HeadlessMessageService messages;
    // The service is handed over as a plain pointer, so messages has to stay alive in main until
    // the benchmarks are done.
    frame::setMessageService(&messages);
    const auto refresh = bench::registerPerEngine("BM_Refreshtotal", BM_Refreshtotal, 20);
    bench::run(argc, argv);
    std::printf("\nAn incoming invoice of %d cost lines (ours against the bare work, median of the iterations):\n", kZeilen);
    bench::printRatios(refresh, "refreshtotal", "goal <= 1.5x");
    // The ratios are printed first, then the tenants are dropped while the QCoreApplication is
    // still there. The value of finish() becomes the exit code.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
