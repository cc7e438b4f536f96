// The routing page's update (one explosion: material list, display rows with the exploded set
// times, row values and totals) followed by zeit_kalkulieren (a second explosion) of an assembly
// whose explosion holds 2,000 set times: 40 lines over 8 shared sub-assemblies of 25 lines each
// over 10 parts with two set times each. Against the bare engine: the explosion's two prepared
// SELECTs per distinct article (its lines with every column, its set times with every column),
// memoised per walk, filling the rows depth first into plain vectors, twice, and the same
// arithmetic in C++ over decimals.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/costing/RoutingZeilen.h"
#include "articles/costing/ZeitKalkulieren.h"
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
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace mivo;
using db::Decimal;
using namespace mivo::articles::rechnen;
namespace C = mivo::articles::costing;

namespace {

constexpr qint64 kTop = 1;
constexpr int kTopLines = 40, kMids = 8, kMidLines = 25, kParts = 10;
// Each of the 40 top lines opens 25 lines, each of which reaches one part with two set times: 40 *
// 25 * 2 = 2,000. kParts has no place in the product because the lines wrap around the parts.
constexpr int kExpectedTimes = kTopLines * kMidLines * 2;

// The id ranges must not overlap: the top is 1, sub-assemblies are 100 to 107 and parts 1000 to
// 1009.
qint64 mid(int i) { return 100 + i; }
qint64 part(int i) { return 1000 + i; }

// One filled scratch database, kept per engine by bench::perEngine and only read by both sides, so
// every iteration meets the same rows.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_routingbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "sollzeit", "arbeitsschritte", "fertigungsstufe", "mengeneinheit",
                                     "auftragdetail"});
        // One transaction around all inserts; otherwise each row would be committed singly.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The ids 1 and 2 are those the set times refer to with 1 + t, and the rates 60 and 65
        // match their 60 + 5 * t.
        d.exec("INSERT INTO arbeitsschritte (arb_nid, arb_ckbez, arb_cbez, arb_nstdsatz) VALUES (1, 'Sägen', 'Sägen', 60), "
               "(2, 'Bohren', 'Bohren', 65)");
        QSqlQuery art(d.handle()), line(d.handle()), time(d.handle());
        art.prepare("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_nmenge) VALUES (?, ?, ?, 2, 1)");
        line.prepare("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_cpos, stu_nsort, stu_cartbez) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
        time.prepare("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_narbid, sol_nte, sol_ntr, sol_nmenge, sol_nstdsatz, sol_npos) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const auto article = [&](qint64 id) {
            bench::execPrepared(art, {id, QStringLiteral("A-%1").arg(id), QStringLiteral("Teil %1").arg(id)});
        };
        // Ids are incremented before use and start at 1, which leaves 0 free to mean "no parent
        // line" in the bare walk.
        qint64 lineId = 0, timeId = 0;
        // Quantities cycle through 1, 2, 3. For i = 4 the line has quantity 2, position "005" and
        // sort value 5, so both sort columns give the same order.
        const auto addLine = [&](qint64 owner, qint64 component, int i) {
            bench::execPrepared(line, {++lineId, owner, component, 1 + i % 3, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                       i + 1, QStringLiteral("Zeile %1").arg(i)});
        };
        article(kTop);
        for (int i = 0; i < kMids; ++i)
            article(mid(i));
        // The two set times differ in setup time, quantity and rate. Part 1003 gets 5 minutes per
        // unit in both, with setup 0 and 15, quantity 1 and 2, rate 60 and 65.
        for (int i = 0; i < kParts; ++i) {
            article(part(i));
            for (int t = 0; t < 2; ++t)
                bench::execPrepared(time, {++timeId, part(i), 1 + t, 2 + i % 4, 15 * t, 1 + t, 60 + 5 * t, t + 1});
        }
        // Each sub-assembly appears on five of the 40 lines, so an explosion that remembers what
        // it has read saves most of the queries.
        for (int i = 0; i < kTopLines; ++i)
            addLine(kTop, mid(i % kMids), i);
        // Starting at a different part for each sub-assembly varies the lists. Its 25 lines cover
        // all 10 parts, five of them three times and five twice.
        for (int m = 0; m < kMids; ++m)
            for (int i = 0; i < kMidLines; ++i)
                addLine(mid(m), part((m + i) % kParts), i);
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// --- ours: the page's update and zeit_kalkulieren in the form's session ----------------------

struct Ergebnis {
    // The figures both sides have to agree on: row count and wage costs from the first explosion,
    // and the wage from the second.
    int zeilen = 0;
    Decimal lohnkosten, lohn;
};

Ergebnis ours(Tenant& t) {
    // A new session for each call, so that no cursor opened in an earlier iteration is carried
    // over.
    db::DataSession s(t.db());
    // Opened under the table's own name as alias, which is the name handed to zeitKalkulieren
    // further down. The top article has no set times of its own; all of them hang on the parts.
    s.openTable(QString::fromUtf8(fields::sollzeit::kTable), QString::fromUtf8(fields::sollzeit::kTable),
                db::OpenSpec::byKey(QString::fromUtf8(fields::sollzeit::sol_nartid), kTop));
    const C::RoutingDaten daten = C::routingLaden(s, kTop, 2);
    const std::vector<C::RoutingAnzeige>& zeilen = daten.zeilen;
    // Collects the raw values while the rows are calculated, because the totals below are formed
    // from the whole list.
    std::vector<C::RoutingWerte> werte;
    werte.reserve(zeilen.size());
    for (const C::RoutingAnzeige& z : zeilen) {
        werte.push_back(z.werte);
        // The calculated row is not used afterwards; DoNotOptimize keeps the compiler from
        // dropping the work being measured.
        benchmark::DoNotOptimize(C::routingZeile(z.werte, Decimal(1), C::Zeiteinheit::Minuten));
    }
    Ergebnis e;
    e.zeilen = int(zeilen.size());
    e.lohnkosten = C::routingSummen(werte, Decimal(1), C::Zeiteinheit::Minuten).lohnkosten;
    // The alias has to name the cursor opened above in the same session.
    articles::ZeitKalkAufruf a;
    a.artnid = kTop;
    a.sollzeitAlias = QString::fromUtf8(fields::sollzeit::kTable);
    e.lohn = C::zeitKalkulieren(s, a).lohn;
    return e;
}

// --- bare: the explosion queries and the arithmetic ---------------------------------------------

using Zeile = std::vector<QVariant>;

// Reads and calculates the same explosion twice without the program's layers. Its result doubles
// as the expected value for ours().
Ergebnis bare(Tenant& t) {
    db::Database& d = t.db();
    // The engines write false differently, so the literal comes from the database and is spliced
    // into the SQL.
    const QString live = d.falseLiteral();
    QSqlQuery lines(d.handle()), times(d.handle()), steps(d.handle());
    // The article's deleted flag is tested in the join and not in WHERE, so a line whose article
    // is gone stays in the list with empty article columns.
    lines.prepare("SELECT s.*, a.art_ckbez, a.art_nnr FROM stueckliste s LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid AND "
                  "a.row_deleted = " + live + " WHERE s.stu_nartid = ? AND s.stu_nstuid2 <= 0 AND s.row_deleted = " + live +
                  " ORDER BY s.stu_nsort, s.stu_cpos");
    // Tenant does not fill sol_nbaugr, sol_nlasid or sol_nlasarbid, so their defaults have to pass
    // these filters. The inner join drops the set times of a deleted article.
    times.prepare("SELECT t.*, a.art_nmenge FROM sollzeit t JOIN artikel a ON a.art_nid = t.sol_nartid AND a.row_deleted = " + live +
                  " WHERE t.sol_nartid = ? AND t.sol_nbaugr = 0 AND t.sol_nlasid <= 0 AND t.sol_nlasarbid = 0 AND t.row_deleted = " +
                  live + " ORDER BY t.sol_npos, t.sol_nid");
    const auto dez = [](const QVariant& v) { return db::fromVariant(v).toDecimal(); };
    // Names of the work steps are read once per call and then looked up for each row, which avoids
    // a query per set time.
    QHash<qint64, QString> schritte;
    steps.exec("SELECT arb_nid, arb_ckbez FROM arbeitsschritte WHERE row_deleted = " + live);
    while (steps.next())
        schritte.insert(steps.value(0).toLongLong(), steps.value(1).toString().trimmed());
    // Copies every column into plain rows, because the prepared query is executed again for the
    // next article and its result is then gone.
    const auto lesen = [](QSqlQuery& q, std::vector<Zeile>& ziel) {
        const int n = q.record().count();
        while (q.next()) {
            Zeile r;
            r.reserve(std::size_t(n));
            for (int i = 0; i < n; ++i)
                r.push_back(q.value(i));
            ziel.push_back(std::move(r));
        }
    };
    // Column positions for the SELECT * statements, looked up by name after a query has run. They
    // stay -1 until then, so they may be used only for rows a walk has read.
    int lNid = -1, lUart = -1, lMenge = -1, tTe = -1, tTr = -1, tQ = -1, tSatz = -1, tArb = -1;
    // An exploded row: the read columns, the cumulated quantity and the parent line.
    struct Aus {
        Zeile werte;
        Decimal menge;
        qint64 parent = 0;
    };
    std::vector<Aus> linienAus, zeitenAus;
    // The memos live inside the walk, so the second call queries again like a separate explosion.
    // With 19 distinct articles (1 + 8 + 10) each walk runs 38 SELECTs.
    const auto walk = [&] {
        QHash<qint64, std::vector<Zeile>> lineMemo, timeMemo;
        linienAus.clear();
        zeitenAus.clear();
        // Needs a named std::function because the lambda calls itself. q is the quantity of the
        // article accumulated from the top, parent the line that led to it.
        const std::function<void(qint64, const Decimal&, qint64)> geh = [&](qint64 art, const Decimal& q, qint64 parent) {
            // Tests for the key and not for rows, so an article without set times, such as the
            // top, is remembered as empty and not queried again.
            if (!timeMemo.contains(art)) {
                bench::execPrepared(times, {art});
                const QSqlRecord rec = times.record();
                tTe = rec.indexOf(fields::sollzeit::sol_nte), tTr = rec.indexOf(fields::sollzeit::sol_ntr);
                tQ = rec.indexOf(fields::sollzeit::sol_nmenge), tSatz = rec.indexOf(fields::sollzeit::sol_nstdsatz), tArb = rec.indexOf(fields::sollzeit::sol_narbid);
                lesen(times, timeMemo[art]);
            }
            for (const Zeile& r : timeMemo[art])
                zeitenAus.push_back({r, mul(dez(r[std::size_t(tQ)]), q), parent});
            if (!lineMemo.contains(art)) {
                bench::execPrepared(lines, {art});
                const QSqlRecord rec = lines.record();
                lNid = rec.indexOf(fields::stueckliste::stu_nid), lUart = rec.indexOf(fields::stueckliste::stu_nuartid), lMenge = rec.indexOf(fields::stueckliste::stu_nmenge);
                lesen(lines, lineMemo[art]);
            }
            for (const Zeile& src : lineMemo[art]) {
                // Quantities multiply on the way down: a top line of 2 and a line of 3 below it
                // give 6, and a set time of quantity 2 on that part then counts 12.
                const Decimal c = mul(dez(src[std::size_t(lMenge)]), q);
                linienAus.push_back({src, c, parent});
                const qint64 comp = src[std::size_t(lUart)].toLongLong();
                // Lines without a component end here, as does an article that lists itself. The
                // line is already stored, so a parent comes before its children in the list.
                if (comp != 0 && comp != art)
                    geh(comp, c, src[std::size_t(lNid)].toLongLong());
            }
        };
        geh(kTop, Decimal(1), 0);
    };
    // Setup plus quantity times unit time, in minutes, turned into hours with four decimals.
    // Quantity 12 at 5 minutes with 15 setup gives (15 + 60) / 60 = 1.25.
    const auto stunden = [&](const Aus& z) {
        return runden(div(add(dez(z.werte[std::size_t(tTr)]), mul(z.menge, dez(z.werte[std::size_t(tTe)]))), zahl(60)), 4);
    };
    Ergebnis e;
    walk();  // the routing's explosion: the material list and the rows
    benchmark::DoNotOptimize(linienAus.size());
    Decimal summe;
    for (const Aus& z : zeitenAus) {
        benchmark::DoNotOptimize(schritte.value(z.werte[std::size_t(tArb)].toLongLong()));
        // Each row is rounded to two decimals before it is added: 1.25 hours at 65 give 81.25.
        // Rounding only the sum could differ by cents, and the comparison with ours() is exact.
        summe = add(summe, runden(mul(stunden(z), dez(z.werte[std::size_t(tSatz)])), 2));
    }
    e.zeilen = int(zeitenAus.size());
    e.lohnkosten = runden(summe, 2);
    // Clears and refills the lists; the wage is then summed from the new rows.
    walk();  // zeit_kalkulieren
    for (const Aus& z : zeitenAus)
        e.lohn = add(e.lohn, runden(mul(stunden(z), dez(z.werte[std::size_t(tSatz)])), 2));
    return e;
}

void BM_RoutingAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Static storage lets the lambda below use it without a capture. The value is assigned
    // separately because an initialiser would run only once and keep the first engine's result for
    // the second.
    static Ergebnis erwartet;
    erwartet = bare(t);
    // Catches test data or filters that no longer give 2,000 set times before anything is timed.
    if (erwartet.zeilen != kExpectedTimes)
        throw std::runtime_error("bare explosion gave " + std::to_string(erwartet.zeilen) + " set times");
    // Runs inside the timed step of ours, where it costs a few comparisons, and stops the
    // benchmark if the two sides calculate differently.
    const auto check = [](const Ergebnis& e) {
        if (e.zeilen != kExpectedTimes || e.lohnkosten != erwartet.lohnkosten || e.lohn != erwartet.lohn)
            throw std::runtime_error("routing gave " + std::to_string(e.zeilen) + " rows, " + e.lohn.toString().toStdString());
    };
    bench::compare(state, name, {{}, [&] { check(ours(t)); }, {}}, {{}, [&] { benchmark::DoNotOptimize(bare(t)); }, {}},
                   {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    // Points the program's ini path into the temporary folder, and has to be set before the
    // benchmarks run.
    context.context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
    const auto routing = bench::registerPerEngine("BM_RoutingAgainstBare", BM_RoutingAgainstBare, 10);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(routing, "routing update + zeit_kalkulieren, 2,000 set times", "<= 1.5x");
    // Destroys the tenants and their scratch databases while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
