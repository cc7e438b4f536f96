// The stamp-time report's rows (`stempelzeitenRechnen`: the parallel split of every day record,
// then the selected bookings, the detail groups with positions, orders, customers, work steps
// and articles, and the begin and end completion) for MIVO_BENCH_PERSONS persons (default
// 200) over the 22 working days of April 2024, against the bare engine reading the same rows:
// per day record its break windows, its finished bookings and their positions' quantities (the
// split's reads, for the days whose bookings overlap or were split before), then the presence sum, the selected bookings, the detail join and the
// positions' bookings, grouped in a hash. The split's first run is done before timing, so
// both sides read a settled month; writing the report is not timed.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/core/SettingsCache.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "time/lists/Stempelzeiten.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <tuple>

using namespace mivo;
namespace F = mivo::fields;
namespace ist = F::istzeit;
namespace azi = F::arbeitszeitist;
namespace adt = F::auftragdetail;

namespace {

// Both days belong to the range. Queries on dates use them as they are, while queries on time
// stamps need an exclusive upper bound on a later day.
const QDate kVon(2024, 4, 1), kBis(2024, 4, 30);

int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }

// Holds one filled month per engine. The constructor does all the writing and the first split, so
// a benchmark that receives a tenant can start reading at once.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("stempel")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen", "arbeitszeitist",
                                     "istzeit", "kostst", "auftrag", "auftragdetail", "adresse", "artikel", "arbeitsschritte",
                                     "stueckliste", "kategorien", "katzuordnung"});
        db::Transaction tx(d);
        // Address, order, article and work step each get the id 1, which the positions and
        // bookings below refer to, so the LEFT JOINs of the detail query find a partner in every
        // table.
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'Kessler')", F::adresse::kTable, F::adresse::adr_nid, F::adresse::adr_cmatch));
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'A-1', 1)", F::auftrag::kTable, F::auftrag::auf_nid, F::auftrag::auf_cfaufnr,
                           F::auftrag::auf_nadrid));
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'ART-1')", F::artikel::kTable, F::artikel::art_nid, F::artikel::art_nnr));
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'Schweißen')", F::arbeitsschritte::kTable, F::arbeitsschritte::arb_nid,
                           F::arbeitsschritte::arb_cbez));
        // The twenty positions have the ids 1 to 20 and the numbers 10 to 200, all on order 1 with
        // article 1 and quantity 1.
        for (int p = 1; p <= 20; ++p)
            d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, 1, ?, 1, 1)", adt::kTable, adt::adt_nid, adt::adt_naufid,
                               adt::adt_npos, adt::adt_nartid2, adt::adt_nmenge),
                   {p, QString::number(p * 10)});
        const QString person = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, ?, ?, 'Vorname')", F::person::kTable,
                                           F::person::per_nid, F::person::per_cname, F::person::per_cnachname, F::person::per_cvorname);
        // Every day record is the same: 07:00 to 15:30 is 8.5 hours, less the half-hour break
        // gives the 8 hours stored as presence.
        const QString tag = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, '07:00', '15:30', 0.5, 8, "
                                        u"'12:00-12:30')",
                                        azi::kTable, azi::azi_nid, azi::azi_nperid, azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis,
                                        azi::azi_npause, azi::azi_nstd, azi::azi_cpause1);
        // The fixed values are `ist_nart` 2, which the bare side's day and booking queries filter
        // on, work step 1 and `ist_nteiler2` 1. `ist_ddatum` receives the end stamp of the
        // booking, not just its day.
        const QString buchung = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, 2, ?, ?, ?, ?, 1, 1)",
                                            ist::kTable, ist::ist_nid, ist::ist_naziid, ist::ist_nperid, ist::ist_nart, ist::ist_tbeginn,
                                            ist::ist_ddatum, ist::ist_nte, ist::ist_nadtid, ist::ist_narbid, ist::ist_nteiler2);
        // Ids are counted here instead of being read back, so a booking can name its day record
        // directly. With 200 persons there are 4,400 day records.
        qint64 tagId = 0, id = 0;
        for (int p = 1; p <= personen(); ++p) {
            d.execCached(person, {p, QStringLiteral("P%1").arg(p), QStringLiteral("Person %1").arg(p)});
            for (QDate t = kVon; t <= kBis; t = t.addDays(1)) {
                // Qt numbers the weekdays from Monday = 1, so 6 and 7 are Saturday and Sunday.
                if (t.dayOfWeek() >= 6)
                    continue;
                d.execCached(tag, {++tagId, p, t});
                const auto stempel = [&](int h, int m) { return time::stempel(QDateTime(t, QTime(h, m))); };
                // Spreads the bookings over positions 1 to 20. Person 3 on 4 April gets 1 + 7 % 20
                // = 8, the afternoon booking then takes 9 and a parallel one 10. The modulo wraps
                // 20 round to 1, so the bookings of one day have different positions.
                const int pos = 1 + (p + t.day()) % 20;
                // The 5 hours here and the 3 of the afternoon add up to the 8 hours of the day
                // record, and the gap between them is its break.
                d.execCached(buchung, {++id, tagId, p, stempel(7, 0), stempel(12, 0), 5, pos});
                d.execCached(buchung, {++id, tagId, p, stempel(12, 30), stempel(15, 30), 3, 1 + pos % 20});
                // 14:00 to 15:00 lies inside the afternoon booking, which makes the day one that
                // the split has to deal with. With 200 persons this hits 40 of them on each
                // working day.
                if ((p + t.day()) % 5 == 0)  // a parallel step now and then
                    d.execCached(buchung, {++id, tagId, p, stempel(14, 0), stempel(15, 0), 1, 1 + (pos + 1) % 20});
            }
        }
        tx.commit();
        // Runs after the commit, so that the planner's statistics describe the filled tables and
        // not empty ones.
        d.exec(QStringLiteral("ANALYZE"));
        db::DataSession s(d);
        time::lists::stempelzeitenRechnen(s, auftrag());  // settles the split
    }
    db::Database& db() { return scratch_.db(); }
    // The settling run, the row check and the timed runs all take their request from here. A
    // different range in one of them would time days whose split is not settled yet.
    static time::lists::Stempelauftrag auftrag() {
        time::lists::Stempelauftrag a;
        a.von = kVon;
        a.bis = kBis;
        return a;
    }

private:
    bench::ScratchDatabase scratch_;
};

// The bare side: the same rows through prepared statements, grouped in a hash.
struct Bare {
    // The statement texts are put together once in the constructor, so `run` spends its time on
    // reading and not on building SQL. `run` addresses columns by number: changing a select list
    // means changing the indices there too.
    QString tage, tag, pausen, buchungen, menge, summe, gewaehlt, details, positionen;
    explicit Bare(db::Database& d) {
        const QString live = d.falseLiteral();
        // Finished bookings of all day records in the range. The range is tested on the day
        // record's date, not on the booking's own stamps. `run` uses the columns 0, 1, 2 and 4:
        // day record, begin, end and `ist_nte2`.
        tage = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE i.\"row_deleted\" = %1 AND i.{} = 2 AND i.{} IN "
                           u"(SELECT t.{} FROM {} t WHERE t.{} >= ? AND t.{} <= ? AND t.\"row_deleted\" = %1) ORDER BY i.{}, i.{}",
                           ist::ist_naziid, ist::ist_tbeginn, ist::ist_ddatum, ist::ist_nte, ist::ist_nte2, ist::kTable, ist::ist_nart,
                           ist::ist_naziid, azi::azi_nid, azi::kTable, azi::azi_ddatum, azi::azi_ddatum, ist::ist_naziid, ist::ist_nid)
                   .arg(live);
        tag = db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{} FROM {} t JOIN {} p ON p.{} = t.{} WHERE t.{} = ?", azi::azi_nperid,
                          azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis, azi::kTable, F::person::kTable, F::person::per_nid,
                          azi::azi_nperid, azi::azi_nid);
        pausen = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", azi::azi_cpause1, azi::azi_cpause2, azi::azi_cpause3,
                             azi::azi_cpause4, azi::kTable, azi::azi_nid);
        // Takes the day record and the person, in that order. The position id that `run` collects
        // is column 5.
        buchungen = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} = 2 AND \"row_deleted\" = %1 ORDER BY {}",
                                ist::ist_nid, ist::ist_tbeginn, ist::ist_ddatum, ist::ist_nte, ist::ist_nte2, ist::ist_nadtid,
                                ist::ist_nstuid, ist::kTable, ist::ist_naziid, ist::ist_nperid, ist::ist_nart, ist::ist_nid)
                        .arg(live);
        menge = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", adt::adt_nmenge, adt::kTable, adt::adt_nid).arg(live);
        // One sum over the whole range, not per person: with 200 persons it is 4,400 times 8, or
        // 35,200 hours.
        summe = db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1", azi::azi_nstd, azi::kTable,
                            azi::azi_ddatum, azi::azi_ddatum)
                    .arg(live);
        // Selects by the end stamp with an exclusive upper bound, and accepts `ist_nart` 1 to 8,
        // not only finished bookings. The ten columns fill the ten-element array in `run`, with
        // the day record's id first as the key.
        gewaehlt = db::sqlText(u"SELECT i.{}, i.{}, t.{}, t.{}, t.{}, t.{}, t.{}, p.{}, p.{}, p.{} FROM {} i JOIN {} t ON t.{} = i.{} "
                               u"JOIN {} p ON p.{} = i.{} WHERE i.\"row_deleted\" = %1 AND i.{} >= 1 AND i.{} <= 8 AND i.{} >= ? AND i.{} < ? "
                               u"ORDER BY i.{}",
                               ist::ist_naziid, ist::ist_nart, azi::azi_ddatum, azi::azi_nstd, azi::azi_cvon, azi::azi_cbis, azi::azi_npause,
                               F::person::per_nid, F::person::per_cnachname, F::person::per_cvorname, ist::kTable, azi::kTable, azi::azi_nid,
                               ist::ist_naziid, F::person::kTable, F::person::per_nid, ist::ist_nperid, ist::ist_nart, ist::ist_nart,
                               ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
                       .arg(live);
        // LEFT JOINs keep a booking that has no position, order, article or work step. The range
        // is again tested on the day record's date, so this can return bookings of days that
        // `gewaehlt` leaves out; `run` drops those. The sixteen columns match the array size
        // there.
        details = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, o.{}, d.{}, ar.{}, d.{}, s.{}, o.{}, r.{} FROM {} i "
                              u"LEFT JOIN {} d ON d.{} = i.{} LEFT JOIN {} o ON o.{} = d.{} LEFT JOIN {} r ON r.{} = o.{} "
                              u"LEFT JOIN {} s ON s.{} = i.{} LEFT JOIN {} ar ON ar.{} = d.{} "
                              u"WHERE i.\"row_deleted\" = %1 AND i.{} IN (SELECT {} FROM {} WHERE {} >= ? AND {} <= ?) ORDER BY i.{}",
                              ist::ist_nid, ist::ist_naziid, ist::ist_nperid, ist::ist_nadtid, ist::ist_ntagid, ist::ist_nart,
                              ist::ist_tbeginn, ist::ist_ddatum, ist::ist_nte, F::auftrag::auf_cfaufnr, adt::adt_npos, F::artikel::art_nnr,
                              adt::adt_cprodukt, F::arbeitsschritte::arb_cbez, F::auftrag::auf_cbetreff, F::adresse::adr_cmatch, ist::kTable,
                              adt::kTable, adt::adt_nid, ist::ist_nadtid, F::auftrag::kTable, F::auftrag::auf_nid, adt::adt_naufid,
                              F::adresse::kTable, F::adresse::adr_nid, F::auftrag::auf_nadrid, F::arbeitsschritte::kTable,
                              F::arbeitsschritte::arb_nid, ist::ist_narbid, F::artikel::kTable, F::artikel::art_nid, adt::adt_nartid2,
                              ist::ist_naziid, azi::azi_nid, azi::kTable, azi::azi_ddatum, azi::azi_ddatum, ist::ist_nid)
                      .arg(live);
        // Here the stamps are limited by a half-open range, and only bookings with a position and
        // `ist_nart` 1 or 2 count.
        positionen = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (1, 2) AND {} > 0 AND {} >= ? AND {} < ? "
                                 u"ORDER BY {}",
                                 ist::ist_nperid, ist::ist_nadtid, ist::ist_naziid, ist::ist_nart, ist::ist_ddatum, ist::kTable,
                                 ist::ist_nart, ist::ist_nadtid, ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
                         .arg(live);
    }
    // Makes the reads in the order of the report and returns the number of detail groups, which
    // `BM_Stempelzeiten` compares with the routine's row count before timing.
    int run(db::Database& d) const {
        // The days whose finished bookings overlap or were split before.
        QSet<qint64> kandidaten;
        // Per day record, the spans of the bookings read so far.
        std::map<qint64, std::vector<std::pair<QDateTime, QDateTime>>> spannen;
        // A driver may hand over a time stamp as a date-time or as text. Text is cut to 19
        // characters and its blank turned into a T, so "2024-04-01 14:00:00.000" is parsed as
        // 2024-04-01T14:00:00.
        const auto zeitpunkt = [](const QVariant& v) {
            return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime()
                                                              : QDateTime::fromString(v.toString().left(19).replace(u' ', u'T'), Qt::ISODate);
        };
        d.read(tage, {kVon, kBis}, [&](QSqlQuery& q) {
            while (q.next()) {
                const qint64 id = q.value(0).toLongLong();
                const QDateTime von = zeitpunkt(q.value(1)), bis = zeitpunkt(q.value(2));
                // A value other than zero marks a day that was split before. It qualifies without
                // any overlap.
                if (q.value(4).toDouble() != 0)
                    kandidaten.insert(id);
                // The overlap is the earlier end minus the later begin, and it counts from a full
                // minute. 12:30 to 15:30 against 14:00 to 15:00 gives 3,600 seconds; 07:00 to
                // 12:00 against 12:30 to 15:30 gives -1,800 and is no overlap.
                for (const auto& [a, b] : spannen[id])
                    if (std::min(b, bis).toSecsSinceEpoch() - std::max(a, von).toSecsSinceEpoch() >= 60)
                        kandidaten.insert(id);
                // Added only after the comparison, otherwise each booking would overlap itself and
                // every day would become a candidate.
                spannen[id].emplace_back(von, bis);
            }
            return 0;
        });
        std::vector<qint64> ids(kandidaten.begin(), kandidaten.end());
        // A QSet has no dependable order. Sorting makes each run visit the days in the same
        // sequence.
        std::sort(ids.begin(), ids.end());
        double mengen = 0;
        for (qint64 id : ids) {
            qint64 person = 0;
            // The person found here is the second key of the booking query. Without a record it
            // stays 0, and the persons' ids start at 1.
            d.read(tag, {id}, [&](QSqlQuery& q) {
                if (q.next())
                    person = q.value(0).toLongLong();
                return 0;
            });
            // Only the row is fetched; its break texts are not evaluated on this side.
            d.read(pausen, {id}, [&](QSqlQuery& q) { return q.next() ? 1 : 0; });
            // Inside this loop the list hides the query text of the same name. The ids are
            // gathered first and the quantities read once the booking query is done. Repeated ids
            // stay in, so a position booked twice on a day is read twice.
            QList<qint64> positionen;
            d.read(buchungen, {id, person}, [&](QSqlQuery& q) {
                while (q.next())
                    positionen << q.value(5).toLongLong();
                return 0;
            });
            for (qint64 p : positionen)
                d.read(menge, {p}, [&](QSqlQuery& q) {
                    if (q.next())
                        mengen += q.value(0).toDouble();
                    return 0;
                });
        }
        // The sum has no other use, and without this the compiler could drop the additions.
        benchmark::DoNotOptimize(mengen);
        benchmark::DoNotOptimize(d.scalar(summe, {kVon, kBis}));
        QSet<qint64> gewaehlteTage;
        // Every selected value is read once, as the rows handed to the layouts need them.
        QHash<qint64, std::array<QVariant, 10>> tagwerte;
        // The upper bound is the start of 1 May and is exclusive, so a booking that ends late on
        // 30 April is still selected.
        d.read(gewaehlt, {time::stempel(kVon), time::stempel(kBis.addDays(1))}, [&](QSqlQuery& q) {
            while (q.next()) {
                // One entry per day record: a second booking of the same day overwrites the first,
                // and the one with the highest id remains. The keys also serve as the set of
                // selected days for the detail rows below.
                std::array<QVariant, 10>& w = tagwerte[q.value(0).toLongLong()];
                for (int i = 0; i < 10; ++i)
                    w[std::size_t(i)] = q.value(i);
            }
            return 0;
        });
        // The key is position, person, `ist_ntagid` and day record, taken from columns 3, 2, 4 and
        // 1. Rows that share all four fall into one group, and the last one read supplies its
        // values.
        std::map<std::tuple<qint64, qint64, qint64, qint64>, std::array<QVariant, 16>> gruppen;
        d.read(details, {kVon, kBis}, [&](QSqlQuery& q) {
            while (q.next()) {
                // Relies on `tagwerte` being complete, so the query for the selected bookings has
                // to run first. Groups of unselected days would otherwise be counted too.
                if (!tagwerte.contains(q.value(1).toLongLong()))
                    continue;
                std::array<QVariant, 16>& w =
                    gruppen[{q.value(3).toLongLong(), q.value(2).toLongLong(), q.value(4).toLongLong(), q.value(1).toLongLong()}];
                for (int i = 0; i < 16; ++i)
                    w[std::size_t(i)] = q.value(i);
            }
            return 0;
        });
        int gelesen = 0;
        // Reaches one day further than the selected bookings: stamps up to the end of 1 May are
        // included. The rows are only counted.
        d.read(positionen, {time::stempel(kVon), time::stempel(kBis.addDays(2))}, [&](QSqlQuery& q) {
            while (q.next())
                ++gelesen;
            return 0;
        });
        benchmark::DoNotOptimize(gelesen);
        return int(gruppen.size());
    }
};

void BM_Stempelzeiten(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Statement texts and session are set up outside the timed functions, so neither side is
    // charged for them.
    const Bare bare(t.db());
    db::DataSession session(t.db());
    // The routine runs first and the bare side after it, so the latter reads the state the routine
    // leaves behind.
    const int ours = int(time::lists::stempelzeitenRechnen(session, Tenant::auftrag()).zeilen.size()), theirs = bare.run(t.db());
    // Two empty results would also agree, hence the separate test for zero.
    if (ours != theirs || ours == 0) {
        state.SkipWithError(("the rows differ: " + std::to_string(ours) + " / " + std::to_string(theirs)).c_str());
        return;
    }
    bench::compare(state, key,
                   {{}, [&] { benchmark::DoNotOptimize(time::lists::stempelzeitenRechnen(session, Tenant::auftrag())); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare.run(t.db())); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The settings are held in memory as after the login.
    frame::SettingsCache einstellungen;
    // The context is given only the address, so `einstellungen` has to stay alive until the last
    // benchmark has run.
    context.context().services.settingsCache = &einstellungen;
    context.context().options.gloptionsfromarray = true;
    const auto keys = bench::registerPerEngine("stempelzeiten", BM_Stempelzeiten, 3);
    bench::run(argc, argv);
    std::printf("\nStamp-time report rows with the parallel split, %d persons x April (ours / bare indexed queries):\n", personen());
    for (const auto& k : keys)
        bench::printRatio(bench::engineName(k.engine), "stamp-time rows", k.key, "(goal <= 2x)");
    // Closes the scratch databases before the cache, the context and `app` go out of scope at the
    // end of `main`.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
