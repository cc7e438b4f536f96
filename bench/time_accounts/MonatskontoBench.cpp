// The day rows and week closes of a month for every person (computation only, no workbook),
// against the bare engine reading the same rows: the person, the period's working days and
// bookings at once, and per day the day and week override and the holiday test that the
// model query needs. Persons: MIVO_BENCH_PERSONS (default 200). Both sides' hour sums are
// compared before timing.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "output/Tabellenmappe.h"
#include "time/accounts/Anwesenheitsliste.h"
#include "time/accounts/Monatskonto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// The month runs from a Friday to a Sunday and holds 21 weekdays. fill() lays its rows between the
// same two dates that both sides query, so the expected sums follow from this line.
const QDate kVon(2024, 3, 1), kBis(2024, 3, 31);

// Read again on each call by fill(), ours(), Bare::run(), schreibzeit() and main(), which all
// count persons from 1 to this number. The setting therefore has to stay the same for the whole
// process.
int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }

// One scratch database per engine, filled in the constructor and from then on just read. The
// check, the timed runs and the workbook part all take it from bench::perEngine, so they work on
// the same rows.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("konten")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "adresse", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen",
                                     "arbeitszeitist", "istzeit", "kostst"});
        fill(d);
    }
    db::Database& db() { return scratch_.db(); }

private:
    static void fill(db::Database& d) {
        // One transaction spans the whole fill, which spares a commit per row. With 200 persons
        // that is 200 x 21 x 4 = 16,800 day and booking rows.
        db::Transaction tx(d);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Tag', ?)", F::arbeitszeit::kTable, F::arbeitszeit::aze_nid,
                           F::arbeitszeit::aze_cbez, F::arbeitszeit::aze_luebstd),
               {true});
        const QString zeile = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, 1, ?, '07:00', '15:30', ?)",
                                          F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nid,
                                          F::arbeitszeitdetails::azd_nazeid, F::arbeitszeitdetails::azd_nwotag,
                                          F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis,
                                          F::arbeitszeitdetails::azd_nstunden);
        d.exec(zeile, {1, 8, 8.0});
        d.exec(zeile, {2, 13, 8.0});
        // The holiday falls on a Friday, so it meets both conditions of the extra 8 hours in
        // Bare::run(). On a weekend it would leave the sums unchanged and the holiday rule would
        // go unchecked.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, ?, 'Karfreitag')", F::feiertag::kTable, F::feiertag::fei_nid,
                           F::feiertag::fei_ddate, F::feiertag::fei_cbez),
               {QDate(2024, 3, 29)});
        // The keys 1 and 2 are what ist_nkosid2 of the bookings below points to. The stamps carry
        // 0 there, which matches neither row.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Urlaub', 2), (2, 'Montage', 1)", F::kostst::kTable,
                           F::kostst::kos_nid, F::kostst::kos_cbez, F::kostst::kos_ntyp));
        const QString person = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, ?, 1, ?)", F::person::kTable,
                                           F::person::per_nid, F::person::per_cname, F::person::per_nazeid, F::person::per_nminstd2);
        const QString tag = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, '07:00', '16:00', 0.5)",
                                        F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nid, F::arbeitszeitist::azi_nperid,
                                        F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_cvon, F::arbeitszeitist::azi_cbis,
                                        F::arbeitszeitist::azi_npause);
        const QString buchung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                            F::istzeit::kTable, F::istzeit::ist_nid, F::istzeit::ist_nperid, F::istzeit::ist_naziid,
                                            F::istzeit::ist_nart, F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::istzeit::ist_nkosid2);
        // Both keys run on across all persons and are raised before use, so they start at 1. azi
        // keeps the key of the day row just written, and the three bookings of that day refer to
        // it.
        qint64 azi = 0, ist = 0;
        for (int p = 1; p <= personen(); ++p) {
            d.execCached(person, {p, QStringLiteral("P%1").arg(p), p % 2 ? 40.0 : 0.0});
            for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
                if (t.dayOfWeek() >= 6)
                    continue;
                d.execCached(tag, {++azi, p, t});
                // Spreads the vacation days so that they differ from person to person. Person 2
                // gets the 15th (15 + 2 = 17), person 16 gets the 1st and the 18th (17 and 34),
                // and person 1 gets none, because the 16th is a Saturday.
                const bool urlaub = (t.day() + p) % 17 == 0;
                // Come, go and one booking of 8.5 hours per day. The last is stamped 15:59, a
                // minute before the go, so a reading ordered by stamp meets it between the two
                // although its key is the highest.
                d.execCached(buchung, {++ist, p, azi, 7, time::stempel(QDateTime(t, QTime(7, 0))), 0.0, 0});
                d.execCached(buchung, {++ist, p, azi, 8, time::stempel(QDateTime(t, QTime(16, 0))), 0.0, 0});
                d.execCached(buchung, {++ist, p, azi, urlaub ? 10 : 2, time::stempel(QDateTime(t, QTime(15, 59))), 8.5, urlaub ? 1 : 2});
            }
        }
        tx.commit();
        // Gathers the planner's statistics once the rows are in, so that the queries of both sides
        // are planned for filled tables and not for empty ones.
        d.exec(QStringLiteral("ANALYZE"));
    }
    bench::ScratchDatabase scratch_;
};

// A person for whom rechnen() gives no result adds nothing, which then shows as a difference from
// the bare sum. The calculator is built anew on each call, so what it holds does not carry over
// from one timed run to the next.
double ours(db::Database& d) {
    time::accounts::Monatsrechnung r(d);
    time::accounts::Optionen o;
    o.stempelzeiten = true;
    double summe = 0;
    for (int p = 1; p <= personen(); ++p)
        if (auto k = r.rechnen(p, kVon, kBis, kVon, o))
            summe += k->istMonat;
    return summe;
}

// The constructor builds the six statement texts once, outside the timing; run() then just binds
// and reads. In the five statements with a deleted filter, sqlText() fills the braces with names
// first and arg() puts the literal in for %1 afterwards.
struct Bare {
    QString person, tage, buchungen, tag, woche, feiertag;
    explicit Bare(db::Database& d) {
        // Engines spell a false value differently, so the literal comes from the database object
        // and is written into the text instead of being bound.
        const QString live = d.falseLiteral();
        person = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", F::person::per_cname, F::person::per_nazeid,
                             F::person::per_nminstd2, F::person::kTable, F::person::per_nid);
        tage = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1 "
                           "ORDER BY {}, {}",
                           F::arbeitszeitist::azi_nid, F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_cvon,
                           F::arbeitszeitist::azi_cbis, F::arbeitszeitist::azi_npause, F::arbeitszeitist::kTable,
                           F::arbeitszeitist::azi_nperid, F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_ddatum,
                           F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_nid)
                   .arg(live);
        // The join has to be a left one: the come and go stamps have no row in kostst and would
        // drop out of an inner join. The upper bound is exclusive, unlike that of the day rows
        // above.
        buchungen = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, k.{} FROM {} i LEFT JOIN {} k ON k.{} = i.{} WHERE i.{} = ? "
                                "AND i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %1 ORDER BY i.{}, i.{}",
                                F::istzeit::ist_naziid, F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::istzeit::ist_nart,
                                F::kostst::kos_ntyp, F::istzeit::kTable, F::kostst::kTable, F::kostst::kos_nid,
                                F::istzeit::ist_nkosid2, F::istzeit::ist_nperid, F::istzeit::ist_ddatum, F::istzeit::ist_ddatum,
                                F::istzeit::ist_ddatum, F::istzeit::ist_nid)
                        .arg(live);
        // fill() leaves schicht empty, so this finds no row and run() goes on to the week
        // statement for each day. That makes 3 statements a day, or 3 x 31 + 3 = 96 per person.
        tag = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", F::schicht::sch_nazeid,
                          F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_dtag)
                  .arg(live);
        woche = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", F::schicht::sch_nazeid,
                            F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_nkw, F::schicht::sch_njahr)
                    .arg(live);
        feiertag = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::feiertag::kTable,
                               F::feiertag::fei_ddate)
                       .arg(live);
    }
    // Attendance of the month (span less break, plus the holiday's 8 h), as a check.
    double run(db::Database& d) const {
        double summe = 0;
        for (int p = 1; p <= personen(); ++p) {
            // The row is fetched for its cost alone; nothing below uses it.
            d.read(person, {p}, [](QSqlQuery& q) { return q.next(); });
            QHash<QDate, double> tagStunden;
            d.read(tage, {p, kVon, kBis}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const QTime a = QTime::fromString(q.value(2).toString(), QStringLiteral("hh:mm"));
                    const QTime b = QTime::fromString(q.value(3).toString(), QStringLiteral("hh:mm"));
                    // Adds instead of assigning, so that several attendance rows of one day would
                    // be summed. Each row is rounded on its own before it is added.
                    tagStunden[q.value(1).toDate()] += time::runden2(a.secsTo(b) / 3600.0 - q.value(4).toDouble());
                }
                return 0;
            });
            double gebucht = 0;
            // The bound two days after the month's end is exclusive: 31 March becomes 2 April, so
            // stamps of 1 April are still read.
            d.read(buchungen, {p, time::stempel(kVon), time::stempel(kBis.addDays(2))}, [&](QSqlQuery& q) {
                while (q.next())
                    gebucht += q.value(2).toDouble();
                return 0;
            });
            // The booked hours are not part of the checked sum. Without this the compiler could
            // drop the adding up, and the bare side would look faster than it is.
            benchmark::DoNotOptimize(gebucht);
            for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
                bool ueber = d.read(tag, {p, t}, [](QSqlQuery& q) { return q.next(); });
                if (!ueber) {
                    int jahr = 0;
                    // Week and year belong together: weekNumber() sets the year the ISO week
                    // counts to, which near New Year can differ from the calendar year. 30
                    // December 2024 is in week 1 of 2025.
                    const int kw = t.weekNumber(&jahr);
                    d.read(woche, {p, kw, jahr}, [](QSqlQuery& q) { return q.next(); });
                }
                // COUNT(*) returns a row even when nothing matches, so the number decides here and
                // not whether a row came.
                const bool frei = d.read(feiertag, {t}, [](QSqlQuery& q) { return q.next() && q.value(0).toInt() > 0; });
                // value() yields 0 for a day without attendance and does not insert it. The
                // holiday's hours come on top of worked ones, so 29 March counts 8.5 + 8 = 16.5.
                summe += tagStunden.value(t) + (frei && t.dayOfWeek() <= 5 ? 8.0 : 0.0);
            }
        }
        return summe;
    }
};

void BM_Monatskonto(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const Bare bare(t.db());
    const double a = ours(t.db()), b = bare.run(t.db());
    // Compares with a tolerance because both sums are built from many floating-point additions. On
    // a real difference the benchmark ends with an error and no time is taken, since a ratio
    // between unequal results would say nothing.
    if (std::abs(a - b) > 0.001) {
        state.SkipWithError(("the month's hours differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    // The parts before and after each timed run stay empty: both sides just read, so there is
    // nothing to reset between iterations.
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(ours(t.db())); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

// The workbook alone, timed apart: the sheets of the computed months written and saved.
void schreibzeit(db::Engine engine) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    time::accounts::Monatsrechnung r(t.db());
    time::accounts::Optionen o;
    o.stempelzeiten = true;
    // The months are computed and kept before the clock starts, so the times printed below hold
    // none of the computation.
    std::vector<time::accounts::Monatskonto> konten;
    for (int p = 1; p <= personen(); ++p)
        if (auto k = r.rechnen(p, kVon, kBis, kVon, o))
            konten.push_back(std::move(*k));
    QTemporaryDir dir;
    QElapsedTimer uhr;
    uhr.start();
    output::Tabellenmappe mappe;
    for (const auto& k : konten) {
        output::Tabellenblatt& b = mappe.blattVorne(QStringLiteral("Übersicht_") + k.kurzname);
        time::accounts::tageszeilenSchreiben(b, k, o);
        time::accounts::rahmenSchreiben(b, k, kBis);
    }
    // The clock is not restarted. This reading covers building the sheets, and the file's share is
    // the later reading less this one.
    const qint64 blaetter = uhr.elapsed();
    QString fehler;
    // A failure comes back through fehler and not as an exception; the printout then marks the
    // time as belonging to a file that was not written.
    mappe.schreiben(dir.filePath(QStringLiteral("a.xlsx")), fehler);
    std::printf("  %-10s workbook of %zu sheets: cells %lld ms, file %lld ms%s\n", bench::engineName(engine).c_str(), konten.size(),
                blaetter, uhr.elapsed() - blaetter, fehler.isEmpty() ? "" : " (not written)");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The returned entries carry the engine and the key under which the times are filed, which the
    // ratio lines and the workbook part below need after the run.
    const auto konten = bench::registerPerEngine("monatskonto", BM_Monatskonto, 3);
    bench::run(argc, argv);
    std::printf("\nAttendance list day rows, %d persons x 31 days (computation / bare queries of the same rows):\n", personen());
    for (const auto& k : konten)
        bench::printRatio(bench::engineName(k.engine), "day rows and week closes", k.key, "(goal <= 3x)");
    std::printf("Writing, timed apart:\n");
    for (const auto& k : konten)
        schreibzeit(k.engine);
    // Has to come after schreibzeit(), which still uses the tenants, and releases the scratch
    // databases while the application object and the context are alive.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
