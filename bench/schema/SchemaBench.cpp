// Reports, as counters, how much the schema engine costs on top of the engine itself:
//   create_vs_script: a new tenant (introspection, DDL, seeds, journal, stamp) against running
//                     the generated DDL script through Database::exec in one transaction;
//   noop_vs_create:   an update run over an up-to-date tenant holding MIVO_BENCH_ROWS rows
//                     (default 2000) in each of a few large tables against creating a tenant:
//                     run a second size to see how the update's cost grows with the data.
// Each iteration does both sides, in alternating order, so that both see the same machine
// speed; a ratio is the median of the iterations' ratios. On PostgreSQL (when PG* variables
// name a server) the creation against the script, on fresh databases (BM_PgCreateTenant).
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace mivo;

namespace {

int rowsPerTable() {
    static const int n = [] {
        const QByteArray v = qgetenv("MIVO_BENCH_ROWS");
        return v.isEmpty() ? 2000 : std::max(0, std::atoi(v.constData()));
    }();
    return n;
}

QString freshFile(QTemporaryDir& dir, int n) { return dir.filePath(QStringLiteral("t%1.db").arg(n)); }

void runScriptOn(const db::ConnectionInfo& info) {
    auto db = db::Database::open(info);
    db::Transaction tx(*db, db::Database::TxMode::Immediate);
    for (const QString& s : schema::ddl::createScript(info.engine, schema::Registry::instance()))
        db->exec(s);
    tx.commit();
}

// Seconds of one run of `work` after its untimed `prepare`.
double timed(const std::function<void()>& prepare, const std::function<void()>& work) {
    if (prepare)
        prepare();
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e9;
}

// Runs the project's work and its baseline once per iteration, the order alternating, and
// reports the median ratio under `counter`; the iteration time is the project's.
void compare(benchmark::State& state, const char* counter, const std::function<void()>& prepareOurs,
             const std::function<void()>& ours, const std::function<void()>& prepareBase,
             const std::function<void()>& base) {
    std::vector<double> ratios;
    double oursSum = 0, baseSum = 0;
    try {
        for (auto _ : state) {
            double o = 0, b = 0;
            if (ratios.size() % 2 == 0) {
                o = timed(prepareOurs, ours);
                b = timed(prepareBase, base);
            } else {
                b = timed(prepareBase, base);
                o = timed(prepareOurs, ours);
            }
            state.SetIterationTime(o);
            ratios.push_back(o / b);
            oursSum += o;
            baseSum += b;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    state.counters[counter] = ratios[ratios.size() / 2];
    state.counters["ours_ms"] = 1000 * oursSum / double(ratios.size());
    state.counters["base_ms"] = 1000 * baseSum / double(ratios.size());
}

void BM_CreateTenant(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    QString ours, base;
    compare(
        state, "create_vs_script", [&] { ours = freshFile(dir, n++); },
        [&] { schema::createTenantDatabase(db::ConnectionInfo::sqlite(ours)); }, [&] { base = freshFile(dir, n++); },
        [&] { runScriptOn(db::ConnectionInfo::sqlite(base)); });
}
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
    QTemporaryDir dir;
    const QString file = freshFile(dir, 0);
    schema::createTenantDatabase(db::ConnectionInfo::sqlite(file));
    auto db = db::Database::open(db::ConnectionInfo::sqlite(file));
    fill(*db, rowsPerTable());
    int n = 1;
    QString base;
    compare(
        state, "noop_vs_create", {},
        [&] {
            if (!schema::UpdateRun(*db).run().ok())
                throw std::runtime_error("update run failed");
        },
        [&] { base = freshFile(dir, n++); }, [&] { schema::createTenantDatabase(db::ConnectionInfo::sqlite(base)); });
    state.counters["rows_per_table"] = rowsPerTable();
}
BENCHMARK(BM_NoOpUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// Fresh PostgreSQL databases, dropped at the end.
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

void BM_PgCreateTenant(benchmark::State& state) {
    const auto admin = PgDatabases::admin();
    if (!admin) {
        state.SkipWithError("no PostgreSQL server in the environment");
        return;
    }
    PgDatabases dbs(*admin);
    db::ConnectionInfo ours, base;
    compare(
        state, "create_vs_script", [&] { ours = dbs.fresh(); }, [&] { schema::createTenantDatabase(ours); },
        [&] { base = dbs.fresh(); }, [&] { runScriptOn(base); });
}
BENCHMARK(BM_PgCreateTenant)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
