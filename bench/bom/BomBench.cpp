// 1. The explosion of a six-level bill of material with shared sub-assemblies (five, five, five,
//    four, four, four lines per level: 10,655 rows, MIVO_BENCH_ROWS scales nothing here) and two
//    set times per assembly, against the bare engine: two prepared SELECTs per distinct article
//    (its set times, its lines with the component's stock), filling the same rows (every line
//    column and the six explosion columns) depth first into plain vectors.
// 2. mat_kalkulieren over MIVO_BENCH_ROWS lines (default 1000) with a length formula and a
//    quantity formula, sheets priced per m², in the page's open buffer, then the buffer
//    committed, against the same arithmetic written out in C++ over the lines read before and
//    one prepared UPDATE per line, in one transaction. Reading the lines is untimed on both
//    sides (the page holds them already); no history hooks; the owner's height alternates
//    between iterations so that every line changes.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/bom/Aufloesung.h"
#include "articles/bom/MatKalkulieren.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
using db::Decimal;
using namespace mivo::articles::rechnen;

namespace {

// Times two jobs of the bill-of-material code beside hand-written SQL and arithmetic for the same
// task, and prints how they compare. Both measurements use one scratch database per engine, which
// Tenant's constructor fills with a layered assembly tree and a flat list of lines. The
// recalculation pair rewrites the same lines from both sides and passes its data through
// file-level variables, so openPage must run before recalc and readBare before bareRecalc; the
// callbacks handed to bench::compare set that order. Each side checks its row count against the
// known size and throws on a mismatch.
const int kLines = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
constexpr qint64 kTop = 1, kOwner = 2;
// The index is the level of the owning article: entry 0 belongs to the top, entry 5 to the last
// assemblies, whose lines point to leaves. Entries 0 to 4 stay within kPool, so no assembly lists
// the same component twice.
constexpr int kFanOut[] = {5, 5, 5, 4, 4, 4};
constexpr int kPool = 6;  // distinct assemblies per level below the top
// Running products of kFanOut: 5, 5 * 5 = 25, 25 * 5 = 125, then 500, 2000 and 8000, together
// 10,655. A change in kFanOut must be carried over here and into the label printed by main.
constexpr int kExpectedRows = 5 + 25 + 125 + 500 + 2000 + 8000;

// Gives ids from 1100 to 1505, between the two fixed ids and the leaves from 9000 on. A pool of
// more than 100 would run into the ids of the next level.
qint64 assembly(int level, int i) { return 1000 + level * 100 + i; }  // level 1..5
qint64 leaf(int i) { return 9000 + i; }

class Tenant {
public:
    // Stores 137 lines for the tree; they explode into 10,655 because the assemblies of one level
    // are shared by those above. The kLines lines of kOwner follow. Everything goes in through one
    // transaction, articles before the lines that name them.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bombench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "mengeneinheit"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The unit type matters later: readBare treats type 2 as priced by area, so lines with
        // unit 2 have their price multiplied by the sheet's area and lines with unit 1 do not.
        d.exec("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4), (2, 'm²', 2)");
        QSqlQuery art(d.handle()), line(d.handle()), time(d.handle());
        // The fixed 500 is art_nhoch and equals the start value of the variable height. The fixed
        // 3 is art_nparam1, from which the formula "P1+1" gives 4.
        art.prepare("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nbestand, art_llager, art_nmenge, art_ngewart, "
                    "art_ngew, art_nbreit, art_nhoch, art_ntief, art_nparam1) VALUES (?, ?, ?, ?, ?, 1, ?, ?, 400, 500, 20, 3)");
        // Lines start with a height of 2000, which "H*2" yields for neither owner height (1000 or
        // 1200), so the first recalculation changes them as well.
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cpos, stu_nsort, stu_cartbez, "
                     "stu_nbreit, stu_nhoch, stu_ndick, stu_neinid, stu_neinid2, stu_nek, stu_mformel2, stu_mmenge) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 1000, 2000, 3, ?, 1, ?, ?, ?)");
        time.prepare("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_nte, sol_ntr, sol_nmenge) VALUES (?, ?, 6, 30, 1.5)");
        const auto article = [&](qint64 id, int gewart, double gew) {
            bench::execPrepared(art, {id, QStringLiteral("A-%1").arg(id), QStringLiteral("Teil %1").arg(id), id % 50, id % 2 == 0,
                                      gewart, gew});
        };
        qint64 lineId = 0, timeId = 0;
        // The index i varies the data: quantities run 1, 2, 3, prices 10 to 16, and odd lines get
        // the area unit. Positions are padded to three digits, so i = 0 gives "001".
        const auto addLine = [&](qint64 owner, qint64 component, int i, const QString& formel, const QString& menge) {
            ++lineId;
            bench::execPrepared(line, {lineId, owner, component, 1 + i % 3, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                       i + 1, QStringLiteral("Zeile %1").arg(i), i % 2 ? 2 : 1, 10 + i % 7, formel, menge});
        };
        article(kTop, 0, 0);
        article(kOwner, 0, 0);
        // The lines of kOwner cycle through these 20 leaves. Their 7.85 is the factor bareRecalc
        // multiplies into the weight; assemblies carry 0.
        for (int i = 0; i < 20; ++i)
            article(leaf(i), 4, 7.85);
        for (int level = 1; level <= 5; ++level)
            for (int i = 0; i < kPool; ++i)
                article(assembly(level, i), 0, 0);
        // Level 0 (the top) to level 5: each article's lines point into the next level's pool.
        const auto componentAt = [&](int level, int i) { return level == 5 ? leaf(i % 20) : assembly(level + 1, i % kPool); };
        for (int i = 0; i < kFanOut[0]; ++i)
            addLine(kTop, componentAt(0, i), i, QStringLiteral(""), QStringLiteral(""));
        for (int level = 1; level <= 5; ++level)
            for (int a = 0; a < kPool; ++a) {
                // Adding a shifts the window of components: assembly 4 of level 1 has five lines
                // and points to assemblies 4, 5, 0, 1 and 2 of level 2.
                for (int i = 0; i < kFanOut[level]; ++i)
                    addLine(assembly(level, a), componentAt(level, a + i), i, QStringLiteral(""), QStringLiteral(""));
                for (int t = 0; t < 2; ++t)
                    bench::execPrepared(time, {++timeId, assembly(level, a)});
            }
        // The owner of the recalculation: sheets with a length formula, every fourth with a
        // quantity formula.
        for (int i = 0; i < kLines; ++i)
            addLine(kOwner, leaf(i % 20), i, QStringLiteral("H*2"), i % 4 == 0 ? QStringLiteral("P1+1") : QStringLiteral(""));
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// --- 1. The explosion -------------------------------------------------------------------------

int explode(Tenant& t) {
    // The session is local to the run, so no curStckl from an earlier run is counted. The row
    // count has to be read before the session goes out of scope.
    db::DataSession s(t.db());
    articles::bom::RekursionAufruf a;
    a.artikel = kTop;
    a.menge = Decimal(1);
    a.kreisMelden = false;
    if (!articles::bom::rekursion(s, a).ok)
        throw std::runtime_error("explosion failed");
    return s.cursor("curStckl")->rowCount();
}

struct BareLines {
    std::vector<std::vector<QVariant>> rows;
};

// Walks the tree from kTop and returns the number of line rows built. Each distinct article is
// queried once and its rows are kept, so 39 reached articles cost 78 SELECTs although the walk
// makes 10,656 visits.
int bareExplode(Tenant& t) {
    db::Database& d = t.db();
    const QString live = d.falseLiteral();
    QSqlQuery lines(d.handle()), times(d.handle());
    // The LEFT JOIN keeps a line whose component has no live article; an inner join would drop it
    // from the count. The two stock columns come after s.*, ahead of the four that walk appends.
    lines.prepare("SELECT s.*, a.art_nbestand, a.art_llager FROM stueckliste s LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid "
                  "AND a.row_deleted = " + live + " WHERE s.stu_nartid = ? AND s.stu_nstuid2 <= 0 AND s.row_deleted = " + live +
                  " ORDER BY s.stu_nsort, s.stu_cpos");
    times.prepare("SELECT t.*, a.art_nmenge FROM sollzeit t JOIN artikel a ON a.art_nid = t.sol_nartid AND a.row_deleted = " +
                  live + " WHERE t.sol_nartid = ? AND t.sol_nbaugr = 0 AND t.sol_nlasid <= 0 AND t.sol_nlasarbid = 0 AND "
                  "t.row_deleted = " + live + " ORDER BY t.sol_npos, t.sol_nid");
    QHash<qint64, BareLines> lineMemo;
    QHash<qint64, std::vector<std::vector<QVariant>>> timeMemo;
    std::vector<std::vector<QVariant>> out, outTimes;
    // Column positions in the result of the lines query. The first visit always runs that query,
    // so they are set before a row is read.
    int nid = -1, uart = -1, menge = -1, cpos = -1;
    // q is the product of the quantities above, main the id of the level 0 line the branch hangs
    // from, prefix the position path so far. It is a std::function because the lambda has to call
    // itself by name.
    const std::function<void(qint64, double, qint64, qint64, const QString&, int)> walk =
        [&](qint64 art, double q, qint64 parent, qint64 main, const QString& prefix, int level) {
            if (!timeMemo.contains(art)) {
                bench::execPrepared(times, {art});
                auto& v = timeMemo[art];
                while (times.next()) {
                    std::vector<QVariant> r;
                    for (int i = 0; i < times.record().count(); ++i)
                        r.push_back(times.value(i));
                    v.push_back(std::move(r));
                }
            }
            // Takes a copy of each stored row, because parent and main differ per occurrence and
            // must not be appended to the memo.
            for (std::vector<QVariant> r : timeMemo[art]) {
                r.push_back(parent);
                r.push_back(main);
                outTimes.push_back(std::move(r));
            }
            if (!lineMemo.contains(art)) {
                bench::execPrepared(lines, {art});
                // The entry is created even when the query returns nothing, so a leaf met again is
                // not queried a second time.
                BareLines& b = lineMemo[art];
                const QSqlRecord rec = lines.record();
                nid = rec.indexOf(fields::stueckliste::stu_nid), uart = rec.indexOf(fields::stueckliste::stu_nuartid), menge = rec.indexOf(fields::stueckliste::stu_nmenge);
                cpos = rec.indexOf(fields::stueckliste::stu_cpos);
                while (lines.next()) {
                    std::vector<QVariant> r;
                    for (int i = 0; i < rec.count(); ++i)
                        r.push_back(lines.value(i));
                    b.rows.push_back(std::move(r));
                }
            }
            const BareLines& b = lineMemo[art];
            for (const std::vector<QVariant>& src : b.rows) {
                std::vector<QVariant> r = src;
                // Quantities multiply down the branch: a line with quantity 3 below one with
                // quantity 2 is stored as 6.
                const double c = src[std::size_t(menge)].toDouble() * q;
                const qint64 id = src[std::size_t(nid)].toLongLong();
                // A level 0 line is its own main line; deeper lines inherit the id handed down.
                const qint64 m = level == 0 ? id : main;
                const QString pos = src[std::size_t(cpos)].toString().trimmed();
                // Position "003" below "002" becomes "002.003". Six levels of three digits need 23
                // characters, so the cut to 100 below does not bite with this data.
                const QString sp = prefix.isEmpty() ? pos : prefix + '.' + pos;
                r[std::size_t(menge)] = c;
                r.push_back(level);
                r.push_back(parent);
                r.push_back(m);
                r.push_back(sp.left(100));
                out.push_back(std::move(r));
                const qint64 comp = src[std::size_t(uart)].toLongLong();
                // Stops at lines without a component and at an article that lists itself. Longer
                // loops are not detected, so the fixture has to stay free of them; its lines
                // always point one level down.
                if (comp != 0 && comp != art)
                    walk(comp, c, id, m, sp, level + 1);
            }
        };
    walk(kTop, 1, 0, 0, QString(), 0);
    // The set-time rows are not returned, so this keeps the compiler from treating the work on
    // them as unused.
    benchmark::DoNotOptimize(outTimes.size());
    return int(out.size());
}

void BM_ExplosionAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Holds both sides to the same row count, so a ratio is not taken from unequal amounts of
    // work.
    const auto check = [](int rows) {
        if (rows != kExpectedRows)
            throw std::runtime_error("explosion gave " + std::to_string(rows) + " rows");
    };
    bench::compare(state, name, {{}, [&] { check(explode(t)); }, {}}, {{}, [&] { check(bareExplode(t)); }, {}},
                   {"time_ratio", "ours_ms", "bare_ms"});
}

// --- 2. mat_kalkulieren ------------------------------------------------------------------------

int height = 500;
// Both sides call this while preparing, so consecutive runs see different heights: "H*2" gives
// 1200, then 1000, then 1200 again.
void nextHeight(Tenant& t) {
    height = height == 500 ? 600 : 500;
    t.db().exec("UPDATE artikel SET art_nhoch = ? WHERE art_nid = ?", {height, kOwner});
}

// The page's buffers as the article form holds them (untimed): the owner and its lines.
std::unique_ptr<db::DataSession> seite;
// The height has to change before the tables are opened, because recalc takes the owner's measures
// from the buffer filled here.
void openPage(Tenant& t) {
    nextHeight(t);
    seite = std::make_unique<db::DataSession>(t.db());
    seite->openTable("artikel", "artikel", db::OpenSpec::byKey(fields::artikel::art_nid, kOwner));
    seite->openTable("stueckliste", "stueckliste", db::OpenSpec::byKey(fields::stueckliste::stu_nartid, kOwner));
}

// Needs the page from openPage. It recalculates the lines in the buffer, insists that all kLines
// were computed, and then commits the line cursor; both steps belong to the measured time.
void recalc() {
    db::DataSession& s = *seite;
    const db::Cursor& a = *s.cursor("artikel");
    articles::KalkMasse m{a.value(fields::artikel::art_nbreit).toDecimal(), a.value(fields::artikel::art_nhoch).toDecimal(), a.value(fields::artikel::art_ntief).toDecimal(),
                          {a.value(fields::artikel::art_nparam1).toDecimal(), {}, {}, {}, {}, {}}};
    const auto e = articles::bom::matKalkulieren(s, {kOwner, 0, true, m, QStringLiteral("stueckliste")});
    if (e.berechnet != kLines)
        throw std::runtime_error("recalculation incomplete");
    if (!s.commit(*s.cursor("stueckliste")).ok)
        throw std::runtime_error("commit failed");
}

// The same lines read bare (untimed), then the arithmetic and the UPDATEs.
struct BareLine {
    QVariant id;
    Decimal breit, dick, nek, menge, gew;
    // formel records only whether a quantity formula exists, since bareRecalc has "P1+1" written
    // out. flaeche marks lines whose price is multiplied by the area.
    bool formel = false, flaeche = false;
};
struct BarePage {
    Decimal H, P1;
    std::vector<BareLine> lines;
} bare;
// Fills bare for the next bareRecalc, after switching the height just as openPage does.
void readBare(Tenant& t) {
    nextHeight(t);
    db::Database& d = t.db();
    QSqlQuery o = d.exec("SELECT art_nhoch, art_nparam1 FROM artikel WHERE art_nid = ?", {kOwner});
    o.next();
    // Assigning the whole struct also empties the lines left from the previous iteration.
    bare = {db::fromVariant(o.value(0)).toDecimal(), db::fromVariant(o.value(1)).toDecimal(), {}};
    QSqlQuery l = d.exec("SELECT s.stu_nid, s.stu_nbreit, s.stu_ndick, s.stu_nek, s.stu_mmenge, s.stu_nmenge, e.ein_ntyp, a.art_ngew "
                         "FROM stueckliste s JOIN artikel a ON a.art_nid = s.stu_nuartid LEFT JOIN mengeneinheit e ON e.ein_nid = s.stu_neinid "
                         "WHERE s.stu_nartid = ? AND s.row_deleted = " + d.falseLiteral(),
                         {kOwner});
    while (l.next()) {
        const auto dz = [&](int i) { return db::fromVariant(l.value(i)).toDecimal(); };
        // Columns 4 and 6, the quantity formula and the unit type, are reduced to the two flags,
        // which is why the decimal indexes skip them.
        bare.lines.push_back({l.value(0), dz(1), dz(2), dz(3), dz(5), dz(7), !l.value(4).toString().isEmpty(), l.value(6).toInt() == 2});
    }
}

void bareRecalc(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    QSqlQuery u(d.handle());
    u.prepare("UPDATE stueckliste SET stu_nhoch = ?, stu_nmenge = ?, stu_npreis = ?, stu_ngew = ?, stu_nqm = ?, "
              "row_version = row_version + 1 WHERE stu_nid = ?");
    // Parsed from text so that the factor does not pass through a double; it turns the millimetre
    // measures into metres.
    const Decimal milli = *Decimal::parse(u"0.001");
    int n = 0;
    for (const BareLine& b : bare.lines) {
        const Decimal hoch = runden(mul(bare.H, zahl(2)), 2);
        const Decimal menge = b.formel ? runden(add(bare.P1, zahl(1)), 3) : b.menge;
        const Decimal flaeche = mul(mul(b.breit, milli), mul(hoch, milli));
        // The weight uses the unrounded area, while the price below uses the area rounded to three
        // places. Rounding earlier would change the stored weights.
        const Decimal gew = mul(mul(flaeche, b.dick), b.gew);
        const Decimal q = b.flaeche ? runden(flaeche, 3) : zahl(1);
        bench::execPrepared(u, {hoch.toString(), menge.toString(), runden(mul(b.nek, q), 2).toString(), runden(gew, 4).toString(),
                                runden(flaeche, 3).toString(), b.id});
        ++n;
    }
    tx.commit();
    if (n != kLines)
        throw std::runtime_error("bare recalculation incomplete");
}

void BM_MatKalkulierenAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Resetting seite ends the session after each run, so none is left on the tenant's database
    // when main clears the tenants.
    bench::compare(state, name, {[&] { openPage(t); }, [&] { recalc(); }, [] { seite.reset(); }},
                   {[&] { readBare(t); }, [&] { bareRecalc(t); }, {}}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Qt loads its SQL drivers as plugins, which needs an application object before the first
    // database is opened.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    // Points the ini path into a new temporary folder, so it names no settings file already on the
    // machine.
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    const auto explosions = bench::registerPerEngine("BM_ExplosionAgainstBare", BM_ExplosionAgainstBare, 10);
    const auto recalcs = bench::registerPerEngine("BM_MatKalkulierenAgainstBare", BM_MatKalkulierenAgainstBare, 10);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(explosions, "explosion, 10,655 rows", "<= 1.5x");
    bench::printRatios(recalcs, "mat_kalkulieren + commit", "<= 2x");
    // Destroys the tenants while the application object still exists, rather than leaving them to
    // static destruction after main.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
