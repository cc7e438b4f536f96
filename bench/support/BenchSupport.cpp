/*
 * Builds throwaway databases with fixture rows, times two ways of doing the same work and turns
 * the times into a printed ratio and an exit code. A program registers its cases first, then run()
 * executes them, and a case that goes through compare() leaves its result under a key. The print
 * functions look the results up by that key afterwards, and finish() comes last because it reports
 * the failures noted during run(). Results and failures live in function-local statics, so the
 * whole process shares them.
 */
#include "bench/support/BenchSupport.h"

#include <QStringList>

#include "platform/db/TableDdl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace mivo::bench {

// One prepared query can be passed in again for row after row: Qt starts counting positional
// values from the first placeholder again after exec().
void execPrepared(QSqlQuery& query, const QVariantList& values) {
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw std::runtime_error("fixture statement failed: " + query.lastError().text().toStdString());
}

// The texts are joined with +, not with arg(), so a % in `select` reaches the engine as the modulo
// operator. On SQLite the WITH clause has to stand before the INSERT; with n = 3 the recursion
// starts at 1, adds 2 and 3, and stops because 3 < 3 is false.
void insertSeries(db::Database& db, const QString& insert, const QString& select, qint64 n) {
    if (db.engine() == db::Engine::PostgreSQL)
        db.exec(insert + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM generate_series(1, ?) AS s(i)"), {n});
    else
        db.exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) ") + insert +
                    QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM s"),
                {n});
}

int sizeFromEnvironment(const char* name, int fallback, int least) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    // ok is false for an unset or unreadable variable. With least = 1 a value of "0" also gives
    // the fallback, while "1" is taken.
    return ok && n >= least ? n : fallback;
}

std::vector<db::Engine> engines() {
    // SQLite stands first, and this order carries over to the registered cases and the report
    // lines.
    std::vector<db::Engine> e{db::Engine::SQLite};
    if (db::ConnectionInfo::postgresFromEnvironment())
        e.push_back(db::Engine::PostgreSQL);
    return e;
}

std::string engineName(db::Engine engine) { return engine == db::Engine::SQLite ? "SQLite" : "PostgreSQL"; }

db::FieldMeta field(const QString& name, db::FieldType type, int width, int decimals) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// The caller appends its further fields after the key, so insertAllFields() expects the key as the
// first bound value.
db::TableMeta keyedTable(const QString& name, const QString& prefix) {
    db::TableMeta t;
    t.name = name;
    t.prefix = prefix;
    t.keyField = prefix + QStringLiteral("nid");
    t.history = false;
    t.fields.push_back(field(t.keyField, db::FieldType::Integer));
    return t;
}

ScratchDatabase::ScratchDatabase(db::Engine engine, const QString& stem) {
    if (engine == db::Engine::SQLite) {
        // Nothing is opened yet: db() does that on first use. The folder goes away with dir_,
        // which is destroyed after db_.
        info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("bench.db")));
        return;
    }
    static int made = 0;
    // Dereferenced directly, so PostgreSQL may be asked for only when the environment names a
    // server, the condition under which engines() lists it.
    admin_ = *db::ConnectionInfo::postgresFromEnvironment();
    info_ = admin_;
    // The counter separates several databases of one process: stem "x" in process 42 gives x_42_0,
    // then x_42_1.
    info_.database = QStringLiteral("%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(made++);
    // A database cannot be created or dropped from within itself, so this runs over a short-lived
    // connection to the one the environment names. The DROP clears a leftover of an earlier
    // process with the same number.
    auto a = db::Database::open(admin_);
    a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(info_.database)));
    a->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(info_.database)));
}

ScratchDatabase::~ScratchDatabase() {
    // Our own connection has to close first: PostgreSQL refuses to drop a database in use, and
    // FORCE is there for sessions that are still connected. On SQLite the closed file can then be
    // removed with its folder.
    db_.reset();
    if (info_.engine == db::Engine::PostgreSQL) {
        auto a = db::Database::open(admin_);
        a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::Database::quote(info_.database)));
    }
}

db::Database& ScratchDatabase::db() {
    if (!db_)
        db_ = db::Database::open(info_);
    return *db_;
}

QString insertAllFields(const db::TableMeta& table) {
    QStringList cols, marks;
    for (const db::FieldMeta& f : table.fields) {
        cols << db::Database::quote(f.name);
        marks << QStringLiteral("?");
    }
    // The three texts go into a single arg() call, so a % sign inside a name is not taken for a
    // placeholder. Fields a and b give two quoted columns and VALUES (?,?).
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::Database::quote(table.name), cols.join(u','), marks.join(u','));
}

HeaderAndPositions::HeaderAndPositions(db::Engine engine, const QString& stem, const db::TableMeta& header,
                                       const db::TableMeta& positions)
    : header_(header.name), positions_(positions.name), scratch_(engine, stem) {
    // Both tables must be in the catalog before the next lines look them up by name to create
    // them.
    catalog_.add(header);
    catalog_.add(positions);
    db::createTableFromMeta(db(), *catalog_.table(header_));
    db::createTableFromMeta(db(), *catalog_.table(positions_));
    db().setCatalog(&catalog_);
}

void HeaderAndPositions::clear() {
    db().exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(positions_)));
    db().exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(header_)));
}

namespace {

// prepare, after and ownSeconds may be empty, work may not. The time is taken before after() runs,
// so a check there costs the measured side nothing.
double timed(const Side& side) {
    if (side.prepare)
        side.prepare();
    QElapsedTimer t;
    t.start();
    side.work();
    const double seconds = side.ownSeconds ? side.ownSeconds() : double(t.nsecsElapsed()) / 1e9;
    if (side.after)
        side.after();
    return seconds;
}

}  // namespace

std::optional<Ratio> compare(benchmark::State& state, const std::string& key, const Side& ours, const Side& bare,
                             const CounterNames& names) {
    std::vector<double> ratios;
    double oursSum = 0, bareSum = 0;
    try {
        for (auto _ : state) {
            double o = 0, b = 0;
            // The number of ratios so far is the iteration's index: ours runs first in iterations
            // 0, 2 and 4, the bare side first in 1 and 3.
            if (ratios.size() % 2 == 0) {
                o = timed(ours);
                b = timed(bare);
            } else {
                b = timed(bare);
                o = timed(ours);
            }
            state.SetIterationTime(o);
            ratios.push_back(o / b);
            oursSum += o;
            bareSum += b;
        }
    } catch (const std::exception& e) {
        // No result is stored on this path, so the report has no new line for the key; the
        // reporter in run() notes the text for finish().
        state.SkipWithError(e.what());
        return std::nullopt;
    }
    // Without a finished iteration there would be no median to take and the means would divide by
    // zero.
    if (ratios.empty())
        return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    const double n = double(ratios.size());
    // Five ratios 1.2, 1.3, 1.3, 1.4, 1.9 give index 2, so 1.3, and the outlier 1.9 does not
    // count. An even number takes the upper of the two middle ones. The times are means, so oursMs
    // / bareMs can differ from the ratio.
    const Ratio r{ratios[ratios.size() / 2], 1000 * oursSum / n, 1000 * bareSum / n};
    state.counters[names.ratio] = r.ratio;
    state.counters[names.ours] = r.oursMs;
    state.counters[names.bare] = r.bareMs;
    results()[key] = r;
    return r;
}

std::map<std::string, Ratio>& results() {
    static std::map<std::string, Ratio> r;
    return r;
}

namespace {

// The ratio is passed in rather than divided here, because printRatio() shows the median and not
// the quotient of the two means.
void ratioLine(const std::string& engine, const char* what, double ours, double bare, double ratio, const char* goal,
               const char* unit) {
    std::printf("  %-10s %-34s %8.2f %s vs %8.2f %s  %.2fx %s\n", engine.empty() ? "-" : engine.c_str(), what, ours, unit,
                bare, unit, ratio, goal);
}

}  // namespace

void printRatio(const std::string& engine, const char* what, const std::string& key, const char* goal) {
    const auto it = results().find(key);
    if (it == results().end())
        return;
    ratioLine(engine, what, it->second.oursMs, it->second.bareMs, it->second.ratio, goal, "ms");
}

void printRatioLine(const std::string& engine, const char* what, double ours, double bare, const char* goal, const char* unit) {
    ratioLine(engine, what, ours, bare, ours / bare, goal, unit);
}

std::vector<EngineKey> registerPerEngine(const std::string& name, EngineCase fn, int iterations) {
    std::vector<EngineKey> keys;
    for (db::Engine e : engines()) {
        keys.push_back({e, name + "/" + engineName(e)});
        // The library copies the name and the key, so a later growth of `keys` does no harm. It
        // appends the iteration count and the manual time to the name it displays; the key in
        // results() stays without them.
        benchmark::RegisterBenchmark(keys.back().key.c_str(), fn, e, keys.back().key)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(iterations);
    }
    return keys;
}

void printRatios(const std::vector<EngineKey>& keys, const char* what, const char* goal) {
    for (const EngineKey& k : keys)
        printRatio(engineName(k.engine), what, k.key, goal);
}

void printWithout(const std::vector<EngineKey>& keys, const char* what, const char* goal) {
    for (const EngineKey& k : keys) {
        const auto it = results().find(k.key);
        // Ours less the part must stay above zero to be a divisor. With 12 ms for ours and 2 ms
        // for the part, the line shows 12 against 10, 1.20x.
        if (it == results().end() || it->second.oursMs <= it->second.bareMs)
            continue;
        printRatioLine(engineName(k.engine), what, it->second.oursMs, it->second.oursMs - it->second.bareMs, goal);
    }
}

// Parameters are gathered in field order, not in the hash's order, so they match the question
// marks in `exprs` from left to right.
CopyColumns copyColumns(const db::TableMeta& table, const QString& alias, const ColumnReplacements& replacements) {
    QStringList cols, exprs;
    CopyColumns out;
    for (const db::FieldMeta& f : table.fields) {
        cols << db::Database::quote(f.name);
        const auto it = replacements.constFind(f.name);
        if (it == replacements.cend()) {
            exprs << alias + QLatin1Char('.') + db::Database::quote(f.name);
            continue;
        }
        exprs << it->first;
        // An invalid QVariant means that the expression has no '?'. A typed null is valid and is
        // bound.
        if (it->second.isValid())
            out.params << it->second;
    }
    out.cols = cols.join(u',');
    out.exprs = exprs.join(u',');
    return out;
}

namespace {

std::vector<std::string>& failedCases() {
    static std::vector<std::string> f;
    return f;
}

// The display the command line chose, noting the runs that stopped with an error on the way.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    // The default display reporter is the library's own object; it is not ours to delete.
    ErrorNotingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Failures are noted before the runs are passed on, so the chosen display still shows
        // them.
        for (const Run& r : runs)
            if (r.error_occurred)
                failedCases().push_back(r.benchmark_name() + ": " + r.error_message);
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

private:
    benchmark::BenchmarkReporter* shown_;
};

}  // namespace

void run(int& argc, char** argv) {
    // This has to come before the reporter is made, since the default display reporter depends on
    // the parsed output flags. Recognised flags are removed from argv and argc shrinks with them.
    benchmark::Initialize(&argc, argv);
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

int finish() {
    // Pushes the report out first, so that the error list on stderr follows it when both go to the
    // same place.
    std::fflush(stdout);
    if (failedCases().empty())
        return 0;
    std::fprintf(stderr, "\n%zu case(s) stopped with an error:\n", failedCases().size());
    for (const std::string& f : failedCases())
        std::fprintf(stderr, "  %s\n", f.c_str());
    return 1;
}

}  // namespace mivo::bench
