// The production list of one position whose calculation explodes into MIVO_BENCH_LINES lines
// (default 2,000: 40 top lines, each an assembly of 49 lines, every top line with a set time),
// on both engines. Ours: `fertigliste` with the choices of a run fixed (header, explosion,
// categories, amounts, components, units, time rows, placing, sort order 2, numbering, blanks)
// against the bare engine reading the same explosion (the top lines, then each assembly's
// lines joined with their component, and the set times) and sorting the rows by category and
// name. Goal: at most 2x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "articles/Rekursion.h"
#include "articles/bom/Registration.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "production/papers/Fertigungsliste.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

using namespace mivo;

namespace {

// Lines per assembly. Together with the top line itself, an assembly makes 50 lines of the
// explosion.
constexpr int kUnter = 49;
// Whole assemblies only: 2000 / 50 gives 40 top lines, and 2030 gives 40 as well. At least one is
// kept, so the calculation is not empty.
const int kOben = std::max(1, bench::sizeFromEnvironment("MIVO_BENCH_LINES", 2000, 50) / (kUnter + 1));
// Reads the literals as UTF-8, which the umlaut in the work step's name below needs.
QString s(const char* t) { return QString::fromUtf8(t); }

// One engine's scratch database with the position, its calculation and the assemblies. Both
// benchmarks share it, and the bare reads rely on the fixed ids given here.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_fertigliste")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "auftrag", "auftragdetail", "adresse", "mengeneinheit", "stugrp", "katzuordnung",
                                     "kategorien", "sollzeit", "arbeitsschritte", "fertigungsstufe", "person", "adtzusatz", "auftragzusatz",
                                     "masartikel"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)"));
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (1, 'Kaufteile')"));
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (2, 'Blech')"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'KUNDE')"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (1, 11, 'A-1', 1)"));
        d.exec(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_neinid) VALUES (1, 1, '1', 2, 1)"));
        d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_ckbez) VALUES (1, 'Sägen')"));
        QSqlQuery art(d.handle()), stu(d.handle()), sol(d.handle());
        // The last parameter links an article to an order position. It is 1 for the calculation
        // and 0 for components and assemblies.
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_neinid2, art_nadtid) VALUES (?, ?, ?, ?, 1, ?)"));
        // Quantity 2, price 3.5 and the unit are the same for all lines, so the amounts can be
        // worked out by hand.
        stu.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_cpos, stu_nuartid, stu_nmenge, stu_neinid, stu_ngrpid, stu_nsort, "
                      "stu_npreis, stu_nkalk1) VALUES (?, ?, ?, ?, 2, 1, ?, ?, 3.5, 1.2)"));
        sol.prepare(s("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_nstuid, sol_narbid, sol_nte, sol_ntr, sol_nstdsatz, sol_nmenge, sol_npos) "
                      "VALUES (?, 1000, ?, 1, 12, 30, 60, 1, ?)"));
        bench::execPrepared(art, {1000, s("KALK"), s("KALK"), s("Kalkulation"), 1});
        // The short names run against the ids: component 1 is T-48 and component 49 is T-0. Rows
        // read in the order of the lines are thus not yet sorted by name.
        for (int t = 1; t <= kUnter; ++t)
            bench::execPrepared(art, {t, QString::number(t), s("T-%1").arg(kUnter - t), s("Teil %1").arg(t), 0});
        qint64 stuid = 0;
        for (int o = 1; o <= kOben; ++o) {
            // Articles use separate id ranges: components 1 to 49, the calculation 1000,
            // assemblies from 2001.
            const qint64 baugruppe = 2000 + o;
            bench::execPrepared(art, {baugruppe, s("B-%1").arg(o), s("BG-%1").arg(o), s("Baugruppe"), 0});
            // Line ids run on through top lines and assemblies. The first top line is 1 and its
            // assembly's lines are 2 to 50, so the second top line is 51. The id is kept because
            // the set time refers to it.
            const qint64 oben = ++stuid;
            bench::execPrepared(stu, {oben, 1000, QString::number(o), baugruppe, 2, o});
            bench::execPrepared(sol, {o, oben, o});
            // The assemblies share the same 49 components. Odd lines go to group 2 and even ones
            // to group 1, so the rows of an assembly spread over both categories.
            for (int z = 1; z <= kUnter; ++z)
                bench::execPrepared(stu, {++stuid, baugruppe, QString::number(z), z, 1 + z % 2, z});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// One row of the bare explosion, with the fields needed for sorting and the amounts multiplied
// out.
struct Roh {
    QString kategorie, name;
    qint64 sort = 0, id = 0;
    double menge = 0, preis = 0;
};

// The explosion as plain reads: the calculation's top lines, each assembly's lines joined with
// component and unit, the set times; then the rows sorted by category, name and sort number.
int bare(db::Database& d) {
    // The two engines write false differently, so the literal comes from the database and is put
    // into the SQL text.
    const QString f = d.falseLiteral();
    std::vector<Roh> rows;
    QSqlQuery oben = d.exec(s("SELECT s.stu_nid, s.stu_nuartid, s.stu_nmenge, s.stu_nsort, s.stu_npreis, a.art_ckbez, g.grp_cbez FROM stueckliste s "
                              "LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid LEFT JOIN stugrp g ON g.grp_nid = s.stu_ngrpid "
                              "WHERE s.stu_nartid = 1000 AND s.row_deleted = %1 ORDER BY s.stu_nsort")
                                .arg(f));
    QSqlQuery unter(d.handle());
    // Prepared once and executed per top line. The first seven columns have the same order as in
    // the query above, because zeile() reads both results by index.
    unter.prepare(s("SELECT s.stu_nid, s.stu_nuartid, s.stu_nmenge, s.stu_nsort, s.stu_npreis, a.art_ckbez, g.grp_cbez, e.ein_cbez FROM stueckliste s "
                    "LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid LEFT JOIN stugrp g ON g.grp_nid = s.stu_ngrpid LEFT JOIN mengeneinheit e "
                    "ON e.ein_nid = s.stu_neinid WHERE s.stu_nartid = ? AND s.row_deleted = %1 ORDER BY s.stu_nsort")
                      .arg(f));
    // Turns a result row into a Roh. The factor is the quantity of the line above: a top line has
    // 2 * 1 = 2 pieces for 7.0, a line below it 2 * 2 = 4 pieces for 14.0.
    const auto zeile = [](QSqlQuery& q, qint64 sort, double faktor) {
        Roh r;
        r.id = q.value(0).toLongLong();
        r.menge = q.value(2).toDouble() * faktor;
        r.sort = sort;
        r.preis = q.value(4).toDouble() * r.menge;
        r.name = q.value(5).toString();
        r.kategorie = q.value(6).toString();
        return r;
    };
    while (oben.next()) {
        const Roh o = zeile(oben, oben.value(3).toLongLong(), 1);
        rows.push_back(o);
        bench::execPrepared(unter, {oben.value(1)});
        // Lines of an assembly take the sort number of their top line instead of their own, so
        // equal components from different assemblies later follow the order of the top lines.
        while (unter.next())
            rows.push_back(zeile(unter, o.sort, o.menge));
    }
    QSqlQuery zeiten = d.exec(s("SELECT sol_nid, sol_nstuid, sol_nte, sol_ntr, sol_nstdsatz, sol_npos FROM sollzeit WHERE sol_nartid = 1000 AND "
                                "row_deleted = %1")
                                  .arg(f));
    int n = 0;
    while (zeiten.next()) {
        // Fetches the six selected columns and keeps the compiler from dropping the reads, as the
        // values are not used further.
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(zeiten.value(i));
        ++n;
    }
    // Component T-48 occurs once in each assembly with equal category and name; there the sort
    // number of the top line decides.
    std::stable_sort(rows.begin(), rows.end(), [](const Roh& a, const Roh& b) {
        if (a.kategorie != b.kategorie)
            return a.kategorie < b.kategorie;
        if (a.name != b.name)
            return a.name < b.name;
        return a.sort < b.sort;
    });
    // Explosion lines plus set times, by default 2000 + 40 = 2040, the count BM_ProductionList
    // expects.
    return int(rows.size()) + n;
}

void BM_ProductionList(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The application context is shared by the whole process and the benchmark runs once per
    // engine, so it is pointed at the current engine's database first.
    frame::appContext().tenant.database = &t.db();
    // Every top line with its 49 lines, plus one time row per top line: 40 * 50 + 40 = 2040.
    const int erwartet = kOben * (kUnter + 1) + kOben;
    bench::Side ours{{}, [&] {
                         // The session is created inside the measured part, so each run starts
                         // without cursors from the one before and its setup counts.
                         db::DataSession s(t.db());
                         production::papers::Fertiglistenlauf lauf;
                         lauf.arten = production::papers::Artenwahl{true, true, 2};
                         // The choice of categories is given as an empty set: none is left out,
                         // and the row count stays complete.
                         lauf.ohneKategorien = QSet<QString>();
                         production::papers::FertiglisteAufruf a;
                         // The one order position of the test data, to which the calculation
                         // article is linked.
                         a.adtid = 1;
                         const auto liste = production::papers::fertiglisteBauen(s, a, lauf);
                         // Guards against measuring a list that came out short; the bare side is
                         // held to the same number.
                         if (!liste || int(liste->zeilen.size()) != erwartet)
                             throw std::runtime_error("production list rows");
                     },
                     {}};
    bench::Side roh{{}, [&] {
                        if (bare(t.db()) != erwartet)
                            throw std::runtime_error("bare rows");
                    },
                    {}};
    bench::compare(state, key, ours, roh);
}

// The registered explosion alone (`rekursion` with its set times, the cursors the list reads)
// against the same bare reads: the share of the list's time that is the explosion's.
void BM_Explosion(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::appContext().tenant.database = &t.db();
    bench::Side ours{{}, [&] {
                         db::DataSession s(t.db());
                         // Explodes the calculation article for a quantity of one. The cursors it
                         // leaves go away with the session, still within the measured time.
                         if (!articles::rekursion(s, 0, 1000, db::Decimal(1)))
                             throw std::runtime_error("explosion");
                     },
                     {}};
    // The result is handed to DoNotOptimize so that the reads and the sorting are not removed as
    // unused.
    bench::Side roh{{}, [&] { benchmark::DoNotOptimize(bare(t.db())); }, {}};
    bench::compare(state, key, ours, roh);
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    // A core application is enough for the SQL drivers, as nothing is rendered here.
    QCoreApplication app(argc, argv);
    frame::ScriptedMessageService messages;
    // Has to come before the runs, since the explosion is called through its registration.
    articles::bom::registerBomServices();
    const std::vector<bench::EngineKey> list = bench::registerPerEngine("production_list", BM_ProductionList, 5);
    const std::vector<bench::EngineKey> explosion = bench::registerPerEngine("production_list_explosion", BM_Explosion, 5);
    bench::run(argc, argv);
    std::printf("\nProduction list of one position exploding %d lines\n", kOben * (kUnter + 1));
    bench::printRatios(list, "production list", "(goal <= 2x)");
    bench::printRatios(explosion, "of it the explosion", "(the registered rekursion)");
    // Closes the scratch databases while the application object is alive. The context still points
    // at one of them, so its pointer is cleared directly afterwards.
    bench::perEngine<Tenant>().clear();
    frame::appContext().tenant.database = nullptr;
    return bench::finish();
}
