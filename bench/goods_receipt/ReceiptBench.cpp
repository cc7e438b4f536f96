// The goods receipt of an order of MIVO_BENCH_POSITIONS positions (default 500), each linked to
// two sales positions of 5, on both engines.
// List: `listeAufbauen` (rows, takeover and new rows, header place, receiver) against the bare
// engine running the same joined SELECT and reading every value. Goal: at most 1.5x.
// Save: `wareneingangSpeichern` receiving 10 on every position (one transaction: positions,
// supplier prices, link spread, postings replacing earlier ones, re-checks, open purchase
// quantity) against bare UPDATEs of the same position, supplier price and link rows in one
// transaction plus one direct `lagbuchen` call per link share. Goal: at most 1.5x.
// Holds: the save of an order of 100 positions, each received in part before, receiving the
// rest, against the same save less its holds of the positions and their partial deliveries
// (`lieferungenHalten` alone in a transaction). Goal: at most 1.2x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/Registration.h"
#include "purchase/receipt/EingangSpeichern.h"
#include "purchase/receipt/Wareneingang.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using namespace mivo::purchase::receipt;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace T = F::teillieferungen;
using db::Decimal;

namespace {

// Sets the size for the list and the save only. The order for the holds keeps its own fixed size,
// whatever the environment says.
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 500, 10);
constexpr int kTeilgeliefert = 100;  // positions of the holds' order
constexpr int kUser = 7;
QString s(const char* t) { return QString::fromUtf8(t); }

// One posting of the bench's article into the main place, as the receipt makes it.
void direktBuchen(stock::StockContext& ctx, qint64 position, const Decimal& menge, qint64 teillieferung, qint64 auftragsposition,
                  const QString& lsnr) {
    // Article 1 and place 1 are the rows the tenant's constructor writes. The callers pass 0 for
    // the link that doesn't apply: the partial delivery in the save benchmark, the sales position
    // in the prepared orders.
    stock::Buchung b;
    b.nbdtid = position;
    b.nartid = 1;
    b.nmenge = menge;
    b.nplaid = 1;
    b.nteiid = teillieferung;
    b.nadtid = auftragsposition;
    b.clsnr = lsnr;
    // A refused posting would make the bare side look faster than it is, so it stops the run.
    if (!stock::lagbuchen(ctx, b).wentThrough())
        throw std::runtime_error("direct posting refused");
}

// The receipt's OK; a refusal ends the run.
void speichern(db::Database& d, const EingangBeleg& beleg, EingangListe& liste) {
    stock::StockContext ctx;
    ctx.database = &d;
    ctx.userId = kUser;
    const SpeicherErgebnis r = wareneingangSpeichern(ctx, beleg, liste, {});
    // A save that went through but turned down single positions counts as a failure as well, since
    // it would have done less work than the bare side.
    if (!r.gespeichert || !r.abgelehnt.isEmpty())
        throw std::runtime_error(qPrintable(r.fehler + r.abgelehnt.join(u' ')));
}

// Nothing is reset between runs. Each run gets an order of its own with new keys, and the earlier
// ones stay in the tables, so both sides work on tables that grow in the same way.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_wareneingang")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll", "bestell",
                                     "bestelldetails", "auftragbestell", "journal", "adresse", "person", "auftrag", "auftragdetail",
                                     "adtzusatz", "stueckliste", "histuser", "loeschprotokoll", "mengeneinheit", "auftragzusatz", "artlief",
                                     "serials", "teillieferungen", "verpackungseinheiten", "skonto", "waehrung", "eingangsrg",
                                     "eingangsrg_bestell", "materf"});
        d.exec(s("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_lstd, lpl_nlagart) VALUES (1, 'Hauptlager', %1, 1)").arg(d.trueLiteral()));
        // The one article that all positions share, which is why the bare side's supplier price
        // update hits the same row each time.
        d.exec(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_llager, art_nlagart) VALUES (1, 'B-1', 'Blech', %1, 1)").arg(d.trueLiteral()));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'Lieferant')"));
        // The key equals kUser, so the person the bare side writes as receiver exists.
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (7, 'Prüfer')"));
        // The sales order that all sales positions of all purchase orders are put into.
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (1, 11, 'A-1')"));
    }
    db::Database& db() { return scratch_.db(); }

    // A fresh order of the size with its links; returns the document.
    qint64 bestellung() {
        db::Database& d = db();
        // One transaction for the whole order, so that its rows appear together and don't each
        // cost a commit.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        const qint64 besid = d.nextId(s(F::bestell::kTable), s(F::bestell::bes_nid));
        d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_nextid) VALUES (?, 0, 1, ?)"), {besid, besid});
        QSqlQuery pos(d.handle()), adt(d.handle()), link(d.handle());
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nlplid, bdt_nmenge) VALUES (?, ?, ?, 1, 1, 10)"));
        adt.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_npos, adt_nmenge) VALUES (?, 1, 1, '1', 5)"));
        // Two links of 5 make up the 10 ordered on the position, so a full receipt covers both of
        // them completely.
        link.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbdtid, aub_nadtid, aub_nbesid, aub_nmenge) VALUES (?, ?, ?, ?, 5)"));
        // With the default size this writes 500 positions, 1,000 sales positions and 1,000 links.
        for (int i = 1; i <= kPositionen; ++i) {
            const qint64 p = d.nextId(s(B::kTable), s(B::bdt_nid));
            // The number is padded to three digits, so position 7 is stored as "007".
            bench::execPrepared(pos, {p, besid, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
            for (int k = 0; k < 2; ++k) {
                const qint64 a = d.nextId(s(F::auftragdetail::kTable), s(F::auftragdetail::adt_nid));
                bench::execPrepared(adt, {a});
                bench::execPrepared(link, {d.nextId(s(L::kTable), s(L::aub_nid)), p, a, besid});
            }
        }
        tx.commit();
        return besid;
    }

    // A fresh order of the size, each position with a stored partial delivery of 4 posted as
    // the receipt posts it; returns the document and its positions.
    std::pair<qint64, std::vector<qint64>> teilgelieferteBestellung() {
        db::Database& d = db();
        std::vector<qint64> positionen;
        std::vector<std::pair<qint64, qint64>> teile;
        // Declared outside the block, because the transaction ends with the block while the key is
        // still needed for the result.
        qint64 besid = 0;
        {
            db::Transaction tx(d, db::Database::TxMode::Immediate);
            besid = d.nextId(s(F::bestell::kTable), s(F::bestell::bes_nid));
            d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_nextid) VALUES (?, 0, 1, ?)"), {besid, besid});
            QSqlQuery pos(d.handle()), teil(d.handle());
            // The 4 received so far equals the partial delivery written below, which leaves 6 of
            // the 10 open. Place and delivery note are on the partial delivery, so the position
            // itself has place 0 and 'diverse'.
            pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nlplid, bdt_nmenge, bdt_nmenge2, bdt_clsnr) "
                          "VALUES (?, ?, ?, 1, 0, 10, 4, 'diverse')"));
            teil.prepare(s("INSERT INTO teillieferungen (tei_nid, tei_nbdtid, tei_nmenge, tei_nmenge3, tei_nlplid, tei_clsnr, tei_ddatum) "
                           "VALUES (?, ?, 4, 0, 1, 'LS-0', ?)"));
            for (int i = 1; i <= kTeilgeliefert; ++i) {
                const qint64 p = d.nextId(s(B::kTable), s(B::bdt_nid));
                bench::execPrepared(pos, {p, besid, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
                const qint64 t = d.nextId(s(T::kTable), s(T::tei_nid));
                // Earlier than the date in kopf, so the stored delivery lies before the receipt
                // that is measured.
                bench::execPrepared(teil, {t, p, QDate(2026, 12, 1)});
                positionen.push_back(p);
                // Remembered in pairs, because each posting below has to name both the position
                // and its partial delivery.
                teile.emplace_back(p, t);
            }
            // The postings start only after this commit, when the rows they refer to are stored.
            tx.commit();
        }
        stock::StockContext ctx;
        ctx.database = &d;
        ctx.userId = kUser;
        // Each posting brings in the 4 of its partial delivery and names no sales position, as
        // this order has no links. Without the postings the stored deliveries would have no stock
        // movement behind them.
        for (const auto& [p, t] : teile)
            direktBuchen(ctx, p, Decimal(4), t, 0, s("diverse"));
        // The saving side uses the document key, the holding side the list of positions.
        return {besid, positionen};
    }

private:
    bench::ScratchDatabase scratch_;
};

// The header for every receipt measured here. The bare save writes the same delivery note, date
// and receiver by hand, so a change here has to be made there too.
EingangKopf kopf() {
    EingangKopf k;
    k.lsnr = s("LS-1");
    k.datum = QDate(2026, 12, 20);
    k.lplid = 1;
    k.lagerort = s("Hauptlager");
    return k;
}

// The bare read: the same joined SELECT, every value read.
int bareList(db::Database& d, qint64 besid) {
    // Left joins keep a position without deliveries, units or receiver in the list. A position
    // with several partial deliveries comes out once for each of them. Place and receiver are
    // taken from the partial delivery if there is one, otherwise from the position, which is what
    // the two CASE expressions decide.
    const QString sql = s("SELECT d.bdt_nid, d.bdt_npos, d.bdt_cartnr, d.bdt_mpos, d.bdt_cabmess, d.bdt_cdin, d.bdt_cwerks, d.bdt_czgnr, "
                          "d.bdt_nhoch, d.bdt_nmenge, d.bdt_nmenge2, d.bdt_nmenge3, d.bdt_nvpemenge2, d.bdt_ngew, d.bdt_ccharge, d.bdt_clsnr, "
                          "d.bdt_dldate2, d.bdt_nperid2, d.bdt_nlplid, t.tei_nid, t.tei_nmenge, t.tei_nmenge3, t.tei_ccharge, t.tei_clsnr, "
                          "t.tei_ddatum, t.tei_nperid, t.tei_nlplid, e.ein_cbez, e.ein_ntyp, v.vpe_cbez, a.art_llager, l.lpl_cbez, p.per_cname "
                          "FROM bestelldetails d LEFT JOIN teillieferungen t ON t.tei_nbdtid = d.bdt_nid AND t.row_deleted = %1 "
                          "LEFT JOIN mengeneinheit e ON e.ein_nid = d.bdt_neinid LEFT JOIN verpackungseinheiten v ON v.vpe_nid = d.bdt_nvpeid "
                          "LEFT JOIN artikel a ON a.art_nid = d.bdt_nartid "
                          "LEFT JOIN lagerplatz l ON l.lpl_nid = CASE WHEN t.tei_nid IS NULL THEN d.bdt_nlplid ELSE t.tei_nlplid END "
                          "LEFT JOIN person p ON p.per_nid = CASE WHEN t.tei_nid IS NULL THEN d.bdt_nperid2 ELSE t.tei_nperid END "
                          "WHERE d.bdt_nbesid = ? AND d.row_deleted = %1 ORDER BY d.bdt_npos, d.bdt_nid, t.tei_nid")
                            .arg(d.falseLiteral());
    QSqlQuery q = d.exec(sql, {besid});
    int n = 0;
    while (q.next()) {
        // Must equal the number of columns in the SELECT above. Reading each value makes the
        // driver hand it over, which a plain count of rows would not.
        for (int i = 0; i < 33; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++n;
    }
    return n;
}

void BM_List(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // One order is enough for all iterations, since both sides build their result from the same
    // stored rows. It has no partial deliveries, so each position gives exactly one row, and both
    // sides check their count against kPositionen.
    const qint64 besid = t.bestellung();
    bench::Side ours{{}, [&] {
                         const auto rows = listeAufbauen(t.db(), besid, kopf(), false, kUser);
                         if (int(rows.size()) != kPositionen)
                             throw std::runtime_error("list rows");
                     },
                     {}};
    // Checks its count in the same way, so neither side can win by returning fewer rows.
    bench::Side bare{{}, [&] {
                         if (bareList(t.db(), besid) != kPositionen)
                             throw std::runtime_error("bare rows");
                     },
                     {}};
    bench::compare(state, key, ours, bare);
}

void BM_Save(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    // List and document are filled in the preparing step and used in the measured one, so they
    // have to live outside both. Each iteration replaces them, because a saved order can't be
    // received in full a second time.
    std::unique_ptr<EingangListe> liste;
    std::optional<EingangBeleg> beleg;
    qint64 besid = 0;
    std::vector<std::pair<qint64, std::vector<qint64>>> positionen;  // position, its sales positions
    // Creating the order, reading it and entering the quantities all belong to the preparation, so
    // that the work step holds nothing but the save.
    bench::Side ours{[&] {
                         besid = t.bestellung();
                         beleg = belegLesen(t.db(), besid);
                         liste = std::make_unique<EingangListe>(t.db(), listeAufbauen(t.db(), besid, kopf(), false, kUser), kUser, s("Prüfer"));
                         liste->kopf = kopf();
                         // Every row receives the full 10 that were ordered.
                         for (int i = 0; i < int(liste->zeilen().size()); ++i)
                             liste->mengeGeaendert(i, Decimal(10), true);
                     },
                     [&] { speichern(t.db(), *beleg, *liste); },
                     {}};
    bench::Side bare{[&] {
                         besid = t.bestellung();
                         positionen.clear();
                         // The order by position is needed by the loop below, which compares a row
                         // only with the last position it has collected.
                         QSqlQuery q = t.db().exec(s("SELECT aub_nbdtid, aub_nadtid FROM auftragbestell WHERE aub_nbesid = ? ORDER BY aub_nbdtid, aub_nid"), {besid});
                         while (q.next()) {
                             // A new entry begins when the position changes. The two links of
                             // position p with sales positions a and b thus become one entry (p,
                             // {a, b}).
                             if (positionen.empty() || positionen.back().first != q.value(0).toLongLong())
                                 positionen.push_back({q.value(0).toLongLong(), {}});
                             positionen.back().second.push_back(q.value(1).toLongLong());
                         }
                     },
                     [&] {
                         db::Database& d = t.db();
                         stock::StockContext ctx;
                         ctx.database = &d;
                         ctx.userId = kUser;
                         db::Transaction tx(d, db::Database::TxMode::Immediate);
                         QSqlQuery pos(d.handle()), price(d.handle()), link(d.handle());
                         // Sets the quantity, delivery note, date and receiver that the measured
                         // save gets from its list and header.
                         pos.prepare(s("UPDATE bestelldetails SET bdt_nmenge2 = 10, bdt_clsnr = ?, bdt_dldate2 = ?, bdt_nperid2 = ?, bdt_ccharge = ?, "
                                       "bdt_lerledigt2 = %1 WHERE bdt_nid = ?").arg(d.trueLiteral()));
                         // Sets the price to itself: the engine has to write the row, but the
                         // value stays the same for the next runs.
                         price.prepare(s("UPDATE artikel SET art_nek = art_nek WHERE art_nid = 1"));
                         // One statement reaches both links of a position, each with its full
                         // share of 5.
                         link.prepare(s("UPDATE auftragbestell SET aub_nmenge2 = 5 WHERE aub_nbdtid = ?"));
                         for (const auto& [p, adts] : positionen) {
                             bench::execPrepared(pos, {s("LS-1"), QDate(2026, 12, 20), kUser, s(" "), p});
                             bench::execPrepared(price, {});
                             bench::execPrepared(link, {p});
                         }
                         // The row updates are committed first, and the postings follow outside
                         // this transaction.
                         tx.commit();
                         // One posting of 5 for each sales position, so 1,000 calls at the default
                         // size. Together they bring in the 10 of each position.
                         for (const auto& [p, adts] : positionen)
                             for (qint64 a : adts)
                                 direktBuchen(ctx, p, Decimal(5), 0, a, s("LS-1"));
                     },
                     {}};
    bench::compare(state, key, ours, bare);
}

// The two sides are not rivals here: the second does only a part of what the first does. Its time
// is what the report takes off the whole save to get the save without holds.
void BM_SpeichernHalten(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    std::unique_ptr<EingangListe> liste;
    std::optional<EingangBeleg> beleg;
    std::vector<qint64> gehalten;
    bench::Side ours{[&] {
                         const qint64 besid = t.teilgelieferteBestellung().first;
                         beleg = belegLesen(t.db(), besid);
                         liste = std::make_unique<EingangListe>(t.db(), listeAufbauen(t.db(), besid, kopf(), false, kUser), kUser, s("Prüfer"));
                         liste->kopf = kopf();
                         int neu = 0;
                         // The list also shows the stored partial deliveries as rows of their own.
                         // Those are passed over, and only the row for the new delivery of each
                         // position gets a quantity.
                         for (int i = 0; i < int(liste->zeilen().size()); ++i)
                             if (!liste->zeilen()[std::size_t(i)].lieferZeile()) {
                                 // The open rest: 10 ordered less the 4 already delivered.
                                 liste->mengeGeaendert(i, Decimal(6), true);
                                 ++neu;
                             }
                         // Each position must offer exactly one new row. Otherwise the save would
                         // cover fewer positions than the holds it is compared with.
                         if (neu != kTeilgeliefert)
                             throw std::runtime_error("new delivery rows");
                     },
                     [&] { speichern(t.db(), *beleg, *liste); },
                     [&] {
                         // A save can succeed and still have reported something, so the collected
                         // messages are checked too.
                         if (!messages.problems().isEmpty())
                             throw std::runtime_error(qPrintable(messages.problems().join(u' ')));
                     }};
    // Makes an order of its own for each iteration, built just like the one the save gets, so that
    // both sides hold the same number of positions and deliveries.
    bench::Side holds{[&] { gehalten = t.teilgelieferteBestellung().second; },
                      [&] {
                          db::Database& d = t.db();
                          db::Transaction tx(d, db::Database::TxMode::Immediate);
                          // One delivery per position is expected back. A smaller number would
                          // mean that less was held than in the save.
                          if (int(lieferungenHalten(d, gehalten).size()) != kTeilgeliefert)
                              throw std::runtime_error("held deliveries");
                          // Ends the transaction within the measured step, so beginning and
                          // committing count towards the cost of the holds.
                          tx.commit();
                      },
                      {}};
    bench::compare(state, key, ours, holds);
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, before the application object and any database work, so that all dates are
    // handled in one fixed zone.
    os::pinLocalTimeZone();
    // The shipped tables the costing reads (material forms).
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    QCoreApplication app(argc, argv);
    // Stock, sales and purchase services are registered before any benchmark runs, because the
    // measured save reaches into all three areas: postings, linked sales positions and the
    // purchase order itself.
    stock::registerStockServices();
    sales::registerDocumentServices();
    purchase::registerPurchaseServices();
    const std::vector<bench::EngineKey> list = bench::registerPerEngine("receipt_list", BM_List, 20);
    const std::vector<bench::EngineKey> save = bench::registerPerEngine("receipt_save", BM_Save, 4);
    const std::vector<bench::EngineKey> halten = bench::registerPerEngine("receipt_holds", BM_SpeichernHalten, 9);
    bench::run(argc, argv);
    std::printf("\nGoods receipt of %d positions with two links each\n", kPositionen);
    bench::printRatios(list, "receipt list", "(goal <= 1.5x)");
    bench::printRatios(save, "receipt save", "(goal <= 1.5x)");
    std::printf("Goods receipt of %d positions, each received in part before, with the holds against without them:\n", kTeilgeliefert);
    // Uses printWithout instead of printRatios, as the second side measured the holds alone and
    // not a complete save.
    bench::printWithout(halten, "receipt save", "(goal <= 1.2x)");
    // Drops the scratch databases while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
