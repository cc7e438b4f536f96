// The worker board's load of one day with 2,000 day plans (MIVO_BENCH_ROWS) of 200 workers, each
// day plan with one or two workers, some workers absent, against the bare queries giving the same
// figures: the day plans with their position, order, customer and work step, the workers' names
// with their model hours of the weekday, their absent hours, summed per worker. Goal: at most 2x.
// SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/os/LocalTimeZone.h"
#include "production/dayplan/Werkerlast.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kTagplaene = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr int kWerker = 200;
// Plan i takes position 1 + i % 500, so with 2,000 plans each position has four of them.
constexpr int kPositionen = 500;
const QDate kTag(2026, 3, 2);  // a Monday

QString s(const char* t) { return QString::fromUtf8(t); }

// Day plan i: its first worker, and a second one on every third plan.
int ersterWerker(int i) { return 1 + i % kWerker; }
// 0 stands for no second worker. Plan 3 has worker 4 first and 1 + 21 % 200 = 22 second. On every
// 300th plan both formulas agree: plan 300 names worker 101 twice.
int zweiterWerker(int i) { return i % 3 == 0 ? 1 + (i * 7) % kWerker : 0; }

// The workers the day's plans name: every worker once there are plans enough.
int geplanteWerker() {
    // A set, because the same worker turns up on many plans. From 200 plans on, ersterWerker()
    // alone reaches all 200 workers; with fewer, the count depends on both formulas.
    QSet<int> w;
    for (int i = 1; i <= kTagplaene; ++i)
        w << ersterWerker(i) << zweiterWerker(i);
    // The 0 from zweiterWerker() is no worker and must not be counted.
    w.remove(0);
    return int(w.size());
}

// Fills one day so that the expected figures can be worked out by hand: one order, one customer,
// one work step and one working time model shared by all workers.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_werkerlastbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adresse", "arbeitsschritte", "maschinen", "person", "tagplan", "arbeitszeit",
                                     "arbeitszeitdetails", "schicht", "feiertag", "istzeit", "aufgaben", "kostst", "kategorien", "katzuordnung"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO arbeitszeit (aze_nid, aze_cbez) VALUES (1, 'Normal')"));
        // Weekdays count from 1 for Monday, as QDate::dayOfWeek() does, which bare() uses for its
        // lookup. Monday to Friday have 8 hours, the weekend 0; kTag therefore gives every worker
        // 8.
        for (int w = 1; w <= 7; ++w)
            d.exec(s("INSERT INTO arbeitszeitdetails (azd_nid, azd_nazeid, azd_nwotag, azd_cvon, azd_cbis, azd_nstunden) VALUES (?, 1, ?, '07:00', "
                     "'16:00', ?)"),
                   {w, w, w <= 5 ? 8.0 : 0.0});
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Stahlbau Nord')"));
        d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez) VALUES (1, 'Schweißen')"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (1, 11, 'AU-1', 1)"));
        QSqlQuery per(d.handle());
        per.prepare(s("INSERT INTO person (per_nid, per_cname, per_cnachname, per_cvorname, per_nazeid, per_nart) VALUES (?, ?, ?, 'M', 1, 0)"));
        for (int p = 1; p <= kWerker; ++p)
            bench::execPrepared(per, {p, s("W%1").arg(p), s("Werker %1").arg(p)});
        QSqlQuery ist(d.handle());
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nart, ist_ddatum, ist_tbeginn, ist_nte) VALUES (?, ?, 9, ?, ?, 4)"));
        // Workers 1, 11, 21 up to 191 are absent, 20 in all. Each loses the 4 hours in ist_nte,
        // which leaves 4 of the 8.
        for (int p = 1; p <= kWerker; p += 10)
            bench::execPrepared(ist, {p, p, time::stempel(QDateTime(kTag, QTime(16, 0))), time::stempel(QDateTime(kTag, QTime(8, 0)))});
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_mpos, adt_nmenge) VALUES (?, 1, ?, 'Treppengeländer', 1)"));
        for (int i = 1; i <= kPositionen; ++i)
            bench::execPrepared(pos, {i, QString::number(i)});
        // The date goes through the same conversion as in bare(). Its query compares tag_dfert for
        // equality, so a value stored in another form would not be found.
        const QVariant tag = db::toStorage(d.engine(), {QString::fromUtf8(mivo::fields::tagplan::tag_dfert), db::FieldType::Date}, db::Value(kTag));
        QSqlQuery tp(d.handle());
        // Each plan gets 120 in tag_nsoll and 60 in tag_nsoll2; bare() adds up the second. The
        // third and fourth worker columns are not named here.
        tp.prepare(s("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_dfert, tag_narbid, tag_nperid1, tag_nperid2, tag_nsoll, tag_nsoll2, tag_nsort) "
                     "VALUES (?, ?, ?, 1, ?, ?, 120, 60, ?)"));
        for (int i = 1; i <= kTagplaene; ++i)
            bench::execPrepared(tp, {i, 1 + i % kPositionen, tag, ersterWerker(i), zweiterWerker(i), i % 5});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The same figures straight from the engine: planned minutes per worker, model hours less absence.
double bare(db::Database& d) {
    const QString live = d.falseLiteral();
    const QVariant tag = db::toStorage(d.engine(), {QString::fromUtf8(mivo::fields::tagplan::tag_dfert), db::FieldType::Date}, db::Value(kTag));
    // The places in this column list matter: the loop below reads by number, 1 to 4 for the
    // workers, 7 for the minutes, 9 to 13 for the texts. The left joins keep a plan whose order
    // has no customer or which has no work step.
    QSqlQuery q = d.exec(s("SELECT t.tag_nid, t.tag_nperid1, t.tag_nperid2, t.tag_nperid3, t.tag_nperid4, t.tag_tstart, t.tag_nsoll, t.tag_nsoll2, "
                           "t.tag_nsort, a.auf_cfaufnr, d.adt_npos, d.adt_mpos, r.adr_cmatch, s.arb_cbez FROM tagplan t "
                           "JOIN auftragdetail d ON d.adt_nid = t.tag_nadtid JOIN auftrag a ON a.auf_nid = d.adt_naufid "
                           "LEFT JOIN adresse r ON r.adr_nid = a.auf_nadrid LEFT JOIN arbeitsschritte s ON s.arb_nid = t.tag_narbid "
                           "WHERE t.tag_dfert = ? AND t.row_deleted = %1 AND d.row_deleted = %1 AND a.row_deleted = %1")
                             .arg(live),
                         {tag});
    QHash<qint64, double> geplant;
    QStringList texte;
    while (q.next()) {
        // Puts together the text of each plan, so that the bare side reads and joins strings too.
        // Of adt_mpos only the first line is taken. Plan 3 begins with AU-1/4.
        texte << q.value(9).toString() + u'/' + q.value(10).toString() + q.value(11).toString().section(u'\n', 0, 0) + q.value(12).toString() +
                     q.value(13).toString();
        // The slot number is also the column number. Each named worker gets the full tag_nsoll2,
        // not a share of it; empty slots read as 0 and are passed over.
        for (int slot = 1; slot <= 4; ++slot)
            if (const qint64 p = q.value(slot).toLongLong(); p > 0)
                geplant[p] += q.value(7).toDouble();
    }
    QHash<qint64, double> kapa;
    // The left join keeps workers whose model has no row for this weekday; their hours read as 0.
    QSqlQuery m = d.exec(s("SELECT p.per_nid, p.per_cnachname, p.per_cvorname, z.azd_nstunden FROM person p LEFT JOIN arbeitszeitdetails z "
                           "ON z.azd_nazeid = p.per_nazeid AND z.azd_nwotag = ? WHERE p.row_deleted = %1")
                             .arg(live),
                         {kTag.dayOfWeek()});
    while (m.next())
        kapa.insert(m.value(0).toLongLong(), m.value(3).toDouble());
    // The range is half open, from the start of the day to before the start of the next. An
    // absence stamped 16:00 falls inside, one stamped at the following midnight does not.
    QSqlQuery a = d.exec(s("SELECT ist_nperid, SUM(ist_nte) FROM istzeit WHERE ist_nart >= 9 AND ist_ddatum >= ? AND ist_ddatum < ? AND row_deleted = %1 "
                           "GROUP BY ist_nperid")
                             .arg(live),
                         {time::stempel(kTag), time::stempel(kTag.addDays(1))});
    while (a.next())
        kapa[a.value(0).toLongLong()] -= a.value(1).toDouble();
    double summe = 0;
    // Load is planned minutes over available minutes; a worker without hours left adds 0, which
    // avoids the division by zero. With 2,000 plans, worker 2 is on 13 of them: 780 / (8 * 60) =
    // 1.625. Worker 1 is also on 13 but half absent: 780 / (4 * 60) = 3.25.
    for (auto it = geplant.cbegin(); it != geplant.cend(); ++it)
        summe += kapa.value(it.key()) != 0 ? it.value() / (kapa.value(it.key()) * 60.0) : 0;
    // Adding the number of texts makes the result depend on both parts of the work.
    return summe + texte.size();
}

void BM_Werkerlast(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    // A trial load outside the comparison. summe must hold one entry for each planned worker; if
    // not, the benchmark is marked as failed and ends without comparing.
    const auto last = production::dayplan::lastAufbauen(d, kTag, production::dayplan::Lastansicht::Person, 0);
    if (int(last.summe.size()) != geplanteWerker()) {
        state.SkipWithError("the load lacks workers");
        return;
    }
    // Both sides are given without a step before or after, as bare() just reads and the next round
    // finds the same data.
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(production::dayplan::lastAufbauen(d, kTag, production::dayplan::Lastansicht::Person, 0)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(d)); }, {}});
    // Taken from the trial load.
    state.counters["rows"] = double(last.zeilen.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the tenants are built, since they write time stamps made from local QDateTime
    // values.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto lauf = bench::registerPerEngine("BM_Werkerlast", BM_Werkerlast, 5);
    bench::run(argc, argv);
    std::printf("\nA day of %d day plans of %d workers (ours against the bare work, median of the iterations):\n", kTagplaene,
                geplanteWerker());
    bench::printRatios(lauf, "the board's load of a day", "(goal <= 2x)");
    // The scratch databases go while the QCoreApplication still exists.
    bench::perEngine<Tenant>().clear();
    // Withdraws the pointer to messages, which ends with main().
    frame::setMessageService(nullptr);
    return bench::finish();
}
