// The page "Nachkalkulation" of a project with 5 sub-projects, 2,000 calculation positions (each
// with its calculation article and one bill-of-material line in hours) and 20,000 bookings
// (MIVO_BENCH_ROWS) of 20 persons, plus invoices made for the project, against the bare SQL
// that sums the same rows: the server sums the bookings per cost type with their person's rate
// (the page's boxes and grid), the positions' article lines and the invoices are selected and
// summed. Goal: at most 1.5x. SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektNachkalkulation.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

using namespace mivo;

namespace {

// The row count scales just the bookings; positions, persons and invoices stay fixed. Booking i is
// dealt out by remainders of i, so the data is the same on each run and on both engines, and the
// expected sums can be worked out by hand.
const int kBuchungen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 20000);
constexpr int kPositionen = 2000;
constexpr int kUnterprojekte = 5;
constexpr int kPersonen = 20;
constexpr int kRechnungen = 40;
constexpr qint64 kProjekt = 1;
constexpr int kUser = 7;
const QDate kStart(2026, 3, 2);

QString s(const char* t) { return QString::fromUtf8(t); }

// The data of one engine. Ids are laid out so that they can't collide in auftrag: the project is
// 1, its sub-projects are 2 to 6 and the invoices are 101 to 140. The tests on auf_nstatus and
// auf_nprojekt in bare() rely on the values set here.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_projektnkbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "artikel", "stueckliste", "mengeneinheit", "stugrp", "person", "perlohn",
                                     "lohnart", "istzeit", "materf", "histuser", "loeschprotokoll", "sperren"});
        // One transaction around the whole fill, so the inserts don't commit one by one.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nnkstatus, auf_nwert) VALUES (?, 777, 1, 250000)"), {kProjekt});
        for (int u = 1; u <= kUnterprojekte; ++u)
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nprojekt, auf_ndach) VALUES (?, 777, ?, ?)"), {kProjekt + u, kProjekt, kProjekt});
        // r % 6 hands the invoices round to the project itself and its five sub-projects: r = 1
        // goes to document 2, r = 6 to document 1. 40 invoices of 1000 make 40000, whichever
        // document they hang on.
        for (int r = 1; r <= kRechnungen; ++r)
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nprojekt, auf_ndach, auf_nwert) VALUES (?, 13, ?, ?, 1000)"),
                   {100 + r, kProjekt + r % (kUnterprojekte + 1), 1000 + r});
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (2, 'Std', 5)"));
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez, grp_nart) VALUES (1, 'Montage', 1)"));
        // Rates run from 41 to 60, so a booking joined to the wrong person changes the wage total.
        // The persons share cost type 1.
        for (int p = 1; p <= kPersonen; ++p)
            d.exec(s("INSERT INTO person (per_nid, per_cname, per_cnachname, per_nkalk, per_ngrpid) VALUES (?, ?, ?, ?, 1)"),
                   {p, s("W%1").arg(p), s("Werker %1").arg(p), 40 + p});
        QSqlQuery pos(d.handle()), art(d.handle()), stu(d.handle()), ist(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, 2)"));
        art.prepare(s("INSERT INTO artikel (art_nid, art_nadtid, art_nfert) VALUES (?, ?, 4)"));
        // A line is 1.5 hours at 40 with factor 1, in unit 2 (Std). With the position's quantity
        // of 2 this gives 2 * 1.5 * 40 * 1 = 120 of planned wage.
        stu.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nmenge, stu_npreis, stu_nkalk1, stu_neinid, stu_ngrpid) "
                      "VALUES (?, ?, 1.5, 40, 1, 2, 1)"));
        // Position, article and bill-of-material line share the id i, so the joins in bare() find
        // one line per position. The planned total is 2000 * 120 = 240000.
        for (int i = 1; i <= kPositionen; ++i) {
            bench::execPrepared(pos, {i, kProjekt + i % (kUnterprojekte + 1), QString::number(i).rightJustified(4, u'0')});
            bench::execPrepared(art, {i, i});
            bench::execPrepared(stu, {i, i});
        }
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_nperid, ist_naufid, ist_nart, ist_nte, ist_nspesen, ist_tbeginn, ist_ddatum) "
                      "VALUES (?, ?, ?, 2, ?, ?, ?, ?)"));
        // Example for i = 10: person 11 (rate 51), document 5, 0.25 * 3 = 0.75 hours, expenses 5,
        // from 09:00 to 10:00 on the tenth day after kStart. Its wage is 0.75 * 51 = 38.25. Eight
        // bookings in a row make 9 hours, so 20000 make 22500.
        for (int i = 1; i <= kBuchungen; ++i) {
            // The end lies between 08:00 and 15:00, so the start one hour earlier stays on the
            // same day. The span is fixed at an hour and doesn't follow ist_nte, which is what
            // bare() sums.
            const QDateTime ende(kStart.addDays(i % 60), QTime(8 + i % 8, 0));
            bench::execPrepared(ist, {i, 1 + i % kPersonen, kProjekt + i % (kUnterprojekte + 1), 0.25 * (1 + i % 8), i % 10 == 0 ? 5 : 0,
                                      time::stempel(ende.addSecs(-3600)), time::stempel(ende)});
        }
        tx.commit();
        // PostgreSQL plans by its table statistics, which may not exist yet right after a bulk
        // load. Gathering them after the commit keeps the timings from depending on when
        // autovacuum comes by.
        if (engine == db::Engine::PostgreSQL)
            d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The bare work: the bookings summed per cost type with their person's rate, the positions'
// bill-of-material lines and the invoices.
struct Bare {
    double stunden = 0, lohn = 0, spesen = 0, soll = 0, rechnungen = 0;
    // Keyed by cost type, to be matched with the page's grid after the run.
    std::map<qint64, std::pair<double, double>> jeKostenart;  // hours and wage
};
// Runs three queries over the same set of documents and adds up on the client what the server
// hasn't summed. The result is both the yardstick for time and the reference for the page's
// values.
Bare bare(db::Database& d) {
    Bare b;
    const QString f = d.falseLiteral();
    // The project and its direct sub-projects. The status test is needed because invoices also
    // carry the project in auf_nprojekt and would otherwise join the set. The text has two
    // placeholders, so each query that embeds it binds kProjekt twice.
    const QString belege = s("SELECT a.auf_nid FROM auftrag a WHERE a.row_deleted = %1 AND (a.auf_nid = ? OR (a.auf_nprojekt = ? AND a.auf_nstatus = 777))").arg(f);
    // The bookings summed by the server per cost type (the booking's, else its person's), the
    // wage rounded per booking as the page's grid shows it.
    QSqlQuery q = d.exec(s("SELECT CASE WHEN i.ist_ngrpid <> 0 THEN i.ist_ngrpid ELSE p.per_ngrpid END, SUM(i.ist_nte), "
                           "SUM(ROUND(i.ist_nte * CASE WHEN i.ist_nsatz <> 0 THEN i.ist_nsatz ELSE p.per_nkalk END, 2)), "
                           "SUM(i.ist_nspesen) FROM istzeit i "
                           "JOIN person p ON p.per_nid = i.ist_nperid AND p.row_deleted = %1 "
                           "WHERE i.row_deleted = %1 AND i.ist_nart < 4 AND i.ist_naufid IN (%2) GROUP BY 1")
                             .arg(f, belege),
                         {kProjekt, kProjekt});
    while (q.next()) {
        const double h = db::storedDecimal(q.value(1)).toDouble();
        const double lohn = db::storedDecimal(q.value(2)).toDouble();
        // Plain assignment is enough, since GROUP BY returns a cost type once. The totals over the
        // groups are added up beside it.
        b.jeKostenart[q.value(0).toLongLong()] = {h, lohn};
        b.stunden += h;
        b.lohn += lohn;
        b.spesen += db::storedDecimal(q.value(3)).toDouble();
    }
    // The four factors come back row by row and are multiplied here, so this part also pays for
    // fetching one row per position.
    QSqlQuery sq = d.exec(s("SELECT d.adt_nmenge, l.stu_nmenge, l.stu_npreis, l.stu_nkalk1 FROM auftragdetail d "
                            "JOIN artikel r ON r.art_nadtid = d.adt_nid AND r.row_deleted = %1 "
                            "JOIN stueckliste l ON l.stu_nartid = r.art_nid AND l.row_deleted = %1 "
                            "WHERE d.row_deleted = %1 AND d.adt_laktiv = %1 AND d.adt_lstorno = %1 AND d.adt_naufid IN (%2)")
                              .arg(f, belege),
                          {kProjekt, kProjekt});
    while (sq.next())
        b.soll += sq.value(0).toDouble() * sq.value(1).toDouble() * sq.value(2).toDouble() * sq.value(3).toDouble();
    b.rechnungen = d.scalar(s("SELECT SUM(auf_nwert) FROM auftrag WHERE auf_nstatus = 13 AND row_deleted = %1 AND auf_nprojekt IN (%2)").arg(f, belege),
                            {kProjekt, kProjekt})
                       .toDouble();
    return b;
}

// Sets up the page once outside the comparison, lets both sides run, then checks that they reached
// the same figures. A ratio between two different results would say nothing, so a mismatch marks
// the benchmark as failed.
void BM_Seite(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    office::projects::Projekt projekt(d);
    frame::attachStandardHooks(projekt.session(), kUser);
    namespace A = mivo::fields::auftrag;
    projekt.session().openTable(s(A::kTable), s(office::projects::Projekt::kAuftrag), db::OpenSpec::byKey(s(A::auf_nid), kProjekt));
    projekt.nid = projekt.aufnid = kProjekt;
    office::projects::ProjektNachkalkulation nk(projekt);
    Bare b;
    // The first and last slots are empty because nothing is put back between iterations. nk is
    // reused, and b keeps the last bare result for the checks below.
    bench::compare(state, key, {{}, [&] { nk.rechnen(); }, {}}, {{}, [&] { b = bare(d); }, {}});
    const office::projects::NachkalkKaesten& k = nk.kaesten();
    // The bare side adds doubles, so equality is tested within a small tolerance, wider for the
    // wage sums.
    if (std::abs(k.istZeit.toDouble() - b.stunden) > 0.01 || std::abs(k.istLohn.toDouble() - b.lohn) > 0.05 ||
        std::abs(k.istSpesen.toDouble() - b.spesen) > 0.01 || std::abs(k.rechnungen.toDouble() - b.rechnungen) > 0.01 ||
        std::abs(k.sollLohn.toDouble() - b.soll) > 0.05)
        state.SkipWithError("the page and the bare sums differ");
    for (const auto& z : nk.ergebnis().curplanung2) {
        // A cost type that the bare map lacks counts as a difference; the end() test has to come
        // first because bz is dereferenced after it.
        const auto bz = b.jeKostenart.find(z.perNgrpid);
        if (bz == b.jeKostenart.end() || std::abs(z.stunden.toDouble() - bz->second.first) > 0.01 ||
            std::abs(z.lohn.toDouble() - bz->second.second) > 0.05)
            state.SkipWithError("the page's and the bare sums per cost type differ");
    }
    // With the default 20000 bookings this shows 22500.
    state.counters["hours"] = k.istZeit.toDouble();
    state.counters["lines"] = double(nk.ergebnis().curplanung.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything that builds a QDateTime, since the bookings' time stamps are made in
    // local time.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    // The settings paths point into a temporary directory, so the run doesn't use a real
    // installation's files. It has to live until the end of main(), as its destructor removes the
    // directory.
    QTemporaryDir ordner;
    context.context().paths.cmivoglobini = ordner.filePath(QStringLiteral("mivoglob.ini"));
    context.context().paths.cdefpath = ordner.path();
    // Messages go to a service without windows, so none can halt the run waiting for a click.
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto seite = bench::registerPerEngine("BM_ProjektNachkalkulation", BM_Seite, 5);
    bench::run(argc, argv);
    std::printf("\nA project of %d sub-projects, %d positions, %d bookings (ours against the bare work, median of the "
                "iterations):\n",
                kUnterprojekte, kPositionen, kBuchungen);
    bench::printRatios(seite, "project post-costing page", "(goal <= 1.5x)");
    // Destroys the tenants and their scratch databases while the QCoreApplication still exists,
    // which Qt's SQL drivers need.
    bench::perEngine<Tenant>().clear();
    // The service is a local variable, so the global pointer to it is withdrawn before it goes out
    // of scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
