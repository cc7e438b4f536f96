// `checkurlaub` for every person and day of a year (a year overview) and `wotag` for every
// person and day of a month (a monthly sheet), against the bare engine reading the same rows
// through the same indexes with one query per row kind and call. Persons: MIVO_BENCH_PERSONS
// (default 200). Both sides' answers are compared before timing.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// A leap year of 366 days that begins on a Monday. The holiday list below and the labels printed
// in main() belong to this year.
constexpr int kJahr = 2024;

// Person keys run from 1 to this number; fill() and the loops of both sides rely on there being no
// gaps.
int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("zeit")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen", "istzeit",
                                     "aufgaben", "kostst"});
        fill(d);
    }
    db::Database& db() { return scratch_.db(); }

private:
    // Fills the tables so that each branch of the bare queries except the single-day shift
    // override finds rows: models with and without a Saturday, week overrides, holidays, absence
    // bookings and planned vacations. The values follow from the person number and the date, so
    // both engines get the same data.
    static void fill(db::Database& d) {
        db::Transaction tx(d);
        // Three models: day, early with Saturdays, night.
        const char* zeilen[][5] = {{"8", "07:00", "16:00", "8", "12:00-12:30"}, {"6", "06:00", "12:00", "6", ""},
                                   {"13", "07:00", "15:00", "8", ""},          {"9", "00:00", "00:00", "0", ""}};
        // Runs on over the models: three rows for model 1, four each for models 2 and 3. The bare
        // side reads a model's rows in this key order.
        qint64 azd = 0;
        for (int m = 1; m <= 3; ++m) {
            d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, ?)", F::arbeitszeit::kTable, F::arbeitszeit::aze_nid,
                               F::arbeitszeit::aze_cbez, F::arbeitszeit::aze_luebstd),
                   {m, QStringLiteral("Modell %1").arg(m), true});
            for (const auto& z : zeilen) {
                // Model 1 gets no Saturday row, so a Saturday counts 0 hours there and 6 in models
                // 2 and 3. Otherwise the three models have the same rows.
                if (m == 1 && QString::fromLatin1(z[0]) == QLatin1String("6"))
                    continue;
                d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                   F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nid, F::arbeitszeitdetails::azd_nazeid,
                                   F::arbeitszeitdetails::azd_nwotag, F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis,
                                   F::arbeitszeitdetails::azd_nstunden, F::arbeitszeitdetails::azd_cpause1),
                       {++azd, m, QString::fromLatin1(z[0]).toInt(), QString::fromLatin1(z[1]), QString::fromLatin1(z[2]),
                        QString::fromLatin1(z[3]).toDouble(), QString::fromLatin1(z[4])});
            }
        }
        // Only March 29, a Friday, falls into the month that wotag is measured over.
        const QDate holidays[] = {{kJahr, 1, 1}, {kJahr, 3, 29}, {kJahr, 4, 1}, {kJahr, 5, 1}, {kJahr, 5, 9}, {kJahr, 5, 20},
                                  {kJahr, 10, 3}, {kJahr, 12, 25}, {kJahr, 12, 26}};
        qint64 fei = 0;
        for (const QDate& h : holidays)
            d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, 'Feiertag')", F::feiertag::kTable, F::feiertag::fei_nid,
                               F::feiertag::fei_ddate, F::feiertag::fei_cbez),
                   {++fei, h});
        // The absence bookings below refer to these two keys through ist_nkosid2.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Urlaub', 2), (2, 'Krank', 4)", F::kostst::kTable,
                           F::kostst::kos_nid, F::kostst::kos_cbez, F::kostst::kos_ntyp));
        const QString person = db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, ?)", F::person::kTable, F::person::per_nid,
                                           F::person::per_cname, F::person::per_nazeid);
        // The week rows carry 0001-01-01 in sch_dtag. That marks them as valid for the whole week:
        // the bare week query asks for dates before the year 1000, and the query for a single day
        // never matches them.
        const QString schicht = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?)", F::schicht::kTable,
                                            F::schicht::sch_nid, F::schicht::sch_nperid, F::schicht::sch_nkw, F::schicht::sch_njahr,
                                            F::schicht::sch_nazeid, F::schicht::sch_dtag);
        const QString buchung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?)", F::istzeit::kTable,
                                            F::istzeit::ist_nid, F::istzeit::ist_nperid, F::istzeit::ist_nart, F::istzeit::ist_ddatum,
                                            F::istzeit::ist_nte, F::istzeit::ist_nkosid2);
        // The fixed 2 is the entry type that the bare vacation query filters on.
        const QString aufgabe = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, 2, ?, ?, ?, ?)", F::aufgaben::kTable,
                                            F::aufgaben::auf_nid, F::aufgaben::auf_ntyp, F::aufgaben::auf_nuser, F::aufgaben::auf_ddate,
                                            F::aufgaben::auf_tdateend, F::aufgaben::auf_nprio);
        qint64 sch = 0, ist = 0, auf = 0;
        for (int p = 1; p <= personen(); ++p) {
            // The model follows from the remainder: person 1 gets model 2, person 2 model 3,
            // person 3 model 1.
            d.execCached(person, {p, QStringLiteral("P%1").arg(p), 1 + p % 3});
            // Every fourth person works shifts: a week row in every other week.
            if (p % 4 == 0)
                for (int w = 1; w <= 52; w += 2)
                    d.execCached(schicht, {++sch, p, w, kJahr, 3, QDate(1, 1, 1)});
            // Weekends get no bookings, holidays on a weekday do.
            for (QDate t(kJahr, 1, 1); t.year() == kJahr; t = t.addDays(1)) {
                if (t.dayOfWeek() >= 6)
                    continue;
                // A work booking of every working day, and now and then an absence.
                d.execCached(buchung, {++ist, p, 2, time::stempel(QDateTime(t, QTime(15, 0))), 7.5, 0});
                // Falls on one day in 23 for each person, shifted by the person number. Person 1
                // is first hit on day 22, Monday, January 22: 1 + 22 is odd, so the booking is of
                // kind 9 with key 1 of kostst; an even sum gives kind 10 with key 2. Person 2's
                // day 21 is a Sunday and is skipped above. Both kinds lie above the 8 that the
                // bare query uses as its limit, the work bookings of kind 2 below it.
                if ((t.dayOfYear() + p) % 23 == 0)
                    d.execCached(buchung, {++ist, p, (p + t.day()) % 2 ? 9 : 10, time::stempel(QDateTime(t, QTime(16, 0))), 8,
                                           (p + t.day()) % 2 ? 1 : 2});
            }
            // Ten calendar days, weekends included, spread over 40 starting days. Person 45 starts
            // on July 6 (45 % 40 = 5) and ends on July 15 at 17:00. The late hour matters: the end
            // is compared with the stamp of the day asked for, so the last day still counts.
            const QDate urlaub = QDate(kJahr, 7, 1).addDays(p % 40);
            d.execCached(aufgabe, {++auf, p, urlaub, time::stempel(QDateTime(urlaub.addDays(9), QTime(17, 0))), 1 + p % 5});
        }
        tx.commit();
        // Needs the committed rows, so that the planner chooses the indexes by the real
        // distribution.
        d.exec(QStringLiteral("ANALYZE"));
    }

    bench::ScratchDatabase scratch_;
};

// The bare side of checkurlaub: the person's absence bookings of the day and the planned
// vacation covering it, each by its index; a weekday and holiday test of the date.
struct BareUrlaub {
    QString buchungen, aufgaben, feiertag;
    explicit BareUrlaub(db::Database& d) {
        const QString live = d.falseLiteral();
        // sqlText() fills the braces with table and column names, arg() then puts the engine's
        // literal for false in place of %1. The day is a half-open range of stamps, from its own
        // up to but not including the next day's, so a booking at any hour belongs to exactly one
        // day.
        buchungen = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} < ? AND {} > 8 AND \"row_deleted\" = %1 "
                                "ORDER BY {}",
                                F::istzeit::ist_nart, F::istzeit::ist_nkosid2, F::istzeit::ist_nte, F::istzeit::kTable,
                                F::istzeit::ist_nperid, F::istzeit::ist_ddatum, F::istzeit::ist_ddatum, F::istzeit::ist_nart,
                                F::istzeit::ist_nid)
                        .arg(live);
        // Finds vacations that began on or before the day and have not ended by then.
        aufgaben = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = 2 AND {} <= ? AND {} >= ? AND \"row_deleted\" = %1 "
                               "ORDER BY {}",
                               F::aufgaben::auf_nid, F::aufgaben::auf_nprio, F::aufgaben::kTable, F::aufgaben::auf_nuser,
                               F::aufgaben::auf_ntyp, F::aufgaben::auf_ddate, F::aufgaben::auf_tdateend, F::aufgaben::auf_nid)
                       .arg(live);
    }
    // The number of absent person-days, as a check against ours.
    int run(db::Database& d) const {
        int absent = 0;
        for (int p = 1; p <= personen(); ++p)
            for (QDate t(kJahr, 1, 1); t.year() == kJahr; t = t.addDays(1)) {
                // 0 means present. A booking sets its own kind, a vacation 100, and only while
                // nothing is set: a booking takes precedence.
                int art = 0;
                // The first row by key decides, but the loop goes on so that all rows are fetched.
                d.read(buchungen, {p, time::stempel(t), time::stempel(t.addDays(1))}, [&](QSqlQuery& q) {
                    while (q.next())
                        if (art == 0)
                            art = q.value(0).toInt();
                    return 0;
                });
                // Runs even when a booking was already found, so the work is the same for each
                // call: two queries, which makes 146,400 for 200 persons over 366 days.
                d.read(aufgaben, {p, t, time::stempel(t)}, [&](QSqlQuery& q) {
                    while (q.next())
                        if (art == 0)
                            art = 100;
                    return 0;
                });
                if (art != 0)
                    ++absent;
            }
        return absent;
    }
};

// Counts the absent person-days through Urlaubsabfrage, to be compared with BareUrlaub::run().
// With `vorrat` the persons and the whole year are announced before the first day is asked for;
// the answers must be the same either way.
int oursUrlaub(db::Database& d, bool vorrat) {
    // A new object for each call, so that nothing it holds carries over from one iteration to the
    // next.
    time::Urlaubsabfrage q(d);
    if (vorrat) {
        QList<qint64> alle;
        for (int p = 1; p <= personen(); ++p)
            alle << p;
        q.vorrat(alle, QDate(kJahr, 1, 1), QDate(kJahr, 12, 31));
    }
    int absent = 0;
    for (int p = 1; p <= personen(); ++p)
        for (QDate t(kJahr, 1, 1); t.year() == kJahr; t = t.addDays(1))
            if (q.tag(p, t).ntype != 0)
                ++absent;
    return absent;
}

// The bare side of wotag: the person's record, the day and week override, the model's rows
// and the holiday test of the date, each by its index.
struct BareWotag {
    QString person, tag, woche, zeilen, feiertag;
    explicit BareWotag(db::Database& d) {
        const QString live = d.falseLiteral();
        // The name is read along with the model, which is why run() takes the model from column 1.
        person = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::person::per_cname, F::person::per_nazeid,
                             F::person::kTable, F::person::per_nid)
                     .arg(live);
        // An override for one date. Rows without a model are left out, so a result of 0 in run()
        // can stand for "no override".
        tag = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <> 0 AND \"row_deleted\" = %1 ORDER BY {}",
                          F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_dtag,
                          F::schicht::sch_nazeid, F::schicht::sch_nid)
                  .arg(live);
        // The limit on sch_dtag separates week rows from rows for a single day; run() binds
        // 1000-01-01 to it.
        woche = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} < ? AND {} <> 0 AND \"row_deleted\" = %1 "
                            "ORDER BY {}",
                            F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_nkw,
                            F::schicht::sch_njahr, F::schicht::sch_dtag, F::schicht::sch_nazeid, F::schicht::sch_nid)
                    .arg(live);
        // Fetches all weekday rows of the model at once; run() picks the one that applies.
        zeilen = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                             F::arbeitszeitdetails::azd_nwotag, F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis,
                             F::arbeitszeitdetails::azd_nstunden, F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nazeid,
                             F::arbeitszeitdetails::azd_nid)
                     .arg(live);
        feiertag = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::feiertag::kTable,
                               F::feiertag::fei_ddate)
                       .arg(live);
    }
    // The target hours of the month, summed, as a check against ours.
    double run(db::Database& d) const {
        // Sums the hours over March. Person 1 (model 2) comes to 190: 20 weekdays of 8 hours
        // without the holiday, and five Saturdays of 6. Person 3 (model 1) has no Saturday hours
        // and comes to 160. Person 12, also of model 1 but on shifts, has model 3 in the odd weeks
        // and gains the Saturdays of weeks 9, 11 and 13: 178.
        double stunden = 0;
        for (int p = 1; p <= personen(); ++p)
            for (QDate t(kJahr, 3, 1); t.month() == 3; t = t.addDays(1)) {
                qint64 modell = 0;
                d.read(person, {p}, [&](QSqlQuery& q) {
                    if (q.next())
                        modell = q.value(1).toLongLong();
                    return 0;
                });
                qint64 ueber = 0;
                d.read(tag, {p, t}, [&](QSqlQuery& q) {
                    if (q.next())
                        ueber = q.value(0).toLongLong();
                    return 0;
                });
                // The week is asked for only when the day has no override of its own. The tenant
                // has no overrides for single days, so here each call makes five queries.
                if (ueber == 0) {
                    int jahr = 0;
                    // The year must come from weekNumber() and not from the date, as the two can
                    // differ at the turn of the year: December 30, 2024 belongs to week 1 of 2025.
                    const int kw = t.weekNumber(&jahr);
                    d.read(woche, {p, kw, jahr, QDate(1000, 1, 1)}, [&](QSqlQuery& q) {
                        if (q.next())
                            ueber = q.value(0).toLongLong();
                        return 0;
                    });
                }
                // From here on the override replaces the person's own model completely, its
                // holiday row included.
                if (ueber != 0)
                    modell = ueber;
                bool frei = false;
                d.read(feiertag, {t}, [&](QSqlQuery& q) {
                    frei = q.next() && q.value(0).toInt() > 0;
                    return 0;
                });
                // -1 stands for "no such row", because 0 hours is a valid entry. The holiday hours
                // need no such mark: without a row they are 0.
                double eigen = -1, mofr = -1, fei = 0;
                d.read(zeilen, {modell}, [&](QSqlQuery& q) {
                    while (q.next()) {
                        const int art = q.value(0).toInt();
                        // Weekday codes 1 to 7 match dayOfWeek(), 8 stands for Monday to Friday
                        // and 9 for a holiday. For the first two the first row by key wins, for
                        // the holiday the last.
                        if (art == t.dayOfWeek() && eigen < 0)
                            eigen = q.value(3).toDouble();
                        if (art == 8 && mofr < 0)
                            mofr = q.value(3).toDouble();
                        if (art == 9)
                            fei = q.value(3).toDouble();
                    }
                    return 0;
                });
                // The holiday comes first, then the row of the weekday itself, then the Monday to
                // Friday row. March 29 gives 0 although it is a Friday; a Saturday without its own
                // row falls through to 0 as well.
                stunden += frei ? fei : eigen >= 0 ? eigen : (t.dayOfWeek() <= 5 && mofr >= 0 ? mofr : 0);
            }
        return stunden;
    }
};

// Asks for the same persons and days as BareWotag::run() and sums the same figure. One query
// object serves the whole month and is new for each call.
double oursWotag(db::Database& d) {
    time::Modellabfrage q(d);
    double stunden = 0;
    for (int p = 1; p <= personen(); ++p)
        for (QDate t(kJahr, 3, 1); t.month() == 3; t = t.addDays(1))
            stunden += q.wotag(t, {}, p).zeile().stunden;
    return stunden;
}

void BM_Checkurlaub(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const BareUrlaub bare(t.db());
    const int a = oursUrlaub(t.db(), false), b = bare.run(t.db());
    // Three results have to agree: our routine day by day, the bare queries, and our routine with
    // the year read in advance.
    if (a != b || oursUrlaub(t.db(), true) != a) {
        // SkipWithError() does not leave the function, so the return is needed to keep differing
        // sides from being timed.
        state.SkipWithError(("the absent days differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    // Both sides only read, so there is nothing to set up or check around a run. DoNotOptimize()
    // keeps the otherwise unused count from being optimized away.
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(oursUrlaub(t.db(), false)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

// Only the timing of the variant that reads in advance; its answers are compared in
// BM_Checkurlaub, against the same bare side.
void BM_CheckurlaubVorrat(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const BareUrlaub bare(t.db());
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(oursUrlaub(t.db(), true)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

void BM_Wotag(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const BareWotag bare(t.db());
    const double a = oursWotag(t.db()), b = bare.run(t.db());
    // An exact comparison of doubles works here because the summed hours are 0, 6 or 8: whole
    // numbers add up without rounding. Fractional hours in the models would call for a tolerance.
    if (a != b) {
        state.SkipWithError(("the target hours differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(oursWotag(t.db())); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;  // the feature switches read with their defaults
    const auto urlaub = bench::registerPerEngine("checkurlaub", BM_Checkurlaub, 3);
    const auto vorrat = bench::registerPerEngine("checkurlaub_vorrat", BM_CheckurlaubVorrat, 3);
    const auto wotag = bench::registerPerEngine("wotag", BM_Wotag, 5);
    // Must come before the ratios are printed, as they are looked up under the keys that the
    // benchmarks pass to compare().
    bench::run(argc, argv);
    std::printf("\nModel queries, %d persons (routine / bare indexed queries of the same rows):\n", personen());
    for (const auto& k : urlaub)
        bench::printRatio(bench::engineName(k.engine), "checkurlaub, 366 days", k.key, "(goal <= 2x)");
    for (const auto& k : vorrat)
        bench::printRatio(bench::engineName(k.engine), "checkurlaub with the year's bookings read at once", k.key, "(goal <= 2x)");
    for (const auto& k : wotag)
        bench::printRatio(bench::engineName(k.engine), "wotag, 31 days", k.key, "(goal <= 2x)");
    // The tenants are released while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
