// `zeitchecken` on one day of MIVO_BENCH_PARALLEL (default 50) overlapping finished bookings
// against the bare engine reading the day's bookings and updating each of them once; and
// `korr_fehl` over MIVO_BENCH_RUNNING (default 10,000) running bookings, half closed at a go
// booking and half left running, against the bare reads of the running and go bookings and
// one UPDATE per closed row. Goal for both: at most 3x. The repair's backup file is part of
// its work (it is taken on every run).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "time/bookings/Parallelzeiten.h"
#include "time/bookings/Reparaturen.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace I = mivo::fields::istzeit;

namespace {

const int kParallel = bench::sizeFromEnvironment("MIVO_BENCH_PARALLEL", 50, 2);
// Has to be even, because the repair is checked against kLaufend / 2 while the go bookings are
// written for i = 0, 2, 4 and so on. 10,000 running bookings give 5,000 go bookings and 5,000
// expected repairs.
const int kLaufend = bench::sizeFromEnvironment("MIVO_BENCH_RUNNING", 10000, 10);
const QDate kTag(2024, 6, 5);
constexpr int kUser = 7;
// Must match the literal ids in the SQL below: the day is inserted as azi_nid 1 and the bookings
// carry ist_naziid 1. kUser likewise stands for the person inserted as 7.
constexpr qint64 kTagId = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    // Writes what stays the same for both benchmarks, the persons and the one day. The bookings
    // are left to the two fill methods, because a measured pass changes them and they have to be
    // written anew.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("buchungen")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"person", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen", "istzeit",
                                     "arbeitszeitist", "auftragdetail", "stueckliste", "histuser", "loeschprotokoll"});
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (7, 'Huber')"));
        // The persons of the running bookings.
        for (int person = 100; person < 200; ++person)
            d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {person, s("Werker %1").arg(person)});
        d.exec(s("INSERT INTO arbeitszeitist (azi_nid, azi_nperid, azi_ddatum, azi_cvon, azi_cbis) VALUES (1, 7, ?, '06:00', '18:00')"),
               {kTag});
    }
    db::Database& db() { return scratch_.db(); }

    // The busy day anew: bookings of two hours starting every ten minutes.
    void tagFuellen() {
        db::Database& d = db();
        // One transaction around the delete and the inserts, so the refill costs a single commit
        // instead of one per row.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // Empties the whole table, whichever fill method wrote it last, so no row of the other
        // benchmark or of an earlier pass is counted.
        d.exec(s("DELETE FROM istzeit"));
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO istzeit (ist_nid, ist_naziid, ist_nperid, ist_nart, ist_tbeginn, ist_ddatum, ist_nte, ist_nteiler2) "
                    "VALUES (?, 1, 7, 2, ?, ?, 2, 1)"));
        for (int i = 0; i < kParallel; ++i) {
            // A start every 600 seconds and a length of 7,200 means up to twelve bookings run at
            // once. For i = 3 the booking goes from 06:30 to 08:30. Even with two bookings each
            // one overlaps the other, so the split has to touch them all.
            const QDateTime b(kTag, QTime(6, 0).addSecs(600 * i));
            // A finished booking keeps its start in ist_tbeginn and its end in ist_ddatum. The
            // running ones below have their start in ist_ddatum and no ist_tbeginn.
            bench::execPrepared(q, {d.nextId(s(I::kTable), s(I::ist_nid)), time::stempel(b), time::stempel(b.addSecs(7200))});
        }
        tx.commit();
    }
    // Running bookings of 100 persons; every second one has a go 9 hours later.
    void laufendeFuellen() {
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("DELETE FROM istzeit"));
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO istzeit (ist_nid, ist_naziid, ist_nperid, ist_nart, ist_ddatum, ist_nte, ist_nteiler2) "
                    "VALUES (?, 0, ?, ?, ?, 0, 1)"));
        for (int i = 0; i < kLaufend; ++i) {
            // A block of 100 bookings is one day with one booking per person: i = 250 is person
            // 150 on the third day, 7 June. As 100 is even, persons with an even number get a go
            // on each of their days and those with an odd number never get one.
            const int person = 100 + i % 100;
            const QDateTime t(kTag.addDays(i / 100), QTime(7, 0));
            // The running booking takes its id before its go does. The bare side depends on that
            // order when it looks for a go with a higher id.
            bench::execPrepared(q, {d.nextId(s(I::kTable), s(I::ist_nid)), person, 1, time::stempel(t)});
            if (i % 2 == 0)
                bench::execPrepared(q, {d.nextId(s(I::kTable), s(I::ist_nid)), person, 8, time::stempel(t.addSecs(9 * 3600))});
        }
        tx.commit();
    }

private:
    bench::ScratchDatabase scratch_;
};

// The hooks are attached before the session is handed out, so the routines under test run with
// them. The bare sides work on the database directly and do without. The caller owns the session.
std::unique_ptr<db::DataSession> sitzung(db::Database& d) {
    auto session = std::make_unique<db::DataSession>(d);
    frame::attachStandardHooks(*session, kUser);
    return session;
}

void BM_Zeitchecken(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Made once per benchmark and outside the lambdas, so building the session and attaching its
    // hooks is not part of the work lambda.
    auto session = sitzung(t.db());
    bench::Side ours{[&] { t.tagFuellen(); },
                     [&] {
                         const auto r = time::bookings::zeitchecken(*session, kTagId, true);
                         // Stops the benchmark if any booking was left out, since a ratio over
                         // less work would look better than it is.
                         if (r.geaendert != kParallel)
                             throw std::runtime_error("split rows");
                     },
                     {}};
    // Lives outside the lambda so that clear() keeps the capacity and later passes need not grow
    // the vector again.
    std::vector<std::pair<qint64, double>> zeilen;
    bench::Side bare{[&] { t.tagFuellen(); },
                     [&] {
                         db::Database& d = t.db();
                         zeilen.clear();
                         QSqlQuery q = d.exec(s("SELECT ist_nid, ist_tbeginn, ist_ddatum, ist_nte, ist_nte2, ist_nteiler2, ist_nadtid, "
                                                "ist_nstuid FROM istzeit WHERE ist_naziid = ? AND ist_nperid = 7 AND ist_nart = 2 "
                                                "AND row_deleted = %1 ORDER BY ist_nid").arg(d.falseLiteral()),
                                              {kTagId});
                         // The rows are collected first and updated afterwards, so no UPDATE runs
                         // while the SELECT is still being read.
                         while (q.next())
                             zeilen.push_back({q.value(0).toLongLong(), q.value(3).toDouble()});
                         QSqlQuery u(d.handle());
                         u.prepare(s("UPDATE istzeit SET ist_nte = ?, ist_nte2 = ?, ist_nteiler2 = ? WHERE ist_nid = ?"));
                         // Stands for the cost of the writes and does not work out the real
                         // shares: each row simply gets half its hours, so 2 becomes 1, with the 2
                         // kept in ist_nte2 and 0.5 as the divisor.
                         for (const auto& [id, h] : zeilen)
                             bench::execPrepared(u, {h * 0.5, h, 0.5, id});
                     },
                     {}};
    bench::compare(state, key, ours, bare);
}

void BM_KorrFehl(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    auto session = sitzung(t.db());
    bench::Side ours{[&] { t.laufendeFuellen(); },
                     [&] {
                         const auto r = time::bookings::korrFehl(*session, false);
                         if (r.geaendert != kLaufend / 2)
                             throw std::runtime_error("repaired rows");
                     },
                     {}};
    bench::Side bare{[&] { t.laufendeFuellen(); },
                     [&] {
                         db::Database& d = t.db();
                         // Go bookings by person, each list in rising id order because the query
                         // sorts by ist_nid. This saves one query per running booking.
                         QHash<qint64, std::vector<std::pair<qint64, QDateTime>>> gehen;
                         QSqlQuery g = d.exec(s("SELECT ist_nid, ist_nperid, ist_ddatum FROM istzeit WHERE ist_nart = 8 AND row_deleted = %1 "
                                                "ORDER BY ist_nid").arg(d.falseLiteral()));
                         while (g.next())
                             gehen[g.value(1).toLongLong()].push_back({g.value(0).toLongLong(), g.value(2).toDateTime()});
                         QSqlQuery r = d.exec(s("SELECT ist_nid, ist_nperid, ist_ddatum FROM istzeit WHERE ist_nart = 1 AND row_deleted = %1 "
                                                "ORDER BY ist_nid").arg(d.falseLiteral()));
                         QSqlQuery u(d.handle());
                         u.prepare(s("UPDATE istzeit SET ist_nart = 2, ist_tbeginn = ?, ist_ddatum = ?, ist_nte = ?, ist_npause = 0 "
                                     "WHERE ist_nid = ?"));
                         while (r.next()) {
                             const qint64 id = r.value(0).toLongLong();
                             const QDateTime start = r.value(2).toDateTime();
                             // The value is an empty list for a person without a go, and the
                             // booking then stays running. Otherwise the first go with a higher id
                             // and within 14 hours wins. A start at 07:00 accepts a go until
                             // 21:00, so the one at 16:00 fits and the next day's, 33 hours later,
                             // does not.
                             for (const auto& [gid, zeit] : gehen.value(r.value(1).toLongLong()))
                                 if (gid > id && zeit >= start && zeit <= start.addSecs(14 * 3600)) {
                                     // The start moves from ist_ddatum to ist_tbeginn and the go
                                     // time takes its place. From 07:00 to 16:00 is 32,400
                                     // seconds, and dividing by 3600.0 gives 9.0 hours without
                                     // cutting off fractions.
                                     bench::execPrepared(u, {time::stempel(start), time::stempel(zeit), start.secsTo(zeit) / 3600.0, id});
                                     // One go closes a booking once; without the break a later
                                     // match would overwrite it.
                                     break;
                                 }
                         }
                     },
                     {}};
    bench::compare(state, key, ours, bare);
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();  // as the program does
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    QTemporaryDir ordner;
    // The repair writes its backup file on each run, so the data path points to a temporary folder
    // that is removed when main ends.
    frame::appContext().paths.cdatapath = ordner.path();
    frame::ScriptedMessageService messages;
    const auto split = bench::registerPerEngine("zeitchecken", BM_Zeitchecken, 10);
    const auto repair = bench::registerPerEngine("korr_fehl", BM_KorrFehl, 2);
    bench::run(argc, argv);
    std::printf("\nParallel split of %d overlapping bookings, repair of %d running bookings\n", kParallel, kLaufend);
    bench::printRatios(split, "zeitchecken", "(goal <= 3x)");
    bench::printRatios(repair, "korr_fehl", "(goal <= 3x)");
    // Destroys the tenants with their scratch databases while the application object and the
    // context still exist.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
