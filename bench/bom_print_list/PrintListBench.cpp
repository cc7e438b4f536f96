// The print list of a whole order of MIVO_BENCH_POSITIONS positions (default 200), each
// calculated with one assembly of 50 lines over 50 shared parts, on both engines.
// Ours: `stueckliste(0, order)` without print (positions, calculation articles, top lines,
// explosion of each assembly, assembly marks, articles, units, cost types and folders joined,
// merged and sorted) against the bare engine running the reads of the explosion itself: per
// position its calculation, its top lines and the assembly's lines joined with article and
// unit, every value read. Goal: at most 1.5x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
// Measured: SQLite 2.56x-2.77x, PostgreSQL 1.91x-1.95x (ours 167 -> 110 ms on SQLite with the page
// cache and the direct column reads, the bare reads 63 -> 41 ms).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/bomlists/Druckliste.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 200, 10);
constexpr int kZeilen = 50;
// The session in BM_PrintList is also called s and hides this helper inside that lambda.
QString s(const char* t) { return QString::fromUtf8(t); }

// Holds one scratch database and fills it completely in the constructor. Both sides only read it,
// so iterations can share the same rows.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_druckliste")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "stueckliste", "auftrag", "auftragdetail", "adresse", "mengeneinheit", "stugrp", "katzuordnung",
                                     "kategorien", "sollzeit"});
        // One transaction spans all inserts, which avoids a commit per row; at the defaults the
        // BOM table alone receives 10,200 rows.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)"));
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (1, 'Kaufteile')"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'KUNDE')"));
        // Order 1 is the one both sides read: the positions below carry adt_naufid 1, the bare
        // query filters on it, and our call passes it as nid2.
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (1, 11, 'A-1', 1)"));
        QSqlQuery art(d.handle()), pos(d.handle()), stu(d.handle());
        // The last value, art_nadtid, links a calculation article to its position. Shared parts
        // get 0, which matches no position because those ids start at 1.
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_neinid2, art_nadtid) VALUES (?, ?, ?, ?, 1, ?)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_neinid) VALUES (?, 1, ?, 2, 1)"));
        stu.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nstuid2, stu_cpos, stu_nuartid, stu_nmenge, stu_neinid2, stu_ngrpid, "
                      "stu_nsort) VALUES (?, ?, ?, ?, ?, 3, 1, 1, ?)"));
        // One article more than there are lines: 1 to 50 are the parts, and 51 is the assembly
        // that every top line points to.
        for (int t = 1; t <= kZeilen + 1; ++t)
            bench::execPrepared(art, {t, QString::number(t), s("T-%1").arg(t), s("Teil %1").arg(t), 0});
        qint64 stuid = 0;
        for (int p = 1; p <= kPositionen; ++p) {
            // Calculation articles start at 1001, clear of the part ids 1 to 51 in the same table.
            const qint64 kalk = 1000 + p;
            bench::execPrepared(pos, {p, QString::number(p)});
            bench::execPrepared(art, {kalk, s("K-%1").arg(p), s("KALK"), s("Kalkulation"), p});
            const qint64 oben = ++stuid;
            // Parent 0 marks a top line; the bare query selects these with stu_nstuid2 <= 0.
            bench::execPrepared(stu, {oben, kalk, 0, s("1"), kZeilen + 1, 1});
            // Children keep the calculation article as owner and differ from the top line by their
            // parent id, so a filter on the owner alone would return both levels.
            for (int z = 1; z <= kZeilen; ++z)
                bench::execPrepared(stu, {++stuid, kalk, oben, s("1.%1").arg(z), z, z});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Returns the number of BOM lines read, top lines and children together. Positions and
// calculations are read but not counted, so the result is comparable with the rows of the print
// list.
int bare(db::Database& d) {
    // The engines spell a boolean false differently, so the literal comes from the database and is
    // inserted into each query text.
    const QString f = d.falseLiteral();
    int n = 0;
    QSqlQuery positionen = d.exec(s("SELECT adt_nid, adt_npos, adt_mpos, adt_nmenge, adt_neinid, adt_nartid2 FROM auftragdetail "
                                    "WHERE adt_naufid = 1 AND row_deleted = %1 ORDER BY adt_npos").arg(f));
    // Each level needs its own query object, because an outer result is still being stepped
    // through while the inner one runs. Preparing them once leaves only execution inside the
    // loops.
    QSqlQuery kalk(d.handle()), oben(d.handle()), unter(d.handle());
    kalk.prepare(s("SELECT art_nid FROM artikel WHERE art_nadtid = ? AND row_deleted = %1").arg(f));
    oben.prepare(s("SELECT stu_nid, stu_cpos, stu_nuartid, stu_nmenge, stu_neinid2, stu_ngrpid FROM stueckliste "
                   "WHERE stu_nartid = ? AND stu_nstuid2 <= 0 AND row_deleted = %1 ORDER BY stu_nsort").arg(f));
    // The left joins keep a line even when its article or unit is not found, so the count depends
    // on the BOM rows alone.
    unter.prepare(s("SELECT s.stu_nid, s.stu_cpos, s.stu_nuartid, s.stu_nmenge, s.stu_cartbez, s.stu_cdin, s.stu_cwerks, a.art_nnr, "
                    "a.art_ckbez, a.art_cname, e.ein_cbez FROM stueckliste s LEFT JOIN artikel a ON a.art_nid = s.stu_nuartid "
                    "LEFT JOIN mengeneinheit e ON e.ein_nid = s.stu_neinid2 WHERE s.stu_nstuid2 = ? AND s.row_deleted = %1 "
                    "ORDER BY s.stu_nsort, s.stu_nid").arg(f));
    while (positionen.next()) {
        // The bound must equal the number of selected columns, here six and eleven for the
        // children; a smaller one would leave values unread and make the bare side cheaper.
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(positionen.value(i));
        bench::execPrepared(kalk, {positionen.value(0)});
        // A position without a calculation stops the run, since skipping it would quietly reduce
        // the work. Only the first match is used.
        if (!kalk.next())
            throw std::runtime_error("calculation");
        bench::execPrepared(oben, {kalk.value(0)});
        while (oben.next()) {
            for (int i = 0; i < 6; ++i)
                benchmark::DoNotOptimize(oben.value(i));
            ++n;
            bench::execPrepared(unter, {oben.value(0)});
            while (unter.next()) {
                for (int i = 0; i < 11; ++i)
                    benchmark::DoNotOptimize(unter.value(i));
                ++n;
            }
        }
    }
    return n;
}

void BM_PrintList(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Set at the start of each benchmark, because a previous run on another engine leaves its own
    // database in the shared context.
    frame::appContext().tenant.database = &t.db();
    // Each position yields its top line plus 50 children, so the default is 200 * 51 = 10,200.
    // Both sides must reach this number, otherwise the ratio would compare unequal work.
    const int erwartet = kPositionen * (kZeilen + 1);
    bench::Side ours{{}, [&] {
                         // A new session per iteration, so nothing buffered in the previous one
                         // can shorten this run.
                         db::DataSession s(t.db());
                         purchase::bomlists::Druckaufruf a;
                         a.nid = 0;
                         a.nid2 = 1;
                         const auto rows = purchase::bomlists::stueckliste(s, a);
                         // The result can be empty instead of a list, so that is tested before the
                         // size is read.
                         if (!rows || int(rows->size()) != erwartet)
                             throw std::runtime_error("print list rows");
                     },
                     {}};
    bench::Side roh{{}, [&] {
                        if (bare(t.db()) != erwartet)
                            throw std::runtime_error("bare rows");
                    },
                    {}};
    bench::compare(state, key, ours, roh);
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScriptedMessageService messages;
    const std::vector<bench::EngineKey> list = bench::registerPerEngine("bom_print_list", BM_PrintList, 5);
    bench::run(argc, argv);
    std::printf("\nPrint list of %d positions exploding %d lines each\n", kPositionen, kZeilen);
    bench::printRatios(list, "print list", "(goal <= 1.5x)");
    // The tenants go while the application object still exists, instead of at static destruction
    // after main, where Qt's database connections would outlive it.
    bench::perEngine<Tenant>().clear();
    // The context still holds the address of a tenant's database, so it is cleared once the
    // tenants are gone.
    frame::appContext().tenant.database = nullptr;
    return bench::finish();
}
