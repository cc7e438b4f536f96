// Reports, as counters, how much the schema engine costs on top of the engine itself:
//   create_vs_script: a new tenant (introspection, DDL, seeds, journal, stamp) against running
//                     the generated DDL script through Database::exec in one transaction;
//   noop_vs_create:   an update run over an up-to-date tenant against creating it.
// On PostgreSQL (when PG* variables name a server) the creation and the bare script are timed
// side by side (BM_Pg*); their ratio is read off the two lines.
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/NewTenant.h"
#include "schema/UpdateRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

using namespace mivo;

namespace {

QString freshFile(QTemporaryDir& dir, int n) { return dir.filePath(QStringLiteral("t%1.db").arg(n)); }

void runScript(const QString& file) {
    auto db = db::Database::open(db::ConnectionInfo::sqlite(file));
    db::Transaction tx(*db, db::Database::TxMode::Immediate);
    for (const QString& s : schema::ddl::createScript(db::Engine::SQLite, schema::Registry::instance()))
        db->exec(s);
    tx.commit();
}

void createTenant(const QString& file) { schema::createTenantDatabase(db::ConnectionInfo::sqlite(file)); }

// Median milliseconds of a few runs, as the baseline of a ratio.
template <class F>
double medianMs(F f, int runs = 5) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double scriptBaselineMs() {
    static const double ms = [] {
        QTemporaryDir dir;
        return medianMs([&](int i) { runScript(freshFile(dir, 1000 + i)); });
    }();
    return ms;
}

double createBaselineMs() {
    static const double ms = [] {
        QTemporaryDir dir;
        return medianMs([&](int i) { createTenant(freshFile(dir, 2000 + i)); });
    }();
    return ms;
}

void BM_DdlScriptDirect(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state)
        runScript(freshFile(dir, n++));
}
BENCHMARK(BM_DdlScriptDirect)->Unit(benchmark::kMillisecond);

void BM_CreateTenant(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        createTenant(freshFile(dir, n++));
        total += t.nsecsElapsed() / 1e6;
    }
    state.counters["create_vs_script"] = (total / n) / scriptBaselineMs();
}
BENCHMARK(BM_CreateTenant)->Unit(benchmark::kMillisecond);

void BM_NoOpUpdate(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = freshFile(dir, 0);
    createTenant(file);
    auto db = db::Database::open(db::ConnectionInfo::sqlite(file));
    int n = 0;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const schema::UpdateResult r = schema::UpdateRun(*db).run();
        total += t.nsecsElapsed() / 1e6;
        ++n;
        if (!r.ok())
            state.SkipWithError("update run failed");
    }
    state.counters["noop_vs_create"] = (total / n) / createBaselineMs();
}
BENCHMARK(BM_NoOpUpdate)->Unit(benchmark::kMillisecond);

// The same on PostgreSQL when the environment names a server (PGHOST etc.): one new database
// per tenant, dropped afterwards.
class PgDatabases {
public:
    static std::optional<db::ConnectionInfo> admin() { return db::ConnectionInfo::postgresFromEnvironment(); }
    explicit PgDatabases(const db::ConnectionInfo& a) : admin_(db::Database::open(a)), info_(a) {}
    ~PgDatabases() {
        for (const QString& n : made_)
            admin_->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(n)));
    }
    db::ConnectionInfo fresh() {
        const QString name = QStringLiteral("mivo_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(made_.size());
        admin_->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(name)));
        admin_->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(name)));
        made_ << name;
        db::ConnectionInfo i = info_;
        i.database = name;
        return i;
    }

private:
    std::unique_ptr<db::Database> admin_;
    db::ConnectionInfo info_;
    QStringList made_;
};

void runScriptOn(const db::ConnectionInfo& info) {
    auto db = db::Database::open(info);
    db::Transaction tx(*db, db::Database::TxMode::Immediate);
    for (const QString& s : schema::ddl::createScript(info.engine, schema::Registry::instance()))
        db->exec(s);
    tx.commit();
}

double gPgScriptMs = 0;  // mean of BM_PgDdlScriptDirect, which runs first

// Runs `work` on a fresh PostgreSQL database per iteration; the mean time in milliseconds.
template <class Work>
double timeOnFreshPgDatabases(benchmark::State& state, Work work) {
    const auto admin = PgDatabases::admin();
    if (!admin) {
        state.SkipWithError("no PostgreSQL server in the environment");
        return 0;
    }
    PgDatabases dbs(*admin);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const db::ConnectionInfo info = dbs.fresh();
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        work(info);
        total += t.nsecsElapsed() / 1e6;
        ++n;
    }
    return n ? total / n : 0;
}

void BM_PgDdlScriptDirect(benchmark::State& state) {
    gPgScriptMs = timeOnFreshPgDatabases(state, [](const db::ConnectionInfo& info) { runScriptOn(info); });
}
BENCHMARK(BM_PgDdlScriptDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PgCreateTenant(benchmark::State& state) {
    const double ms = timeOnFreshPgDatabases(
        state, [](const db::ConnectionInfo& info) { schema::createTenantDatabase(info); });
    if (gPgScriptMs > 0 && ms > 0)
        state.counters["create_vs_script"] = ms / gPgScriptMs;
}
BENCHMARK(BM_PgCreateTenant)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
