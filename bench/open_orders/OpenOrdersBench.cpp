// 2,000 purchase orders (MIVO_BENCH_POSITIONS / 10) of ten open positions each, 20,000
// positions at the default, half of them linked to a sales position. The open-order list (every field of order
// and position, supplier, article, link sums, due date and overdue working days, sorted by
// supplier and due date) against the bare SELECT of the same rows and links, sorted by the
// engine, every value read. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/lists/OffeneBestellungen.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Seeding and the row check both use this value, so a run with another size still expects exactly
// the rows it created.
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 20000, 10);
constexpr int kJeBestellung = 10;
constexpr int kLieferanten = 200;
// A fixed day in place of the current date keeps the overdue figures the same from run to run. The
// latest seeded due date is 31 May 2026 (1 February plus 119 days), so every position is already
// past due on this day.
const QDate kHeute(2026, 6, 1);

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    // Builds the schema and all rows once, so the timed code finds a filled database. The body may
    // call db() because scratch_ is initialised before it runs.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_openorders")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"bestell", "bestelldetails", "auftragbestell", "adresse", "artikel", "auftragdetail", "kategorien",
                                     "katzuordnung", "feiertag", "werk"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery adr(d.handle()), art(d.handle()), bes(d.handle()), bdt(d.handle()), aub(d.handle()), adt(d.handle());
        adr.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, ?)"));
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr) VALUES (?, ?)"));
        bes.prepare(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_dbdate, bes_dldate) VALUES (?, 0, ?, ?, ?, ?)"));
        bdt.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nmenge, bdt_nmenge2, bdt_dldate, bdt_mpos) "
                      "VALUES (?, ?, ?, ?, 10, 3, ?, ?)"));
        aub.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbesid, aub_nbdtid, aub_nadtid, aub_nmenge, aub_nmenge2) VALUES (?, ?, ?, ?, 10, 3)"));
        adt.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, 1, '1', 10)"));
        // 7919 and 1000 share no factor, so the 200 names are distinct but out of step with the
        // ids: supplier 1 becomes "Lieferant 0919", supplier 2 "Lieferant 0838". Rows read in id
        // order are therefore not yet in the list's order, and sorting costs real work.
        for (int a = 1; a <= kLieferanten; ++a)
            bench::execPrepared(adr, {a, s("Lieferant %1").arg(a * 7919 % 1000, 4, 10, QLatin1Char('0'))});
        for (int a = 1; a <= 500; ++a)
            bench::execPrepared(art, {a, s("ART-%1").arg(a)});
        // Rounds up: 20,000 positions give 2,000 orders, 25 give 3, with five positions in the
        // last.
        const int bestellungen = (kPositionen + kJeBestellung - 1) / kJeBestellung;  // the last one holds the rest
        qint64 pos = 0;
        for (int b = 1; b <= bestellungen; ++b) {
            bench::execPrepared(bes, {b, s("B-%1").arg(b, 6, 10, QLatin1Char('0')), 1 + b % kLieferanten, QDate(2026, 1, 1).addDays(b % 90),
                                      QDate(2026, 2, 1).addDays(b % 120)});
            // The second condition ends the last order early, so exactly kPositionen rows exist
            // even when the number is not a multiple of ten.
            for (int p = 1; p <= kJeBestellung && pos < kPositionen; ++p) {
                ++pos;
                // Positions 3, 6 and 9 of an order get a due date of their own. The others get 1
                // January of year 1, which stands for "no date" and makes the sort fall back to
                // the order's bes_dldate. The position number is padded to "001" to "010" because
                // as text "10" would sort before "2".
                bench::execPrepared(bdt, {pos, b, s("%1").arg(p, 3, 10, QLatin1Char('0')), 1 + pos % 500,
                                          p % 3 == 0 ? QVariant(QDate(2026, 3, 1).addDays(pos % 60)) : QVariant(QDate(1, 1, 1)),
                                          s("Position %1").arg(pos)});
                // The sales position and the link reuse the purchase position's id, so each link
                // made here finds its sales position and passes the EXISTS test in bareListe.
                if (pos % 2 == 0) {
                    bench::execPrepared(adt, {pos});
                    bench::execPrepared(aub, {pos, b, pos, pos});
                }
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The bare rows: the same positions with supplier and article in the list's order, and the
// links to existing sales positions, every value read.
int bareListe(db::Database& d) {
    const QString f = d.falseLiteral();
    // The LEFT JOINs keep a position whose supplier or article is missing, with an empty text in
    // its place; an inner join would lose the row. Each %1 receives the engine's own literal for
    // false. The collation name is one PostgreSQL brings with ICU; SQLite has none built in, so
    // the connection has to provide it.
    QSqlQuery q = d.exec(s("SELECT b.*, d.*, COALESCE(a.adr_cmatch, '') AS lieferant, COALESCE(ar.art_nnr, '') AS art_nnr "
                           "FROM bestell b JOIN bestelldetails d ON d.bdt_nbesid = b.bes_nid AND d.row_deleted = %1 "
                           "LEFT JOIN adresse a ON a.adr_nid = b.bes_nadrid AND a.row_deleted = %1 "
                           "LEFT JOIN artikel ar ON ar.art_nid = d.bdt_nartid AND d.bdt_nartid <> 0 AND ar.row_deleted = %1 "
                           "WHERE b.row_deleted = %1 AND b.bes_nstatus = 0 AND b.bes_lerledigt = %1 AND d.bdt_lstorno = %1 "
                           "AND d.bdt_nmenge2 - d.bdt_nmenge3 < d.bdt_nmenge "
                           "ORDER BY COALESCE(a.adr_cmatch, '') COLLATE \"de-x-icu\", CASE WHEN d.bdt_dldate > '0001-01-01' THEN d.bdt_dldate ELSE b.bes_dldate END, "
                           "b.bes_nextid, d.bdt_npos")
                             .arg(f));
    int n = 0;
    // Taken once before the loop, since the number of columns is the same for every row.
    const int breite = q.record().count();
    while (q.next()) {
        ++n;
        for (int i = 0; i < breite; ++i)
            benchmark::DoNotOptimize(q.value(i));
    }
    // The links are read by a second statement because joining them to the positions would repeat
    // a position once per link and falsify the count.
    QSqlQuery l = d.exec(s("SELECT l.aub_nbesid, l.aub_nbdtid, l.aub_nmenge, l.aub_nmenge2, l.aub_nmenge3 FROM auftragbestell l "
                           "WHERE l.row_deleted = %1 AND EXISTS (SELECT 1 FROM auftragdetail s WHERE s.adt_nid = l.aub_nadtid AND s.row_deleted = %1)")
                             .arg(f));
    while (l.next())
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(l.value(i));
    // Counts positions only; the links read above are not included.
    return n;
}

void BM_OffeneBestellungenGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    int zeilen = 0;
    // Both sides store their row count in the same zeilen, captured by reference, and share this
    // check, so a fast but incomplete result ends in an exception instead of a ratio.
    const auto pruefen = [&] {
        if (zeilen != kPositionen)
            throw std::runtime_error("not every position listed: " + std::to_string(zeilen));
    };
    bench::compare(state, key,
                   {{},
                    [&] {
                        // A new session for each call keeps rows loaded by one pass from serving
                        // the next; creating it counts as part of our time.
                        db::DataSession session(t.db());
                        zeilen = purchase::lists::bestellungenSuchen(session, {}, kHeute);
                    },
                    pruefen},
                   {{}, [&] { zeilen = bareListe(t.db()); }, pruefen});
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first so that the zone is settled before any other code here can ask for local time.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto liste = bench::registerPerEngine("BM_OffeneBestellungenGegenBare", BM_OffeneBestellungenGegenBare, 5);
    bench::run(argc, argv);
    std::printf("\n%d open positions, ten per purchase order (ours against the bare work, median of the iterations):\n",
                kPositionen);
    bench::printRatios(liste, "open purchase orders", "(goal <= 1.5x)");
    // Releases the databases while the application object and the context still exist; both are
    // locals that end only when main returns.
    bench::perEngine<Tenant>().clear();
    // messages is a local too, so the global pointer to it is taken back before it goes out of
    // scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
