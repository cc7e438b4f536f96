// The standard layout's figures of a month for every person (computation only, no workbook),
// against the bare engine reading the same rows: the persons, per day the persons' models and
// overrides, the month's working days, the overtime taken, the carry-over records, the year's
// vacation bookings and the models and overrides of their dates, all set-wise as the list reads
// them. Persons: MIVO_BENCH_PERSONS
// (default 200). Both sides' actual hours are compared before timing.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "time/lists/Ueberstundenliste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// The month appears again as the plain numbers 6 and 2024 in ours and schreibzeit; all of them
// have to change together, or the two sides would add up different days.
const QDate kVon(2024, 6, 1), kBis(2024, 6, 30);
// A Wednesday, so the holiday takes away a working day: June 2024 has 20 weekdays, of which 19
// remain.
const QDate kFeiertag(2024, 6, 12);

int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }

// Yields 1 to personen(), the same ids that fill gives the persons.
QList<qint64> ids() {
    QList<qint64> out;
    for (int p = 1; p <= personen(); ++p)
        out << p;
    return out;
}

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("ueberstunden")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "adresse", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen",
                                     "arbeitszeitist", "istzeit", "kostst", "zeitübertrag"});
        fill(d);
    }
    db::Database& db() { return scratch_.db(); }

private:
    // Gives every person the same model and then one day record with one booking for each working
    // day from 1 January to the end of the month. Only June counts towards the hours; the earlier
    // months are there for the vacation query, which looks at the year so far. No shift rows are
    // written, so the override queries run but find nothing.
    static void fill(db::Database& d) {
        db::Transaction tx(d);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'Tag')", F::arbeitszeit::kTable, F::arbeitszeit::aze_nid,
                           F::arbeitszeit::aze_cbez));
        const QString zeile = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, 1, ?, '07:00', '15:30', ?)",
                                          F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nid,
                                          F::arbeitszeitdetails::azd_nazeid, F::arbeitszeitdetails::azd_nwotag,
                                          F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis,
                                          F::arbeitszeitdetails::azd_nstunden);
        d.exec(zeile, {1, 8, 8.0});
        d.exec(zeile, {2, 13, 7.0});
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, ?, 'Feiertag')", F::feiertag::kTable, F::feiertag::fei_nid,
                           F::feiertag::fei_ddate, F::feiertag::fei_cbez),
               {kFeiertag});
        // Id and type differ: vacation is id 1 with type 2, compensation id 2 with type 3.
        // Bookings refer to the id, whereas the queries in Bare filter by the type.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Urlaub', 2), (2, 'Ausgleich', 3), (3, 'Montage', 1)", F::kostst::kTable,
                           F::kostst::kos_nid, F::kostst::kos_cbez, F::kostst::kos_ntyp));
        const QString person = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, 1, 3, 30)", F::person::kTable,
                                           F::person::per_nid, F::person::per_cname, F::person::per_cnummer, F::person::per_nazeid,
                                           F::person::per_nkosid, F::person::per_njurlaub);
        const QString tag = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?)", F::arbeitszeitist::kTable,
                                        F::arbeitszeitist::azi_nid, F::arbeitszeitist::azi_nperid, F::arbeitszeitist::azi_ddatum,
                                        F::arbeitszeitist::azi_nstd, F::arbeitszeitist::azi_nspesen);
        const QString buchung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                            F::istzeit::kTable, F::istzeit::ist_nid, F::istzeit::ist_nperid, F::istzeit::ist_naziid,
                                            F::istzeit::ist_nart, F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::istzeit::ist_nkosid2);
        const QString uebertrag = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, 4.5, 12)",
                                              F::zeituebertrag::kTable, F::zeituebertrag::ztu_nid, F::zeituebertrag::ztu_nperid,
                                              F::zeituebertrag::ztu_njahr, F::zeituebertrag::ztu_nmonat, F::zeituebertrag::ztu_nueber,
                                              F::zeituebertrag::ztu_nresturl);
        qint64 azi = 0, ist = 0, ztu = 0;
        for (int p = 1; p <= personen(); ++p) {
            d.execCached(person, {p, QStringLiteral("P%1").arg(p), QString::number(1000 + p)});
            // The three records lie in 2023 and 2024, the two years the carry-over query asks for,
            // so it returns three rows per person, 600 at the default.
            for (const auto& [jahr, monat] : {std::pair{2023, 12}, std::pair{2024, 5}, std::pair{2024, 6}})
                d.execCached(uebertrag, {++ztu, p, jahr, monat});
            // Working days of the year up to the month, with vacation now and then.
            for (QDate t(2024, 1, 1); t <= kBis; t = t.addDays(1)) {
                // Qt numbers the weekdays from Monday as 1, so 6 and 7 are the weekend.
                if (t.dayOfWeek() >= 6 || t == kFeiertag)
                    continue;
                // Adding the person's number shifts the vacation days from person to person, so
                // the dates differ and the later lookup by date has many small groups. For person
                // 1 the first is 18 January (day 18, sum 19), the first compensation day 22
                // January (day 22, sum 23).
                const bool urlaub = (t.dayOfYear() + p) % 19 == 0;
                const bool ausgleich = (t.dayOfYear() + p) % 23 == 0;
                // A vacation day is recorded with 0 hours; its 8 hours appear in the booking
                // alone. The actual hours of the month therefore leave it out.
                d.execCached(tag, {++azi, p, t, urlaub ? 0.0 : 8.25, 1.5});
                // Vacation is tested first and wins if both rules hold, which needs a sum of 437
                // (19 x 23) and so cannot happen with 200 persons, as 182 + 200 is less. The last
                // value is the cost centre id; ordinary bookings carry 0, which the inner joins on
                // cost centres drop.
                if (urlaub)
                    d.execCached(buchung, {++ist, p, azi, 9, time::stempel(QDateTime(t, QTime(16, 0))), 8.0, 1});
                else if (ausgleich)
                    d.execCached(buchung, {++ist, p, azi, 14, time::stempel(QDateTime(t, QTime(16, 0))), 2.0, 2});
                else
                    d.execCached(buchung, {++ist, p, azi, 2, time::stempel(QDateTime(t, QTime(15, 0))), 8.25, 0});
            }
        }
        tx.commit();
        // Fresh tables have no statistics yet. Collecting them after the rows are in lets the
        // engine plan with real sizes, for both sides alike.
        d.exec(QStringLiteral("ANALYZE"));
    }
    bench::ScratchDatabase scratch_;
};

// Reduces the whole calculation to the sum of the actual hours, the one figure that Bare::run can
// also work out and be compared with.
double ours(db::Database& d, const QList<qint64>& p) {
    const time::lists::Ueberstundenrechnung r = time::lists::ueberstundenRechnen(d, p, 6, 2024, false);
    double summe = 0;
    for (const auto& w : r.zeilen)
        summe += w.ist;
    return summe;
}

// The same statements, bound the same way, with only the sums the rows give.
struct Bare {
    QString personen, tagPersonen, wochen, tagesschichten, model, feiertage, tage, genommen, uebertraege, urlaub;
    // Prepares the texts once, outside the timed part. sqlText fills the braces with names, and
    // arg then puts the engine's literal for false at every %1. Most texts end in "IN " because
    // run appends the bracketed list of persons, so that condition has to stay the last one.
    explicit Bare(db::Database& d) {
        const QString nein = d.falseLiteral();
        personen = db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, k.{}, p.{}, p.{}, p.{}, p.{} FROM {} p LEFT JOIN {} k ON k.{} = p.{} "
                               u"AND k.\"row_deleted\" = %1 WHERE p.\"row_deleted\" = %1 AND p.{} IN ",
                               F::person::per_nid, F::person::per_cnummer, F::person::per_cnachname, F::person::per_cvorname,
                               F::person::per_cname, F::kostst::kos_cbez, F::person::per_nminstd, F::person::per_njurlaub,
                               F::person::per_nstlohn, F::person::per_laushilfe, F::person::kTable, F::kostst::kTable,
                               F::kostst::kos_nid, F::person::per_nkosid, F::person::per_nid)
                       .arg(nein);
        tagPersonen = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN ", F::person::per_nid,
                                  F::person::per_cname, F::person::per_nazeid, F::person::kTable, F::person::per_nid)
                          .arg(nein);
        wochen = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 AND {} IN ", F::schicht::sch_nperid,
                             F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_nkw, F::schicht::sch_njahr,
                             F::schicht::sch_nperid)
                     .arg(nein);
        tagesschichten = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1 AND {} IN ",
                                     F::schicht::sch_nperid, F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_dtag,
                                     F::schicht::sch_nazeid, F::schicht::sch_nperid)
                             .arg(nein);
        model = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 1", F::arbeitszeitdetails::azd_nwotag, F::arbeitszeitdetails::azd_nstunden,
                            F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nazeid);
        feiertage = db::sqlText(u"SELECT {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1", F::feiertag::fei_ddate,
                                F::feiertag::kTable, F::feiertag::fei_ddate, F::feiertag::fei_ddate)
                        .arg(nein);
        tage = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1 AND {} IN ",
                           F::arbeitszeitist::azi_nperid, F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_nstd,
                           F::arbeitszeitist::azi_nspesen, F::arbeitszeitist::kTable, F::arbeitszeitist::azi_ddatum,
                           F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_nperid)
                   .arg(nein);
        // Sums per person but has no GROUP BY here: it must follow the list of persons and is
        // added in run.
        genommen = db::sqlText(u"SELECT a.{}, SUM(i.{}) FROM {} i JOIN {} a ON a.{} = i.{} AND a.\"row_deleted\" = %1 JOIN {} k ON k.{} = i.{} "
                               u"AND k.\"row_deleted\" = %1 WHERE k.{} = 3 AND i.\"row_deleted\" = %1 AND a.{} >= ? AND a.{} <= ? AND a.{} IN ",
                               F::arbeitszeitist::azi_nperid, F::istzeit::ist_nte, F::istzeit::kTable, F::arbeitszeitist::kTable,
                               F::arbeitszeitist::azi_nid, F::istzeit::ist_naziid, F::kostst::kTable, F::kostst::kos_nid,
                               F::istzeit::ist_nkosid2, F::kostst::kos_ntyp, F::arbeitszeitist::azi_ddatum,
                               F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_nperid)
                       .arg(nein);
        uebertraege = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1 AND {} IN ",
                                  F::zeituebertrag::ztu_nperid, F::zeituebertrag::ztu_njahr, F::zeituebertrag::ztu_nmonat,
                                  F::zeituebertrag::ztu_nresturl, F::zeituebertrag::ztu_nueber, F::zeituebertrag::ztu_nzusch,
                                  F::zeituebertrag::ztu_nueberakt, F::zeituebertrag::ztu_nverfall, F::zeituebertrag::ztu_nuausbez,
                                  F::zeituebertrag::ztu_anspruch, F::zeituebertrag::kTable, F::zeituebertrag::ztu_njahr,
                                  F::zeituebertrag::ztu_njahr, F::zeituebertrag::ztu_nperid)
                          .arg(nein);
        // The end of the range is exclusive, unlike in the other queries, because ist_ddatum
        // carries a time of day.
        urlaub = db::sqlText(u"SELECT i.{}, i.{}, i.{} FROM {} i JOIN {} k ON k.{} = i.{} AND k.\"row_deleted\" = %1 JOIN {} a ON a.{} = i.{} "
                             u"AND a.\"row_deleted\" = %1 WHERE i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %1 AND k.{} = 2 AND i.{} IN ",
                             F::istzeit::ist_nperid, F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::istzeit::kTable, F::kostst::kTable,
                             F::kostst::kos_nid, F::istzeit::ist_nkosid2, F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nid,
                             F::istzeit::ist_naziid, F::istzeit::ist_ddatum, F::istzeit::ist_ddatum, F::kostst::kos_ntyp,
                             F::istzeit::ist_nperid)
                     .arg(nein);
    }
    // Actual hours of the month (day records plus the holiday's credit), as a check.
    double run(db::Database& d, const QList<qint64>& p) const {
        QVariantList ids;
        for (qint64 id : p)
            ids << id;
        const QString in = QLatin1Char('(') + db::placeholders(ids.size()) + QLatin1Char(')');
        // The persons' placeholders stand at the end of each text, so the ids must follow the
        // other values. The list is taken by value, so the caller's stays unchanged.
        const auto mit = [&](QVariantList vorne) {
            vorne.append(ids);
            return vorne;
        };
        // Only steps through the rows without reading their values, for results that add nothing
        // to the sum.
        const auto alle = [](QSqlQuery q) {
            int n = 0;
            while (q.next())
                ++n;
            return n;
        };
        alle(d.exec(personen + in, ids));
        alle(d.exec(model));
        alle(d.exec(feiertage, {QDate(2024, 1, 1), QDate(2024, 12, 31)}));
        // The persons' models and overrides of a date, as the model query needs them.
        const auto modelleAm = [&](const QDate& t, const QVariantList& wer) {
            const QString hier = QLatin1Char('(') + db::placeholders(wer.size()) + QLatin1Char(')');
            int jahr = 0;
            // weekNumber returns the ISO week and sets the year it belongs to, which can differ
            // from the calendar year: 30 December 2024 is in week 1 of 2025. Taking t.year()
            // instead would look up the wrong week around New Year.
            const int kw = t.weekNumber(&jahr);
            QVariantList w{kw, jahr}, tg{t};
            w.append(wer);
            tg.append(wer);
            alle(d.exec(tagPersonen + hier, wer));
            alle(d.exec(wochen + hier, w));
            alle(d.exec(tagesschichten + hier, tg));
        };
        double feiertag = 0;
        // Asks for the models day by day, 30 dates with three queries each, so 90 statements for
        // June whatever the number of persons.
        for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
            modelleAm(t, ids);
            // The holiday has no day record, so its hours are added by hand. The 7 has to equal
            // what the calculation credits for that day from the seeded model, or the comparison
            // before timing fails.
            if (t == kFeiertag)
                feiertag = 7;
        }
        double summe = 0;
        QSqlQuery q = d.exec(tage + in, mit({kVon, kBis}));
        while (q.next())
            summe += q.value(2).toDouble();
        alle(d.exec(genommen + in + QStringLiteral(" GROUP BY a.azi_nperid"), mit({kVon, kBis})));
        alle(d.exec(uebertraege + in, mit({2023, 2024})));
        // Groups the vacation bookings by date, so each date costs three queries for all of its
        // persons together instead of three per booking.
        QMap<QDate, QVariantList> urlaubstage;
        // The upper limit is the start of 1 July: a booking at 16:00 on 30 June would lie after a
        // limit set to the start of that day. Both limits pass through stempel, as the stored
        // values did, so they compare in the same form.
        QSqlQuery u = d.exec(urlaub + in, mit({time::stempel(QDate(2024, 1, 1)), time::stempel(kBis.addDays(1))}));
        while (u.next()) {
            // Depending on the driver the column arrives as a date with time or as text. From text
            // the first ten characters are taken, the ISO date, and the time is dropped.
            const QVariant v = u.value(1);
            urlaubstage[v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : QDate::fromString(v.toString().left(10), Qt::ISODate)]
                << u.value(0);
        }
        for (auto it = urlaubstage.cbegin(); it != urlaubstage.cend(); ++it)
            modelleAm(it.key(), *it);
        // Every person gets the holiday's credit. Person 1 as an example: 19 working days less the
        // vacation on 18 June leave 18 x 8.25 = 148.5, and with 7 for the holiday 155.5 hours.
        return summe + feiertag * double(p.size());
    }
};

void BM_Ueberstunden(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const Bare bare(t.db());
    const QList<qint64> p = ids();
    // Each side runs once before the timing, so neither is the first to touch the tables when
    // measured.
    const double a = ours(t.db(), p), b = bare.run(t.db(), p);
    // The tolerance allows for rounding in sums added in a different order. Above it the benchmark
    // is skipped with both figures in the message, since a ratio between different results would
    // mean nothing.
    if (std::abs(a - b) > 0.001) {
        state.SkipWithError(("the actual hours differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(ours(t.db(), p)); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db(), p)); }, {}});
}

// The workbook alone, timed apart.
void schreibzeit(db::Engine engine) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const time::lists::Ueberstundenrechnung r = time::lists::ueberstundenRechnen(t.db(), ids(), 6, 2024, false);
    time::lists::Ueberstundenauftrag a;
    // Has to name the month the rows were calculated for, which is given as 6 and 2024 above.
    a.monat = kVon;
    a.jetzt = QDateTime::currentDateTime();
    a.gesamt = true;
    // The directory is removed with its contents when the function returns, so no workbook is left
    // behind.
    QTemporaryDir dir;
    QElapsedTimer uhr;
    uhr.start();
    output::Tabellenmappe mappe;
    time::lists::standardblatt(mappe.blattHinten(QStringLiteral("Überstunden")), r, a);
    // An intermediate reading of a clock that keeps running. The time for the file is the final
    // reading less this one: 40 ms here and 100 ms at the end would print as 40 and 60.
    const qint64 zellen = uhr.elapsed();
    // Filled by schreiben when the file could not be written; the line then ends in "(not
    // written)", so its time is not mistaken for a full write.
    QString fehler;
    mappe.schreiben(dir.filePath(QStringLiteral("a.xlsx")), fehler);
    std::printf("  %-10s sheet of %zu persons: cells %lld ms, file %lld ms%s\n", bench::engineName(engine).c_str(), r.zeilen.size(),
                zellen, uhr.elapsed() - zellen, fehler.isEmpty() ? "" : " (not written)");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // Each entry pairs an engine with the key its results are stored under, so the loops below
    // cover exactly the engines that were registered.
    const auto keys = bench::registerPerEngine("ueberstundenliste", BM_Ueberstunden, 3);
    bench::run(argc, argv);
    std::printf("\nOvertime list, %d persons x one month (computation / bare queries of the same rows):\n", personen());
    for (const auto& k : keys)
        bench::printRatio(bench::engineName(k.engine), "overtime list figures", k.key, "(goal <= 2x)");
    std::printf("Writing, timed apart:\n");
    // Needs the seeded databases again and therefore has to run before they are cleared.
    for (const auto& k : keys)
        schreibzeit(k.engine);
    // Done by hand, so the databases go while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
