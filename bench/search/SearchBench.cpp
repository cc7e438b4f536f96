// The quick search against the bare engine, on a generated tenant (sizes by environment):
//   MIVO_BENCH_SEARCH_ADDRESSES (default 100,000) addresses with 30 text columns listed, and
//   MIVO_BENCH_SEARCH_ORDERS (default 10,000) orders with five positions each.
//  - two terms over the 30 text columns of the address list, read into the list's rows, vs. the
//    bare engine running the same query text and reading every value (goal <= 2x), first (a new
//    list cache) and repeated (the same cache);
//  - the order list (type 11) searched with its positions, likewise, first and repeated.
#include "bench/support/BenchSupport.h"
#include "platform/db/ChangeCounter.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCache.h"
#include "navigator/lists/QuickSearch.h"
#include "navigator/lists/SearchWidening.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mivo;

namespace {

// Also the modulus that spreads the orders over the addresses, so it must give the same value
// throughout a run.
int addresses() { return bench::sizeFromEnvironment("MIVO_BENCH_SEARCH_ADDRESSES", 100000, 1000); }
int orders() { return bench::sizeFromEnvironment("MIVO_BENCH_SEARCH_ORDERS", 10000, 100); }
constexpr int kTextColumns = 30;

// Generated data of one engine, shared by all four searches. Nothing in the searches changes it,
// so the row counts of different runs can be compared.
class Tenant {
public:
    // The order matters: the tables must exist before rows go in, and the text columns must be
    // chosen before generate builds a value for each of them. The change table comes last, so the
    // mass insert is not recorded in it.
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("search")) {
        db().setCatalog(&schema::Registry::instance());
        QElapsedTimer t;
        t.start();
        for (const char* name : {"auftrag", "adresse", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz",
                                 "katzuordnung", "kategorien", "aufgaben", "felder", "kdfelder"}) {
            // The pointer is dereferenced directly, so every name in the list must be known to the
            // registry.
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db().exec(schema::ddl::createTable(e, spec));
            for (const schema::IndexSpec& index : spec.indexes)
                db().exec(schema::ddl::createIndex(e, spec, index));
        }
        // The first 30 text fields of the address table are the searched columns.
        for (const db::FieldMeta& f : schema::Registry::instance().table(QStringLiteral("adresse"))->fields)
            if (f.type == db::FieldType::Character && textColumns_.size() < kTextColumns && f.name != fields::adresse::adr_cmatch)
                textColumns_ << f.name;
        generate();
        // The change table, as the first cached list of a tenant installs it.
        db::ChangeCounter::watch(db(), QStringLiteral("adresse"), fields::adresse::adr_nid);
        std::fprintf(stderr, "%s: generated %d addresses, %d orders, %d positions in %.1f s\n", bench::engineName(e).c_str(), addresses(),
                     orders(), orders() * 5, t.elapsed() / 1000.0);
    }
    db::Database& db() { return scratch_.db(); }
    bool pg() { return db().engine() == db::Engine::PostgreSQL; }
    // The searched columns in the table's field order. A column's index here is also the number in
    // its generated text, so column 3 holds values starting with "W3 ".
    const QStringList& textColumns() const { return textColumns_; }

    // Inserts n rows with one statement. The select list is written in terms of i, which runs from
    // 1 to n on either engine: from generate_series on PostgreSQL, from a recursive query
    // otherwise. n must be at least 1, as the recursive form yields its first row before it tests
    // the limit.
    void series(const QString& insert, const QString& select, qint64 n) {
        if (pg())
            db().exec(insert + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM generate_series(1, ?) AS s(i)"), {n});
        else
            db().exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) ") + insert +
                          QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM s"),
                      {n});
    }

    // Every value is computed from the row number, so each run and each engine searches the same
    // data.
    void generate() {
        db::Transaction tx(db());
        // Multiplying by 7919, which shares no factor with 100000, scatters the numbers without
        // repeats over the first 100,000 rows: row 1 is "Kunde 7919", row 13 "Kunde 2947". The
        // parentheses are needed because SQLite binds || tighter than %.
        QStringList cols{fields::adresse::adr_nid, fields::adresse::adr_cmatch}, values{QStringLiteral("i"), QStringLiteral("'Kunde ' || (i * 7919 % 100000)")};
        for (int c = 0; c < textColumns_.size(); ++c) {
            const db::FieldMeta* f = schema::Registry::instance().table(QStringLiteral("adresse"))->field(textColumns_[c]);
            // The text is cut to the field's declared width, or to 10 where none is given, so no
            // value is longer than its column allows.
            const int width = f && f->width > 0 ? f->width : 10;
            cols << textColumns_[c];
            // Column 3 of row 30 becomes "W3 23", as 30 * 34 % 997 is 23. QString::arg knows no
            // escape for the percent sign, so the modulo is written doubled and reduced to one
            // after the numbers are filled in.
            values << QStringLiteral("substr('W%1 ' || (i * %2 %% 997), 1, %3)").arg(c).arg(31 + c).arg(width).replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
        // cols and values are matched by position, so both lists must grow in step.
        series(QStringLiteral("INSERT INTO adresse (%1)").arg(cols.join(u',')), values.join(u','), addresses());
        // Status 11 is what the order list filters on. The address is 1 + i % addresses(), which
        // stays between 1 and the number of addresses, so every order points at an existing one.
        series(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff)"),
               QStringLiteral("i, 11, 'AU-' || i, 1 + i %% %1, 'Betreff ' || (i %% 977)").arg(addresses()).replace(QStringLiteral("%%"), QStringLiteral("%")),
               orders());
        // Integer division gives five rows to each order: rows 1 to 5 belong to order 1, rows 6 to
        // 10 to order 2. Row 123 reads "Teil 123 Welle" and belongs to order 25; the position
        // search looks for these words.
        series(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_mpos, adt_cartnr)"),
               QStringLiteral("i, (i + 4) / 5, '' || (i % 5 + 1), 1, 'Teil ' || (i % 5000) || ' Welle', 'ART-' || (i % 700)"), orders() * 5);
        tx.commit();
        // Runs after the commit, so the planner's statistics cover the full tables. Both sides run
        // on the same statistics.
        db().exec(QStringLiteral("ANALYZE"));
    }

private:
    bench::ScratchDatabase scratch_;
    QStringList textColumns_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// Runs the list's own SQL with its parameters bound in order and reads every value of every row. A
// statement that fails gives 0 rows, which the check in BM_Search rejects.
int bare(db::Database& d, const navigator::lists::Sql& sql) {
    QSqlQuery q(d.handle());
    // Has to be set before the query is executed. It spares Qt from keeping rows that were already
    // read, which would be charged to the bare side.
    q.setForwardOnly(true);
    q.prepare(sql.text);
    for (const QVariant& v : sql.params)
        q.addBindValue(v);
    q.exec();
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        // DoNotOptimize keeps the compiler from dropping reads whose result is not used.
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// The address list of 30 text columns searched for two terms.
navigator::lists::BuiltList addressSearch(Tenant& t) {
    // Put together by hand instead of through buildList, so the list has exactly the match field
    // and the 30 text columns. The fields are added before the condition, which is made from the
    // query as it stands.
    navigator::lists::BuiltList b;
    b.query = std::make_unique<navigator::lists::ListQuery>(t.db().engine(), QStringLiteral("adresse"), fields::adresse::adr_nid);
    b.query->field(QStringLiteral("adresse"), fields::adresse::adr_cmatch);
    for (const QString& c : t.textColumns())
        b.query->field(QStringLiteral("adresse"), c);
    navigator::lists::QuickSearchInput in;
    in.text = QStringLiteral("kunde 12;w3 4");
    in.typeCode = 1;
    // The result is dereferenced directly, so the search text must yield a condition.
    b.query->where(*navigator::lists::quickSearchCondition(*b.query, in));
    b.cacheName = QStringLiteral("c1_suche");
    return b;
}

// The order list searched through its positions.
navigator::lists::BuiltList positionSearch(Tenant& t) {
    // Goes through buildList like a real order list; the search condition is then added to the
    // finished query.
    navigator::lists::ListRequest r;
    r.db = &t.db();
    r.typeCode = 11;
    r.nodeKey = QStringLiteral("AUF");
    r.registryKey = r.nodeKey;
    r.table = QStringLiteral("auftrag");
    r.idField = fields::auftrag::auf_nid;
    r.registryFilter = QStringLiteral("auf_nstatus = 11");
    // A fixed date, so the list built does not depend on the day of the run.
    r.date = QDate(2024, 5, 1);
    navigator::lists::BuiltList b = navigator::lists::buildList(r, {});
    navigator::lists::QuickSearchInput in;
    in.text = QStringLiteral("teil 123 welle");
    in.typeCode = 11;
    // Extends the search to the orders' positions. The words searched for are generated only into
    // auftragdetail, so the order's own columns would not match them.
    in.fields.positions = true;
    b.query->where(*navigator::lists::quickSearchCondition(*b.query, in));
    // Keeps the searched list's name apart from that of the same list without a search.
    b.cacheName += QStringLiteral("_suche");
    b.cacheable = false;
    return b;
}

// List and SQL are built once before the comparison, so neither side is charged for building them
// and both run the same query text.
void BM_Search(benchmark::State& state, db::Engine e, bool positions, bool repeated, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = positions ? positionSearch(t) : addressSearch(t);
    const navigator::lists::Sql sql = built.query->render();
    auto cache = std::make_unique<navigator::lists::ListCache>(t.db());
    int ourRows = 0, bareRows = 0;
    bench::compare(state, key,
                   {[&] {
                        // A first search gets an empty cache, made outside the measured part. A
                        // repeated one keeps the same cache object through all iterations.
                        if (!repeated)
                            cache = std::make_unique<navigator::lists::ListCache>(t.db());
                    },
                    [&] { ourRows = cache->show(built, {}, 0, true).rowCount(); }, {}},
                   {{}, [&] { bareRows = bare(t.db(), sql); }, [&] {
                        // Equal counts show that both sides did the same work. Zero is refused
                        // too, since two empty results would agree without measuring anything.
                        if (ourRows != bareRows || ourRows == 0)
                            throw std::runtime_error("different rows or none");
                    }});
    state.counters["rows"] = ourRows;
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    struct Kind {
        const char* name;
        bool positions;
        bool repeated;
    };
    // These names, with the engine's name appended, are the keys under which the ratios are looked
    // up after the run, so they must match the names passed to printRatio.
    const Kind kinds[] = {{"address_search_first", false, false}, {"address_search_repeated", false, true},
                          {"position_search_first", true, false}, {"position_search_repeated", true, true}};
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        for (const Kind& k : kinds)
            benchmark::RegisterBenchmark((std::string(k.name) + "/" + en).c_str(), BM_Search, e, k.positions, k.repeated,
                                         std::string(k.name) + "/" + en)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    }
    bench::run(argc, argv);
    std::printf("\nQuick search against the bare engine (median of ours/bare):\n");
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        bench::printRatio(en, "2 terms, 30 columns, first", "address_search_first/" + en, "<= 2x");
        bench::printRatio(en, "2 terms, 30 columns, repeated", "address_search_repeated/" + en, "<= 2x");
        bench::printRatio(en, "positions, first", "position_search_first/" + en, "<= 2x");
        bench::printRatio(en, "positions, repeated", "position_search_repeated/" + en, "<= 2x");
    }
    // Removes the generated databases while the QCoreApplication is still alive.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
