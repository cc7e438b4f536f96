// Purchasing against the bare engine doing the same work, on both engines.
// Document: an order of 2,000 positions (MIVO_BENCH_ROWS) with two links each, every position's
// price changed in the form's buffer; ours is the document save (checks, states, commit of
// the session with its hooks) and the document value; the bare side updates each position
// with the row-version check and a history row, stamps the document, and reads the value as
// one aggregate, in one transaction. Goal: at most 2x.
// Positions: 2,000 position saves over 100 orders of 20 positions, each with a new delivered
// quantity posted to stock; ours is
// the position save; the bare side updates the position with its history row and calls the
// stock posting routine directly for the same posting, and writes the article's ordered
// quantity from one aggregate with its history row, in one transaction per position.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/Bestellwert.h"
#include "purchase/PositionSpeichern.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/Registration.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/Registration.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;

namespace {

// The number applies twice: the order of the document comparison gets this many positions, and the
// receipts together get as many again.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
constexpr int kArticles = 200;
constexpr qint64 kOrder = 1;        // the document of the document comparison
constexpr qint64 kReceipts = 2;     // the first of the documents whose positions are saved one by one
constexpr int kPerReceipt = 20;
constexpr qint64 kPlace = 1;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

// Holds two separate ranges of positions: 1 to kPositions on order 1 for BM_Document, and the next
// kPositions on the orders from kReceipts on for BM_Positions. Neither benchmark changes the
// other's positions, but both ranges use the same articles, so the ordered quantity of an article
// sums over both.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_purchasebench")) {
        db::Database& d = db();
        // Several of these tables get no rows from the constructor and start out empty.
        test::createSchemaTables(d, {"artikel", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll", "bestell",
                                     "bestelldetails", "auftragbestell", "journal", "adresse", "person", "auftrag", "auftragdetail",
                                     "adtzusatz", "stueckliste", "histuser", "loeschprotokoll", "aenderung_katzuordnung",
                                     "schluesselmarke", "mengeneinheit", "skonto", "auftragzusatz", "artlief", "waehrung", "anschrift",
                                     "serials", "teillieferungen", "materf", "eingangsrg", "nummern", "ntabelle", "kategorien",
                                     "sperren", "katzuordnung"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The flag is bound as a parameter because the two engines don't write a boolean literal
        // the same way.
        d.exec(s("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_lstd, lpl_nlagart) VALUES (?, 'Hauptlager', ?, 1)"), {kPlace, true});
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'Stahlhandel')"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (1, 11, 'AU-1')"));
        // The division rounds up, so a last, partly filled order exists too: 2000 positions need
        // 100 orders (ids 2 to 101), 2010 need 101.
        for (qint64 doc = kOrder; doc < kReceipts + (kPositions + kPerReceipt - 1) / kPerReceipt; ++doc)
            d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid) VALUES (?, 0, ?, 1)"), {doc, s("B-%1").arg(doc)});
        QSqlQuery art(d.handle()), pos(d.handle()), link(d.handle()), adt(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_llager, art_nlagart, art_nek) VALUES (?, ?, ?, ?, 1, 2.5)"));
        for (int a = 1; a <= kArticles; ++a)
            bench::execPrepared(art, {a, s("A-%1").arg(a), s("Blech %1").arg(a), true});
        adt.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nmenge) VALUES (?, 1, 5)"));
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nlplid, bdt_nmenge, bdt_npreis, bdt_nvpe) "
                      "VALUES (?, ?, ?, ?, ?, 5, ?, 1)"));
        link.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbdtid, aub_nbesid, aub_nadtid, aub_nmenge) VALUES (?, ?, ?, ?, ?)"));
        // Two order positions for each purchase position, as the targets of its two links.
        for (int i = 1; i <= 2 * kPositions; ++i)
            bench::execPrepared(adt, {i});
        for (int i = 1; i <= kPositions; ++i) {
            // Prices are built as text, so no binary fraction gets into them: position 1 costs
            // 2.25. The ending .25 differs from the .50 that the benchmark writes, so even the
            // first round changes every price.
            bench::execPrepared(pos, {i, kOrder, QString::number(i).rightJustified(3, u'0'), 1 + i % kArticles, kPlace,
                                      QString::number(1 + i % 40) + s(".25")});
            // Purchase position i owns links 2i - 1 and 2i, for example 5 and 6 for i = 3. Their
            // quantities 2 and 3 add up to the 5 ordered.
            bench::execPrepared(link, {2 * i - 1, i, kOrder, 2 * i - 1, 2});
            bench::execPrepared(link, {2 * i, i, kOrder, 2 * i, 3});
            // Counting from i - 1 fills the orders in blocks of 20: i = 1 to 20 go to order 2, and
            // i = 21 starts order 3 with position 001 again.
            bench::execPrepared(pos, {kPositions + i, kReceipts + (i - 1) / kPerReceipt, QString::number(1 + (i - 1) % kPerReceipt).rightJustified(3, u'0'),
                                      1 + i % kArticles, kPlace, s("4.00")});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // The receipts' position ids follow directly on those of order 1: 2001 with the default size.
    qint64 firstReceipt() const { return kPositions + 1; }
    // Advanced before each iteration of either side, in both benchmarks. The new prices and
    // quantities derive from it, so a save doesn't find the value it is about to write already
    // stored.
    int runde = 0;

private:
    bench::ScratchDatabase scratch_;
};

// Hands out a pointer to the tenant's own database, so postings made with it run on the same
// connection as the bare side's statements.
stock::StockContext context(Tenant& t) { return {&t.db(), kUser, {}, {}}; }

// The form's session on the order with every position's price changed in the buffer.
std::unique_ptr<db::DataSession> formular(Tenant& t) {
    auto session = std::make_unique<db::DataSession>(t.db());
    frame::attachStandardHooks(*session, kUser);
    session->openTable(s(S::kTable), s(S::kTable), db::OpenSpec::byKey(s(S::bes_nid), kOrder)).first();
    db::Cursor& p = session->openTable(s(B::kTable), s(B::kTable), db::OpenSpec::byKey(s(B::bdt_nbesid), kOrder));
    const int preis = p.fieldIndex(s(B::bdt_npreis));
    ++t.runde;
    // Writes by row number without moving the cursor. Row 0 gets 3.50 in round 1 and 4.50 in round
    // 2; as the round shifts the remainder by one, two rounds in a row never give a row the same
    // price. The values stay in the buffer until the document is saved.
    for (int r = 0; r < p.rowCount(); ++r)
        p.setValue(r, preis, db::Value::numeric(db::Decimal::parse(QString::number(2 + (r + t.runde) % 40) + s(".50")).value(), 2));
    session->cursor(s(S::kTable))->first();
    return session;
}

// Both sides prepare in the first slot: ours loads and edits the form's session, the bare side
// reads versions and old prices. The work to be compared in the second slot thus starts from data
// already in memory.
void BM_Document(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<db::DataSession> session;
    std::vector<QVariantList> werte;
    bench::compare(
        state, key,
        {[&] { session = formular(t); },
         [&] {
             // The document works on the prepared session and is told its key and that it isn't
             // new, since it wasn't opened through a form.
             purchase::PurchaseDocument doc(*session, context(t), s("BE"));
             doc.setNid(kOrder);
             doc.setNeu(false);
             // A refused save would end early and look fast, so it stops the run.
             if (!doc.speichern(true))
                 throw std::runtime_error("save refused");
             // Keeps the compiler from dropping a value that nobody uses.
             benchmark::DoNotOptimize(purchase::BestellWert(t.db(), kOrder));
         },
         [&] { session.reset(); }},
        {[&] {
             // Has to be read anew for each iteration: the save before it raised row_version, and
             // an update with an old version would match no row.
             ++t.runde;
             werte.clear();
             QSqlQuery q = t.db().exec(s("SELECT bdt_nid, row_version, bdt_npreis FROM bestelldetails WHERE bdt_nbesid = ? ORDER BY bdt_nid"),
                                       {kOrder});
             // The order of each entry is new price, id, version, old price. The first three match
             // the placeholders of the UPDATE below, the old price serves the history row.
             for (int r = 0; q.next(); ++r)
                 werte.push_back({QString::number(2 + (r + t.runde) % 40) + s(".50"), q.value(0), q.value(1), q.value(2)});
         },
         [&] {
             db::Database& d = t.db();
             d.begin(db::Database::TxMode::Immediate);
             // Taken once, so the history rows and the document's stamp carry the same time.
             const QDateTime jetzt = QDateTime::currentDateTime();
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             for (const QVariantList& w : werte) {
                 // mid(0, 3) passes new price, id and version. The row is hit only while its
                 // version is still the one read in the preparation.
                 d.execCached(s("UPDATE bestelldetails SET bdt_npreis = ?, row_version = row_version + 1 WHERE bdt_nid = ? AND row_version = ?"),
                              w.mid(0, 3));
                 // A change from 2.25 to 3.50 is recorded as BDT_NPREIS:2.25->3.50, closed by a
                 // carriage return.
                 d.execCached(history, {kUser, jetzt, s("bestelldetails"), w[1], s("BDT_NPREIS:%1->%2\r").arg(w[3].toString(), w[0].toString())});
             }
             d.execCached(s("UPDATE bestell SET bes_dlaen2 = ?, row_version = row_version + 1 WHERE bes_nid = ?"), {jetzt, kOrder});
             // Runs before the commit on the same connection, so it sees the new prices. Rounding
             // is done per position and not on the sum: 5 pieces at 3.50 add 17.50.
             QSqlQuery& wert = d.execCached(s("SELECT SUM(ROUND(bdt_nmenge * bdt_npreis, 2)) FROM bestelldetails WHERE bdt_nbesid = ?"), {kOrder});
             wert.next();
             benchmark::DoNotOptimize(wert.value(0));
             d.commit();
         },
         {}});
}

// Each round delivers another quantity, so every save posts anew.
QString geliefert(int runde) { return QString::number(1 + runde % 4); }

// Both sides walk the receipts' positions one at a time and finish each before the next, so the
// cost of a session or transaction per position is part of the comparison.
void BM_Positions(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    stock::StockContext ctx = context(t);
    bench::compare(
        state, key,
        {[&] { ++t.runde; },
         [&] {
             for (qint64 id = t.firstReceipt(); id < t.firstReceipt() + kPositions; ++id) {
                 // A fresh session per position, as if each were opened and saved by itself; its
                 // load and its hooks are inside the measured work.
                 db::DataSession session(t.db());
                 frame::attachStandardHooks(session, kUser);
                 db::Cursor& c = session.openTable(s(B::kTable), s(B::kTable), db::OpenSpec::byKey(s(B::bdt_nid), id));
                 // The setValue() below names no row and works on the current one, so the cursor
                 // must stand on the loaded position first.
                 c.first();
                 c.setValue(s(B::bdt_nmenge2), db::Value::numeric(db::Decimal::parse(geliefert(t.runde)).value(), 3));
                 if (!purchase::positionSpeichern(session, ctx))
                     throw std::runtime_error("position save refused");
             }
         },
         {}},
        {[&] { ++t.runde; },
         [&] {
             db::Database& d = t.db();
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             // Rounds 1 to 4 deliver 2, 3, 4 and 1. The quantity stays below the 5 ordered, so an
             // open remainder is left for the article's sum.
             const QString menge = geliefert(t.runde);
             for (qint64 id = t.firstReceipt(); id < t.firstReceipt() + kPositions; ++id) {
                 d.begin(db::Database::TxMode::Immediate);
                 QSqlQuery& q = d.execCached(s("SELECT row_version, bdt_nartid, bdt_nmenge2 FROM bestelldetails WHERE bdt_nid = ?"), {id});
                 q.next();
                 // q refers to a cached statement, so the values are copied out before finish()
                 // ends the read. Finishing it keeps no result set open during the writes and the
                 // commit that follow.
                 const QVariant version = q.value(0), artikel = q.value(1), vorher = q.value(2);
                 q.finish();
                 d.execCached(s("UPDATE bestelldetails SET bdt_nmenge2 = ?, row_version = row_version + 1 WHERE bdt_nid = ? AND row_version = ?"),
                              {menge, id, version});
                 d.execCached(history, {kUser, QDateTime::currentDateTime(), s("bestelldetails"), id,
                                        s("BDT_NMENGE2:%1->%2\r").arg(vorher.toString(), menge)});
                 // The posting is tied to the position by nbdtid and carries the new delivered
                 // quantity itself, not its difference from vorher.
                 stock::Buchung b;
                 b.nbdtid = id;
                 b.nartid = artikel.toLongLong();
                 b.nmenge = db::Decimal::parse(menge).value();
                 b.nplaid = kPlace;
                 b.ddatum = QDate::currentDate();
                 b.nek = db::Decimal();
                 // Called between begin() and commit() on the same database, so the posting
                 // belongs to the position's transaction.
                 if (stock::lagbuchen(ctx, b).status == stock::PostingStatus::Refused)
                     throw std::runtime_error("posting refused");
                 // Must follow the position's update, or the sum would still count the old
                 // delivery. A position with 5 ordered and 2 delivered adds 3, an overdelivered
                 // one adds 0, and COALESCE gives 0 if the article has no open position.
                 d.execCached(s("UPDATE artikel SET art_nbestellt = (SELECT COALESCE(SUM(CASE WHEN p.bdt_nmenge > p.bdt_nmenge2 "
                                "THEN p.bdt_nmenge - p.bdt_nmenge2 ELSE 0 END), 0) FROM bestelldetails p JOIN bestell o ON o.bes_nid = p.bdt_nbesid "
                                "WHERE p.bdt_nartid = ? AND o.bes_nstatus = 0 AND o.bes_lerledigt = ? AND p.row_deleted = ?), "
                                "row_version = row_version + 1 WHERE art_nid = ?"),
                              {artikel, false, false, artikel});
                 // Only the field's name is recorded, because the new sum is computed in the
                 // server and not read back.
                 d.execCached(history, {kUser, QDateTime::currentDateTime(), s("artikel"), artikel, s(F::artikel::art_nbestellt).toUpper()});
                 d.commit();
             }
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext appContext;
    // The same user as in the hooks, the stock context and the bare history rows.
    appContext.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Stock and purchase services are registered before bench::run() starts the saves.
    stock::registerStockServices();
    purchase::registerPurchaseServices();
    const auto document = bench::registerPerEngine("BM_Document", BM_Document, 10);
    const auto positions = bench::registerPerEngine("BM_Positions", BM_Positions, 3);
    bench::run(argc, argv);
    bench::printRatios(document, "document save and value", "goal <= 2x");
    bench::printRatios(positions, "position saves with postings", "goal <= 1.5x");
    // Frees the scratch databases before the QCoreApplication is destroyed at the end of main().
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
