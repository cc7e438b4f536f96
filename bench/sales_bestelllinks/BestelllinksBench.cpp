// The purchase links page of an order with 2,000 positions (MIVO_BENCH_ROWS) served by 3,000
// purchase positions in 300 purchase orders: two thirds linked by their own sales position
// link, one third "diverse" and shared through link rows, one in six with a certificate, beside
// the same amount of purchase data for another order. Each view is rebuilt into `curbestell`
// (rows, texts, amounts, sums, total row) against the bare queries of the same rows read with
// their amounts computed. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/panels/Bestellverknuepfungen.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace mivo;

namespace {

// Fills one scratch database per engine and has both views run through `bestelllinks`, which times
// the page's own build against hand-written SQL for the same order. The page builds into a session
// made new for each iteration, and its row count is checked afterwards. The bare side fetches
// every column and computes the amounts, so that it does comparable work. The expected counts are
// derived from the same constants as the seeding, so a change to the seeding pattern has to be
// carried into the queries and the check.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr int kJeBestellung = 10;
constexpr qint64 kAuftrag = 1;
// Its rows must stay out of the result: were they found too, the details view would give 6,001
// rows at the default size instead of 3,001.
constexpr qint64 kAnderer = 2;

// Decodes as UTF-8 because some literals go beyond ASCII, such as "Prüfbericht"; read as Latin-1,
// the umlaut would turn into two characters.
QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bestelllinks")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "bestell", "bestelldetails", "auftragbestell", "zeugnis", "adresse"});
        // All rows go into one transaction, so the seeding does not pay for a commit per insert.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery adt(d.handle()), bes(d.handle()), bdt(d.handle()), aub(d.handle()), zeu(d.handle());
        adt.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (?, ?, ?)"));
        bes.prepare(s("INSERT INTO bestell (bes_nid, bes_nextid, bes_nadrid, bes_nstatus, bes_dbdate, bes_dldate, bes_lbestellt, bes_cbetreff) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        bdt.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nadtid, bdt_caufnr, bdt_nmenge, bdt_nmenge2, "
                      "bdt_nueber, bdt_npreis, bdt_mpos, bdt_cartnr, bdt_dldate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        aub.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbesid, aub_naufid, aub_nbdtid, aub_nadtid, aub_nmenge, aub_nmenge2, aub_nueber) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        zeu.prepare(s("INSERT INTO zeugnis (zeu_nid, zeu_nbdtid, zeu_cnr, zeu_cart, zeu_mbem) VALUES (?, ?, ?, ?, ?)"));
        for (int a = 1; a <= 20; ++a)
            d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, ?)"), {a, s("LIEFERANT %1").arg(a)});
        // The counters stand outside the loop over both orders, so ids run on and stay unique: at
        // the default size the second order's sales positions are 2,001 to 4,000.
        int adtId = 0, besId = 0, bdtId = 0, aubId = 0, zeuId = 0;
        for (qint64 beleg : {kAuftrag, kAnderer}) {
            d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 11, ?)"), {beleg, s("A-%1").arg(beleg)});
            const int erste = adtId + 1;
            for (int i = 1; i <= kPositions; ++i)
                bench::execPrepared(adt, {++adtId, beleg, QString::number(i).rightJustified(4, u'0')});
            const int bestellPositionen = kPositions * 3 / 2;
            // With 2,000 sales positions, i runs from 0 to 2,999, and everything below is derived
            // from it, which makes the data the same in every run.
            for (int i = 0; i < bestellPositionen; ++i) {
                // A purchase order starts at i = 0, 10, 20 and so on, and the positions that
                // follow carry its besId. As i starts at 0 again for the second sales order, no
                // purchase order serves both, even if the last one is not full. Every seventh has
                // status 4, the others 0, and the bare queries bind both values. The supplier id
                // stays within the 20 addresses above.
                if (i % kJeBestellung == 0)
                    bench::execPrepared(bes, {++besId, s("B-%1").arg(besId, 6, 10, QChar(u'0')), 1 + besId % 20, besId % 7 == 0 ? 4 : 0,
                                              QDate(2026, 1, 1 + besId % 28), QDate(2026, 3, 1 + besId % 28), besId % 2 == 0,
                                              s("Bestellung %1").arg(besId)});
                const bool diverse = i % 3 == 2;
                // Wraps round after the last sales position, so at the default size the first
                // 1,000 are served twice and the others once. Within this block the name hides the
                // query `adt`.
                const int adt = erste + i % kPositions;
                // A diverse position stores 0 as its sales position and "diverse" as its order
                // number, so only its link row leads back to the order. For i = 7 the row is
                // position 008 of its purchase order with quantities 4, 3 and 1 and a price of
                // 8.25.
                bench::execPrepared(bdt, {++bdtId, besId, QString::number(i % kJeBestellung + 1).rightJustified(3, u'0'), diverse ? 0 : adt,
                                          diverse ? s("diverse") : s("A-%1").arg(beleg), 2 + i % 5, i % 4, i % 3, 1.25 + i % 13,
                                          s("Position %1\r\nzweite Zeile").arg(i), s("ART-%1").arg(i % 97), QDate(2026, 2, 1 + i % 28)});
                // The link row has quantities of its own, and the details view reads these instead
                // of the purchase position's.
                if (diverse)
                    bench::execPrepared(aub, {++aubId, besId, beleg, bdtId, adt, 1 + i % 2, i % 2, 0});
                // A multiple of 6 is also a multiple of 3, so certificates fall on directly linked
                // positions and never on diverse ones.
                if (i % 6 == 0)
                    bench::execPrepared(zeu, {++zeuId, bdtId, s("Z-%1").arg(zeuId), s("3.1"), s("Prüfbericht")});
            }
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The bare queries of the page's rows: the same purchase documents, positions and links.
QString bareMit(const QString& f) {
    // Collects the purchase orders in three steps: the order's sales positions, the purchase order
    // ids reached through any of four links, then the header rows with the supplier. The
    // placeholders take the sales order three times and then the two status values, in that order.
    // The text has to end in a single blank after the closing bracket, because `bareDetails` cuts
    // off one character to extend the WITH list.
    return s("WITH pos (nadtid) AS (SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ? AND row_deleted = %1), "
             "ids (nbesid) AS (SELECT bdt_nbesid FROM bestelldetails WHERE bdt_nadtid IN (SELECT nadtid FROM pos) AND row_deleted = %1 "
             "UNION SELECT aub_nbesid FROM auftragbestell WHERE aub_nadtid IN (SELECT nadtid FROM pos) AND row_deleted = %1 "
             "UNION SELECT bes_nid FROM bestell WHERE bes_naufid = ? AND row_deleted = %1 "
             "UNION SELECT aub_nbesid FROM auftragbestell WHERE aub_naufid = ? AND row_deleted = %1), "
             "bes AS (SELECT b.bes_nid, b.bes_nextid, b.bes_dbdate, b.bes_dldate3, b.bes_dldate, b.bes_lbestellt, b.bes_lerledigt, "
             "b.bes_lueber, b.bes_nstatus, b.bes_naufid, r.adr_cmatch, b.bes_cbetreff FROM bestell b LEFT JOIN adresse r ON r.adr_nid = b.bes_nadrid "
             "WHERE b.bes_nid IN (SELECT nbesid FROM ids) AND b.row_deleted = %1 AND b.bes_lohne = %1 AND b.bes_nstatus IN (?, ?)) ")
        .arg(f);
}

// Counts positions and cancelled positions per purchase order in a grouped subquery, so each
// purchase order stays one row. The left join with COALESCE keeps one without positions and shows
// 0 for both counts.
QString bareBelege(const QString& f, const QString& t) {
    return bareMit(f) +
           s("SELECT bes.bes_lbestellt, bes.bes_lerledigt, bes.bes_nextid, bes.adr_cmatch, bes.bes_dbdate, bes.bes_cbetreff, bes.bes_dldate3, "
             "bes.bes_dldate, bes.bes_lueber, bes.bes_nid, COALESCE(p.anzahl, 0), COALESCE(p.storniert, 0) FROM bes LEFT JOIN "
             "(SELECT bdt_nbesid AS nbesid, COUNT(*) AS anzahl, SUM(CASE WHEN bdt_lstorno = %2 THEN 1 ELSE 0 END) AS storniert "
             "FROM bestelldetails WHERE bdt_nbesid IN (SELECT bes_nid FROM bes) AND row_deleted = %1 GROUP BY bdt_nbesid) p "
             "ON p.nbesid = bes.bes_nid ORDER BY bes.bes_nextid DESC")
               .arg(f, t);
}

// Joins two halves with UNION ALL: positions tied to the order directly, and link rows that name a
// sales position. The first half leaves out the "diverse" order number, so a diverse position
// appears only through its link row and is not counted twice. Its three placeholders come after
// the five of `bareMit`.
QString bareDetails(const QString& f) {
    // The column order is a contract with `lesen`, which picks quantities and price by index. %1
    // stands for the three quantities here, not for the false literal as in the other pieces, so
    // each piece is filled in before they are joined.
    const QString spalten = s("bes.bes_nextid, d.bdt_lha, d.bdt_lna, d.bdt_lgs, d.bdt_lfr, d.bdt_npos, bes.bes_nstatus, bes.adr_cmatch, "
                              "bes.bes_dbdate, d.bdt_dldate4, d.bdt_dldate, d.bdt_dldate2, %1, d.bdt_mpos, d.bdt_cabmess, d.bdt_cartnr, "
                              "d.bdt_npreis, z.zeu_cnr, z.zeu_cart, z.zeu_mbem, bes.bes_nid, bes.bes_lerledigt, bes.bes_lbestellt, d.bdt_nid, "
                              "%2, d.bdt_nadtid, d.bdt_lstorno");
    // Goes through the smallest certificate id per position, so a position with several
    // certificates would still give one row.
    const QString zeugnis = s(" LEFT JOIN zeu ON zeu.nbdtid = d.bdt_nid LEFT JOIN zeugnis z ON z.zeu_nid = zeu.nid");
    QString sql = bareMit(f);
    sql.chop(1);
    return sql +
           s(", zeu (nbdtid, nid) AS (SELECT zeu_nbdtid, MIN(zeu_nid) FROM zeugnis WHERE zeu_nbdtid <> 0 AND row_deleted = %1 GROUP BY zeu_nbdtid) ")
               .arg(f) +
           s("SELECT ") + spalten.arg(s("d.bdt_nmenge, d.bdt_nmenge2, d.bdt_nueber"), s("0")) +
           s(" FROM bes JOIN bestelldetails d ON d.bdt_nbesid = bes.bes_nid") + zeugnis +
           s(" WHERE d.row_deleted = %1 AND d.bdt_caufnr <> ? AND (d.bdt_nadtid IN (SELECT nadtid FROM pos) OR (d.bdt_nadtid = 0 "
             "AND (bes.bes_naufid = ? OR EXISTS (SELECT 1 FROM auftragbestell l WHERE l.aub_nbesid = bes.bes_nid AND l.aub_nbdtid IN (0, d.bdt_nid) "
             "AND l.aub_nadtid = 0 AND l.aub_naufid = ? AND l.row_deleted = %1))))")
               .arg(f) +
           s(" UNION ALL SELECT ") + spalten.arg(s("l.aub_nmenge, l.aub_nmenge2, l.aub_nueber"), s("l.aub_nid")) +
           s(" FROM auftragbestell l JOIN bestelldetails d ON d.bdt_nid = l.aub_nbdtid JOIN bes ON bes.bes_nid = d.bdt_nbesid") + zeugnis +
           s(" WHERE l.row_deleted = %1 AND d.row_deleted = %1 AND l.aub_nadtid > 0 AND l.aub_nadtid IN (SELECT nadtid FROM pos)").arg(f);
}

// Every column read, the amounts of a details row computed and summed.
double lesen(QSqlQuery& q, bool details) {
    double summe = 0;
    int zeilen = 0;
    const int spalten = q.record().count();
    QVariantList werte;
    while (q.next()) {
        ++zeilen;
        werte.clear();
        for (int i = 0; i < spalten; ++i)
            werte << q.value(i);
        if (details) {
            // Columns 12 to 14 are the quantities and 18 is the price. Each of the three amounts
            // is rounded to cents before it is added: quantities 4, 3 and 1 at 8.25 give 33.00 +
            // 8.25 + 24.75 = 66.00.
            const double menge = werte[12].toDouble(), preis = werte[18].toDouble();
            summe += std::round(menge * preis * 100) / 100 + std::round((menge - werte[13].toDouble()) * preis * 100) / 100 +
                     std::round((menge - werte[14].toDouble()) * preis * 100) / 100;
        }
    }
    // A query that matches nothing would be very fast and make the ratio meaningless, so it ends
    // the run.
    if (zeilen == 0)
        throw std::runtime_error("the bare query found no rows");
    return summe;
}

void bestelllinks(benchmark::State& state, db::Engine engine, const std::string& key, bool details) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<db::DataSession> session;
    // The engine's own spelling of false goes into the SQL text, while ids and status values are
    // bound.
    const QString f = t.db().falseLiteral();
    const QString sql = details ? bareDetails(f) : bareBelege(f, t.db().trueLiteral());
    // Bound as the page binds them: the kinds and the "diverse" mark too.
    QVariantList params{kAuftrag, kAuftrag, kAuftrag, 0, 4};
    // Only the details query has these three further placeholders; the order here has to follow
    // their order in the text.
    if (details)
        params << s("diverse") << kAuftrag << kAuftrag;
    // The rows and the total; or the purchase orders, the last one holding the rest.
    const int erwartet = details ? kPositions * 3 / 2 + 1 : (kPositions * 3 / 2 + kJeBestellung - 1) / kJeBestellung;
    bench::compare(
        state, key,
        {[&] { session = std::make_unique<db::DataSession>(t.db()); },
         [&] {
             sales::panels::bestellungenAufbauen(*session, {kAuftrag, 0, details, sales::panels::Bestellauswahl::Bestellungen, false});
         },
         [&] {
             // At the default size the details view must hold 2,000 directly linked rows, 1,000
             // from link rows and the total, 3,001 in all; the documents view holds 3,000 / 10 =
             // 300, rounded up when the division leaves a rest. The check stands outside the build
             // step and comes before the session is dropped, as the cursor belongs to it.
             const int zeilen = session->cursor(s(sales::panels::kCurbestell))->rowCount();
             if (zeilen != erwartet)
                 throw std::runtime_error("unexpected row count " + std::to_string(zeilen));
             session.reset();
         }},
        {{},
         [&] {
             QSqlQuery q = t.db().exec(sql, params);
             // Handing over the sum keeps the compiler from dropping the amounts as unused.
             benchmark::DoNotOptimize(lesen(q, details));
         },
         {}});
}

void BM_Belegansicht(benchmark::State& state, db::Engine engine, const std::string& key) { bestelllinks(state, engine, key, false); }
void BM_Detailansicht(benchmark::State& state, db::Engine engine, const std::string& key) { bestelllinks(state, engine, key, true); }

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto belege = bench::registerPerEngine("BM_Belegansicht", BM_Belegansicht, 15);
    const auto details = bench::registerPerEngine("BM_Detailansicht", BM_Detailansicht, 15);
    bench::run(argc, argv);
    std::printf("\nAn order of %d positions, %d purchase positions in %d purchase orders (ours against the bare queries, median of "
                "the iterations):\n",
                kPositions, kPositions * 3 / 2, (kPositions * 3 / 2 + kJeBestellung - 1) / kJeBestellung);
    bench::printRatios(belege, "Purchase links, documents view", "(goal <= 1.5x)");
    bench::printRatios(details, "Purchase links, details view", "(goal <= 1.5x)");
    // The tenants are kept across both benchmarks, so they are released here, while the
    // application object and the context still exist. The message service is unset before
    // `messages` goes out of scope, which would leave a dangling pointer.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
