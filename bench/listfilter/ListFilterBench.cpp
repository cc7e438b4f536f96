// The filter chain and the user sort of an address list against the bare engine, on
// MIVO_BENCH_FILTER_ROWS (default 100,000) generated addresses with German names:
//  - the quick search of a personal filter and a search text (two AND terms) and a search
//    dialog row, read into the list's rows and sorted by two keys (place ascending, firm
//    descending) in the German collation, vs. the bare engine running the same filtered query
//    ordered by the lower-cased keys and reading every value;
//  - the sort alone: the cached rows sorted by the two keys again, vs. the same bare query.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListCache.h"
#include "navigator/lists/QuickSearch.h"
#include "navigator/lists/SearchDialogRules.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mivo;

namespace {

int rowCount() { return bench::sizeFromEnvironment("MIVO_BENCH_FILTER_ROWS", 100000, 1000); }

class Tenant {
public:
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("listfilter")) {
        db().setCatalog(&schema::Registry::instance());
        const schema::TableSpec& spec = *schema::Registry::instance().spec(QStringLiteral("adresse"));
        db().exec(schema::ddl::createTable(e, spec));
        db::Transaction tx(db());
        // Firm names with umlauts and mixed case, so that the collation decides the order.
        const QString firm = QStringLiteral(
            "(CASE i % 6 WHEN 0 THEN 'Ärger' WHEN 1 THEN 'apfel' WHEN 2 THEN 'Bäcker' WHEN 3 THEN 'Öhler' WHEN 4 THEN 'zander' "
            "ELSE 'Müller' END) || ' ' || (i * 7919 % 100000)");
        const QString values = QStringLiteral("i, 'KUNDE ' || (i % 5000), ") + firm +
                               QStringLiteral(", 'Stadt ' || (i % 40), '' || (70000 + i % 900)");
        const QString insert = QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_cort, adr_cplz)");
        if (e == db::Engine::PostgreSQL)
            db().exec(insert + QStringLiteral(" SELECT ") + values + QStringLiteral(" FROM generate_series(1, ?) AS s(i)"), {rowCount()});
        else
            db().exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) ") + insert +
                          QStringLiteral(" SELECT ") + values + QStringLiteral(" FROM s"),
                      {rowCount()});
        tx.commit();
        db().exec(QStringLiteral("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// The address list narrowed by the filter chain as the list builder narrows it.
navigator::lists::BuiltList filtered(Tenant& t) {
    navigator::lists::BuiltList b;
    b.query = std::make_unique<navigator::lists::ListQuery>(t.db().engine(), QStringLiteral("adresse"), fields::adresse::adr_nid);
    for (const char* f : {fields::adresse::adr_cmatch, fields::adresse::adr_cfirma, fields::adresse::adr_cort, fields::adresse::adr_cplz})
        b.query->field(QStringLiteral("adresse"), QString::fromLatin1(f));
    navigator::lists::QuickSearchInput in;
    in.text = QStringLiteral("stadt 1;e");  // personal filter ";" search text
    in.typeCode = 1;
    b.query->where(*navigator::lists::quickSearchCondition(*b.query, in));
    navigator::lists::SearchRow row;
    row.field = fields::adresse::adr_cplz;
    row.value = QStringLiteral("70");
    const navigator::lists::DialogCondition dialog = navigator::lists::dialogCondition(*b.query, {row});
    if (!dialog.condition)
        throw std::runtime_error(dialog.error.toStdString());
    b.query->where(*dialog.condition);
    b.cacheName = QStringLiteral("c1_filter");
    b.cacheable = false;
    return b;
}

const std::vector<navigator::lists::SortKey> kSort{{fields::adresse::adr_cort, false}, {fields::adresse::adr_cfirma, true}};

int bare(db::Database& d, const navigator::lists::Sql& sql) {
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    // The list query brings its own order; the bare side orders the same rows by the two keys.
    if (!q.prepare(QStringLiteral("SELECT * FROM (") + sql.text +
                   QStringLiteral(") \"l\" ORDER BY LOWER(\"l\".\"adr_cort\"), LOWER(\"l\".\"adr_cfirma\") DESC")))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : sql.params)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

void BM_FilterAndSort(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = filtered(t);
    const navigator::lists::Sql sql = built.query->render();
    int ours = 0, theirs = 0;
    bench::compare(state, key,
                   {{}, [&] { ours = navigator::lists::ListCache(t.db()).show(built, kSort, 0, true).rowCount(); }, {}},
                   {{}, [&] { theirs = bare(t.db(), sql); }, [&] {
                        if (ours != theirs || ours == 0)
                            throw std::runtime_error("different rows or none");
                    }});
    state.counters["rows"] = ours;
}

void BM_SortOnly(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = filtered(t);
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    navigator::lists::ResultSet rows = cache.show(built, {}, 0, true);
    bool flip = false;
    bench::compare(state, key,
                   {[&] { flip = !flip; },
                    [&] { rows.setSort({{fields::adresse::adr_cort, flip}, {fields::adresse::adr_cfirma, !flip}}); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(t.db(), sql)); }, {}});
    state.counters["rows"] = rows.rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> chain = bench::registerPerEngine("filter_chain_sort", BM_FilterAndSort, 5);
    const std::vector<bench::EngineKey> sort = bench::registerPerEngine("sort_two_keys", BM_SortOnly, 5);
    bench::run(argc, argv);
    std::printf("\nFilter chain and user sort against the bare engine (median of ours/bare):\n");
    bench::printRatios(chain, "filter chain + 2-key sort");
    bench::printRatios(sort, "2-key sort of the read rows vs query");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
