// The data engine against the bare engine doing the same work:
//  - commitAll of one header and 2,000 positions of ~60 fields vs. prepared INSERTs of the
//    same rows in one transaction;
//  - opening a cursor of 2,000 positions by parent key vs. the bare SELECT reading every value.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
// Prints the ratio layer/bare per case at the end.
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

using namespace mivo;
using db::FieldType;

namespace {

constexpr int kPositions = 2000;

db::FieldMeta field(const QString& name, FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// A position table of 61 fields in the mix of the real position tables.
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

// The value of field i in position row r, as the program would set it.
db::Value sample(const db::FieldMeta& f, int r, int i) {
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

void BM_LayerCommit(benchmark::State& state, db::Engine engine) {
    Tenant& t = tenant(engine);
    const auto& fields = t.pos().fields;
    for (auto _ : state) {
        state.PauseTiming();
        t.clear();
        state.ResumeTiming();
        db::DataSession s(t.db());
        db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
        const qint64 headId = head.append();
        head.setValue(QStringLiteral("bko_cnummer"), db::Value("A-4711"));
        head.setValue(QStringLiteral("bko_ddatum"), db::Value(QDate(2024, 5, 1)));
        db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
        for (int r = 0; r < kPositions; ++r) {
            pos.append();
            pos.setValue(pos.position(), 1, db::Value(headId));
            for (int i = 2; i < int(fields.size()); ++i)
                pos.setValue(pos.position(), i, sample(fields[std::size_t(i)], r, i));
        }
        const db::CommitResult result = s.commitAll();
        if (!result)
            state.SkipWithError(result.error.toStdString().c_str());
    }
}

void BM_BareInsert(benchmark::State& state, db::Engine engine) {
    Tenant& t = tenant(engine);
    const auto& fields = t.pos().fields;
    const db::Engine e = t.db().engine();
    qint64 nextId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        t.clear();
        state.ResumeTiming();
        db::Transaction tx(t.db(), db::Database::TxMode::Immediate);
        const qint64 headId = nextId++;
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
        for (int r = 0; r < kPositions; ++r) {
            q.bindValue(0, nextId++);
            q.bindValue(1, headId);
            for (int i = 2; i < int(fields.size()); ++i)
                q.bindValue(i, db::toStorage(e, fields[std::size_t(i)], sample(fields[std::size_t(i)], r, i)));
            if (!q.exec()) {
                state.SkipWithError("insert failed");
                break;
            }
        }
        tx.commit();
    }
}

void fillForReading(Tenant& t) {
    t.clear();
    db::DataSession s(t.db());
    const auto& fields = t.pos().fields;
    db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
    db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
    for (int h = 0; h < 2; ++h) {  // the wanted order and another one of the same size
        const qint64 headId = head.append();
        for (int r = 0; r < kPositions; ++r) {
            pos.append();
            pos.setValue(pos.position(), 1, db::Value(headId));
            for (int i = 2; i < int(fields.size()); ++i)
                pos.setValue(pos.position(), i, sample(fields[std::size_t(i)], r, i));
        }
    }
    s.commitAll();
}

qint64 firstHead(Tenant& t) { return t.db().scalar(QStringLiteral("SELECT MIN(\"bko_nid\") FROM \"bkopf\"")).toLongLong(); }

void BM_LayerOpen(benchmark::State& state, db::Engine engine) {
    Tenant& t = tenant(engine);
    fillForReading(t);
    const qint64 headId = firstHead(t);
    for (auto _ : state) {
        db::DataSession s(t.db());
        db::Cursor& c = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::byKey(QStringLiteral("bpo_nkopfid"), headId));
        if (c.rowCount() != kPositions)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(c.value(QStringLiteral("bpo_c0")));
    }
}

void BM_BareSelect(benchmark::State& state, db::Engine engine) {
    Tenant& t = tenant(engine);
    fillForReading(t);
    const qint64 headId = firstHead(t);
    QStringList cols;
    for (const db::FieldMeta& f : t.pos().fields)
        cols << db::Database::quote(f.name);
    const QString sql = QStringLiteral("SELECT %1, \"row_version\", \"row_deleted\" FROM \"bpos\" WHERE \"bpo_nkopfid\" = ? "
                                       "AND \"row_deleted\" = %2 ORDER BY \"bpo_nid\"")
                            .arg(cols.join(u','), t.db().falseLiteral());
    const int n = cols.size() + 2;
    for (auto _ : state) {
        QSqlQuery q(t.db().handle());
        q.setForwardOnly(true);
        // Numbers as text, unconverted: the cheapest the driver offers.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.prepare(sql);
        q.addBindValue(headId);
        q.exec();
        int rows = 0;
        std::vector<QVariant> values;
        values.reserve(std::size_t(n) * kPositions);
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                values.push_back(q.value(i));
            ++rows;
        }
        if (rows != kPositions)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(values.data());
    }
}

// Collects the mean real time per benchmark and prints layer/bare ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions when there are several: the machine may be busy.
        for (const Run& r : runs) {
            const std::string base = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[base] = r.real_accumulated_time / double(r.iterations);
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians_.count(base))
                times_[base] = r.real_accumulated_time / double(r.iterations);
        }
    }
    void printRatios() const {
        std::printf("\nRatios (our layer / bare engine):\n");
        for (const char* engine : {"SQLite", "PostgreSQL"}) {
            printRatio("commitAll 1+2000 rows", std::string("BM_LayerCommit/") + engine,
                       std::string("BM_BareInsert/") + engine, engine, 2.0);
            printRatio("open 2000 rows by key", std::string("BM_LayerOpen/") + engine,
                       std::string("BM_BareSelect/") + engine, engine, 1.5);
        }
    }

private:
    void printRatio(const char* what, const std::string& layer, const std::string& bare, const char* engine,
                    double goal) const {
        const auto a = find(layer), b = find(bare);
        if (a <= 0 || b <= 0)
            return;
        std::printf("  %-10s %-24s %.2fx (goal <= %.1fx)\n", engine, what, a / b, goal);
    }
    double find(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end())
            return m->second;
        const auto t = times_.find(name);
        return t == times_.end() ? 0 : t->second;
    }
    std::map<std::string, double> times_, medians_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<db::Engine> engines{db::Engine::SQLite};
    if (db::ConnectionInfo::postgresFromEnvironment())
        engines.push_back(db::Engine::PostgreSQL);
    for (db::Engine e : engines) {
        const std::string name = e == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
        benchmark::RegisterBenchmark(("BM_LayerCommit/" + name).c_str(), BM_LayerCommit, e)
            ->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
        benchmark::RegisterBenchmark(("BM_BareInsert/" + name).c_str(), BM_BareInsert, e)
            ->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
        benchmark::RegisterBenchmark(("BM_LayerOpen/" + name).c_str(), BM_LayerOpen, e)
            ->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
        benchmark::RegisterBenchmark(("BM_BareSelect/" + name).c_str(), BM_BareSelect, e)
            ->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    tenants().clear();
    benchmark::Shutdown();
    return 0;
}
