// The stock check (`bestand` built, then the hierarchical tree's nodes) of an assembly whose six-level bill
// of material with shared sub-assemblies explodes to 10,655 rows, against the bare engine: the
// same explosion written out (one prepared SELECT of every line column per distinct article,
// depth first, quantities multiplied down), one prepared stock SELECT per distinct component
// (name, number, kept in stock, stock, unit name), the kept rows collected and the stock given
// to them in order, as the page "Artikel hierarisch anzeigen" shows it.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "stock/inventory/Bestandspruefung.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

using namespace mivo;
using db::Decimal;

namespace {

constexpr qint64 kTop = 1;
// Indexed by the owner's level, with 0 for the top article, so an assembly of level 3 has four
// lines. No entry may exceed kPool, or one assembly would list the same sub-assembly twice.
constexpr int kFanOut[] = {5, 5, 5, 4, 4, 4};
constexpr int kPool = 6;
// Running product of kFanOut: 5, 5 * 5 = 25, up to 2000 * 4 = 8000. The sum counts rows before
// those not kept in stock drop out, so `check` uses it as an upper bound.
constexpr int kExpectedRows = 5 + 25 + 125 + 500 + 2000 + 8000;

// Level 2, index 3 gives 1203. Levels 1 to 5 with six indexes lie between 1100 and 1505, clear of
// kTop and of the leaves from 9000.
qint64 assembly(int level, int i) { return 1000 + level * 100 + i; }
qint64 leaf(int i) { return 9000 + i; }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_invbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "mengeneinheit"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)");
        QSqlQuery art(d.handle()), line(d.handle());
        art.prepare("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nbestand, art_llager, art_neinid2) VALUES (?, ?, ?, ?, ?, 1)");
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cpos, stu_nsort) VALUES (?, ?, ?, ?, ?, ?)");
        // The id decides the stock data: 1201 has a stock of 1 and is kept, while 1200 is
        // divisible by 3 and is not kept, so the explosion has rows to leave out.
        const auto article = [&](qint64 id) {
            bench::execPrepared(art, {id, QStringLiteral("A-%1").arg(id), QStringLiteral("Teil %1").arg(id), id % 50, id % 3 != 0});
        };
        qint64 lineId = 0;
        // `stu_nsort` and the zero-padded `stu_cpos` (001, 002) rise together, which fixes the
        // order in which lines are walked and stock is given out. Quantities cycle through 1, 2,
        // 3.
        const auto addLine = [&](qint64 owner, qint64 component, int i) {
            ++lineId;
            bench::execPrepared(line, {lineId, owner, component, 1 + i % 3, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), i + 1});
        };
        article(kTop);
        for (int i = 0; i < 20; ++i)
            article(leaf(i));
        for (int level = 1; level <= 5; ++level)
            for (int i = 0; i < kPool; ++i)
                article(assembly(level, i));
        // Points one level down, so the explosion ends at the leaves and cannot run in a circle.
        // The modulo makes assemblies share components: 1105 uses 1205 and then 1200 to 1203.
        const auto componentAt = [&](int level, int i) { return level == 5 ? leaf(i % 20) : assembly(level + 1, i % kPool); };
        for (int i = 0; i < kFanOut[0]; ++i)
            addLine(kTop, componentAt(0, i), i);
        for (int level = 1; level <= 5; ++level)
            for (int a = 0; a < kPool; ++a)
                for (int i = 0; i < kFanOut[level]; ++i)
                    addLine(assembly(level, a), componentAt(level, a + i), i);
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

int kept = -1;  // rows kept in stock, the same on both sides

// The first call after a reset to -1 sets the count, and later calls from either side must match
// it. Zero rows fail as well, so two empty results do not pass as equal.
void check(int rows) {
    if (kept < 0)
        kept = rows;
    if (rows != kept || rows == 0 || rows > kExpectedRows)
        throw std::runtime_error("stock check gave " + std::to_string(rows) + " rows");
}

int ours(Tenant& t) {
    db::DataSession s(t.db());
    // The quantity 2 has to agree with `c * 2` in `bare`; `check` compares row counts and would
    // not notice different needs.
    const auto bestand = stock::inventory::bestandAufbauen(s, kTop, Decimal(2));
    // The form's first page; each page rebuilds `bestand` and its own tree.
    const auto baum = stock::inventory::hierarchisch(bestand);
    return int(baum.size());
}

struct Stock {
    QString name, nr, unit;
    bool kept = false;
    double stock = 0;
};

int bare(Tenant& t) {
    db::Database& d = t.db();
    const QString live = d.falseLiteral();
    QSqlQuery lines(d.handle()), stock(d.handle());
    lines.prepare("SELECT s.* FROM stueckliste s WHERE s.stu_nartid = ? AND s.stu_nstuid2 <= 0 AND s.row_deleted = " + live +
                  " ORDER BY s.stu_nsort, s.stu_cpos");
    stock.prepare("SELECT a.art_ckbez, a.art_nnr, a.art_llager, a.art_nbestand, e.ein_cbez FROM artikel a LEFT JOIN mengeneinheit e "
                  "ON e.ein_nid = a.art_neinid2 WHERE a.art_nid = ? AND a.row_deleted = " + live);
    QHash<qint64, std::vector<std::vector<QVariant>>> memo;
    QHash<qint64, Stock> stocks;
    struct Row {
        qint64 id;
        double need;
        int level;
    };
    std::vector<Row> rows;
    int uart = -1, menge = -1;
    // A std::function because the lambda calls itself by name. `q` is the quantity of `art` for
    // one top article.
    const std::function<void(qint64, double, int)> walk = [&](qint64 art, double q, int level) {
        if (!memo.contains(art)) {
            bench::execPrepared(lines, {art});
            const QSqlRecord rec = lines.record();
            // `s.*` leaves the column positions to the table, so they are looked up by name in the
            // executed query's record.
            uart = rec.indexOf(fields::stueckliste::stu_nuartid);
            menge = rec.indexOf(fields::stueckliste::stu_nmenge);
            auto& v = memo[art];
            // All rows are copied out before any recursion, because the nested call executes the
            // same `lines` query again and would lose an open result.
            while (lines.next()) {
                std::vector<QVariant> r;
                for (int i = 0; i < rec.count(); ++i)
                    r.push_back(lines.value(i));
                v.push_back(std::move(r));
            }
        }
        // The loop takes begin and end once, before the recursion inserts into `memo`. An insert
        // may move the vector objects within the hash, but their rows stay where these iterators
        // point.
        for (const std::vector<QVariant>& r : memo[art]) {
            const qint64 comp = r[std::size_t(uart)].toLongLong();
            const double c = r[std::size_t(menge)].toDouble() * q;
            if (!stocks.contains(comp)) {
                bench::execPrepared(stock, {comp});
                Stock s;
                if (stock.next())
                    s = {stock.value(0).toString().trimmed(), stock.value(1).toString().trimmed(), stock.value(4).toString().trimmed(),
                         stock.value(2).toBool(), stock.value(3).toDouble()};
                // An article that was not found is stored too, as a default Stock: it is not
                // queried again, and `kept` being false gives it no row.
                stocks.insert(comp, s);
            }
            // Added before descending, so a parent precedes its components. A component that is
            // not kept is still walked: 1101 gives no row, but its component 1201 does.
            if (stocks[comp].kept)
                rows.push_back({comp, c * 2, level});
            // A NULL component reads as 0 and ends the branch, as does a line that names its own
            // owner.
            if (comp != 0 && comp != art)
                walk(comp, c, level + 1);
        }
    };
    walk(kTop, 1, 0);
    std::map<qint64, double> given;
    std::vector<QStringList> nodes;
    // Earlier rows use up the stock of later ones. 1201 has stock 1 and is first needed 4 times
    // under 1100, giving rest 1 and shortage -3; under 1101 it is needed 4 times again, giving
    // rest -3 and shortage -7.
    for (const Row& r : rows) {
        const Stock& s = stocks[r.id];
        double& a = given[r.id];
        const double rest = s.stock - a;
        const double fehl = rest - r.need;
        nodes.push_back({s.name, s.nr, QString::number(r.need), QString::number(rest), fehl < 0 ? QString::number(fehl) : QString(), s.unit});
        a += r.need;
    }
    return int(nodes.size());
}

void BM_StockCheckAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Forgets the count of the previous engine's run, so the two sides are compared within one
    // engine.
    kept = -1;
    bench::compare(state, name, {{}, [&] { check(ours(t)); }, {}}, {{}, [&] { check(bare(t)); }, {}},
                   {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // Declared after `folder`, so the context is destroyed before the temporary directory holding
    // its ini path is removed.
    frame::ScopedAppContext context;
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    const auto checks = bench::registerPerEngine("BM_StockCheckAgainstBare", BM_StockCheckAgainstBare, 10);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(checks, "stock check, 10,655 exploded rows", "<= 1.5x");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
