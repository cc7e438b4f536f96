// A row change on a purchase order and on a sales order with MIVO_BENCH_POSITIONS (default 500)
// positions each:
// refreshgrid2 with the purchase-position block (query, computed columns, row styles, the common
// end) and the binding (the grid's table model, the text of every shown cell of the 40 rows a
// screen paints)
// against the bare engine selecting the same positions with their stock place and reading every
// value; the sales order likewise with its positions' extension, master article, cost type and
// raw material (the position check has run on the first visit). Goal: at most 1.5x. SQLite always; PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailPurchase.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/lists/DetailTableModel.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

// Measures what showing another document costs in the detail grid: loading its positions with
// refreshgrid2, putting them into a DetailTableModel and reading the texts of one screen. Tenant
// seeds four purchase orders and four sales orders of equal length, and each benchmark shows
// document 2 of its kind. The opposing side is one hand-written SELECT, bare() or bareSales(),
// with all its columns read. Each side leaves its row count in a local variable, and a check after
// the bare side throws unless both equal kPositions.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 500, 10);
const int kScreenRows = 40;
QString s(const char* t) { return QString::fromUtf8(t); }

// Holds the purchase and the sales data in one scratch database, so both benchmarks can share a
// tenant per engine. The constructor fills the purchase tables and then calls sales() for the
// others.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_detailgrid")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"bestelldetails", "lagerplatz", "mengeneinheit"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (1, 'Halle 1')"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Karton')"));
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nmenge, bdt_nmenge2, bdt_nueber, bdt_npreis, bdt_nlplid, "
                    "bdt_nvpemenge, bdt_nvpeid, bdt_cartnr, bdt_mpos, bdt_cwerks, bdt_dldate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The order and, beside it, other orders' positions the query has to pass by.
        int id = 0;
        // Only document 2 is shown; the other three make up three quarters of the table, which the
        // condition on the document has to leave out.
        for (int doc = 1; doc <= 4; ++doc)
            for (int p = 1; p <= kPositions; ++p) {
                // The values vary with p so that joins both hit and miss: odd positions have stock
                // place 1, even ones 0, which matches no row. The position number is padded to
                // three digits, so 002 sorts before 010 as text too. Prices come from two
                // remainders, so position 95 costs 5.95, and the day stays between 1 and 28. The
                // order of the values has to follow the column list of the INSERT.
                for (const QVariant& v : QVariantList{++id, doc, s("%1").arg(p, 3, 10, QLatin1Char('0')), p % 17 + 1, p % 5, p % 7,
                                                      s("%1.%2").arg(p % 90).arg(p % 100, 2, 10, QLatin1Char('0')), p % 2, p % 3 == 0 ? 10 : 0,
                                                      1, s("A-%1").arg(p), s("Blech %1 mm\nzweite Zeile").arg(p), s("S235"), QDate(2024, 1, 1 + p % 28)})
                    q.addBindValue(v);
                // Running the statement also starts the binding over, so the next position's
                // values begin at the first placeholder again.
                if (!q.exec())
                    throw std::runtime_error("fixture insert failed");
            }
        // Has to come before sales(), which opens a transaction of its own on the same connection
        // while tx is still in scope.
        tx.commit();
        sales();
    }
    db::Database& db() { return scratch_.db(); }

private:
    // Four orders, the second the one shown; every third position with an extension.
    void sales() {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "artikel", "stugrp"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (1, 'Material')"));
        // Article 1 belongs to the cost type 'Material'. Article 2 serves as the raw material and
        // has group 0, so it finds no cost type.
        d.exec(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nbestand, art_ngrpid) VALUES (1, 'S-1', 'Stahl', 40, 1), (2, 'R-2', 'S235', 0, 0)"));
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk, adt_ngeliefert, adt_nberechnet, adt_nartid2, "
                    "adt_nrohid, adt_cartnr, adt_cprodukt, adt_ckonr, adt_dldate, adt_lbestellt, adt_lstorno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery z(d.handle());
        z.prepare(s("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_lf1, adz_ngepackt, adz_cprodtyp) VALUES (?, ?, ?, ?, ?)"));
        int id = 0;
        for (int doc = 1; doc <= 4; ++doc) {
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 11, ?)"), {doc, s("AU-%1").arg(doc)});
            for (int p = 1; p <= kPositions; ++p) {
                // Runs on across the orders, so with 500 positions the second order starts at 501.
                // The extension below uses the same number as its own key and as its link to the
                // position.
                ++id;
                // The master article alternates between 2 for odd and 1 for even positions, and
                // every third position has raw material 2. Every fiftieth is cancelled;
                // bareSales() does not filter on that, so the grid has to keep these rows as well
                // to reach the same count.
                for (const QVariant& v : QVariantList{id, doc, s("%1").arg(p), p % 17 + 1, s("%1.%2").arg(p % 90).arg(p % 100, 2, 10, QLatin1Char('0')),
                                                      0, 0, p % 2 + 1, p % 3 == 0 ? 2 : 0, s("A-%1").arg(p), s("Blech %1 mm").arg(p), s("K-%1").arg(p % 9),
                                                      QDate(2024, 1, 1 + p % 28), p % 2 == 0, p % 50 == 0})
                    q.addBindValue(v);
                if (!q.exec())
                    throw std::runtime_error("fixture insert failed");
                // Positions without an extension are left without a row here, so the left join on
                // adtzusatz has misses to deal with too.
                if (p % 3 == 0) {
                    for (const QVariant& v : QVariantList{id, id, true, p % 4, s("Typ %1").arg(p % 5)})
                        z.addBindValue(v);
                    if (!z.exec())
                        throw std::runtime_error("fixture insert failed");
                }
            }
        }
        tx.commit();
    }

    bench::ScratchDatabase scratch_;
};

// Reads the positions of sales order 2 with all they refer to in one statement. artikel is joined
// twice: as a for the master article, which leads on to the cost type, and as r for the raw
// material.
int bareSales(db::Database& d) {
    const QString f = d.falseLiteral();
    // The tests for deleted partners stand in the join conditions. In the WHERE clause they would
    // drop positions that have no extension or raw material, since the missing side is NULL there.
    QSqlQuery q = d.exec(s("SELECT d.adt_nid, d.adt_naufid, d.adt_npos, d.adt_cposlv, d.adt_nmenge, d.adt_mdatei, d.adt_mpos, d.adt_nverfügbar, "
                           "d.adt_nabruf, d.adt_ngeliefert, d.adt_nbeschichtet, d.adt_nberechnet, d.adt_ngefertigt, d.adt_ngefertigt2, d.adt_ninfert, "
                           "d.adt_cartnr, d.adt_cprodukt, d.adt_dldate, d.adt_dldate2, d.adt_ckonr, d.adt_nvk, d.adt_cbeschichtung, d.adt_czgnr, "
                           "d.adt_cser, d.adt_cmaterial, d.adt_crnr, d.adt_nfort, d.adt_nprodmenge, d.adt_lstorno, d.adt_lober, d.adt_lprodstu, "
                           "d.adt_lbestellt, d.adt_lkomplett, d.adt_lvf, d.adt_lplanok, d.adt_lqs, d.adt_mlogi, z.adz_lf1, z.adz_lf2, z.adz_lf3, "
                           "z.adz_lf4, z.adz_lf5, z.adz_lgepackt, z.adz_ngepackt, z.adz_cprodtyp, a.art_nbestand, g.grp_cbez, r.art_ckbez "
                           "FROM auftragdetail d LEFT JOIN adtzusatz z ON z.adz_nadtid = d.adt_nid AND z.row_deleted = %1 "
                           "LEFT JOIN artikel a ON a.art_nid = d.adt_nartid2 AND a.row_deleted = %1 "
                           "LEFT JOIN stugrp g ON g.grp_nid = a.art_ngrpid AND g.row_deleted = %1 "
                           "LEFT JOIN artikel r ON r.art_nid = d.adt_nrohid AND r.row_deleted = %1 "
                           "WHERE d.row_deleted = %1 AND d.adt_naufid IN (?) ORDER BY d.adt_npos, d.adt_nid")
                             .arg(f),
                         {2});
    int n = 0;
    while (q.next()) {
        // 48 is the number of selected columns; a column added to the SELECT has to be counted
        // here too, or its value would not be read.
        for (int c = 0; c < 48; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

// The purchase counterpart of bareSales(), with the stock place as its only join. It fetches the
// values alone and leaves computed columns and row styles to the other side, so the ratio includes
// the price of those.
int bare(db::Database& d) {
    QSqlQuery q = d.exec(s("SELECT b.bdt_lha, b.bdt_lna, b.bdt_lgs, b.bdt_lfr, b.bdt_nzeugnis, b.bdt_npos, b.bdt_nvpemenge, b.bdt_nvpemenge2, "
                           "b.bdt_nvpeid, b.bdt_nmenge, b.bdt_nmenge2, b.bdt_nmenge6, b.bdt_nueber, b.bdt_nmenge3, b.bdt_dldate, b.bdt_dldate4, "
                           "b.bdt_dldate2, b.bdt_cartnr, b.bdt_mpos, b.bdt_cabmess, b.bdt_czgnr, b.bdt_cdin, b.bdt_cwerks, b.bdt_clsnr, "
                           "b.bdt_crgnr, b.bdt_lgeprueft, b.bdt_npreis, l.lpl_cbez, b.bdt_lstorno, b.bdt_nid, b.bdt_nbesid "
                           "FROM bestelldetails b LEFT JOIN lagerplatz l ON l.lpl_nid = b.bdt_nlplid AND l.row_deleted = %1 "
                           "WHERE b.row_deleted = %1 AND b.bdt_nbesid IN (?) ORDER BY b.bdt_nbesid, b.bdt_npos, b.bdt_nid")
                             .arg(d.falseLiteral()),
                         {2});
    int n = 0;
    while (q.next()) {
        // Has to match the 31 columns of the SELECT above.
        for (int c = 0; c < 31; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_DetailGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Both benchmarks register into the same set of blocks, so each one empties it first and then
    // works with its own block alone, whatever ran before.
    navigator::lists::clearDetailBlocks();
    navigator::lists::registerDetailBlock(navigator::lists::purchasePositionsBlock());
    navigator::lists::ResultSet list({s("auswahl"), s("interne_id")}, {navigator::lists::ColumnKind::Logical, navigator::lists::ColumnKind::Integer}, 1);
    // Stands in for the list above the grid, with three documents. Row 1, counted from 0, is
    // document 2, the number bare() binds as well. All orders are equally long, so the row count
    // cannot tell them apart: change the document in both places together.
    list.setRows({{true, qint64(1)}, {true, qint64(2)}, {false, qint64(3)}});
    navigator::lists::DetailRequest r;
    // The request holds plain pointers to the database and the list, so both have to live until
    // the comparison has ended.
    r.db = &t.db();
    r.typeCode = 12;
    r.list = &list;
    r.row = 1;
    r.ticked = {2};
    // Answers each question for a setting with the given fallback, so the grid is built with its
    // defaults and does not depend on stored settings.
    r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
    int ours = 0, roh = 0;
    bench::compare(
        state, name,
        {{}, [&] {
             // Grid, rows and model are built anew in each run, as a row change does. The rows are
             // moved out first, because the next line hands the rest of the grid to the model, and
             // rows is declared before the model so that it outlives it.
             std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
             navigator::lists::ResultSet rows = std::move(g->rows);
             navigator::lists::DetailTableModel model(rows, std::move(*g));
             // The grid asks for the rows it paints: a screen of them.
             for (int row = 0; row < std::min(model.rowCount(), kScreenRows); ++row)
                 for (int c = 0; c < int(model.look().columns.size()); ++c)
                     benchmark::DoNotOptimize(model.data(model.index(row, c), Qt::DisplayRole));
             // Counts all rows of the model, not just the ones painted, so the check covers the
             // whole order.
             ours = model.rowCount();
         }, {}},
        {{}, [&] { roh = bare(t.db()); },
         [&] {
             // Comparing with kPositions as well keeps two empty results from passing as equal.
             if (ours != roh || ours != kPositions)
                 throw std::runtime_error(QStringLiteral("the detail grid (%1) and the bare query (%2) found different rows").arg(ours).arg(roh).toStdString());
         }});
}

void BM_SalesGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    navigator::lists::clearDetailBlocks();
    navigator::lists::registerDetailBlock(navigator::lists::salesPositionsBlock());
    navigator::lists::ResultSet list({s("auswahl"), s("interne_id")}, {navigator::lists::ColumnKind::Logical, navigator::lists::ColumnKind::Integer}, 1);
    // No document is ticked here, unlike in the purchase case, so the request names its document
    // by the row alone.
    list.setRows({{false, qint64(1)}, {false, qint64(2)}, {false, qint64(3)}});
    navigator::lists::DetailRequest r;
    r.db = &t.db();
    r.typeCode = 11;
    r.list = &list;
    r.row = 1;
    r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
    int ours = 0, roh = 0;
    bench::compare(
        state, name,
        {{}, [&] {
             // The same steps as for the purchase order, now with the sales block, which was
             // registered above and belongs to type code 11.
             std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
             navigator::lists::ResultSet rows = std::move(g->rows);
             navigator::lists::DetailTableModel model(rows, std::move(*g));
             for (int row = 0; row < std::min(model.rowCount(), kScreenRows); ++row)
                 for (int c = 0; c < int(model.look().columns.size()); ++c)
                     benchmark::DoNotOptimize(model.data(model.index(row, c), Qt::DisplayRole));
             ours = model.rowCount();
         }, {}},
        {{}, [&] { roh = bareSales(t.db()); },
         [&] {
             // Equal counts also show that no join has doubled a position: the seed gives each at
             // most one extension and one article of either kind.
             if (ours != roh || ours != kPositions)
                 throw std::runtime_error(QStringLiteral("the sales positions (%1) and the bare query (%2) differ").arg(ours).arg(roh).toStdString());
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QGuiApplication app(argc, argv);
    // The keys of the two cases are kept apart, so that each gets a line of its own in the
    // printout after the run.
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_DetailGegenBare", BM_DetailGegenBare, 7);
    const std::vector<bench::EngineKey> sales = bench::registerPerEngine("BM_SalesGegenBare", BM_SalesGegenBare, 7);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "row change on a purchase order, detail grid", "(goal <= 1.5x)");
    bench::printRatios(sales, "row change on a sales order, detail grid", "(goal <= 1.5x)");
    // Clears the shared tenants once both benchmarks are done and while app still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
