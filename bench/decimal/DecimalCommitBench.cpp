// commitAll of one header and its positions, every amount an exact decimal (the widest
// N(p,s) and Y the schema declares among them), against bare prepared INSERTs of the same
// rows in one transaction, binding what the engine takes: exact text on PostgreSQL, the
// REAL on SQLite. Each iteration runs the layer and the bare engine, in alternating order, so
// both see the same machine; the median ratio layer/bare is reported per engine (goal: at most 2).
// The count of positions comes from MIVO_BENCH_POSITIONS (default 2000). SQLite always;
// PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/TableMeta.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using bench::field;
using db::Decimal;
using db::FieldType;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 2000);

// A position of 24 amounts in the widths of the real position tables, a text and keys.
db::TableMeta positionTable() {
    db::TableMeta t = bench::keyedTable(QStringLiteral("dpos"), QStringLiteral("dpo_"));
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
    db::TableMeta t = bench::keyedTable(QStringLiteral("dkopf"), QStringLiteral("dko_"));
    t.fields.push_back(field(QStringLiteral("dko_cnummer"), FieldType::Character, 12));
    t.fields.push_back(field(QStringLiteral("dko_nsumme"), FieldType::Numeric, 14, 2));
    return t;
}

// The amount of field i in row r, exact at the field's decimals.
Decimal amount(const db::FieldMeta& f, int r, int i) {
    const int decimals = f.type == FieldType::Currency ? 4 : f.decimals;
    return Decimal::fromParts(Decimal::Int128(qint64(r) * 1237 + i * 31 + 1), decimals);
}

class Tenant : public bench::HeaderAndPositions {
public:
    explicit Tenant(db::Engine engine)
        : HeaderAndPositions(engine, QStringLiteral("mivo_decbench"), headerTable(), positionTable()) {}
};

// The layer: positions appended to a cursor, amounts set as decimals, one commitAll.
void layerCommit(Tenant& t) {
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
    if (!s.commitAll())
        throw std::runtime_error("commitAll failed");
}

// The bare engine: the same rows through one prepared INSERT in one transaction.
void bareInsert(Tenant& t, qint64& nextId) {
    const auto& fields = t.pos().fields;
    const bool pg = t.db().engine() == db::Engine::PostgreSQL;
    db::Transaction tx(t.db(), db::Database::TxMode::Immediate);
    const qint64 headId = nextId++;
    t.db().exec(QStringLiteral("INSERT INTO \"dkopf\" (\"dko_nid\", \"dko_cnummer\", \"dko_nsumme\") VALUES (?, ?, ?)"),
                {headId, QStringLiteral("A-4711"), 0});
    QSqlQuery q(t.db().handle());
    q.prepare(bench::insertAllFields(t.pos()));
    for (int r = 0; r < kPositions; ++r) {
        q.bindValue(0, nextId++);
        q.bindValue(1, headId);
        q.bindValue(2, QStringLiteral("Position %1").arg(r));
        for (int i = 3; i < int(fields.size()); ++i) {
            const Decimal d = amount(fields[std::size_t(i)], r, i);
            q.bindValue(i, pg ? QVariant(d.toString()) : QVariant(d.toDouble()));
        }
        if (!q.exec())
            throw std::runtime_error("bare insert failed");
    }
    tx.commit();
}

void BM_DecimalCommitAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant t(engine);
    qint64 nextId = 1000000000;
    bench::compare(state, name, {[&] { t.clear(); }, [&] { layerCommit(t); }, {}},
                   {[&] { t.clear(); }, [&] { bareInsert(t, nextId); }, {}}, {"time_ratio", "layer_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string name = "BM_DecimalCommitAgainstBare/" + bench::engineName(e);
        benchmark::RegisterBenchmark(name.c_str(), BM_DecimalCommitAgainstBare, e, name)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
    }
    bench::run(argc, argv);
    return bench::finish();
}
