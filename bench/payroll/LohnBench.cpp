// `lohn.txt` for MIVO_BENCH_PERSONS persons (default 200) over the 31 days of March, against
// the bare engine reading the same rows through the same indexes (the person, the day records,
// the absence bookings with their centre's kind, and per day the person's model, overrides,
// rows and holiday) and printing the same fixed lines. Both sides' present hours are compared
// before timing.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "time/payroll/Lohnexport.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;

namespace {

// Both ends are inclusive. The month begins on a Sunday and has 22 days from Monday to Friday, so
// each person gets 22 day records but 31 printed lines.
const QDate kVon(2015, 3, 1), kBis(2015, 3, 31);

// Asked anew at every use, loop conditions included. Seeding, the id list, the bare queries and
// the closing line of the report must all see the same number.
int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }

// One filled database per engine, fetched through bench::perEngine. Both sides of the comparison
// work on these same rows.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("lohn")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen",
                                     "arbeitszeitist", "istzeit", "kostst"});
        db::Transaction tx(d);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'Tag')", F::arbeitszeit::kTable, F::arbeitszeit::aze_nid,
                           F::arbeitszeit::aze_cbez));
        // Row type 8 gives the target hours for Monday to Friday, row type 13 those for a holiday;
        // Bare::run picks them by these numbers.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (1, 1, 8, '07:00', '15:30', 8), (2, 1, 13, '07:00', "
                           "'15:00', 8)",
                           F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nid, F::arbeitszeitdetails::azd_nazeid,
                           F::arbeitszeitdetails::azd_nwotag, F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis,
                           F::arbeitszeitdetails::azd_nstunden));
        // 4 March 2015 is a Wednesday, so the holiday meets a working day and its day records and
        // bookings exist as on other days.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, ?, 'Feiertag')", F::feiertag::kTable, F::feiertag::fei_nid,
                           F::feiertag::fei_ddate, F::feiertag::fei_cbez),
               {QDate(2015, 3, 4)});
        // The type decides what counts as absence: the bare query takes centres with a type above
        // 1, here 2 and 3, and leaves out centre 1.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Produktion', 1), (2, 'Urlaub', 2), (3, 'Krank', 4)",
                           F::kostst::kTable, F::kostst::kos_nid, F::kostst::kos_cbez, F::kostst::kos_ntyp));
        const QString person = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, 'Vorname', 1)", F::person::kTable,
                                           F::person::per_nid, F::person::per_cnummer, F::person::per_cnachname,
                                           F::person::per_cvorname, F::person::per_nazeid);
        const QString tag = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, 0.5)",
                                        F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nid, F::arbeitszeitist::azi_nperid,
                                        F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_cvon, F::arbeitszeitist::azi_cbis,
                                        F::arbeitszeitist::azi_npause);
        // The first centre is fixed at 1. The last parameter is the second centre, which replaces
        // the first unless it is 0.
        const QString buchung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, 1, ?)",
                                            F::istzeit::kTable, F::istzeit::ist_nid, F::istzeit::ist_nperid, F::istzeit::ist_naziid,
                                            F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::istzeit::ist_nkosid,
                                            F::istzeit::ist_nkosid2);
        // Both counters hand out the primary keys. The bookings of a day refer to the current
        // value of azi, so the day record has to be inserted before them.
        qint64 azi = 0, ist = 0;
        for (int p = 1; p <= personen(); ++p) {
            d.execCached(person, {p, QString::number(1000 + p), QStringLiteral("Person %1").arg(p)});
            for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
                if (t.dayOfWeek() >= 6)
                    continue;
                // Every fifth person works from 22:00 to 06:00, past midnight, which is 7.5 hours
                // after the break of 0.5; the others get 8.5 less 0.5, which is 8 hours.
                d.execCached(tag, {++azi, p, t, p % 5 ? QStringLiteral("07:00") : QStringLiteral("22:00"),
                                   p % 5 ? QStringLiteral("15:30") : QStringLiteral("06:00")});
                // A work booking a day, and now and then an absence.
                d.execCached(buchung, {++ist, p, azi, time::stempel(QDateTime(t, QTime(15, 0))), 8, 0});
                // Person 1 matches on the 10th and the 21st, but the 21st is a Saturday and was
                // skipped above. Odd persons are booked on centre 3, even ones on centre 2, with 4
                // hours each.
                if ((t.day() + p) % 11 == 0)
                    d.execCached(buchung, {++ist, p, azi, time::stempel(QDateTime(t, QTime(16, 0))), 4, 2 + p % 2});
            }
        }
        tx.commit();
        // Runs after the commit, so that the planner's statistics describe the filled tables for
        // both sides.
        d.exec(QStringLiteral("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The ids run from 1 without gaps, exactly as the tenant numbered its persons.
QVector<qint64> alle() {
    QVector<qint64> ids;
    for (int p = 1; p <= personen(); ++p)
        ids << p;
    return ids;
}

// The present hours written, summed over every day line.
double anwesend(const QByteArray& inhalt) {
    double s = 0;
    for (const QByteArray& z : inhalt.split('\n'))
        if (z.size() == 103 && z.at(0) != 'D')
            s += QString::fromLatin1(z.mid(6, 5)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return s;
}

// The bare side: the same reads by index and the same lines printed with snprintf.
struct Bare {
    // The texts are built once per benchmark function and reused by every run. sqlText fills the
    // braces in the order of its arguments; arg then puts the engine's false literal in place of
    // %1.
    QString person, tage, abwesend, modell, tag, woche, zeilen, feiertag;
    explicit Bare(db::Database& d) {
        const QString live = d.falseLiteral();
        person = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::person::per_cnummer,
                             F::person::per_cnachname, F::person::per_cvorname, F::person::per_nueart, F::person::per_laushilfe,
                             F::person::kTable, F::person::per_nid)
                     .arg(live);
        tage = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                           F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_cvon, F::arbeitszeitist::azi_cbis,
                           F::arbeitszeitist::azi_npause, F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nperid,
                           F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_ddatum, F::arbeitszeitist::azi_ddatum,
                           F::arbeitszeitist::azi_nid)
                   .arg(live);
        // The join uses the second centre if it is set, else the first. The upper bound is
        // exclusive and gets the day after kBis, so a booking at 16:00 on the 31st still counts.
        abwesend = db::sqlText(u"SELECT i.{}, i.{}, k.{} FROM {} i JOIN {} k ON k.{} = CASE WHEN i.{} <> 0 THEN i.{} ELSE i.{} END "
                               "WHERE i.{} = ? AND i.{} >= ? AND i.{} < ? AND k.{} > 1 AND i.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1",
                               F::istzeit::ist_ddatum, F::istzeit::ist_nte, F::kostst::kos_ntyp, F::istzeit::kTable, F::kostst::kTable,
                               F::kostst::kos_nid, F::istzeit::ist_nkosid2, F::istzeit::ist_nkosid2, F::istzeit::ist_nkosid,
                               F::istzeit::ist_nperid, F::istzeit::ist_ddatum, F::istzeit::ist_ddatum, F::kostst::kos_ntyp)
                       .arg(live);
        modell = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::person::per_nazeid, F::person::kTable,
                             F::person::per_nid)
                     .arg(live);
        // Rows without a model are left out, so an id of 0 in run can only mean that no override
        // was found.
        tag = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <> 0 AND \"row_deleted\" = %1 ORDER BY {}",
                          F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_dtag,
                          F::schicht::sch_nazeid, F::schicht::sch_nid)
                  .arg(live);
        // The bound on the day keeps rows of a single date out of the week's lookup; run passes 1
        // January 1000 for it.
        woche = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} < ? AND {} <> 0 AND \"row_deleted\" = %1 "
                            "ORDER BY {}",
                            F::schicht::sch_nazeid, F::schicht::kTable, F::schicht::sch_nperid, F::schicht::sch_nkw,
                            F::schicht::sch_njahr, F::schicht::sch_dtag, F::schicht::sch_nazeid, F::schicht::sch_nid)
                    .arg(live);
        zeilen = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", F::arbeitszeitdetails::azd_nwotag,
                             F::arbeitszeitdetails::azd_nstunden, F::arbeitszeitdetails::kTable, F::arbeitszeitdetails::azd_nazeid,
                             F::arbeitszeitdetails::azd_nid)
                     .arg(live);
        feiertag = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::feiertag::kTable,
                               F::feiertag::fei_ddate)
                       .arg(live);
    }
    // Issues three reads per person and five per day, since the tenant has no overrides and the
    // week is therefore asked every time: 3 + 31 * 5 = 158 reads per person, or 31,600 for 200
    // persons.
    QByteArray run(db::Database& d) const {
        QByteArray out;
        // A day line takes 104 characters with its line end, plus the terminating zero. snprintf
        // would cut anything longer than the buffer.
        char zeile[160];
        for (int p = 1; p <= personen(); ++p) {
            QByteArray kopf;
            d.read(person, {p}, [&](QSqlQuery& q) {
                if (q.next())
                    kopf = "@START@\t" + q.value(0).toString().toLatin1() + "\t" + q.value(1).toString().toLatin1() + "\r\n";
                return 0;
            });
            out += kopf + "MITARB.-NAME:\r\nDA TG\r\n";
            QHash<QDate, std::array<double, 3>> arbeitstage;  // hours, begin, end
            d.read(tage, {p, kVon, kBis}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const QTime a = QTime::fromString(q.value(1).toString(), QStringLiteral("HH:mm"));
                    const QTime b = QTime::fromString(q.value(2).toString(), QStringLiteral("HH:mm"));
                    // An end hour below the begin hour lies on the next day: 22:00 to 06:00 gives
                    // 6 + 24 = 30, and (1800 - 1320) / 60 = 8 hours.
                    const int eh = b.hour() < a.hour() ? b.hour() + 24 : b.hour();
                    // The span is rounded first and the break taken off afterwards.
                    const double h = time::runden2((eh * 60 + b.minute() - a.hour() * 60 - a.minute()) / 60.0) - q.value(3).toDouble();
                    arbeitstage[q.value(0).toDate()] = {h, a.hour() + a.minute() / 60.0, eh + b.minute() / 60.0};
                }
                return 0;
            });
            QHash<QDate, double> urlaub;
            d.read(abwesend, {p, time::stempel(kVon), time::stempel(kBis.addDays(1))}, [&](QSqlQuery& q) {
                // Several absences on one day add up, whatever their type. The first ten
                // characters of the stamp are its ISO date, which makes the key match the day
                // loop.
                while (q.next())
                    urlaub[QDate::fromString(q.value(0).toString().left(10), Qt::ISODate)] += q.value(1).toDouble();
                return 0;
            });
            for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
                qint64 m = 0, ueber = 0;
                // Depends on the person alone, yet is read again each day, as the per-day work
                // being measured includes this lookup.
                d.read(modell, {p}, [&](QSqlQuery& q) {
                    if (q.next())
                        m = q.value(0).toLongLong();
                    return 0;
                });
                d.read(tag, {p, t}, [&](QSqlQuery& q) {
                    if (q.next())
                        ueber = q.value(0).toLongLong();
                    return 0;
                });
                // The week is asked only if the day has no override, so a day's entry wins over a
                // week's. weekNumber also yields the year the ISO week belongs to, which can
                // differ from the calendar year around New Year.
                if (ueber == 0) {
                    int jahr = 0;
                    const int kw = t.weekNumber(&jahr);
                    d.read(woche, {p, kw, jahr, QDate(1000, 1, 1)}, [&](QSqlQuery& q) {
                        if (q.next())
                            ueber = q.value(0).toLongLong();
                        return 0;
                    });
                }
                bool frei = false;
                d.read(feiertag, {t}, [&](QSqlQuery& q) {
                    frei = q.next() && q.value(0).toInt() > 0;
                    return 0;
                });
                double soll = 0, fehl = 0;
                // An override replaces the person's own model entirely. On Saturday and Sunday the
                // target stays 0 because row type 8 is taken only up to Friday.
                d.read(zeilen, {ueber ? ueber : m}, [&](QSqlQuery& q) {
                    while (q.next()) {
                        if (q.value(0).toInt() == 8 && t.dayOfWeek() <= 5)
                            soll = q.value(1).toDouble();
                        if (q.value(0).toInt() == 13)
                            fehl = q.value(1).toDouble();
                    }
                    return 0;
                });
                // Must follow the loop over the rows, as the holiday hours may come after the
                // weekday's.
                if (frei)
                    soll = fehl;
                // Days without a record, such as weekends, print zeros for hours, begin and end.
                const std::array<double, 3> w = arbeitstage.value(t, {0, 0, 0});
                // The widths are relied on by anwesend: the present hours must start at index 6
                // and the line must keep its length. A value of more than five characters, such as
                // -10.00, would lengthen the line and drop it from the sum.
                std::snprintf(zeile, sizeof zeile, "%2d %2s %5.2f %5.2f %5.2f %12s%05.2f %05.2f %05.2f %05.2f %05.2f    %5.2f %5.2f %13s%5.2f   \r\n",
                              t.day(), "MO", w[0], soll, w[0] - soll, "", urlaub.value(t), 0.0, 0.0, frei ? fehl : 0.0, 0.0, w[1], w[2], "",
                              w[0]);
                out += zeile;
            }
            out += "\r\n";
        }
        return out;
    }
};

void BM_Lohn(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const Bare bare(t.db());
    // Each side runs once here, outside the comparison. With 200 persons the bare side sums 22 *
    // (160 * 8 + 40 * 7.5) = 34,760 hours.
    const double a = anwesend(time::payroll::lohndateiErstellen(t.db(), alle(), {kVon, kBis}).inhalt), b = anwesend(bare.run(t.db()));
    // The tolerance absorbs floating-point noise. A sum of 0 is refused too, since two outputs
    // without a single recognised day line would otherwise agree.
    if (std::abs(a - b) > 0.001 || a <= 0) {
        // SkipWithError only marks the run as failed, so the function has to return by itself.
        state.SkipWithError(("the present hours differ: " + std::to_string(a) + " / " + std::to_string(b)).c_str());
        return;
    }
    // Only the work itself is given for each side. The bare SQL texts already exist at this point,
    // so building them is no part of its work, and DoNotOptimize keeps the unused results from
    // being optimised away.
    bench::compare(state, key,
                   {{}, [&] { benchmark::DoNotOptimize(time::payroll::lohndateiErstellen(t.db(), alle(), {kVon, kBis})); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // Registration has to come before the run; the returned entries carry the keys under which the
    // ratios are looked up afterwards.
    const auto lohn = bench::registerPerEngine("lohn_txt", BM_Lohn, 3);
    bench::run(argc, argv);
    std::printf("\nPayroll text export, %d persons x 31 days (export / bare indexed queries and printf):\n", personen());
    for (const auto& k : lohn)
        bench::printRatio(bench::engineName(k.engine), "lohn.txt", k.key, "(goal <= 2x)");
    // The databases are released while the application object still exists, which Qt's SQL drivers
    // need.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
