// The statistics and stock lists of the list builder against the bare engine, on a generated
// tenant (sizes by environment):
//   MIVO_BENCH_DOCS invoices and credit notes (default 150,000) booked over two years, two
//   positions each with their costs, MIVO_BENCH_ADDRESSES customers (default 20,000);
//   MIVO_BENCH_ARTICLES stock articles (default 100,000) with three batches each and a standard
//   supplier, and one free purchase position per ten articles.
//  - turnover per customer -1013 (built, read, ranked, in a model) vs. the bare aggregate SQL
//    grouping the same documents and costs per customer and year (goal <= 1.5x);
//  - open items -66 (built, read, in a model) vs. the bare engine reading the same query text
//    (goal <= 1.5x);
//  - stock per article, place and batch -2002 with the free-stock union vs. the bare engine
//    reading the same query text.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/PostProcess.h"
#include "navigator/lists/ResultTableModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mivo;

namespace {

// The sizes drive every row count and modulus below. The default of 150000 documents gives 300000
// positions, and 100000 articles give 300000 batches.
int docs() { return bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 150000, 1000); }
int addresses() { return bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 20000, 100); }
int articles() { return bench::sizeFromEnvironment("MIVO_BENCH_ARTICLES", 100000, 100); }

// Written in the list builder's own filter language: INLIST is no standard SQL function, so the
// text goes into the request and not straight to the engine. Document 3 passes, as 3 % 3 = 0
// leaves a rest of 13.75. Document 1 has rest 0 and drops out, and document 291 is open but
// cancelled (291 % 97 = 0), so it drops out too.
const QString kOpen = QStringLiteral("INLIST(auf_nstatus, 13, 51) AND auf_nrestwert <> 0 AND NOT auf_lstorno");

// A scratch database with the schema and generated rows, plus the requests and the reference SQL
// that belong to this data. The benchmarks reach it through tenant(), so they all measure the same
// rows.
class Tenant {
public:
    // The order matters: the catalog is set first, then each table is created with its indexes,
    // then the rows are loaded. The indexes exist before the load, so the printed time includes
    // filling them.
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("liststats")) {
        db().setCatalog(&schema::Registry::instance());
        QElapsedTimer t;
        t.start();
        // Every name must be known to the registry, because the spec is dereferenced at once. The
        // names are read as UTF-8 for the umlaut in the last one. Tables such as auftragzusatz and
        // auftragsarten are created but get no rows here.
        for (const char* name : {"auftrag", "adresse", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz",
                                 "umsatzsteuer", "artikel", "artlager", "lagerplatz", "artlief", "bestell", "bestelldetails",
                                 "mengeneinheit", "artgrp", "oberfläche"}) {
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db().exec(schema::ddl::createTable(e, spec));
            for (const schema::IndexSpec& index : spec.indexes)
                db().exec(schema::ddl::createIndex(e, spec, index));
        }
        generate();
        std::fprintf(stderr, "%s: generated %d documents, %d addresses, %d articles, %d batches in %.1f s\n",
                     bench::engineName(e).c_str(), docs(), addresses(), articles(), articles() * 3, t.elapsed() / 1000.0);
    }
    db::Database& db() { return scratch_.db(); }
    bool pg() { return db().engine() == db::Engine::PostgreSQL; }
    // The select text is a list of SQL expressions over the row counter i. Rows point at each
    // other by arithmetic on i, so no ids have to be looked up during the load.
    void series(const QString& insert, const QString& select, qint64 n) { bench::insertSeries(db(), insert, select, n); }
    // Turns an SQL expression for a number of days into a date in the dialect of the engine: an
    // offset of 31 gives 2023-02-01. The parentheses keep an expression such as i % 730 together;
    // in SQLite || binds tighter than %. PostgreSQL adds an integer to a date, hence the cast.
    QString date(const QString& days) {
        return pg() ? QStringLiteral("(DATE '2023-01-01' + (%1)::int)").arg(days)
                    : QStringLiteral("date('2023-01-01', '+' || (%1) || ' days')").arg(days);
    }
    // A condition as a column value: PostgreSQL keeps the boolean, the other engine gets the
    // number 1 or 0.
    QString flag(const QString& cond) { return pg() ? QStringLiteral("(%1)").arg(cond) : QStringLiteral("((%1) * 1)").arg(cond); }

    // Loads the tables with values computed from the row number, so equal sizes give equal data on
    // both engines. Document 150, for example, has status 51 (150 % 10 = 0), type 3 (150 % 50 =
    // 0), an open rest (150 % 3 = 0), the value 150 * 1.25 + 10 = 197.50, and customer 1 + 4650 %
    // 20000 = 4651. Its text is written with doubled percent signs, which are halved after the
    // arguments are in, because the date and flag arguments carry them too.
    void generate() {
        const qint64 n = docs(), a = articles();
        db::Transaction tx(db());
        // The postal code stays at five digits, as 10000 + i % 90000 runs from 10000 to 99999. The
        // spaces after the percent signs keep QString::arg from taking the moduli for place
        // markers.
        series(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cplz, adr_cort, adr_lmahn, adr_nzentrale)"),
               QStringLiteral("i, 'KUNDE ' || i, '' || (10000 + i % 90000), 'Ort ' || (i % 300), %1, i % 50")
                   .arg(flag(QStringLiteral("i % 5 <> 0"))),
               addresses());
        series(QStringLiteral("INSERT INTO person (per_nid, per_cname)"), QStringLiteral("i, 'Bearbeiter ' || i"), 50);
        // The single tax row has id 1, the value every document carries in auf_nust.
        db().exec(QStringLiteral("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        // One in ten is a credit note, one in fifty a down payment; a third is open; all booked
        // in 2023 and 2024.
        series(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_dbudat, auf_nwert, "
                              "auf_nwertv, auf_nrestwert, auf_nust, auf_nnetto, auf_nrgtyp, auf_lstorno, auf_nbearb)"),
               QStringLiteral("i, CASE WHEN i %% 10 = 0 THEN 51 ELSE 13 END, 'RE-' || i, 1 + i * 31 %% %1, %2, %2, "
                              "(i %% 1000) * 1.25 + 10, (i %% 1000) * 1.25 + 10, CASE WHEN i %% 3 = 0 THEN (i %% 1000) * 1.25 + 10 ELSE 0 END, "
                              "1, 30, CASE WHEN i %% 50 = 0 THEN 3 ELSE 0 END, %3, 1 + i %% 50")
                   .arg(addresses())
                   .arg(date(QStringLiteral("i %% 730")), flag(QStringLiteral("i %% 97 = 0")))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")),
               n);
        // Integer division pairs the positions: 1 and 2 go to document 1, 3 and 4 to document 2.
        // Twice as many rows as documents therefore gives exactly two positions each.
        series(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nmenge, adt_nvk)"),
               QStringLiteral("i, (i + 1) / 2, i % 7 + 1, 12.5"), n * 2);
        // One cost row per position under the same number, so joining the costs does not multiply
        // the positions.
        series(QStringLiteral("INSERT INTO adtzusatz (adz_nid, adz_nadtid, adz_nherkost, adz_nmatkost, adz_nlohnkost)"),
               QStringLiteral("i, i, 4.5, 2.25, 1.5"), n * 2);
        // Stock: articles with three batches in one place, two of them one group.
        series(QStringLiteral("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_nlagart)"), QStringLiteral("i, 'Platz ' || i, i % 3 + 1"), 20);
        // The articles and the free purchase positions refer to these units by the fixed ids 1 and
        // 2.
        db().exec(QStringLiteral("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stk'), (2, 'kg')"));
        // Ten groups and, below, five surfaces match the moduli of the articles: 1 + i % 10 and 1
        // + i % 5 stay within the ids that exist. Change them together.
        series(QStringLiteral("INSERT INTO artgrp (agr_nid, agr_cbez)"), QStringLiteral("i, 'Gruppe ' || i"), 10);
        series(QStringLiteral("INSERT INTO \"oberfläche\" (obf_nid, obf_cbez)"), QStringLiteral("i, 'Oberfläche ' || i"), 5);
        // The stock of 30 equals the three batches of 10 loaded next, so the article and its
        // batches agree.
        series(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_llager, art_nbestand, art_nek, art_neinid, "
                              "art_neinid2, art_nagrid, art_nobfid, art_nmbest)"),
               QStringLiteral("i, 'ART-' || i, 'Artikel ' || i, 0, %1, 30, 2.5, 1, 2, 1 + i % 10, 1 + i % 5, 5").arg(flag(QStringLiteral("1 = 1"))),
               a);
        // Batches 1 to 3 belong to article 1 and 4 to 6 to article 2, by (i + 2) / 3. The place is
        // worked out from the article, not the batch, so all three share it: article 1 lies in
        // place 2. Every third batch has the width value 500 in place of 1000 and so differs from
        // the other two.
        series(QStringLiteral("INSERT INTO artlager (ala_nid, ala_nartid, ala_nlagid, ala_nb, ala_nh, ala_nbestand, ala_ngew, ala_nep, ala_nek, "
                              "ala_cser, ala_ddatum)"),
               QStringLiteral("i, (i + 2) / 3, 1 + ((i + 2) / 3) % 20, CASE WHEN i % 3 = 0 THEN 500 ELSE 1000 END, 2000, 10, 1.5, 3, 2.8, "
                              "'C' || i, %1")
                   .arg(date(QStringLiteral("0"))),
               a * 3);
        series(QStringLiteral("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_lkz, arl_cartnr, arl_nrab)"),
               QStringLiteral("i, i, 1 + i % %1, %2, 'L-' || i, 5").arg(addresses()).arg(flag(QStringLiteral("1 = 1"))), a);
        // The extra order is needed by the last free position: with 100000 articles, position
        // 10000 points at order 1 + 10000 / 10 = 1001.
        series(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid)"), QStringLiteral("i, 0, 'B-' || i, 1 + i % 100"),
               a / 100 + 1);
        // The article id 0 matches no generated article, which makes these positions free ones.
        // Their places 1 to 20 are among those loaded above.
        series(QStringLiteral("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nbestand, bdt_nlplid, bdt_cprodukt, "
                              "bdt_npreiso, bdt_ngew, bdt_neinid, bdt_neinid2)"),
               QStringLiteral("i, 1 + i / 10, '' || (i % 10 + 1), 0, 4, 1 + i % 20, 'Rest ' || i, 7, 1.5, 1, 2"), a / 10);
        tx.commit();
        // Gathers the planner's statistics once the rows are committed, so that both sides are
        // planned with knowledge of the real sizes.
        db().exec(QStringLiteral("ANALYZE"));
    }

    // The request keeps a pointer to this tenant's database and must not outlive the tenant.
    navigator::lists::ListRequest request(int type, const QString& table, const QString& idField, const QString& filter = {}) {
        navigator::lists::ListRequest r;
        r.db = &db();
        r.typeCode = type;
        r.nodeKey = QStringLiteral("K%1").arg(type);
        r.registryKey = r.nodeKey;
        r.table = table;
        r.idField = idField;
        r.registryFilter = filter;
        // A fixed day keeps the lists the same whenever the benchmark runs; ours() also takes the
        // year 2024 from it.
        r.date = QDate(2024, 5, 15);
        return r;
    }

    // The bare aggregate: documents, turnover and costs per customer and booking year, with the
    // customer's fields, every value read.
    navigator::lists::Sql turnoverAggregate() {
        // Both forms end in an integer; strftime alone would return text.
        const QString year = pg() ? QStringLiteral("CAST(EXTRACT(YEAR FROM a.auf_dbudat) AS integer)")
                                  : QStringLiteral("CAST(strftime('%Y', a.auf_dbudat) AS integer)");
        const QString no = pg() ? QStringLiteral("false") : QStringLiteral("0");
        // PostgreSQL has the two-argument ROUND for numeric but not for double precision, hence
        // the cast.
        const QString round = pg() ? QStringLiteral("ROUND(CAST(%1 AS numeric), 2)") : QStringLiteral("ROUND(%1, 2)");
        // Turnover (u) and costs (k) are grouped apart and joined afterwards, since joining
        // positions to documents first would count a document's value once per position. Credit
        // notes enter with -1: document 10 adds -22.50 to the turnover, and its positions 19 and
        // 20 with quantities 6 and 7 add -13 * 4.5 = -58.50 to h. The left joins keep partners
        // without an address or costs. The date range is half open, so the last day of 2024 is
        // included.
        return {QStringLiteral("WITH d AS (SELECT a.auf_nid, a.auf_nadrid AS partner, %1 AS jahr, "
                               "CASE WHEN a.auf_nstatus = 51 THEN -1 ELSE 1 END AS vz, "
                               "CASE WHEN a.auf_nstatus = 51 THEN -1 ELSE 1 END * CASE WHEN a.auf_nrgtyp = 3 THEN a.auf_nwert ELSE a.auf_nwertv END AS umsatz, "
                               "CASE WHEN a.auf_nstatus = 51 THEN -1 ELSE 1 END * a.auf_nwertv AS netto FROM auftrag a "
                               "WHERE a.row_deleted = %2 AND a.auf_nstatus IN (13, 51) AND a.auf_lstorno = %2 AND a.auf_dbudat >= ? AND a.auf_dbudat < ?), "
                               "u AS (SELECT partner, jahr, SUM(umsatz) AS umsatz, SUM(netto) AS netto, MAX(auf_nid) AS nid FROM d GROUP BY partner, jahr), "
                               "k AS (SELECT d.partner, d.jahr, %3 AS h, %4 AS m, %5 AS l FROM d "
                               "JOIN auftragdetail p ON p.adt_naufid = d.auf_nid AND p.row_deleted = %2 "
                               "LEFT JOIN adtzusatz z ON z.adz_nadtid = p.adt_nid AND z.row_deleted = %2 GROUP BY d.partner, d.jahr) "
                               "SELECT u.jahr, c.adr_cmatch, c.adr_cplz, c.adr_cort, u.umsatz, c.adr_cstrasse, u.partner, COALESCE(k.h, 0), "
                               "u.netto - COALESCE(k.h, 0), COALESCE(k.m, 0), COALESCE(k.l, 0), u.netto - COALESCE(k.m, 0), u.nid FROM u "
                               "LEFT JOIN adresse c ON c.adr_nid = u.partner AND c.row_deleted = %2 "
                               "LEFT JOIN k ON k.partner = u.partner AND k.jahr = u.jahr ORDER BY u.jahr, u.nid")
                    .arg(year, no, round.arg(QStringLiteral("SUM(d.vz * p.adt_nmenge * COALESCE(z.adz_nherkost, 0))")),
                         round.arg(QStringLiteral("SUM(d.vz * p.adt_nmenge * COALESCE(z.adz_nmatkost, 0))")),
                         round.arg(QStringLiteral("SUM(d.vz * p.adt_nmenge * COALESCE(z.adz_nlohnkost, 0))"))),
                {QDate(2023, 1, 1), QDate(2025, 1, 1)}};
    }

private:
    bench::ScratchDatabase scratch_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// The bare engine running a statement: every value read.
int bare(db::Database& d, const navigator::lists::Sql& sql) {
    QSqlQuery q(d.handle());
    // Must be set before exec; the driver then need not keep rows already passed.
    q.setForwardOnly(true);
    q.prepare(sql.text);
    for (const QVariant& v : sql.params)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error("bare statement failed");
    // Taken once after exec, as building a record for each row would add work to the bare side.
    const int columns = q.record().count();
    int rows = 0;
    // Each value is fetched and handed to DoNotOptimize, so the compiler cannot drop the reads and
    // the bare side pays for every cell.
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// Ours: the list built, read into its typed rows, worked out after the build and put in a model.
int ours(const navigator::lists::ListRequest& r) {
    // Building is part of the measured work here, unlike in the list builder's benchmark. The
    // empty folder set is enough because these lists are requested without a folder.
    const navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet());
    // Names, kinds and id column come from the same query that is rendered below, so the fetched
    // values line up with their columns.
    navigator::lists::ResultSet rows(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
    rows.setRows(navigator::lists::ResultSet::fetch(*r.db, built.query->render(), built.query->resultKinds()));
    navigator::lists::PostProcessInput post;
    post.typeCode = r.typeCode;
    post.year = r.date.year();
    post.listDate = r.date;
    post.db = r.db;
    // Runs between reading and the model, so the model is set up from the finished rows.
    if (navigator::lists::needsPostProcess(rows, post))
        navigator::lists::postProcess(rows, post);
    navigator::lists::ResultTableModel model(rows, navigator::lists::setupColumns(rows, r.typeCode));
    return model.rowCount();
}

// Each side of the comparison is a step before, the timed work and a step after. The row check is
// the after step of the bare side, so it needs our side to have run first and stays out of both
// timings.
void run(benchmark::State& state, const std::string& key, const navigator::lists::ListRequest& r, const navigator::lists::Sql& bareSql) {
    int ourRows = 0, bareRows = 0;
    bench::compare(state, key, {{}, [&] { ourRows = ours(r); }, {}},
                   {{}, [&] { bareRows = bare(*r.db, bareSql); }, [&] {
                        if (ourRows != bareRows)
                            throw std::runtime_error("different rows: " + std::to_string(ourRows) + " vs " + std::to_string(bareRows));
                    }});
    state.counters["rows"] = ourRows;
}

// The bare side is the handwritten aggregate here; the other two lists give it the builder's own
// text.
void BM_Turnover(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    run(state, key, t.request(-1013, QStringLiteral("auftrag"), fields::auftrag::auf_nid), t.turnoverAggregate());
}

void BM_OpenItems(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    const navigator::lists::ListRequest r = t.request(-66, QStringLiteral("auftrag"), fields::auftrag::auf_nid, kOpen);
    // This extra build happens before the timing starts. The temporary list lives until run
    // returns, because the whole call is one expression.
    run(state, key, r, navigator::lists::buildList(r, navigator::lists::FolderSet()).query->render());
}

void BM_Stock(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    navigator::lists::ListRequest r = t.request(-2002, QStringLiteral("artikel"), fields::artikel::art_nid);
    // Set before the list is built, so that our side and the rendered bare text both come from the
    // same request.
    r.settings[QStringLiteral("freieslager")] = QStringLiteral("1");
    run(state, key, r, navigator::lists::buildList(r, navigator::lists::FolderSet()).query->render());
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, so that no date is handled before the time zone is fixed.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const auto turnover = bench::registerPerEngine("turnover_per_customer", BM_Turnover, 5);
    const auto open = bench::registerPerEngine("open_items", BM_OpenItems, 5);
    const auto stock = bench::registerPerEngine("stock_with_free_stock", BM_Stock, 3);
    // The ratios below are read from the results of this run and have to be printed after it.
    bench::run(argc, argv);
    std::printf("\nStatistics and stock lists against the bare engine (median of ours/bare):\n");
    bench::printRatios(turnover, "turnover per customer -1013 vs aggregate", "<= 1.5x");
    bench::printRatios(open, "open items -66", "<= 1.5x");
    bench::printRatios(stock, "stock -2002 with free stock");
    // Gives up the tenants and their databases while the application object still exists, rather
    // than after main has ended.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
