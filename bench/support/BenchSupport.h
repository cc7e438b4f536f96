#pragma once

// What the benchmarks share: sizes from the environment, scratch databases on both engines,
// the alternating timing of our work against the bare engine, and the ratio report.
#include "platform/db/Database.h"
#include "platform/db/TableMeta.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivo::bench {

// The whole number in environment variable `name`; `fallback` when unset, not a number or below
// `least`.
int sizeFromEnvironment(const char* name, int fallback, int least = 1);

// Runs a prepared fixture statement with `values` bound in order; throws when it fails.
void execPrepared(QSqlQuery& query, const QVariantList& values);

// SQLite always; PostgreSQL too when the PG* variables name a server (run under pg_virtualenv).
std::vector<db::Engine> engines();

// INSERT … SELECT over the numbers 1..n, named i in `select` (a recursive CTE on SQLite,
// generate_series on PostgreSQL): the generated fixtures' rows in one statement.
void insertSeries(db::Database& db, const QString& insert, const QString& select, qint64 n);
std::string engineName(db::Engine engine);

db::FieldMeta field(const QString& name, db::FieldType type, int width = 0, int decimals = 0);
// A table without history whose first field is its integer key `<prefix>nid`.
db::TableMeta keyedTable(const QString& name, const QString& prefix);

// An empty database for one benchmark: a file in a temporary folder on SQLite, a database of
// its own on PostgreSQL (named after `stem`, the process and a count), dropped at the end.
class ScratchDatabase {
public:
    ScratchDatabase(db::Engine engine, const QString& stem);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const db::ConnectionInfo& info() const { return info_; }
    // The benchmark's own connection, opened on first use.
    db::Database& db();

private:
    QTemporaryDir dir_;
    db::ConnectionInfo info_, admin_;
    std::unique_ptr<db::Database> db_;
};

// The prepared INSERT of every field of `table`, in the order of its fields.
QString insertAllFields(const db::TableMeta& table);

// The column list of a table and the SELECT expressions that copy a row of alias `alias`, for a
// bare INSERT ... SELECT; named fields get a replacement (an expression and, for a '?' in it,
// its bound value).
struct CopyColumns {
    QString cols, exprs;
    QVariantList params;
};
using ColumnReplacements = QHash<QString, std::pair<QString, QVariant>>;
CopyColumns copyColumns(const db::TableMeta& table, const QString& alias, const ColumnReplacements& replacements);

// A scratch database with a header table and its position table, known through its catalog.
class HeaderAndPositions {
public:
    HeaderAndPositions(db::Engine engine, const QString& stem, const db::TableMeta& header,
                       const db::TableMeta& positions);
    db::Database& db() { return scratch_.db(); }
    const db::TableMeta& pos() const { return *catalog_.table(positions_); }
    // Empties both tables, the positions first.
    void clear();

private:
    QString header_, positions_;
    db::MemoryCatalog catalog_;  // outlives the connection that points to it
    ScratchDatabase scratch_;
};

// One object of T per engine, made on first use; clear() the map before the application ends.
template <class T>
std::map<db::Engine, std::unique_ptr<T>>& perEngine() {
    static std::map<db::Engine, std::unique_ptr<T>> m;
    return m;
}
template <class T>
T& perEngine(db::Engine e) {
    auto& t = perEngine<T>()[e];
    if (!t)
        t = std::make_unique<T>(e);
    return *t;
}

// One side of a comparison: its untimed preparation, its timed work, and an untimed check or
// clean-up after the work (throw to stop the benchmark). A work run in a program of its own
// reports the seconds it measured itself through `ownSeconds`, so that the program's start is
// not counted.
struct Side {
    std::function<void()> prepare;
    std::function<void()> work;
    std::function<void()> after;
    std::function<double()> ownSeconds;
};

struct Ratio {
    double ratio = 0;             // median of the iterations' ours/bare
    double oursMs = 0, bareMs = 0;  // mean of the iterations
};

struct CounterNames {
    const char* ratio = "ratio";
    const char* ours = "ours_ms";
    const char* bare = "bare_ms";
};

// Runs both sides once per iteration, the order alternating with the iteration so that a change
// of the machine's speed hits both alike; the iteration time is ours (register the benchmark
// with UseManualTime). Sets the counters and keeps the result in results() under `key`.
// An exception skips the benchmark with its text, and finish() then fails the run.
std::optional<Ratio> compare(benchmark::State& state, const std::string& key, const Side& ours, const Side& bare,
                             const CounterNames& names = {});

// The comparisons' results by key, for the report at the end.
std::map<std::string, Ratio>& results();

// One line of the report: "  SQLite     first page shown   12.00 ms vs 10.00 ms  1.20x (goal <= 1.5x)";
// nothing when `key` has no result. An empty engine is shown as "-" (work without a database), so
// that the first word of every line names the engine; scripts/bench_all.py reads these lines.
void printRatio(const std::string& engine, const char* what, const std::string& key, const char* goal = "");
// The same line for two amounts measured otherwise, in `unit` ("ms", "MB").
void printRatioLine(const std::string& engine, const char* what, double ours, double bare, const char* goal = "",
                    const char* unit = "ms");

// A comparison run once per engine; `key` names its result.
using EngineCase = void (*)(benchmark::State& state, db::Engine engine, const std::string& key);
struct EngineKey {
    db::Engine engine;
    std::string key;  // "<name>/<engine>"
};
// Registers `fn` once per engine as "<name>/<engine>" (milliseconds, manual time).
std::vector<EngineKey> registerPerEngine(const std::string& name, EngineCase fn, int iterations);
// The report lines of those runs, one per engine.
void printRatios(const std::vector<EngineKey>& keys, const char* what, const char* goal = "");
// For a comparison whose bare side is a part of ours measured alone (e.g. the holds a routine
// takes): ours against ours less that part, one line per engine.
void printWithout(const std::vector<EngineKey>& keys, const char* what, const char* goal = "");

// Parses the command line and runs the registered benchmarks, noting every case that stops with
// an error (an exception in compare(), a SkipWithError of the case itself).
void run(int& argc, char** argv);
// The end of every benchmark's main(): names the cases that stopped with an error on stderr and
// returns the exit code, 1 when there was one, so that a failing case fails the run instead of
// leaving a report that lacks its line.
int finish();

}  // namespace mivo::bench
