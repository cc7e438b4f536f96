// The post-costing run (base mode, whole cases, all cases, no date filter) over 500 cases (MIVO_BENCH_ROWS),
// each with one order made from it, a position and four bookings, against the bare engine work:
// the post-costing called directly for each of the 500 cases. The run adds the state refresh of
// each order, the invoice test over its family and the partial invoices and payments. Goal: at
// most 1.2x. SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "production/costing/Nachkalk.h"
#include "production/costing/Nachkalklauf.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace mivo;

namespace {

const int kFaelle = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 500);
constexpr int kUser = 7;
const QDate kStart(2026, 3, 2);
// A fixed day instead of the current date keeps runs comparable. It lies after all bookings, which
// fall on 2 to 5 March.
const QDate kHeute(2026, 4, 20);

QString s(const char* t) { return QString::fromUtf8(t); }

// Fills a database with pairs of a case (status 1111) and one order below it (status 11). Only the
// order has a position and bookings, so any hours found for a case must come through its order.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_nachkalklaufbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "artikel", "sollzeit", "stueckliste", "stueckliste2", "arbeitsschritte",
                                     "arblohn", "person", "perlohn", "lohnart", "kostst", "tagplan", "istzeit", "arbeitszeitist", "histuser",
                                     "loeschprotokoll", "sperren", "berechtigungen", "nummern", "ntabelle", "stugrp", "mengeneinheit", "materf", "eingangsrg",
                                     "adresse", "zahlungen", "buchungen"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // All bookings use this one step at 55 and the one person, so each case costs the same: 4
        // x 1.5 hours x 55 = 330.
        d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_nstdsatz) VALUES (1, 'Montage', 55)"));
        d.exec(s("INSERT INTO person (per_nid, per_cname, per_cnachname) VALUES (1, 'W1', 'Werker')"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Adler')"));
        QSqlQuery auf(d.handle()), pos(d.handle()), ist(d.handle());
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_cvorgang, auf_ndach, auf_deing, auf_nadrid, auf_nnkstatus) "
                      "VALUES (?, ?, ?, ?, ?, ?, 1, 2)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk) VALUES (?, ?, '1', 1, 100)"));
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_nperid, ist_narbid, ist_naufid, ist_nadtid, ist_nart, ist_nte, ist_tbeginn, ist_ddatum) "
                      "VALUES (?, 1, 1, ?, ?, 2, ?, ?, ?)"));
        int buchung = 0;
        for (int f = 1; f <= kFaelle; ++f) {
            // Cases take the even ids and orders the odd ones, so both fit in one table without
            // clashing: case 1 is 2 with order 3, case 500 is 1000 with order 1001.
            const qint64 fall = 2 * f, auftrag = 2 * f + 1;
            const QString nr = s("V-%1").arg(f, 5, 10, QLatin1Char('0'));
            bench::execPrepared(auf, {fall, 1111, nr, s(""), 0, kStart});
            // The order is tied to its case twice, by the case number in auf_cvorgang (V-00001 for
            // V-00001-A) and by the case's id in auf_ndach.
            bench::execPrepared(auf, {auftrag, 11, nr + s("-A"), nr, fall, kStart});
            // The position reuses the order's id, which is why the bookings below bind the same
            // value for order and position.
            bench::execPrepared(pos, {auftrag, auftrag});
            for (int b = 0; b < 4; ++b) {
                // Each booking ends at 16:00 and starts 5,400 seconds earlier, at 14:30, which
                // agrees with the 1.5 hours stored. Four per case make 6 hours, 3,000 over 500
                // cases.
                const QDateTime ende(kStart.addDays(b), QTime(16, 0));
                bench::execPrepared(ist, {++buchung, auftrag, auftrag, 1.5, time::stempel(ende.addSecs(-5400)), time::stempel(ende)});
            }
        }
        tx.commit();
        if (engine == db::Engine::PostgreSQL)
            d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Times one call of the run against a loop of direct post-costings over the same cases. Both sides
// use the same session and hooks, so the ratio shows what the run adds around the costings.
void BM_Lauf(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    frame::attachStandardHooks(session, kUser);
    production::costing::Laufwahl w;
    w.nurAusgewaehlte = false;
    w.proPosition = false;
    // The case ids are read once before the measurement, so this query does not count against the
    // bare side.
    std::vector<qint64> faelle;
    QSqlQuery q = d.exec(s("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 1111 ORDER BY auf_nid"));
    while (q.next())
        faelle.push_back(q.value(0).toLongLong());
    report::Rows liste;
    double bareStunden = 0;
    bench::compare(
        state, key, {{}, [&] { liste = production::costing::nachkalklauf(session, w, kHeute); }, {}},
        {{}, [&] {
             // Starts again from zero in each iteration. Otherwise the hours would pile up, 3,000
             // then 6,000, and no longer match the list of a single run.
             bareStunden = 0;
             for (qint64 fall : faelle) {
                 sales::postcosting::NachkalkAufruf a;
                 // Passes the case, not the order that holds the bookings, because the run works
                 // on cases too.
                 a.nid = fall;
                 // A range wide enough to take in every booking, standing in for no date filter.
                 a.dvon = QDate(1900, 1, 1);
                 a.dbis = kHeute;
                 if (const auto e = production::costing::nachkalk(session, a))
                     bareStunden += e->summen.nistzeit.toDouble();
             }
         },
         {}});
    const qsizetype spalte = liste.columns().indexOf(s("nistzeit"));
    double stunden = 0;
    for (int r = 0; r < liste.count(); ++r)
        stunden += liste.row(r)[std::size_t(spalte)].asNumber();
    // The run must list exactly one row per case and reach the same hours as the direct calls. The
    // last condition catches the case where both sides found nothing, since 0 against 0 would
    // otherwise pass as equal.
    if (liste.count() != kFaelle || std::abs(stunden - bareStunden) > 0.01 || bareStunden < 1)
        state.SkipWithError("the run and the direct calls differ");
    state.counters["rows"] = liste.count();
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // The service is a local object, so the pointer is reset below before it goes out of scope.
    frame::setMessageService(&messages);
    const auto lauf = bench::registerPerEngine("BM_Nachkalklauf", BM_Lauf, 3);
    bench::run(argc, argv);
    std::printf("\n%d cases (ours against the bare work, median of the iterations):\n", kFaelle);
    bench::printRatios(lauf, "post-costing run against direct post-costings", "(goal <= 1.2x)");
    // The tenants are released while the application object is still alive, after the ratios are
    // printed.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
