// Reports, as counters, how much the schema engine costs on top of the engine itself:
//   create_vs_script: a new tenant (introspection, DDL, seeds, journal, stamp) against running
//                     the generated DDL script through Database::exec in one transaction;
//   noop_vs_create:   an update run over an up-to-date tenant holding MIVO_BENCH_ROWS rows
//                     (default 2000) in each of a few large tables against creating a tenant:
//                     run a second size to see how the update's cost grows with the data.
// Each iteration does both sides, in alternating order, so that both see the same machine
// speed; a ratio is the median of the iterations' ratios. On PostgreSQL (when PG* variables
// name a server) the creation against the script, on fresh databases (BM_PgCreateTenant).
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <memory>
#include <vector>

using namespace mivo;

namespace {

int rowsPerTable() {
    static const int n = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000, 0);
    return n;
}

// Empty databases of one engine, each dropped at the end.
class FreshDatabases {
public:
    explicit FreshDatabases(db::Engine engine) : engine_(engine) {}
    db::ConnectionInfo next() {
        made_.push_back(std::make_unique<bench::ScratchDatabase>(engine_, QStringLiteral("mivo_bench")));
        return made_.back()->info();
    }

private:
    db::Engine engine_;
    std::vector<std::unique_ptr<bench::ScratchDatabase>> made_;
};

void runScriptOn(const db::ConnectionInfo& info) {
    auto db = db::Database::open(info);
    db::Transaction tx(*db, db::Database::TxMode::Immediate);
    for (const QString& s : schema::ddl::createScript(info.engine, schema::Registry::instance()))
        db->exec(s);
    tx.commit();
}

// The creation against the DDL script, each on a fresh database of `engine`.
void createAgainstScript(benchmark::State& state, const std::string& key, db::Engine engine) {
    FreshDatabases fresh(engine);
    db::ConnectionInfo ours, base;
    bench::compare(state, key, {[&] { ours = fresh.next(); }, [&] { schema::createTenantDatabase(ours); }, {}},
                   {[&] { base = fresh.next(); }, [&] { runScriptOn(base); }, {}},
                   {"create_vs_script", "ours_ms", "base_ms"});
}

void BM_CreateTenant(benchmark::State& state) { createAgainstScript(state, "BM_CreateTenant", db::Engine::SQLite); }
BENCHMARK(BM_CreateTenant)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Rows in a few of the large tables: only their keys, the rest takes the columns' defaults.
void fill(db::Database& db, int rows) {
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    for (const char* name : {"adresse", "auftrag", "artikel"}) {
        const db::TableMeta* t = schema::Registry::instance().table(QString::fromLatin1(name));
        if (!t)
            continue;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                .arg(db::Database::quote(t->name), db::Database::quote(t->keyField));
        for (int i = 1; i <= rows; ++i)
            db.execCached(sql, {i});
    }
    tx.commit();
}

void BM_NoOpUpdate(benchmark::State& state) {
    FreshDatabases fresh(db::Engine::SQLite);
    const db::ConnectionInfo tenant = fresh.next();
    schema::createTenantDatabase(tenant);
    auto db = db::Database::open(tenant);
    fill(*db, rowsPerTable());
    db::ConnectionInfo base;
    bench::compare(state, "BM_NoOpUpdate",
                   {{},
                    [&] {
                        if (!schema::UpdateRun(*db).run().ok())
                            throw std::runtime_error("update run failed");
                    },
                    {}},
                   {[&] { base = fresh.next(); }, [&] { schema::createTenantDatabase(base); }, {}},
                   {"noop_vs_create", "ours_ms", "base_ms"});
    state.counters["rows_per_table"] = rowsPerTable();
}
BENCHMARK(BM_NoOpUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Registered only when the PG* variables name a server.
void BM_PgCreateTenant(benchmark::State& state) { createAgainstScript(state, "BM_PgCreateTenant", db::Engine::PostgreSQL); }

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    if (db::ConnectionInfo::postgresFromEnvironment())
        benchmark::RegisterBenchmark("BM_PgCreateTenant", BM_PgCreateTenant)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    bench::run(argc, argv);
    std::printf("\nSchema engine against the engine alone (median of the iterations), %d rows per large table:\n",
                rowsPerTable());
    bench::printRatio("SQLite", "new tenant vs its DDL script", "BM_CreateTenant");
    bench::printRatio("SQLite", "no-op update run vs new tenant", "BM_NoOpUpdate");
    bench::printRatio("PostgreSQL", "new tenant vs its DDL script", "BM_PgCreateTenant");
    return bench::finish();
}
