// The data engine, with the program's commit steps (stamps, first-line copies, history)
// attached, against the bare engine doing the same work:
//  - commitAll of one header and N positions of ~65 fields vs. prepared INSERTs of the same
//    rows, stamps included, in one transaction;
//  - opening a cursor of N positions by parent key vs. the bare SELECT reading every value.
// Each iteration does both, in alternating order, so that both see the same machine speed;
// the ratio reported is the median of the iterations' ratios. N comes from MIVO_BENCH_ROWS
// (default 2000): run a second size to see how the cost grows.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <map>
#include <memory>

using namespace mivo;
using db::FieldType;

namespace {

constexpr int kUser = 7;

int positions() {
    static const int n = [] {
        const int v = std::atoi(qgetenv("MIVO_BENCH_ROWS").constData());
        return v > 0 ? v : 2000;
    }();
    return n;
}

// Fewer iterations for larger sizes; enough for a median.
int iterations() { return std::clamp(40000 / positions(), 5, 15); }

db::FieldMeta field(const QString& name, FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// A position table of 66 fields in the mix of the real position tables, with the stamps.
db::TableMeta positionTable() {
    db::TableMeta t;
    t.name = QStringLiteral("bpos");
    t.prefix = QStringLiteral("bpo_");
    t.keyField = QStringLiteral("bpo_nid");
    t.history = false;
    t.fields.push_back(field(t.keyField, FieldType::Integer));
    t.fields.push_back(field(QStringLiteral("bpo_nkopfid"), FieldType::Integer));
    for (int i = 0; i < 20; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_c%1").arg(i), FieldType::Character, 40));
    for (int i = 0; i < 20; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_n%1").arg(i), FieldType::Numeric, 12, 3));
    for (int i = 0; i < 5; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_i%1").arg(i), FieldType::Integer));
    for (int i = 0; i < 5; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_d%1").arg(i), FieldType::Date));
    for (int i = 0; i < 5; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_l%1").arg(i), FieldType::Logical));
    for (int i = 0; i < 3; ++i)
        t.fields.push_back(field(QStringLiteral("bpo_m%1").arg(i), FieldType::Memo));
    t.fields.push_back(field(QStringLiteral("bpo_dlaen2"), FieldType::DateTime));
    t.fields.push_back(field(QStringLiteral("bpo_nuser"), FieldType::Numeric, 6));
    t.fields.push_back(field(QStringLiteral("bpo_dlaen"), FieldType::DateTime));
    t.fields.push_back(field(QStringLiteral("bpo_derst"), FieldType::Date));
    t.fields.push_back(field(QStringLiteral("bpo_nerstuser"), FieldType::Numeric, 6));
    return t;
}

db::TableMeta headerTable() {
    db::TableMeta t;
    t.name = QStringLiteral("bkopf");
    t.prefix = QStringLiteral("bko_");
    t.keyField = QStringLiteral("bko_nid");
    t.history = false;
    t.fields = {field(t.keyField, FieldType::Integer), field(QStringLiteral("bko_cnummer"), FieldType::Character, 12),
                field(QStringLiteral("bko_nsumme"), FieldType::Numeric, 14, 2),
                field(QStringLiteral("bko_ddatum"), FieldType::Date)};
    return t;
}

bool isStamp(const db::FieldMeta& f) {
    return f.name == QLatin1String("bpo_dlaen2") || f.name == QLatin1String("bpo_nuser") ||
           f.name == QLatin1String("bpo_dlaen") || f.name == QLatin1String("bpo_derst") ||
           f.name == QLatin1String("bpo_nerstuser");
}

// The value of field i in position row r, as the program would set it (stamps: none).
db::Value sample(const db::FieldMeta& f, int r, int i) {
    if (isStamp(f))
        return db::Value::empty(f.type);
    switch (f.type) {
    case FieldType::Character:
        return db::Value(QStringLiteral("Text %1/%2 mit Umlauten äöü").arg(r).arg(i));
    case FieldType::Numeric:
        return db::Value(r * 1.125 + i);
    case FieldType::Integer:
        return db::Value(r + i);
    case FieldType::Date:
        return db::Value(QDate(2024, 1, 1).addDays(r % 365));
    case FieldType::Logical:
        return db::Value(((r + i) % 2) == 0);
    case FieldType::Memo:
        return db::Value::memo(QStringLiteral("Notiz zur Position %1").arg(r));
    default:
        return db::Value();
    }
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : engine_(engine) {
        if (engine == db::Engine::SQLite) {
            info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("bench.db")));
        } else {
            admin_ = *db::ConnectionInfo::postgresFromEnvironment();
            info_ = admin_;
            info_.database = QStringLiteral("mivo_bench_%1").arg(QCoreApplication::applicationPid());
            auto a = db::Database::open(admin_);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(info_.database)));
            a->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(info_.database)));
        }
        db_ = db::Database::open(info_);
        catalog_.add(headerTable());
        catalog_.add(positionTable());
        db::createTableFromMeta(*db_, *catalog_.table(QStringLiteral("bkopf")));
        db::createTableFromMeta(*db_, *catalog_.table(QStringLiteral("bpos")));
        db_->exec(QStringLiteral("CREATE INDEX \"bpos__kopf\" ON \"bpos\" (\"bpo_nkopfid\")"));
        db_->setCatalog(&catalog_);
    }
    ~Tenant() {
        db_.reset();
        if (engine_ == db::Engine::PostgreSQL) {
            auto a = db::Database::open(admin_);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::Database::quote(info_.database)));
        }
    }
    db::Database& db() { return *db_; }
    const db::TableMeta& pos() { return *catalog_.table(QStringLiteral("bpos")); }
    void clear() {
        db_->exec(QStringLiteral("DELETE FROM \"bpos\""));
        db_->exec(QStringLiteral("DELETE FROM \"bkopf\""));
    }

private:
    db::Engine engine_;
    QTemporaryDir dir_;
    db::ConnectionInfo info_, admin_;
    std::unique_ptr<db::Database> db_;
    db::MemoryCatalog catalog_;
};

std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<Tenant>> t;
    return t;
}

Tenant& tenant(db::Engine e) {
    auto& t = tenants()[e];
    if (!t)
        t = std::make_unique<Tenant>(e);
    return *t;
}

// One side of a comparison: its untimed preparation and its timed work.
struct Side {
    std::function<void()> prepare;
    std::function<void()> work;
};

struct Pair {
    double layer = 0, bare = 0;  // seconds
};

// Runs both sides once, the order alternating with the iteration, so that a change of the
// machine's speed hits both alike.
Pair timeBoth(int iteration, const Side& layer, const Side& bare) {
    Pair p;
    auto run = [](const Side& side) {
        if (side.prepare)
            side.prepare();
        QElapsedTimer t;
        t.start();
        side.work();
        return double(t.nsecsElapsed()) / 1e9;
    };
    if (iteration % 2 == 0) {
        p.layer = run(layer);
        p.bare = run(bare);
    } else {
        p.bare = run(bare);
        p.layer = run(layer);
    }
    return p;
}

struct Summary {
    double ratio = 0, layerMs = 0, bareMs = 0;
};

// The cases' results, for the summary at the end.
std::map<std::string, Summary>& summaries() {
    static std::map<std::string, Summary> s;
    return s;
}

// Runs the comparison for the benchmark's iterations and reports both times and the median
// of the per-iteration ratios; the iteration time is the layer's.
void compare(benchmark::State& state, const std::string& name, const Side& layer, const Side& bare) {
    std::vector<double> ratios;
    double layerSum = 0, bareSum = 0;
    try {
        for (auto _ : state) {
            const Pair p = timeBoth(int(ratios.size()), layer, bare);
            state.SetIterationTime(p.layer);
            ratios.push_back(p.layer / p.bare);
            layerSum += p.layer;
            bareSum += p.bare;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    Summary s{ratios[ratios.size() / 2], 1000 * layerSum / double(ratios.size()), 1000 * bareSum / double(ratios.size())};
    state.counters["layer_ms"] = s.layerMs;
    state.counters["bare_ms"] = s.bareMs;
    state.counters["ratio"] = s.ratio;
    summaries()[name] = s;
}

db::CommitOptions userSave() {
    db::CommitOptions o;
    o.userId = kUser;
    o.changedReally = true;
    return o;
}

void layerCommit(Tenant& t) {
    const auto& fields = t.pos().fields;
    db::DataSession s(t.db());
    frame::attachStandardHooks(s, kUser);
    db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
    const qint64 headId = head.append();
    head.setValue(QStringLiteral("bko_cnummer"), db::Value("A-4711"));
    head.setValue(QStringLiteral("bko_ddatum"), db::Value(QDate(2024, 5, 1)));
    db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
    const int n = positions();
    for (int r = 0; r < n; ++r) {
        pos.append();
        pos.setValue(pos.position(), 1, db::Value(headId));
        for (int i = 2; i < int(fields.size()); ++i)
            if (!isStamp(fields[std::size_t(i)]))
                pos.setValue(pos.position(), i, sample(fields[std::size_t(i)], r, i));
    }
    const db::CommitResult result = s.commitAll(userSave());
    if (!result)
        throw std::runtime_error(result.error.toStdString());
}

// The same rows with the same stamps, as prepared INSERTs in one transaction.
void bareInsert(Tenant& t, qint64& nextId) {
    const auto& fields = t.pos().fields;
    const db::Engine e = t.db().engine();
    db::Transaction tx(t.db(), db::Database::TxMode::Immediate);
    const qint64 headId = nextId++;
    const QDateTime server = t.db().serverTime();
    const QDateTime local = QDateTime::currentDateTime();
    t.db().exec(QStringLiteral("INSERT INTO \"bkopf\" (\"bko_nid\", \"bko_cnummer\", \"bko_nsumme\", \"bko_ddatum\") "
                               "VALUES (?, ?, ?, ?)"),
                {headId, QStringLiteral("A-4711"), 0, QStringLiteral("2024-05-01")});
    QStringList cols, marks;
    for (const db::FieldMeta& f : fields) {
        cols << db::Database::quote(f.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(t.db().handle());
    q.prepare(QStringLiteral("INSERT INTO \"bpos\" (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')));
    const int n = positions();
    for (int r = 0; r < n; ++r) {
        q.bindValue(0, nextId++);
        q.bindValue(1, headId);
        for (int i = 2; i < int(fields.size()); ++i) {
            const db::FieldMeta& f = fields[std::size_t(i)];
            db::Value v = sample(f, r, i);
            if (f.name == QLatin1String("bpo_dlaen2"))
                v = db::Value(server);
            else if (f.name == QLatin1String("bpo_dlaen"))
                v = db::Value(local);
            else if (f.name == QLatin1String("bpo_derst"))
                v = db::Value(server.date());
            else if (isStamp(f))
                v = db::Value(kUser);
            q.bindValue(i, db::toStorage(e, f, v));
        }
        if (!q.exec())
            throw std::runtime_error("insert failed");
    }
    tx.commit();
}

void BM_Commit(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = tenant(engine);
    qint64 nextId = 1;
    compare(state, name, {[&] { t.clear(); }, [&] { layerCommit(t); }},
            {[&] { t.clear(); }, [&] { bareInsert(t, nextId); }});
}

void fillForReading(Tenant& t) {
    t.clear();
    db::DataSession s(t.db());
    frame::attachStandardHooks(s, kUser);
    const auto& fields = t.pos().fields;
    db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
    db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
    const int n = positions();
    for (int h = 0; h < 2; ++h) {  // the wanted order and another one of the same size
        const qint64 headId = head.append();
        for (int r = 0; r < n; ++r) {
            pos.append();
            pos.setValue(pos.position(), 1, db::Value(headId));
            for (int i = 2; i < int(fields.size()); ++i)
                if (!isStamp(fields[std::size_t(i)]))
                    pos.setValue(pos.position(), i, sample(fields[std::size_t(i)], r, i));
        }
    }
    if (!s.commitAll(userSave()))
        throw std::runtime_error("filling failed");
}

qint64 firstHead(Tenant& t) { return t.db().scalar(QStringLiteral("SELECT MIN(\"bko_nid\") FROM \"bkopf\"")).toLongLong(); }

void layerOpen(Tenant& t, qint64 headId) {
    db::DataSession s(t.db());
    frame::attachStandardHooks(s, kUser);
    db::Cursor& c = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::byKey(QStringLiteral("bpo_nkopfid"), headId));
    if (c.rowCount() != positions())
        throw std::runtime_error("wrong row count");
    benchmark::DoNotOptimize(c.value(QStringLiteral("bpo_c0")));
}

void bareSelect(Tenant& t, const QString& sql, int columns, qint64 headId) {
    QSqlQuery q(t.db().handle());
    q.setForwardOnly(true);
    // Numbers as text, unconverted: the cheapest the driver offers.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.prepare(sql);
    q.addBindValue(headId);
    q.exec();
    int rows = 0;
    std::vector<QVariant> values;
    values.reserve(std::size_t(columns) * std::size_t(positions()));
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            values.push_back(q.value(i));
        ++rows;
    }
    if (rows != positions())
        throw std::runtime_error("wrong row count");
    benchmark::DoNotOptimize(values.data());
}

void BM_Open(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = tenant(engine);
    try {
        fillForReading(t);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const qint64 headId = firstHead(t);
    QStringList cols;
    for (const db::FieldMeta& f : t.pos().fields)
        cols << db::Database::quote(f.name);
    const QString sql = QStringLiteral("SELECT %1, \"row_version\", \"row_deleted\" FROM \"bpos\" WHERE \"bpo_nkopfid\" = ? "
                                       "AND \"row_deleted\" = %2 ORDER BY \"bpo_nid\"")
                            .arg(cols.join(u','), t.db().falseLiteral());
    const int columns = int(cols.size()) + 2;
    compare(state, name, {{}, [&] { layerOpen(t, headId); }}, {{}, [&] { bareSelect(t, sql, columns, headId); }});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<db::Engine> engines{db::Engine::SQLite};
    if (db::ConnectionInfo::postgresFromEnvironment())
        engines.push_back(db::Engine::PostgreSQL);
    struct Case {
        const char* name;
        void (*run)(benchmark::State&, db::Engine, const std::string&);
        double goal;
    };
    const Case cases[] = {{"commitAll", BM_Commit, 2.0}, {"open by key", BM_Open, 1.5}};
    for (db::Engine e : engines) {
        const std::string engine = e == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + "/" + engine;
            benchmark::RegisterBenchmark(name.c_str(), c.run, e, name)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(iterations());
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nRatios (our layer with the commit steps / bare engine), %d rows, median of the iterations:\n",
                positions());
    for (db::Engine e : engines) {
        const std::string engine = e == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
        for (const Case& c : cases) {
            const auto it = summaries().find(std::string(c.name) + "/" + engine);
            if (it != summaries().end())
                std::printf("  %-10s %-12s %.2fx (goal <= %.1fx)  layer %.1f ms, bare %.1f ms\n", engine.c_str(), c.name,
                            it->second.ratio, c.goal, it->second.layerMs, it->second.bareMs);
        }
    }
    tenants().clear();
    benchmark::Shutdown();
    return 0;
}
