// `serientermine` for today and the next 13 days (the reminder round) over MIVO_BENCH_SERIES
// series (default 2,000) of every rule, against the bare engine reading the same series rows
// of live tasks once per day. The counts of occurrences are checked before timing.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "office/Serientermine.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace mivo;
namespace TR = mivo::fields::terminserie;
namespace AF = mivo::fields::aufgaben;

namespace {

// A fixed day rather than the system date, so the number of occurrences does not change from one
// run to the next. Fourteen days from here cover 2 to 15 June 2025.
const QDate kHeute(2025, 6, 2);

// Both the fill loop and the row check in `BM_Serientermine` call this, so the two have to see the
// same environment value.
int serien() { return bench::sizeFromEnvironment("MIVO_BENCH_SERIES", 2000); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("serien")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"aufgaben", "terminserie"});
        db::Transaction tx(d);
        const QString aufgabe = db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, 1, ?)", AF::kTable, AF::auf_nid, AF::auf_ntyp,
                                            AF::auf_lserie);
        for (int i = 1; i <= serien(); ++i) {
            // Task i belongs to series i. The join in `bare` therefore finds exactly one live task
            // per series and neither drops nor doubles a row.
            d.exec(aufgabe, {i, true});
            office::Serienregel r;
            r.aufgabe = i;
            // The start days spread from 1 January 2020 to 8 February 2024 (at most 1,499 days
            // later), so every series has begun before `kHeute`.
            r.beginn = r.ende = QDate(2020, 1, 1).addDays(i % 1500);
            // The moduli vary the rule from row to row, and the fields are filled whatever
            // `zeitpunkt` says. Series 6, for example, gets `zeitpunkt` 3, `tagTage` 2 and
            // `wochen` 1.
            r.zeitpunkt = 1 + i % 4;
            r.tagTage = 1 + i % 5;
            r.wochen = 1 + i % 3;
            r.wochentage[std::size_t(i % 7)] = true;
            // Three places further modulo 7 is never the same index, so each series has two
            // different weekdays: i = 5 sets 5 and 1.
            r.wochentage[std::size_t((i + 3) % 7)] = true;
            // Runs up to 31, a day that shorter months lack, whereas `jTag` stops at 28 and exists
            // in every month.
            r.mTag = 1 + i % 31;
            r.mMonate = 1 + i % 2;
            r.jTag = 1 + i % 28;
            r.jMonat = 1 + i % 12;
            r.jahre = 1 + i % 2;
            r.optEnde = i % 10 == 0 ? office::kEndeNachAnzahl : office::kOhneEnde;
            r.endetNach = 50;
            QVariantMap f = office::alsFelder(r);
            f.insert(QString::fromUtf8(TR::tr_nid), i);
            QStringList felder, marken;
            QVariantList werte;
            // Names, marks and values are appended in one pass over the map, which keeps the nth
            // value under the nth column.
            for (auto it = f.begin(); it != f.end(); ++it) {
                felder << db::Database::quote(it.key());
                marken << QStringLiteral("?");
                werte << it.value();
            }
            d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::Database::quote(QString::fromUtf8(TR::kTable)), felder.join(QLatin1Char(',')), marken.join(QLatin1Char(','))),
                   werte);
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Ours: the reminder round's 14 calls.
int ours(db::Database& d) {
    int anzahl = 0;
    for (int tag = 0; tag < 14; ++tag)
        anzahl += int(office::serientermine(d, kHeute.addDays(tag)).size());
    return anzahl;
}

// Bare: the same series rows of live tasks read once per day, every column.
int bare(db::Database& d) {
    // `sqlText` fills the braces first; `arg` then replaces both %1 with the engine's own spelling
    // of false.
    const QString sql = db::sqlText(u"SELECT s.* FROM {} s JOIN {} a ON a.{} = s.{} AND a.row_deleted = %1 "
                                    u"WHERE s.row_deleted = %1 ORDER BY s.{}, s.{}",
                                    TR::kTable, AF::kTable, AF::auf_nid, TR::tr_naufid, TR::tr_naufid, TR::tr_nid)
                            .arg(d.falseLiteral());
    int zeilen = 0;
    for (int tag = 0; tag < 14; ++tag) {
        QSqlQuery q = d.exec(sql);
        const int spalten = q.record().count();
        while (q.next()) {
            // Stepping through the rows alone would leave the column values unread, so each one is
            // fetched and kept from being optimised away.
            for (int i = 0; i < spalten; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++zeilen;
        }
    }
    return zeilen;
}

void BM_Serientermine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // With 2,000 series this expects 28,000 rows. A lost or doubled row would make the comparison
    // uneven.
    if (bare(t.db()) != 14 * serien()) {
        state.SkipWithError("the series rows were not all read");
        return;
    }
    if (ours(t.db()) == 0) {
        state.SkipWithError("no occurrence in 14 days");
        return;
    }
    bench::compare(state, key, {{}, [&] { benchmark::DoNotOptimize(ours(t.db())); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(t.db())); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto keys = bench::registerPerEngine("serientermine", BM_Serientermine, 5);
    bench::run(argc, argv);
    std::printf("\nAppointment series, %d series (serientermine for 14 days / reading the series rows 14 times):\n", serien());
    bench::printRatios(keys, "serientermine, 14 days", "(goal <= 3x)");
    // The databases are released while `app` still exists, because Qt's SQL drivers need a living
    // QCoreApplication.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
