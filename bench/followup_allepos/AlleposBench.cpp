// The position picker `allepos` over the orders of one customer: 400 orders of 50 positions each
// (20,000, MIVO_BENCH_ROWS), a fifth of them sub-positions, partly delivered, with master
// articles, listed for a delivery note (open quantity = quantity less delivered), sorted by
// number, revision and position. Against the bare engine reading the same rows with the same
// columns in the same order by one query. Goal at most 2x.
// SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "sales/followup/Alleposliste.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Compares a list object built from the database with one hand-written join over the same rows. A
// Tenant per engine creates and fills a scratch database in its constructor and is reused through
// perEngine; the benchmark points the application context at it before the picker runs. Both sides
// must return exactly kPositionen rows, so the data, the picker's arguments and the query's filter
// have to change together. main sets up settings and message service first and takes them down in
// reverse dependency.
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 20000, 50);
constexpr int kJeBeleg = 50;
constexpr qint64 kKunde = 1, kZiel = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

// Owns the scratch database of one engine, filled completely by the constructor and only read
// afterwards.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_alleposbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "artikel", "adresse", "kategorien", "katzuordnung"});
        // One transaction around all inserts; otherwise each of the thousands of statements would
        // commit on its own.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, 'KUNDE')"), {kKunde});
        // The delivery note being filled. Its status 14 keeps it out of the source orders, which
        // have status 11.
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nadrid, auf_cfaufnr) VALUES (?, 14, ?, 'LS-1')"), {kZiel, kKunde});
        QSqlQuery beleg(d.handle()), pos(d.handle()), art(d.handle());
        beleg.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nadrid, auf_cfaufnr, auf_nrev, auf_deing) VALUES (?, 11, ?, ?, ?, ?)"));
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_cposlv, adt_cartnr, adt_nartid2, adt_cprodukt, adt_dldate, "
                      "adt_ckonr, adt_czgnr, adt_nvk, adt_nmenge, adt_ngeliefert) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr) VALUES (?, ?)"));
        for (int a = 1; a <= 100; ++a)
            bench::execPrepared(art, {a, s("ART-%1").arg(a, 5, 10, QLatin1Char('0'))});
        // Rounded up, so the last order may be shorter: 120 positions give 3 orders with 50, 50
        // and 20.
        const int belege = (kPositionen + kJeBeleg - 1) / kJeBeleg;
        // Runs on across the orders, making id + 1 a unique key and stopping the inner loop at
        // exactly kPositionen.
        int id = 0;
        for (int b = 0; b < belege; ++b) {
            // Starts at 100 to stay clear of the target order's key 1.
            const qint64 auf = 100 + b;
            // Numbers run against the keys: with 400 orders the first inserted is A-00400 and the
            // last A-00001, so insertion order is never already the sorted order. The zero padding
            // makes the text sort like the number.
            bench::execPrepared(beleg, {auf, kKunde, s("A-%1").arg(belege - b, 5, 10, QLatin1Char('0')), b % 7 == 0 ? 1 : 0,
                                        QDate(2026, 1, 1).addDays(b % 300)});
            for (int p = 0; p < kJeBeleg && id < kPositionen; ++p, ++id) {
                // Every fifth position hangs below the one before it: p = 3 gives "004" and p = 4
                // gives "004.1", then p = 5 goes on with "006".
                const QString nr = p % 5 == 4 ? s("%1.1").arg(p, 3, 10, QLatin1Char('0')) : QString::number(p + 1).rightJustified(3, u'0');
                // Every third position gets an article key from 1 to 100, the others 0 for none.
                // Quantities run from 1 to 9 and every fourth position has 1 delivered. At p = 0
                // and p = 36 that is the full quantity, leaving nothing open, yet the check below
                // expects these rows in the picker as well.
                bench::execPrepared(pos, {id + 1, auf, nr, s("1.%1").arg(p), s("EIGEN-%1").arg(p), id % 3 == 0 ? id % 100 + 1 : 0,
                                          s("Position %1 mit einem Text").arg(id), QDate(2026, 6, 1).addDays(p), s("Kom %1").arg(b % 20),
                                          s("Z-%1").arg(id), s("12.50"), s("%1.000").arg(p % 9 + 1), p % 4 == 0 ? s("1.000") : s("0")});
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

void BM_AlleposGegenAbfrage(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // The context has one database slot for all engines, so it is set anew on each call.
    frame::appContext().tenant.database = &t.db();
    // The 11 is the status given to the source orders and filtered on in the query below.
    const sales::followup::AlleposAufruf aufruf{kKunde, kZiel, 11, 0, 0};
    // The engines write a boolean differently; arg() puts the literal in at every %1 of the query.
    const QString nein = t.db().falseLiteral();
    // The left joins keep positions without a master article, which are two thirds of the rows.
    // The keys at the end of the sort make the order unambiguous.
    const QString sql =
        s("SELECT a.auf_nid, a.auf_cfaufnr, a.auf_nrev, a.auf_deing, a.auf_lber, a.auf_nadrid, a.auf_lfrei, a.auf_labruf, r.adr_cmatch, "
          "p.adt_nid, p.adt_npos, p.adt_cposlv, p.adt_cartnr, m.art_nnr, p.adt_cprodukt, p.adt_dldate, p.adt_ckonr, p.adt_czgnr, p.adt_nvk, "
          "p.adt_nmenge, p.adt_nartid, p.adt_ngeliefert FROM auftrag a JOIN auftragdetail p ON p.adt_naufid = a.auf_nid AND p.row_deleted = %1 "
          "LEFT JOIN artikel m ON m.art_nid = p.adt_nartid2 AND p.adt_nartid2 <> 0 AND m.row_deleted = %1 "
          "LEFT JOIN adresse r ON r.adr_nid = a.auf_nadrid WHERE a.auf_nstatus = 11 AND a.row_deleted = %1 AND a.auf_nadrid = ? "
          "AND a.auf_lber = %1 AND a.auf_lprod = %1 AND a.auf_labruf = %1 ORDER BY a.auf_cfaufnr, a.auf_nrev, a.auf_nid, p.adt_npos, p.adt_nid")
            .arg(nein);
    int ours = 0, bare = 0;
    bench::compare(
        state, key,
        {[] {}, [&] { ours = int(sales::followup::Alleposliste(t.db(), aufruf).zeilen().size()); },
         [&] {
             if (ours != kPositionen)
                 throw std::runtime_error("picker incomplete");
         }},
        {[] {}, [&] {
             QSqlQuery q = t.db().exec(sql, {kKunde});
             bare = 0;
             while (q.next()) {
                 // 22 is the number of columns selected above. Each value is fetched, so the bare
                 // side pays for reading the row and not just for stepping over it.
                 for (int c = 0; c < 22; ++c)
                     benchmark::DoNotOptimize(q.value(c));
                 ++bare;
             }
         },
         [&] {
             if (bare != kPositionen)
                 throw std::runtime_error("bare query incomplete");
         }});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Declared before settings, so the settings store is destroyed first and the folder holding
    // its file afterwards.
    QTemporaryDir ordner;
    auto settings = frame::LocalSettings::open(ordner.filePath(s("settings.db")));
    context.context().services.localSettings = settings.get();
    context.context().paths.cdatapath = ordner.path();
    context.context().paths.capplication = s("mivo");
    // Has to follow the lines above: savesetting is given no store, so the context must already
    // hold one.
    frame::savesetting(s("posoption"), s("3"));
    const auto lauf = bench::registerPerEngine("BM_AlleposGegenAbfrage", BM_AlleposGegenAbfrage, 5);
    bench::run(argc, argv);
    std::printf("\nThe %d positions of one customer (ours against the bare query, median of the iterations):\n", kPositionen);
    bench::printRatios(lauf, "position picker", "(goal <= 2x)");
    // Drops the scratch databases while the application object and the context still exist.
    bench::perEngine<Tenant>().clear();
    // The context and the message service hold plain pointers to locals of main, so both are
    // cleared before those locals go.
    context.context().services.localSettings = nullptr;
    frame::setMessageService(nullptr);
    return bench::finish();
}
