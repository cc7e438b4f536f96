// 1,000 orders (MIVO_BENCH_POSITIONS) with one planned position, one target time, one booking
// and one reservation each, 200 workers in five capacity groups: `kapazitaet` and `istkapa`
// for the week against the bare aggregate queries of the same figures, and `grobplan` moving
// the 1,000 marked reservations against the bare updates of their weeks (one transaction
// each). Goal: at most 2x. SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "production/capacity/Grobplan.h"
#include "production/capacity/Istkapa.h"
#include "production/capacity/Kapazitaet.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kAuftraege = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 1000);
// The week and year belong to the fixed dates below: week 12 of 2026 runs from Monday 16 March to
// Sunday 22 March. Changing one means changing the other, or the bookings fall outside the week
// asked for.
constexpr int kWerker = 200, kGruppen = 5, kKw = 12, kJahr = 2026;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    // Builds the whole data set once. The week benchmark only reads it, and the planning benchmark
    // changes nothing but the reservations' weeks and the history, which zurueck puts back.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_kapazitaetbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"kapagrp", "arbeitsschritte", "person", "persontätig", "kapaman", "maschinen", "arbeitszeit",
                                     "arbeitszeitdetails", "feiertag", "schicht", "istzeit", "aufgaben", "kostst", "planung", "sollzeit",
                                     "artikel", "kapares", "histuser", "loeschprotokoll", "schluesselmarke"});
        // All rows go in under one commit; thousands of single commits would make the set-up far
        // slower.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO arbeitszeit (aze_nid, aze_cbez) VALUES (1, 'Normal')"));
        // The loop value is both the row id and the weekday. Days 1 to 5 count 8 hours and days 6
        // and 7 count 0, which makes a model week of 40 hours.
        for (int tag = 1; tag <= 7; ++tag)
            d.exec(s("INSERT INTO arbeitszeitdetails (azd_nid, azd_nazeid, azd_nwotag, azd_cvon, azd_cbis, azd_nstunden) VALUES (?, 1, ?, '07:00', "
                     "'16:00', ?)"),
                   {tag, tag, tag <= 5 ? 8.0 : 0.0});
        for (int g = 1; g <= kGruppen; ++g) {
            d.exec(s("INSERT INTO kapagrp (kgr_nid, kgr_cbez) VALUES (?, ?)"), {g, s("Gruppe %1").arg(g)});
            // Step and group share the number g, so an order's step number can also be used as the
            // group of its reservation.
            d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_nkgrid) VALUES (?, ?, ?)"), {g, s("Schritt %1").arg(g), g});
        }
        QSqlQuery per(d.handle()), pet(d.handle());
        per.prepare(s("INSERT INTO person (per_nid, per_cname, per_cnachname, per_nazeid, per_nproz) VALUES (?, ?, ?, 1, 100)"));
        pet.prepare(s("INSERT INTO \"persontätig\" (pet_nid, pet_nperid, pet_ntatid) VALUES (?, ?, ?)"));
        for (int p = 1; p <= kWerker; ++p) {
            bench::execPrepared(per, {p, s("W%1").arg(p), s("Werker %1").arg(p)});
            // One row per worker, spread evenly: worker 1 goes to 2, worker 5 to 1, which makes 40
            // workers for each of the five. A second row for a worker would break the check that
            // kapazitaet returns kWerker rows.
            bench::execPrepared(pet, {p, p, 1 + p % kGruppen});
        }
        // Monday at 10:00 lies inside the week that the bare queries limit with von and bis, so
        // all the bookings count.
        const QString montag = time::stempel(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
        QSqlQuery pla(d.handle()), sol(d.handle()), ist(d.handle()), krs(d.handle());
        pla.prepare(s("INSERT INTO planung (pla_nid, pla_nadtid, pla_nkw, pla_njahr, pla_nmenge) VALUES (?, ?, ?, ?, 2)"));
        sol.prepare(s("INSERT INTO sollzeit (sol_nid, sol_nadtid, sol_narbid, sol_nmenge, sol_nte, sol_ntr) VALUES (?, ?, ?, 1, 30, 0)"));
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nadtid, ist_narbid, ist_nart, ist_ddatum, ist_nte) VALUES (?, ?, ?, ?, 2, ?, 1.5)"));
        krs.prepare(s("INSERT INTO kapares (krs_nid, krs_naufid, krs_nkgrid, krs_nkw, krs_njahr, krs_nzeit) VALUES (?, ?, ?, ?, ?, 120)"));
        for (int a = 1; a <= kAuftraege; ++a) {
            // Order 7 gets group 3, since 7 % 5 is 2, and is booked by worker 8. With 1,000 orders
            // each group holds 200 of them.
            const int g = 1 + a % kGruppen;
            bench::execPrepared(pla, {a, a, kKw, kJahr});
            bench::execPrepared(sol, {a, a, g});
            bench::execPrepared(ist, {a, 1 + a % kWerker, a, g, montag});
            // The 120 are minutes, as the bare query divides by 60: 200 reservations of 2 hours
            // give 400 hours per group.
            bench::execPrepared(krs, {a, a, g, kKw, kJahr});
            // Describes the reservation just inserted, with its original week. It stays true for
            // later passes because zurueck moves the rows back to that same week.
            markiert.push_back({a, g, a, kKw, kJahr});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // Filled by the constructor together with the rows in kapares. Both sides of the planning
    // benchmark take their work from it, so they move the same reservations.
    std::vector<production::capacity::MarkierteReservierung> markiert;

private:
    bench::ScratchDatabase scratch_;
};

// Reads the query to its end so that all result rows are really fetched; the callers ignore the
// sum. A NULL counts as 0. The local s hides the text helper s() in here.
double summe(QSqlQuery& q, int spalte) {
    double s = 0;
    while (q.next())
        s += q.value(spalte).toDouble();
    return s;
}

void BM_KapazitaetWoche(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    // A half-open range: the first Monday belongs to it, the following Monday does not, so
    // bookings late on Sunday are still included.
    const QString von = time::stempel(QDate(2026, 3, 16)), bis = time::stempel(QDate(2026, 3, 23));
    // Set inside the measured lambda and read after compare returns, where it becomes the row
    // counter.
    double zeilen = 0;
    bench::compare(state, key,
                   {{},
                    [&] {
                        const auto k = production::capacity::kapazitaet(d, kKw, kJahr);
                        const auto i = production::capacity::istkapa(d, kKw, kJahr);
                        // Expects one row per worker and one per order, by default 200 and 1,000.
                        // Fewer or more would mean the two sides no longer compute the same
                        // figures.
                        if (int(k.size()) != kWerker || int(i.zeilen.size()) != kAuftraege)
                            throw std::runtime_error("the routines found other rows");
                        zeilen = double(k.size() + i.zeilen.size());
                    },
                    {}},
                   {{},
                    [&] {
                        // Per group and worker the week's model hours and absences, the week's
                        // work per planning row and step, and the reserved hours per group.
                        QSqlQuery k = d.exec(s("SELECT g.pet_ntatid, p.per_nid, SUM(z.azd_nstunden) * MAX(p.per_nproz) / 100 FROM \"persontätig\" g "
                                               "JOIN person p ON p.per_nid = g.pet_nperid JOIN arbeitszeitdetails z ON z.azd_nazeid = p.per_nazeid "
                                               "GROUP BY g.pet_ntatid, p.per_nid"));
                        summe(k, 2);
                        // All bookings of the data set have ist_nart 2, so this returns no row. It
                        // stays in because the bare side has to pay for the lookup as well.
                        QSqlQuery f = d.exec(s("SELECT ist_nperid, SUM(ist_nte) FROM istzeit WHERE ist_nart >= 9 AND ist_nart <= 20 AND "
                                               "ist_ddatum >= ? AND ist_ddatum < ? GROUP BY ist_nperid"),
                                             {von, bis});
                        summe(f, 1);
                        // The conditions on the booking stand in the ON part, not in WHERE. There
                        // they would drop planned steps without a booking in the week, which the
                        // LEFT JOIN is meant to keep.
                        QSqlQuery i = d.exec(s("SELECT p.pla_nid, s.sol_narbid, a.arb_nkgrid, SUM(i.ist_nte) FROM planung p "
                                               "JOIN sollzeit s ON s.sol_nadtid = p.pla_nadtid JOIN arbeitsschritte a ON a.arb_nid = s.sol_narbid "
                                               "LEFT JOIN istzeit i ON i.ist_nadtid = p.pla_nadtid AND i.ist_narbid = s.sol_narbid AND i.ist_nart = 2 "
                                               "AND i.ist_ddatum >= ? AND i.ist_ddatum < ? WHERE p.pla_nkw = ? AND p.pla_njahr = ? "
                                               "GROUP BY p.pla_nid, s.sol_narbid, a.arb_nkgrid"),
                                             {von, bis, kKw, kJahr});
                        summe(i, 3);
                        QSqlQuery r = d.exec(s("SELECT krs_nkgrid, SUM(krs_nzeit) / 60 FROM kapares WHERE krs_nkw = ? AND krs_njahr = ? "
                                               "GROUP BY krs_nkgrid"),
                                             {kKw, kJahr});
                        summe(r, 1);
                    },
                    {}});
    state.counters["rows"] = zeilen;
}

// Runs before a pass of either side. Without it the second pass would find the reservations
// already in week 14. Emptying histuser keeps entries of earlier passes from piling up and slowing
// later ones.
void zurueck(db::Database& d) {
    db::Transaction tx(d);
    d.exec(s("UPDATE kapares SET krs_nkw = ?, krs_njahr = ?"), {kKw, kJahr});
    d.exec(s("DELETE FROM histuser"));
    tx.commit();
}

void BM_Grobplan(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    // The session with its hooks is made once, outside the measured part. The bare side below goes
    // past it, straight to the database.
    frame::attachStandardHooks(session, kUser);
    bench::compare(state, key,
                   {[&] { zurueck(d); },
                    [&] {
                        // Week 14 is the target here and in the bare UPDATE; the two have to stay
                        // the same for the comparison to hold.
                        const auto e = production::capacity::grobplan(session, {14, kJahr, true, true}, t.markiert);
                        if (!e.ok || e.umgeplant != kAuftraege)
                            throw std::runtime_error("not every reservation moved");
                    },
                    {}},
                   {[&] { zurueck(d); },
                    [&] {
                        // One transaction and one statement prepared once, the least work with
                        // which single-row updates can be done.
                        db::Transaction tx(d);
                        QSqlQuery q(d.handle());
                        q.prepare(s("UPDATE kapares SET krs_nkw = ?, krs_njahr = ? WHERE krs_nid = ?"));
                        for (const auto& m : t.markiert)
                            bench::execPrepared(q, {14, kJahr, m.id});
                        tx.commit();
                    },
                    {}});
    state.counters["rows"] = double(t.markiert.size());
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The same user as the one given to the hooks in BM_Grobplan, so context and session agree on
    // who makes the changes.
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto woche = bench::registerPerEngine("BM_KapazitaetWoche", BM_KapazitaetWoche, 5);
    const auto verschieben = bench::registerPerEngine("BM_Grobplan", BM_Grobplan, 5);
    bench::run(argc, argv);
    std::printf("\n%d orders with a reservation each, %d workers (ours against the bare work, median of the iterations):\n",
                kAuftraege, kWerker);
    bench::printRatios(woche, "kapazitaet + istkapa of a week", "(goal <= 2x)");
    bench::printRatios(verschieben, "grobplan moving every reservation", "(goal <= 2x)");
    // The tenants own the scratch databases, so they are dropped before the objects created above
    // in main go away.
    bench::perEngine<Tenant>().clear();
    // Takes back the pointer to the local message service before that object is destroyed at the
    // end of main.
    frame::setMessageService(nullptr);
    return bench::finish();
}
