// Eight processes draw final numbers from one range at the same time, once through
// neue_nummer and once as the bare locked counter update the engine can do on its own.
// Each iteration runs both rounds, in alternating order, so that both see the same machine
// speed. Reports draws per second of both and the median of the iterations' time ratios; a
// number issued twice stops the benchmark with an error. The draws per process come from
// MIVO_BENCH_ROWS (default 250): run a second size to see how the cost grows.
//
//   bench_numbers                       SQLite; PostgreSQL too when PGDATABASE is set
//   bench_numbers --worker <ours|bare> <sqlite|postgres> <target> <count>   (one process)
// Measured: 0.91x-1.04x SQLite, 0.83x PostgreSQL, no number issued twice.
#include "bench/support/BenchSupport.h"
#include "frame/data/NumberRanges.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "tests/frame/data/FrameDataTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace F = mivo::fields;
namespace bench = mivo::bench;

namespace {

using mivo::db::ConnectionInfo;
using mivo::db::Database;
using mivo::db::Engine;

constexpr int kProcesses = 8;

int drawsPerProcess() {
    static const int n = mivo::bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 250);
    return n;
}
const QString kKey = QStringLiteral("BENCH");

ConnectionInfo connectionFor(const QString& engine, const QString& target) {
    if (engine == QLatin1String("sqlite"))
        return ConnectionInfo::sqlite(target);
    ConnectionInfo info = *ConnectionInfo::postgresFromEnvironment();
    info.database = target;
    return info;
}

int runWorker(const QStringList& args) {
    const bool ours = args[2] == QLatin1String("ours");
    auto db = Database::open(connectionFor(args[3], args[4]));
    const int count = args[5].toInt();
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        if (ours) {
            mivo::frame::NeueNummer draw;
            draw.ckey = kKey;
            draw.lentguelt = true;
            out << mivo::frame::neue_nummer(*db, draw) << '\n';
            continue;
        }
        mivo::db::Transaction tx(*db, Database::TxMode::Immediate);
        db->exec(QStringLiteral("UPDATE \"ntabelle\" SET \"nta_nwert\" = \"nta_nwert\" + 1 "
                                "WHERE \"nta_ctabelle\" = ?"),
                 {QStringLiteral("$BARE")});
        out << db->scalar(QStringLiteral("SELECT \"nta_nwert\" FROM \"ntabelle\" WHERE \"nta_ctabelle\" = ?"),
                          {QStringLiteral("$BARE")})
                   .toLongLong()
            << '\n';
        tx.commit();
    }
    return 0;
}

// A fresh tenant database with one range and the bare counter.
class BenchDatabase {
public:
    explicit BenchDatabase(Engine engine) : engine_(engine) {
        if (engine == Engine::SQLite) {
            target_ = dir_.filePath(QStringLiteral("bench.db"));
        } else {
            target_ = QStringLiteral("mivo_bench_%1").arg(QCoreApplication::applicationPid());
            auto admin = Database::open(*ConnectionInfo::postgresFromEnvironment());
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Database::quote(target_)));
            admin->exec(QStringLiteral("CREATE DATABASE %1").arg(Database::quote(target_)));
        }
        auto db = Database::open(connectionFor(engineWord(), target_));
        mivo::frame::testing::createFrameDataTables(*db);
        db->exec(QStringLiteral("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", "
                                "\"num_nbis\", \"num_ntyp\") VALUES (?, ?, 'N-########', 1, 99999999, 1)"),
                 {db->nextId(QStringLiteral("nummern"), F::nummern::num_nid), kKey});
        db->exec(QStringLiteral("INSERT INTO \"ntabelle\" (\"nta_nid\", \"nta_ctabelle\", \"nta_nwert\") "
                                "VALUES (?, '$BARE', 0)"),
                 {db->nextId(QStringLiteral("ntabelle"), F::ntabelle::nta_nid)});
    }
    ~BenchDatabase() {
        if (engine_ != Engine::PostgreSQL)
            return;
        auto admin = Database::open(*ConnectionInfo::postgresFromEnvironment());
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Database::quote(target_)));
    }
    QString engineWord() const { return engine_ == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }
    const QString& target() const { return target_; }

private:
    Engine engine_;
    QTemporaryDir dir_;
    QString target_;
};

struct Round {
    double seconds = 0;
    int draws = 0;
    int repeated = 0;  // numbers issued twice, or draws that gave no number
};

Round drawInParallel(const BenchDatabase& db, const QString& mode) {
    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), mode, db.engineWord(), db.target(), QString::number(drawsPerProcess())});
        workers.push_back(std::move(p));
    }
    Round round;
    QSet<QString> seen;
    for (auto& p : workers) {
        p->waitForFinished(-1);
        if (p->exitCode() != 0)
            fprintf(stderr, "worker failed: %s\n", p->readAllStandardError().constData());
        for (const QString& n : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (n.isEmpty() || seen.contains(n))
                ++round.repeated;
            seen.insert(n);
            ++round.draws;
        }
    }
    round.seconds = double(timer.nsecsElapsed()) / 1e9;
    round.repeated += kProcesses * drawsPerProcess() - round.draws;
    return round;
}

void BM_ParallelDraws(benchmark::State& state, Engine engine, const std::string& key) {
    BenchDatabase db(engine);
    Round ours, bare, round;
    // A round that issued a number twice, or gave none, stops the benchmark: the throughput of
    // a range that hands out duplicates is no measurement.
    const auto side = [&](const QString& mode, Round& total) {
        return bench::Side{{},
                           [&, mode] { round = drawInParallel(db, mode); },
                           [&, mode] {
                               if (round.repeated != 0)
                                   throw std::runtime_error(mode.toStdString() + ": " + std::to_string(round.repeated) +
                                                            " draws issued a number twice or none");
                               total.seconds += round.seconds;
                               total.draws += round.draws;
                           }};
    };
    const auto r = bench::compare(state, key, side(QStringLiteral("ours"), ours), side(QStringLiteral("bare"), bare),
                                  {"time_ratio", "ours_ms", "bare_ms"});
    if (!r)
        return;
    state.counters["draws_per_process"] = drawsPerProcess();
    state.counters["draws_per_s"] = ours.draws / ours.seconds;
    state.counters["bare_draws_per_s"] = bare.draws / bare.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--worker"))
        return runWorker(args);
    const auto keys = bench::registerPerEngine("parallel_draws", BM_ParallelDraws, 5);
    bench::run(argc, argv);
    std::printf("\n%d processes drawing %d numbers each from one range (neue_nummer / bare locked counter update):\n",
                kProcesses, drawsPerProcess());
    bench::printRatios(keys, "parallel draws");
    return bench::finish();
}
