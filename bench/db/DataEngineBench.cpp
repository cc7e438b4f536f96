// The data engine, with the program's commit steps (stamps, first-line copies, history)
// attached, against the bare engine doing the same work:
//  - commitAll of one header and N positions of ~65 fields vs. prepared INSERTs of the same
//    rows, stamps included, in one transaction;
//  - the same with the history of the positions on: the bare side also inserts one history row
//    per position with the text of its set fields;
//  - opening a cursor of N positions by parent key vs. the bare SELECT reading every value.
// Each iteration does both, in alternating order, so that both see the same machine speed;
// the ratio reported is the median of the iterations' ratios. N comes from MIVO_BENCH_ROWS
// (default 2000): run a second size to see how the cost grows.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace mivo;
using bench::field;
using db::FieldType;

namespace {

// Times saving and opening rows through db::DataSession against the same work done with plain
// QSqlQuery statements. positionTable() and headerTable() describe the tables for both sides, and
// a field's index there is also its cursor column, its bind position and an input of sample(),
// which gives both sides equal values. The commit cases empty the tables before each side runs;
// the open case fills them once and then only reads. main() registers each case per engine and
// later finds its result again under the same name.
constexpr int kUser = 7;

// The static reads the environment once, so the rows written and the row counts checked later rest
// on the same number.
int positions() {
    static const int n = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
    return n;
}

// Fewer iterations for larger sizes; enough for a median.
int iterations() { return std::clamp(40000 / positions(), 5, 15); }

// A position table of 66 fields in the mix of the real position tables, with the stamps.
db::TableMeta positionTable() {
    db::TableMeta t = bench::keyedTable(QStringLiteral("bpos"), QStringLiteral("bpo_"));
    // Has to stay the second field: both the layer and the bare side address the key of the header
    // as column 1, after the row's own key as column 0.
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
    // These five are the stamps that isStamp() lists by name. A further stamp has to be added
    // there too, or sample() would fill it like an ordinary field and the layer would set it by
    // hand.
    t.fields.push_back(field(QStringLiteral("bpo_dlaen2"), FieldType::DateTime));
    t.fields.push_back(field(QStringLiteral("bpo_nuser"), FieldType::Numeric, 6));
    t.fields.push_back(field(QStringLiteral("bpo_dlaen"), FieldType::DateTime));
    t.fields.push_back(field(QStringLiteral("bpo_derst"), FieldType::Date));
    t.fields.push_back(field(QStringLiteral("bpo_nerstuser"), FieldType::Numeric, 6));
    return t;
}

db::TableMeta headerTable() {
    db::TableMeta t = bench::keyedTable(QStringLiteral("bkopf"), QStringLiteral("bko_"));
    t.fields.push_back(field(QStringLiteral("bko_cnummer"), FieldType::Character, 12));
    t.fields.push_back(field(QStringLiteral("bko_nsumme"), FieldType::Numeric, 14, 2));
    t.fields.push_back(field(QStringLiteral("bko_ddatum"), FieldType::Date));
    return t;
}

// Separates the fields the commit steps fill from those the benchmark sets. The layer skips them
// when setting values, and the bare side computes them itself.
bool isStamp(const db::FieldMeta& f) {
    return f.name == QLatin1String("bpo_dlaen2") || f.name == QLatin1String("bpo_nuser") ||
           f.name == QLatin1String("bpo_dlaen") || f.name == QLatin1String("bpo_derst") ||
           f.name == QLatin1String("bpo_nerstuser");
}

// The value of field i in position row r, as the program would set it (stamps: none).
db::Value sample(const db::FieldMeta& f, int r, int i) {
    // An empty value that still carries the field's type; bareInsert() replaces it with the real
    // stamp afterwards.
    if (isStamp(f))
        return db::Value::empty(f.type);
    switch (f.type) {
    case FieldType::Character:
        return db::Value(QStringLiteral("Text %1/%2 mit Umlauten äöü").arg(r).arg(i));
    case FieldType::Numeric:
        // Multiples of 1.125 are exact in binary and need no more than the three decimals of the
        // field: row 3, field 30 gives 33.375.
        return db::Value(r * 1.125 + i);
    case FieldType::Integer:
        return db::Value(r + i);
    case FieldType::Date:
        // The remainder keeps the dates within 2024, from 1 January to 30 December, for any number
        // of rows.
        return db::Value(QDate(2024, 1, 1).addDays(r % 365));
    case FieldType::Logical:
        return db::Value(((r + i) % 2) == 0);
    case FieldType::Memo:
        return db::Value::memo(QStringLiteral("Notiz zur Position %1").arg(r));
    // Reached by no field of positionTable(), as its DateTime fields are all stamps and have
    // returned above.
    default:
        return db::Value();
    }
}

// The position table indexed by its header key, as the real ones are.
class Tenant : public bench::HeaderAndPositions {
public:
    explicit Tenant(db::Engine engine)
        : HeaderAndPositions(engine, QStringLiteral("mivo_bench"), headerTable(), positionTable()) {
        // Both sides of the open case select by this column, and the table then holds the
        // positions of two headers. The commit cases pay for keeping the index up to date on both
        // sides.
        db().exec(QStringLiteral("CREATE INDEX \"bpos__kopf\" ON \"bpos\" (\"bpo_nkopfid\")"));
    }
};

// The same tables with the positions' history on, and the history table of the schema.
class HistoryTenant {
public:
    // Uses a scratch name of its own, because its tables have the same names as those of Tenant.
    explicit HistoryTenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bench_hist")) {
        db::TableMeta positions = positionTable();
        // This flag is what sets the history case apart on the layer's side; layerCommit() itself
        // is the same code for both.
        positions.history = true;
        catalog_.add(headerTable());
        catalog_.add(positions);
        // The history table comes from the program's own schema, so the registry has to know it:
        // the result is dereferenced at once.
        catalog_.add(*schema::Registry::instance().table(QString::fromLatin1(fields::histuser::kTable)));
        for (const char* name : {"bkopf", "bpos", fields::histuser::kTable})
            db::createTableFromMeta(db(), *catalog_.table(QString::fromLatin1(name)));
        // The connection keeps a pointer to the catalog. bareInsert() also goes through it to find
        // the description of the history table's time field.
        db().setCatalog(&catalog_);
        db().exec(QStringLiteral("CREATE INDEX \"bpos__kopf\" ON \"bpos\" (\"bpo_nkopfid\")"));
    }
    db::Database& db() { return scratch_.db(); }
    const db::TableMeta& pos() const { return *catalog_.table(QStringLiteral("bpos")); }
    // Empties the history as well, so that it does not grow from run to run and slow the later
    // ones.
    void clear() {
        for (const char* name : {"bpos", "bkopf", fields::histuser::kTable})
            db().exec(QStringLiteral("DELETE FROM ") + db::Database::quote(QString::fromLatin1(name)));
    }

private:
    // Members are destroyed in reverse order, so this declaration has to stay above scratch_.
    db::MemoryCatalog catalog_;  // outlives the connection that points to it
    bench::ScratchDatabase scratch_;
};

const bench::CounterNames kCounters{"ratio", "layer_ms", "bare_ms"};

// Passes the same user as the hooks get, which is also the user the bare side writes into its
// stamps and history rows.
db::CommitOptions userSave() {
    db::CommitOptions o;
    o.userId = kUser;
    o.changedReally = true;
    return o;
}

// Works for both tenants, as it needs only db() and pos(). It builds the header and all positions
// in cursors first and saves them with a single commitAll.
template <class T>
void layerCommit(T& t) {
    const auto& fields = t.pos().fields;
    db::DataSession s(t.db());
    // Without the hooks the stamps would not be set, and the bare side, which writes them itself,
    // would be doing more work than the layer.
    frame::attachStandardHooks(s, kUser);
    db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
    // append() hands out the key at once, so the positions can refer to their header before
    // anything is committed.
    const qint64 headId = head.append();
    head.setValue(QStringLiteral("bko_cnummer"), db::Value("A-4711"));
    head.setValue(QStringLiteral("bko_ddatum"), db::Value(QDate(2024, 5, 1)));
    db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
    const int n = positions();
    for (int r = 0; r < n; ++r) {
        pos.append();
        pos.setValue(pos.position(), 1, db::Value(headId));
        // Starts at 2 because append() provides the key and the header key has just been set.
        for (int i = 2; i < int(fields.size()); ++i)
            if (!isStamp(fields[std::size_t(i)]))
                pos.setValue(pos.position(), i, sample(fields[std::size_t(i)], r, i));
    }
    const db::CommitResult result = s.commitAll(userSave());
    if (!result)
        throw std::runtime_error(result.error.toStdString());
}

// The same rows with the same stamps, as prepared INSERTs in one transaction; with `history`
// also a history row per position naming its set fields and their values.
template <class T>
void bareInsert(T& t, qint64& nextId, bool history = false) {
    const auto& fields = t.pos().fields;
    const db::Engine e = t.db().engine();
    // One transaction around header, positions and history, like the single commitAll of the
    // layer. A failed insert throws before the commit at the end is reached.
    db::Transaction tx(t.db(), db::Database::TxMode::Immediate);
    const qint64 headId = nextId++;
    // Read once for all rows, so the bare side pays for one server query and not one per position.
    // Two of the stamps take the server's time and one takes the local clock.
    const QDateTime server = t.db().serverTime();
    const QDateTime local = QDateTime::currentDateTime();
    t.db().exec(QStringLiteral("INSERT INTO \"bkopf\" (\"bko_nid\", \"bko_cnummer\", \"bko_nsumme\", \"bko_ddatum\") "
                               "VALUES (?, ?, ?, ?)"),
                {headId, QStringLiteral("A-4711"), 0, QStringLiteral("2024-05-01")});
    QSqlQuery q(t.db().handle());
    // The statement lists the fields in the order of the table description, which is why field i
    // can be bound at position i below.
    q.prepare(bench::insertAllFields(t.pos()));
    QSqlQuery h(t.db().handle());
    QStringList upper;
    QVariant changedAt;
    // Whatever is the same for all history rows is prepared here once, which keeps the bare side
    // as cheap as it can be.
    if (history) {
        changedAt = db::toStorage(
            e, *t.db().catalog()->table(QStringLiteral("histuser"))->field(QStringLiteral("dupdated")), db::Value(local));
        h.prepare(QStringLiteral("INSERT INTO \"histuser\" (\"nuser\", \"dupdated\", \"ctable\", \"nrecno\", \"nid\", "
                                 "\"adrnr\", \"aufnr\", \"changes\", \"crechner\", \"programm\", \"row_version\", "
                                 "\"row_deleted\") VALUES (?, ?, 'bpos', ?, ?, 0, 0, ?, 'PC', '', 0, %1)")
                      .arg(t.db().falseLiteral()));
        // Holds all field names, including the two keys that the text leaves out, so that upper[i]
        // and fields[i] mean the same field.
        for (const db::FieldMeta& f : fields)
            upper << f.name.toUpper();
    }
    const int n = positions();
    for (int r = 0; r < n; ++r) {
        const qint64 id = nextId++;
        QString text = QStringLiteral("neu/5");
        q.bindValue(0, id);
        q.bindValue(1, headId);
        for (int i = 2; i < int(fields.size()); ++i) {
            const db::FieldMeta& f = fields[std::size_t(i)];
            db::Value v = sample(f, r, i);
            // The order of these branches counts: the three time stamps are picked out by name
            // first, and the last branch then gives the remaining stamps, bpo_nuser and
            // bpo_nerstuser, the user's number.
            if (f.name == QLatin1String("bpo_dlaen2"))
                v = db::Value(server);
            else if (f.name == QLatin1String("bpo_dlaen"))
                v = db::Value(local);
            else if (f.name == QLatin1String("bpo_derst"))
                v = db::Value(server.date());
            else if (isStamp(f))
                v = db::Value(kUser);
            q.bindValue(i, db::toStorage(e, f, v));
            // Adds one entry per field that is not a stamp, built from the value before its
            // conversion for the engine. In row 3 the field bpo_i0, at index 42, holds 45 and adds
            // "BPO_I0: ->45" and a carriage return.
            if (history && !isStamp(f))
                text += upper[i] + QLatin1String(": ->") + v.displayText().trimmed() + QLatin1Char('\r');
        }
        if (!q.exec())
            throw std::runtime_error("insert failed");
        if (history) {
            h.bindValue(0, kUser);
            h.bindValue(1, changedAt);
            // Numbers the new rows -1, -2 and so on; adding 1 first keeps row 0 from getting the
            // number 0.
            h.bindValue(2, -(r + 1));
            h.bindValue(3, id);
            h.bindValue(4, text);
            if (!h.exec())
                throw std::runtime_error("history insert failed");
        }
    }
    tx.commit();
}

void BM_Commit(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Lives as long as the benchmark and is passed by reference, so the keys keep rising from one
    // bare run to the next.
    qint64 nextId = 1;
    // Clearing before each side means both write into empty tables, whichever of them goes first.
    bench::compare(state, name, {[&] { t.clear(); }, [&] { layerCommit(t); }, {}},
                   {[&] { t.clear(); }, [&] { bareInsert(t, nextId); }, {}}, kCounters);
}

// Differs from BM_Commit in the tenant, whose position table has its history on, and in the flag
// that makes the bare side write history rows too.
void BM_CommitHistory(benchmark::State& state, db::Engine engine, const std::string& name) {
    HistoryTenant& t = bench::perEngine<HistoryTenant>(engine);
    qint64 nextId = 1;
    bench::compare(state, name, {[&] { t.clear(); }, [&] { layerCommit(t); }, {}},
                   {[&] { t.clear(); }, [&] { bareInsert(t, nextId, true); }, {}}, kCounters);
}

// Writes the rows through the layer, hooks included, so both readers meet rows as a normal save
// leaves them.
void fillForReading(Tenant& t) {
    t.clear();
    db::DataSession s(t.db());
    frame::attachStandardHooks(s, kUser);
    const auto& fields = t.pos().fields;
    db::Cursor& head = s.openTable(QStringLiteral("bkopf"), {}, db::OpenSpec::none());
    db::Cursor& pos = s.openTable(QStringLiteral("bpos"), {}, db::OpenSpec::none());
    const int n = positions();
    // With a second header the key has to pick out half of the table, and a reader that ignored it
    // would fail the row count.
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

// Takes the key from the table, as fillForReading() returns none. Either header would pass the
// count, since both have the same number of positions.
qint64 firstHead(Tenant& t) { return t.db().scalar(QStringLiteral("SELECT MIN(\"bko_nid\") FROM \"bkopf\"")).toLongLong(); }

// Opens a new session on each run, so the cost of the session and its hooks is part of the layer's
// time.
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
    // Has to be set before the query runs; it lets the driver drop rows already read instead of
    // keeping them for moving back.
    q.setForwardOnly(true);
    // Numbers as text, unconverted: the cheapest the driver offers.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.prepare(sql);
    q.addBindValue(headId);
    q.exec();
    int rows = 0;
    std::vector<QVariant> values;
    // Reserves room for the whole result, so that growing the vector does not count against the
    // bare engine. The values are kept and not dropped, so holding the result is part of the work.
    values.reserve(std::size_t(columns) * std::size_t(positions()));
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            values.push_back(q.value(i));
        ++rows;
    }
    // Also catches a failed statement, which delivers no rows and so cannot match the count.
    if (rows != positions())
        throw std::runtime_error("wrong row count");
    benchmark::DoNotOptimize(values.data());
}

void BM_Open(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    try {
        // Filling happens before the comparison starts, so its failure is reported here.
        // SkipWithError only marks the benchmark, hence the return after it.
        fillForReading(t);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const qint64 headId = firstHead(t);
    QStringList cols;
    for (const db::FieldMeta& f : t.pos().fields)
        cols << db::Database::quote(f.name);
    // Built from the table description, so a new field is read by the bare side too. The two row
    // columns are not part of that description and account for the + 2 below.
    const QString sql = QStringLiteral("SELECT %1, \"row_version\", \"row_deleted\" FROM \"bpos\" WHERE \"bpo_nkopfid\" = ? "
                                       "AND \"row_deleted\" = %2 ORDER BY \"bpo_nid\"")
                            .arg(cols.join(u','), t.db().falseLiteral());
    const int columns = int(cols.size()) + 2;
    bench::compare(state, name, {{}, [&] { layerOpen(t, headId); }, {}},
                   {{}, [&] { bareSelect(t, sql, columns, headId); }, {}}, kCounters);
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Ties a case's label and goal to its function. Label and engine name joined by "/" form the
    // key of a result, and the registering and printing loops have to build it alike.
    struct Case {
        const char* name;
        void (*run)(benchmark::State&, db::Engine, const std::string&);
        const char* goal;
    };
    const Case cases[] = {{"commitAll", BM_Commit, "(goal <= 2.0x)"},
                          {"commitAll, history", BM_CommitHistory, "(goal <= 1.2x)"},
                          {"open by key", BM_Open, "(goal <= 1.5x)"}};
    for (db::Engine e : bench::engines()) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + "/" + bench::engineName(e);
            // The time comes from what the comparison reports and not from the whole loop, as one
            // iteration holds both sides and their clearing.
            benchmark::RegisterBenchmark(name.c_str(), c.run, e, name)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(iterations());
        }
    }
    bench::run(argc, argv);
    std::printf("\nRatios (our layer with the commit steps / bare engine), %d rows, median of the iterations:\n",
                positions());
    for (db::Engine e : bench::engines())
        for (const Case& c : cases)
            bench::printRatio(bench::engineName(e), c.name, std::string(c.name) + "/" + bench::engineName(e), c.goal);
    // Empties both sets of tenants while the application object still exists, which Qt's database
    // drivers rely on.
    bench::perEngine<Tenant>().clear();
    bench::perEngine<HistoryTenant>().clear();
    return bench::finish();
}
