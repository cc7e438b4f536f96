// 5,000 orders (MIVO_BENCH_ROWS) of four positions and 20,000 successor documents of one
// position each (delivery notes, invoices, credit notes, coating delivery notes), 500 of them
// booked after the key date, each for another order. The rebuild of the key-date quantities in
// the run's copies (finding the orders a late document touches and counting their positions
// through the position check in key-date mode) against one bare UPDATE that counts the same
// quantities for the same orders; and the whole key-date list (copies, rebuild, the rows)
// against the bare statements doing the same. SQLite always, PostgreSQL when the PG* variables
// name a server. Goal: at most 3x, and only the 500 touched orders rebuilt.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/PosPruefenStichtag.h"
#include "sales/receivables/OffeneAuftraege.h"
#include "sales/receivables/OffeneAuftraegeStichtag.h"
#include "sales/receivables/Positionspruefung.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace mivo;

namespace {

// Late documents, and with one order each also the number of orders a rebuild must report. It is
// passed below as the lower bound for kOrders, which keeps the step kOrders / kLate at 1 or more.
constexpr int kLate = 500;
// At least one order per late document: each late one names another order.
const int kOrders = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000, kLate);
// The seed hangs successor k on position erste + k for k from 0 to 3. With fewer than four
// positions a successor would point past its own order.
constexpr int kPositions = 4;
// The seed dates lie around this day: orders on 1 January, ordinary successors on 1 to 4 February,
// late ones on 25 March.
const QDate kStichtag(2026, 3, 15);
// A fixed day instead of the clock, so the list gets the same input whenever the benchmark runs.
const QDate kHeute(2026, 6, 1);

QString s(const char* t) { return QString::fromUtf8(t); }

// Seeded scratch database for one engine, shared by both benchmarks. They work in copies of the
// tables, and the row counts they check rest on the quantities and dates set here.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_stichbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "adresse", "artikel", "kategorien",
                                     "katzuordnung", "umsatzsteuer", "journal", "person", "histuser", "loeschprotokoll", "sperren"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Adler'), (2, 'Berg')"));
        QSqlQuery auf(d.handle()), adt(d.handle()), adz(d.handle());
        auf.prepare(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_dbudat) VALUES (?, ?, ?, ?, ?, ?)"));
        adt.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk, adt_nadtid2, adt_lgs) "
                      "VALUES (?, ?, ?, ?, 10, ?, ?)"));
        adz.prepare(s("INSERT INTO adtzusatz (adz_nid, adz_nadtid) VALUES (?, ?)"));
        // Both counters are raised before use. Documents continue after the orders, from 5001 by
        // default, while positions of orders and successors share one sequence: order 1 has
        // positions 1 to 4, its successors 5 to 8, and order 2 starts at 9.
        qint64 pos = 0, doc = kOrders;
        // The index also sets date and quantity: kind 14 comes first and is the one that may be
        // late, and the quantities rise from 1 to 4 in this order.
        const int kinds[] = {14, 13, 51, 114};
        for (int o = 1; o <= kOrders; ++o) {
            bench::execPrepared(auf, {o, 11, s("A-%1").arg(o, 5, 10, QLatin1Char('0')), 1 + o % 2, QDate(2026, 1, 1), QDate(2026, 1, 1)});
            // Remembers the order's first position before the counter moves on, so that the
            // successors can refer back to it.
            const qint64 erste = pos + 1;
            for (int p = 1; p <= kPositions; ++p) {
                bench::execPrepared(adt, {++pos, o, QString::number(p), 10, 0, false});
                // Only order positions get this row. The list query requires one, and successors
                // are never listed themselves.
                bench::execPrepared(adz, {pos, pos});
            }
            // Four successors of one position each; the first successor of every tenth order
            // booked after the key date (500 of 5,000): of every (kOrders / kLate)th, the first
            // kLate of them.
            const int schritt = kOrders / kLate;
            for (int k = 0; k < 4; ++k) {
                // With 5,000 orders the step is 10 and orders 10, 20 and so on to 5,000 are late.
                // With 5,400 the step is still 10, and the second bound stops at order 5,000 so
                // that there are not 540.
                const bool spaet = k == 0 && o % schritt == 0 && o / schritt <= kLate;
                const QDate gebucht = spaet ? kStichtag.addDays(10) : QDate(2026, 2, 1).addDays(k);
                bench::execPrepared(auf, {++doc, kinds[k], s("F-%1").arg(doc), 1 + o % 2, gebucht, gebucht});
                // Quantities 1 to 4 stay below the 10 ordered, so each order position remains open
                // whatever is counted. adt_lgs is set for kind 51 only, since the bare count takes
                // that kind only with the flag.
                bench::execPrepared(adt, {++pos, doc, s("1"), 1 + k, erste + k, kinds[k] == 51});
            }
        }
        tx.commit();
        // The tables' state as the program keeps it: the position check over every order.
        db::DataSession session(d);
        // Order ids only. The check runs after the commit and sees all successors, the late ones
        // too, as a program working without a key date would.
        std::vector<qint64> alle;
        for (int o = 1; o <= kOrders; ++o)
            alle.push_back(o);
        sales::followup::pos_pruefen(session, alle);
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The bare count: the orders a late document touches, and their positions' quantities counted
// from the copies in one UPDATE.
int bareNeuBerechnen(db::Database& d, const sales::offene::Kopien& k) {
    const QString f = d.falseLiteral(), w = d.trueLiteral();
    // Sums the successors of one position. Documents come from the copy, which holds nothing
    // booked after the key date, so a late quantity drops out by itself: the first position of
    // order 10 goes to 0 delivered. SUM over no rows is NULL, hence the COALESCE.
    const QString summe = s("COALESCE((SELECT SUM(x.adt_nmenge) FROM %1 x JOIN %2 b ON b.auf_nid = x.adt_naufid "
                            "WHERE x.adt_nadtid2 = %1.adt_nid AND b.auf_nstatus = %3 AND b.auf_lstorno = %4 AND x.adt_lstorno = %4 %5), 0)");
    // Fills the template for one kind of document; mehr adds a further condition and is empty for
    // most kinds.
    auto z = [&](const char* art, const QString& mehr = {}) { return summe.arg(k.positionen, k.belege, s(art), f, mehr); };
    // Late documents are looked up in the real tables because the copies leave them out. An order
    // counts as touched through a position the document refers to or through its project number,
    // and UNION names it once even if both apply. Each half has its own date parameter.
    const QString auftraege =
        s("SELECT k.adt_naufid FROM auftrag b JOIN auftragdetail x ON x.adt_naufid = b.auf_nid AND x.row_deleted = %1 "
          "JOIN %2 k ON k.adt_nid = x.adt_nadtid2 WHERE b.row_deleted = %1 AND b.auf_nstatus IN (13, 14, 51, 114) AND b.auf_dbudat > ? "
          "UNION SELECT p.auf_nid FROM auftrag b JOIN %3 p ON p.auf_cfaufnr = b.auf_cprojnr WHERE b.row_deleted = %1 "
          "AND b.auf_nstatus IN (13, 14, 51, 114) AND b.auf_dbudat > ? AND b.auf_cprojnr <> ''")
            .arg(f, k.positionen, k.belege);
    // Reads adt_nmenge and writes other columns, so the order in which rows are updated cannot
    // alter a sum. For an order without a late document's effect the four positions would come to
    // 1 delivered, 2 invoiced, -3 invoiced from the credit, and 4 coated.
    QSqlQuery q = d.exec(s("UPDATE %1 SET adt_ngeliefert = %2, adt_nberechnet = %3 - %4, adt_nbeschichtet = %5 WHERE adt_naufid IN (%6)")
                             .arg(k.positionen, z("14"), z("13"), z("51", s("AND x.adt_lgs = %1").arg(w)), z("114"), auftraege),
                         {kStichtag, kStichtag});
    // Positions, not orders: all four of a touched order are written, changed or not, which makes
    // 500 * 4 = 2,000.
    return q.numRowsAffected();
}

// The bare copies: the same documents and positions, the same look-up orders.
void bareKopien(db::Database& d, const sales::offene::Kopien& k) {
    const QString f = d.falseLiteral();
    // The false condition takes over the columns without rows. The copy then has the column order
    // of its source, which the INSERT with SELECT * relies on.
    d.exec(s("CREATE TEMPORARY TABLE %1 AS SELECT * FROM auftrag WHERE 1 = 0").arg(k.belege));
    d.exec(s("CREATE TEMPORARY TABLE %1 AS SELECT * FROM auftragdetail WHERE 1 = 0").arg(k.positionen));
    // A document without a booking date stays in. By default 5,000 orders and 19,500 successors
    // are copied, the 500 late ones being left out.
    d.exec(s("INSERT INTO %1 SELECT * FROM auftrag WHERE row_deleted = %2 AND auf_nstatus IN (11, 13, 14, 51, 114) AND "
             "(auf_dbudat IS NULL OR auf_dbudat <= ?) AND auf_lstorno = %2 AND auf_lprod = %2")
               .arg(k.belege, f),
           {kStichtag});
    // Indexes follow the filling, so they are built once instead of being kept up with each
    // inserted row.
    for (const char* feld : {fields::auftrag::auf_nid, fields::auftrag::auf_nstatus, fields::auftrag::auf_labruf, fields::auftrag::auf_nadrid, fields::auftrag::auf_cfaufnr})
        d.exec(s("CREATE INDEX %1_%2 ON %1 (%2)").arg(k.belege, s(feld)));
    // Joins the copied documents, so it must run after they are filled. This is what leaves out
    // the positions of late documents: 39,500 of 40,000 remain.
    d.exec(s("INSERT INTO %1 SELECT d.* FROM auftragdetail d JOIN %2 a ON a.auf_nid = d.adt_naufid WHERE d.row_deleted = %3 AND "
             "d.adt_lstorno = %3")
               .arg(k.positionen, k.belege, f));
    for (const char* feld : {fields::auftragdetail::adt_nid, fields::auftragdetail::adt_naufid, fields::auftragdetail::adt_nadtid2, fields::auftragdetail::adt_nadtid5})
        d.exec(s("CREATE INDEX %1_%2 ON %1 (%2)").arg(k.positionen, s(feld)));
}
void bareVerwerfen(db::Database& d, const sales::offene::Kopien& k) {
    // The schema prefix limits the drop to temporary tables; a permanent table of the same name is
    // out of reach.
    const QString schema = d.engine() == db::Engine::PostgreSQL ? s("pg_temp.") : s("temp.");
    d.exec(s("DROP TABLE IF EXISTS %1%2").arg(schema, k.positionen));
    d.exec(s("DROP TABLE IF EXISTS %1%2").arg(schema, k.belege));
}
// The bare rows of the list: the open order positions from the copies.
int bareZeilen(db::Database& d, const sales::offene::Kopien& k) {
    // A position is open while less than its quantity is delivered or invoiced. The seed keeps all
    // of them below 10, so the default gives 20,000 rows.
    const QString f = d.falseLiteral();
    QSqlQuery q = d.exec(
        s("SELECT a.*, COALESCE(ar.art_nnr, '') AS art_nnr, COALESCE(r.adr_cmatch, '') AS kunde, d.adt_nmenge, d.adt_npos, d.adt_dldate, "
          "d.adt_ckonr, d.adt_mpos, d.adt_cprodukt, d.adt_nvk, d.adt_ngeliefert, d.adt_nbeschichtet, d.adt_nberechnet, d.adt_nid "
          "FROM %2 a JOIN %3 d ON d.adt_naufid = a.auf_nid LEFT JOIN adresse r ON r.adr_nid = a.auf_nadrid AND r.row_deleted = %1 "
          "LEFT JOIN artikel ar ON ar.art_nid = d.adt_nartid2 AND d.adt_nartid2 > 0 AND ar.row_deleted = %1 "
          "WHERE a.row_deleted = %1 AND d.row_deleted = %1 AND a.auf_nstatus = 11 AND a.auf_lstorno = %1 AND d.adt_lstorno = %1 "
          "AND EXISTS (SELECT 1 FROM adtzusatz z WHERE z.adz_nadtid = d.adt_nid AND z.row_deleted = %1) "
          "AND NOT EXISTS (SELECT 1 FROM adtzusatz z WHERE z.adz_nadtid = d.adt_nid AND z.row_deleted = %1 AND z.adz_lrestbestand = %4) "
          "AND a.auf_lprod = %1 AND (d.adt_ngeliefert < d.adt_nmenge OR d.adt_nberechnet < d.adt_nmenge) "
          "ORDER BY 2, a.auf_cfaufnr, a.auf_nid, d.adt_npos, d.adt_nid")
            .arg(f, k.belege, k.positionen, d.trueLiteral()));
    int n = 0;
    double summe = 0;
    // The columns of auftrag come first through a.*, so the position of adt_ngeliefert depends on
    // that table's width and is looked up by name, once before the loop.
    const QSqlRecord spalten = q.record();
    const int breite = spalten.count(), geliefert = spalten.indexOf(s(fields::auftragdetail::adt_ngeliefert));
    while (q.next()) {
        ++n;
        // Fetches each column, not just the one summed, so the bare side also pays for getting the
        // values out of the driver.
        for (int i = 0; i < breite; ++i)
            benchmark::DoNotOptimize(q.value(i));
        summe += q.value(geliefert).toDouble();
    }
    benchmark::DoNotOptimize(summe);
    return n;
}

void BM_NeuberechnungGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Built before the work and released after it, so creating the copies is not part of the
    // rebuild being compared and each pass starts from copies not yet rebuilt.
    std::unique_ptr<sales::offene::StichtagsKopien> kopien;
    const sales::offene::Kopien bare{s("bare_auftrag"), s("bare_auftragdetail")};
    int neu = 0;
    bench::compare(state, key,
                   {[&] { kopien = std::make_unique<sales::offene::StichtagsKopien>(t.db(), kStichtag, true); },
                    [&] { neu = sales::offene::stichtagNeuBerechnen(t.db(), *kopien, kStichtag); },
                    [&] {
                        kopien.reset();
                        // Counts orders, while the bare side below counts positions, hence 500
                        // here and 2,000 there. More than 500 would mean that untouched orders
                        // were rebuilt as well.
                        if (neu != kLate)
                            throw std::runtime_error("not only the touched orders rebuilt: " + std::to_string(neu));
                    }},
                   {[&] { bareKopien(t.db(), bare); },
                    [&] {
                        if (bareNeuBerechnen(t.db(), bare) != kLate * kPositions)
                            throw std::runtime_error("bare count missed positions");
                    },
                    [&] { bareVerwerfen(t.db(), bare); }});
}

// Here the copies belong to the work on both sides, unlike in the rebuild benchmark, and the bare
// side drops its tables inside the work too.
void BM_StichtagslisteGegenBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const sales::offene::Kopien bare{s("bare_auftrag"), s("bare_auftragdetail")};
    sales::offene::AuftragsAuswahl auswahl;
    auswahl.stichtag = kStichtag;
    int zeilen = 0;
    bench::compare(state, key,
                   {{},
                    [&] {
                        db::DataSession session(t.db());
                        sales::offene::suchen(session, auswahl, kHeute);
                        zeilen = session.cursor(s(sales::offene::kCursor))->rowCount();
                    },
                    [&] {
                        // Both sides write zeilen, but it is checked after ours only. A key date
                        // in the past must not lose a position: 5,000 * 4 = 20,000.
                        if (zeilen != kOrders * kPositions)
                            throw std::runtime_error("every position was open at the key date");
                    }},
                   {{},
                    [&] {
                        // The order is fixed: the rebuild needs filled copies, the rows need
                        // rebuilt quantities, and without the drop the next pass would fail at
                        // CREATE.
                        bareKopien(t.db(), bare);
                        bareNeuBerechnen(t.db(), bare);
                        zeilen = bareZeilen(t.db(), bare);
                        bareVerwerfen(t.db(), bare);
                    },
                    {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Nothing is drawn here, so the application object without a GUI is enough.
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Joins the list code to the position check of the followup module. It must be in place before
    // the benchmarks run and is taken out again at the end.
    sales::offene::setPositionspruefung(sales::followup::positionspruefungFuerListen());
    const auto neu = bench::registerPerEngine("BM_NeuberechnungGegenBare", BM_NeuberechnungGegenBare, 9);
    const auto liste = bench::registerPerEngine("BM_StichtagslisteGegenBare", BM_StichtagslisteGegenBare, 5);
    bench::run(argc, argv);
    std::printf("\n%d orders, %d successors, %d late (ours against the bare work, median of the iterations):\n", kOrders,
                4 * kOrders, kLate);
    bench::printRatios(neu, "key-date rebuild", "(goal <= 3x)");
    bench::printRatios(liste, "key-date list with copies, rebuild and rows", "(goal <= 3x)");
    // Databases go first, then the position check and the message service, which points to a local
    // of this function.
    bench::perEngine<Tenant>().clear();
    sales::offene::setPositionspruefung({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
