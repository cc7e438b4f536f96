// commitAll of one header and its positions, every amount an exact decimal (the widest
// N(p,s) and Y the schema declares among them), against bare prepared INSERTs of the same
// rows in one transaction, binding what the engine takes: exact text on PostgreSQL, the
// REAL on SQLite. Each iteration runs the layer and the bare engine one after the other, so
// both see the same machine; the ratio layer/bare is reported per engine (goal: at most 2).
// The count of positions comes from MIVO_BENCH_POSITIONS (default 2000). SQLite always;
// PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

using namespace mivo;
using db::Decimal;
using db::FieldType;

namespace {

const int kPositions = [] {
    const char* n = std::getenv("MIVO_BENCH_POSITIONS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 2000;
}();

db::FieldMeta field(const QString& name, FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// A position of 24 amounts in the widths of the real position tables, a text and keys.
db::TableMeta positionTable() {
    db::TableMeta t;
    t.name = QStringLiteral("dpos");
    t.prefix = QStringLiteral("dpo_");
    t.keyField = QStringLiteral("dpo_nid");
    t.history = false;
    t.fields.push_back(field(t.keyField, FieldType::Integer));
    t.fields.push_back(field(QStringLiteral("dpo_nkopfid"), FieldType::Integer));
    t.fields.push_back(field(QStringLiteral("dpo_ctext"), FieldType::Character, 40));
    const struct {
        int width, decimals;
    } widths[] = {{15, 7}, {15, 4}, {15, 2}, {14, 2}, {14, 3}, {12, 2}, {12, 3}, {10, 2}, {10, 3}, {10, 4}};
    int n = 0;
    for (int round = 0; round < 2; ++round)
        for (const auto& w : widths)
            t.fields.push_back(field(QStringLiteral("dpo_n%1").arg(n++), FieldType::Numeric, w.width, w.decimals));
    for (int i = 0; i < 4; ++i)
        t.fields.push_back(field(QStringLiteral("dpo_y%1").arg(i), FieldType::Currency));
    return t;
}

db::TableMeta headerTable() {
    db::TableMeta t;
    t.name = QStringLiteral("dkopf");
    t.prefix = QStringLiteral("dko_");
    t.keyField = QStringLiteral("dko_nid");
    t.history = false;
    t.fields = {field(t.keyField, FieldType::Integer), field(QStringLiteral("dko_cnummer"), FieldType::Character, 12),
                field(QStringLiteral("dko_nsumme"), FieldType::Numeric, 14, 2)};
    return t;
}

// The amount of field i in row r, exact at the field's decimals.
Decimal amount(const db::FieldMeta& f, int r, int i) {
    const int decimals = f.type == FieldType::Currency ? 4 : f.decimals;
    return Decimal::fromParts(Decimal::Int128(qint64(r) * 1237 + i * 31 + 1), decimals);
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : engine_(engine) {
        if (engine == db::Engine::SQLite) {
            info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("bench.db")));
        } else {
            admin_ = *db::ConnectionInfo::postgresFromEnvironment();
            info_ = admin_;
            info_.database = QStringLiteral("mivo_decbench_%1").arg(QCoreApplication::applicationPid());
            auto a = db::Database::open(admin_);
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::Database::quote(info_.database)));
            a->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(info_.database)));
        }
        db_ = db::Database::open(info_);
        catalog_.add(headerTable());
        catalog_.add(positionTable());
        db::createTableFromMeta(*db_, *catalog_.table(QStringLiteral("dkopf")));
        db::createTableFromMeta(*db_, *catalog_.table(QStringLiteral("dpos")));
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
    const db::TableMeta& pos() { return *catalog_.table(QStringLiteral("dpos")); }
    void clear() {
        db_->exec(QStringLiteral("DELETE FROM \"dpos\""));
        db_->exec(QStringLiteral("DELETE FROM \"dkopf\""));
    }

private:
    db::Engine engine_;
    QTemporaryDir dir_;
    db::ConnectionInfo info_, admin_;
    std::unique_ptr<db::Database> db_;
    db::MemoryCatalog catalog_;
};

double seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The layer: positions appended to a cursor, amounts set as decimals, one commitAll.
bool layerCommit(Tenant& t) {
    const auto& fields = t.pos().fields;
    db::DataSession s(t.db());
    db::Cursor& head = s.openTable(QStringLiteral("dkopf"), {}, db::OpenSpec::none());
    const qint64 headId = head.append();
    head.setValue(QStringLiteral("dko_cnummer"), db::Value("A-4711"));
    db::Cursor& pos = s.openTable(QStringLiteral("dpos"), {}, db::OpenSpec::none());
    for (int r = 0; r < kPositions; ++r) {
        pos.append();
        pos.setValue(pos.position(), 1, db::Value(headId));
        pos.setValue(pos.position(), 2, db::Value(QStringLiteral("Position %1").arg(r)));
        for (int i = 3; i < int(fields.size()); ++i)
            pos.setValue(pos.position(), i, db::Value(amount(fields[std::size_t(i)], r, i)));
    }
    return bool(s.commitAll());
}

// The bare engine: the same rows through one prepared INSERT in one transaction.
bool bareInsert(Tenant& t, qint64& nextId) {
    const auto& fields = t.pos().fields;
    const bool pg = t.db().engine() == db::Engine::PostgreSQL;
    db::Transaction tx(t.db(), db::Database::TxMode::Immediate);
    const qint64 headId = nextId++;
    t.db().exec(QStringLiteral("INSERT INTO \"dkopf\" (\"dko_nid\", \"dko_cnummer\", \"dko_nsumme\") VALUES (?, ?, ?)"),
                {headId, QStringLiteral("A-4711"), 0});
    QStringList cols, marks;
    for (const db::FieldMeta& f : fields) {
        cols << db::Database::quote(f.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(t.db().handle());
    q.prepare(QStringLiteral("INSERT INTO \"dpos\" (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')));
    for (int r = 0; r < kPositions; ++r) {
        q.bindValue(0, nextId++);
        q.bindValue(1, headId);
        q.bindValue(2, QStringLiteral("Position %1").arg(r));
        for (int i = 3; i < int(fields.size()); ++i) {
            const Decimal d = amount(fields[std::size_t(i)], r, i);
            q.bindValue(i, pg ? QVariant(d.toString()) : QVariant(d.toDouble()));
        }
        if (!q.exec())
            return false;
    }
    tx.commit();
    return true;
}

void BM_DecimalCommitAgainstBare(benchmark::State& state, db::Engine engine) {
    Tenant t(engine);
    qint64 nextId = 1000000000;
    double layer = 0, bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.clear();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        if (!layerCommit(t)) {
            state.SkipWithError("commitAll failed");
            return;
        }
        layer += seconds(t0);
        state.PauseTiming();
        t.clear();
        state.ResumeTiming();
        t0 = std::chrono::steady_clock::now();
        if (!bareInsert(t, nextId)) {
            state.SkipWithError("bare insert failed");
            return;
        }
        bare += seconds(t0);
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = layer / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["time_ratio"] = layer / bare;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<db::Engine> engines{db::Engine::SQLite};
    if (db::ConnectionInfo::postgresFromEnvironment())
        engines.push_back(db::Engine::PostgreSQL);
    for (db::Engine e : engines) {
        const std::string name = e == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
        benchmark::RegisterBenchmark(("BM_DecimalCommitAgainstBare/" + name).c_str(), BM_DecimalCommitAgainstBare, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
