// The day-plan entry's load grid for one date holding 2,000 day plans (MIVO_BENCH_TAGPLAENE) of
// 200 workers, on 1,000 orders each filed in an order folder, against the bare engine: one
// aggregate query of the planned minutes per worker over the same joins and one read of the
// workers' model hours and absences of the day. Goal: at most 2x. SQLite always, PostgreSQL when the PG* variables name a
// server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "production/dayplan/TagplanLast.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Seeds one scratch database per engine with a single date's day plans, then times two ways of
// turning them into a load per worker. Tenant writes the rows, ours() asks the production code for
// the load, and bare() gets the same planned minutes and hours with three queries of its own. Both
// compare the workers they found with geplanteWerker() and throw on a difference, so the seeding
// formulas and that count have to change together. main() sets up the services, runs the
// comparison and prints the ratio.
const int kTagplaene = bench::sizeFromEnvironment("MIVO_BENCH_TAGPLAENE", 2000);
constexpr int kWerker = 200;
constexpr int kAuftraege = 1000;
const QDate kTag(2026, 1, 12);

// Decodes as UTF-8 because some literals hold umlauts, such as 'Aufträge'.
QString s(const char* t) { return QString::fromUtf8(t); }

// Day plan i: its first worker, and a second one on every third plan.
int ersterWerker(int i) { return (i % kWerker) + 1; }
// 0 means no second worker. The offset of 7 keeps the two apart: plan 3 names workers 4 and 11,
// plan 4 names worker 5 alone.
int zweiterWerker(int i) { return i % 3 == 0 ? ((i + 7) % kWerker) + 1 : 0; }

// The workers the day's plans name: every worker once there are plans enough.
int geplanteWerker() {
    // Counting from the plans keeps the result right for small sizes: three plans name workers 2,
    // 3, 4 and 11, so 4 and not 200.
    QSet<int> w;
    for (int i = 1; i <= kTagplaene; ++i)
        w << ersterWerker(i) << zweiterWerker(i);
    // Plans without a second worker put 0 into the set, which is no person.
    w.remove(0);
    return int(w.size());
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_tageslastbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "tagplan", "person", "adresse", "arbeitsschritte", "kategorien", "katzuordnung",
                                     "maschinen", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "istzeit", "aufgaben", "kostst"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The load reads the workers' models as the worker board does: 8 hours Monday to Friday.
        d.exec(s("INSERT INTO arbeitszeit (aze_nid, aze_cbez) VALUES (1, 'Normal')"));
        // Weekdays run from 1 for Monday, as QDate::dayOfWeek() counts them; kTag is a Monday and
        // so has 8 hours.
        for (int w = 1; w <= 7; ++w)
            d.exec(s("INSERT INTO arbeitszeitdetails (azd_nid, azd_nazeid, azd_nwotag, azd_cvon, azd_cbis, azd_nstunden) VALUES (?, 1, ?, '07:00', "
                     "'16:00', ?)"),
                   {w, w, w <= 5 ? 8.0 : 0.0});
        // bare() counts a plan only if its order is filed in a folder of type 11, so without this
        // row it would find no workers.
        d.exec(s("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext) VALUES (1, 11, 'Aufträge')"));
        QSqlQuery per(d.handle()), auf(d.handle()), pos(d.handle()), akt(d.handle()), tag(d.handle());
        per.prepare(s("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nazeid) VALUES (?, ?, 'Jan', 1)"));
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 11, ?)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_mpos) VALUES (?, ?, '1', 'Welle')"));
        akt.prepare(s("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, 1, ?, 11)"));
        tag.prepare(s("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_dfert, tag_nperid1, tag_nperid2, tag_nsoll2, tag_nsort) VALUES (?, ?, ?, ?, ?, 30, ?)"));
        for (int i = 1; i <= kWerker; ++i)
            bench::execPrepared(per, {i, s("Werker %1").arg(i)});
        // Order, position and folder entry share one number, so a plan's position id is also its
        // order id.
        for (int i = 1; i <= kAuftraege; ++i) {
            bench::execPrepared(auf, {i, s("A-%1").arg(i)});
            bench::execPrepared(pos, {i, i});
            bench::execPrepared(akt, {i, i});
        }
        for (int i = 1; i <= kTagplaene; ++i)
            bench::execPrepared(tag, {i, (i % kAuftraege) + 1, kTag, ersterWerker(i), zweiterWerker(i), i % 10});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

void ours(db::Database& d) {
    const production::dayplan::Werkerlast l = production::dayplan::tageslast(d, kTag, production::dayplan::Lastsicht::Personen, 0);
    if (int(l.summe.size()) != geplanteWerker())
        throw std::runtime_error("not every worker was shown");
}

// Gathers the four worker slots of a plan into one list of worker and minutes, then sums per
// worker. The seed fills slots 1 and 2 only.
void bare(db::Database& d) {
    // EXISTS yields a plan once however many folders hold its order; a join would repeat its
    // minutes.
    const QString slot = s("SELECT t.tag_nperid%1 AS p, t.tag_nsoll2 AS m FROM tagplan t JOIN auftragdetail ad ON ad.adt_nid = t.tag_nadtid "
                           "JOIN auftrag a ON a.auf_nid = ad.adt_naufid WHERE t.tag_dfert = ? AND t.tag_nperid%1 > 0 AND EXISTS (SELECT 1 "
                           "FROM katzuordnung z JOIN kategorien k ON k.kat_nid = z.akt_nkatid WHERE z.akt_nzuord = a.auf_nid AND k.kat_ntyp = 11)");
    // UNION ALL matters: the seeded plans all carry 30 minutes, and a plain UNION would merge
    // equal rows and lose time.
    QSqlQuery q = d.exec(s("SELECT x.p, p.per_cnachname, p.per_cvorname, SUM(x.m) FROM (%1 UNION ALL %2 UNION ALL %3 UNION ALL %4) x "
                           "JOIN person p ON p.per_nid = x.p GROUP BY x.p, p.per_cnachname, p.per_cvorname")
                             .arg(slot.arg(1), slot.arg(2), slot.arg(3), slot.arg(4)),
                         {kTag, kTag, kTag, kTag});
    QHash<qint64, double> geplant;
    while (q.next())
        geplant.insert(q.value(0).toLongLong(), q.value(3).toDouble());
    if (int(geplant.size()) != geplanteWerker())
        throw std::runtime_error("the bare query missed workers");
    // The workers' model hours of the day less their absences, as the load reads them.
    QHash<qint64, double> kapa;
    // The LEFT JOIN keeps workers without hours for that weekday; their NULL reads as 0.
    QSqlQuery m = d.exec(s("SELECT p.per_nid, z.azd_nstunden FROM person p LEFT JOIN arbeitszeitdetails z ON z.azd_nazeid = p.per_nazeid "
                           "AND z.azd_nwotag = ?"),
                         {kTag.dayOfWeek()});
    while (m.next())
        kapa.insert(m.value(0).toLongLong(), m.value(1).toDouble());
    // The half-open range takes in all times of the day. The seed writes no absences, so this
    // costs a query but changes no hours.
    QSqlQuery a = d.exec(s("SELECT ist_nperid, SUM(ist_nte) FROM istzeit WHERE ist_nart >= 9 AND ist_ddatum >= ? AND ist_ddatum < ? GROUP BY ist_nperid"),
                         {time::stempel(kTag), time::stempel(kTag.addDays(1))});
    while (a.next())
        kapa[a.value(0).toLongLong()] -= a.value(1).toDouble();
    double summe = 0;
    // Minutes over capacity in minutes, with zero capacity adding 0 instead of dividing by it.
    // With 2,000 plans worker 2 has 13 of them: 390 / (8 * 60) = 0.8125.
    for (auto it = geplant.cbegin(); it != geplant.cend(); ++it)
        summe += kapa.value(it.key()) != 0 ? it.value() / (kapa.value(it.key()) * 60.0) : 0;
    benchmark::DoNotOptimize(summe);
}

void BM_Tageslast(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    // Neither side writes, so nothing has to be restored between runs.
    bench::compare(state, key, {{}, [&] { ours(d); }, {}}, {{}, [&] { bare(d); }, {}});
    state.counters["tagplaene"] = double(kTagplaene);
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    // The service is a local of main(), so it is unset again below before it goes out of scope.
    frame::setMessageService(&messages);
    const auto lauf = bench::registerPerEngine("BM_Tageslast", BM_Tageslast, 5);
    bench::run(argc, argv);
    std::printf("\nA day of %d day plans of %d workers (ours against the bare work, median of the iterations):\n", kTagplaene,
                geplanteWerker());
    bench::printRatios(lauf, "load of a day", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
