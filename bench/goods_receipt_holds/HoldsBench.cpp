// The goods receipt of an order of MIVO_BENCH_POSITIONS positions (default 100), each received
// in part before (one stored partial delivery of 4 of 10, posted), receiving the rest, 6, on
// every position: `wareneingangSpeichern` as it is (one transaction: the holds of the
// positions and of their partial deliveries with the deliveries read under them, the new
// partial deliveries, totals, prices, the postings of the new deliveries, re-checks), against
// the holds alone (`lieferungenHalten` over the same number of positions and deliveries, in a
// transaction of its own): without the holds the save takes its time less theirs. Goal: at most
// 1.2x. SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/Registration.h"
#include "stock/receipt/EingangSpeichern.h"
#include "stock/receipt/Wareneingang.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using namespace mivo::stock::receipt;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
using db::Decimal;

namespace {

// The default of 100 fixes the size of both measured sides. The same number is compared below with
// the count of new rows in the list and with the count of held deliveries, so a fixture that comes
// out smaller stops the run instead of giving a flattering time.
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 100, 10);
// Has to match the person row with per_nid 7 in the Tenant constructor. The postings, the list and
// the save all run under this id.
constexpr int kUser = 7;
QString s(const char* t) { return QString::fromUtf8(t); }

// One scratch database with the master data that the orders refer to by fixed ids: storage place
// 1, article 1, supplier 1 and person 7. Orders are added by bestellung() and not removed, so the
// tables grow during a run, and both sides work in the same grown database.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_eingang_halten")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll", "bestell",
                                     "bestelldetails", "auftragbestell", "journal", "adresse", "person", "auftrag", "auftragdetail",
                                     "adtzusatz", "stueckliste", "histuser", "loeschprotokoll", "mengeneinheit", "auftragzusatz", "artlief",
                                     "serials", "teillieferungen", "verpackungseinheiten", "skonto", "waehrung", "eingangsrg",
                                     "eingangsrg_bestell", "materf"});
        // The boolean is put into the text as the engine's own literal, because the same statement
        // runs on SQLite and PostgreSQL.
        d.exec(s("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_lstd, lpl_nlagart) VALUES (1, 'Hauptlager', %1, 1)").arg(d.trueLiteral()));
        d.exec(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_llager, art_nlagart) VALUES (1, 'B-1', 'Blech', %1, 1)").arg(d.trueLiteral()));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'Lieferant')"));
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (7, 'Prüfer')"));
    }
    db::Database& db() { return scratch_.db(); }

    // A fresh order of the size, each position with a stored partial delivery of 4 posted as
    // the receipt posts it; returns the document and its positions.
    std::pair<qint64, std::vector<qint64>> bestellung() {
        // Works in two phases. First the order with its positions and partial deliveries is
        // inserted in one transaction, then stock is posted for each delivery. The pairs in teile
        // carry the ids from the first phase to the second.
        db::Database& d = db();
        std::vector<qint64> positionen;
        std::vector<std::pair<qint64, qint64>> teile;
        qint64 besid = 0;
        {
            // The inner block ends this transaction before the first posting, so lagbuchen meets
            // rows that are already committed.
            db::Transaction tx(d, db::Database::TxMode::Immediate);
            besid = d.nextId(s(F::bestell::kTable), s(F::bestell::bes_nid));
            d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_nextid) VALUES (?, 0, 1, ?)"), {besid, besid});
            QSqlQuery pos(d.handle()), teil(d.handle());
            // Ordered are 10, and the second quantity is 4, the same 4 that the stored partial
            // delivery carries. The two have to agree, because the benchmark later receives 10 - 4
            // = 6. A change to one number needs the others changed too.
            pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nlplid, bdt_nmenge, bdt_nmenge2, bdt_clsnr) "
                          "VALUES (?, ?, ?, 1, 0, 10, 4, 'diverse')"));
            teil.prepare(s("INSERT INTO teillieferungen (tei_nid, tei_nbdtid, tei_nmenge, tei_nmenge3, tei_nlplid, tei_clsnr, tei_ddatum) "
                           "VALUES (?, ?, 4, 0, 1, 'LS-0', ?)"));
            for (int i = 1; i <= kPositionen; ++i) {
                const qint64 p = d.nextId(s(B::kTable), s(B::bdt_nid));
                // The position number is text padded with zeros to three digits: 1 becomes 001 and
                // 100 stays 100. From 1000 positions on the text has four digits, and sorting it
                // as text no longer gives the numeric order.
                bench::execPrepared(pos, {p, besid, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
                const qint64 t = d.nextId(s(T::kTable), s(T::tei_nid));
                bench::execPrepared(teil, {t, p, QDate(2026, 12, 1)});
                positionen.push_back(p);
                teile.emplace_back(p, t);
            }
            tx.commit();
        }
        stock::StockContext ctx;
        ctx.database = &d;
        ctx.userId = kUser;
        // The posting names both the position and its partial delivery and repeats the delivery's
        // quantity 4, article 1 and place 1, so stock and delivery rows tell the same story. A
        // refused posting throws, since the order would then not be in the state that the
        // measurement claims.
        for (const auto& [p, t] : teile) {
            stock::Buchung b;
            b.nbdtid = p;
            b.nartid = 1;
            b.nmenge = Decimal(4);
            b.nplaid = 1;
            b.nteiid = t;
            b.clsnr = s("diverse");
            if (!stock::lagbuchen(ctx, b).wentThrough())
                throw std::runtime_error("fixture posting refused");
        }
        return {besid, positionen};
    }

private:
    bench::ScratchDatabase scratch_;
};

// The header of the new delivery. Number LS-1 and the later date set it apart from the stored
// delivery LS-0 of 1 December, and place 1 with its name repeats the row inserted by Tenant.
EingangKopf kopf() {
    EingangKopf k;
    k.lsnr = s("LS-1");
    k.datum = QDate(2026, 12, 20);
    k.lplid = 1;
    k.lagerort = s("Hauptlager");
    return k;
}

// The variables declared before the two sides carry state between their functions: the first
// function of a side fills them and the second uses them. A save uses up the open rest of its
// order, so a fresh order and a newly built list have to stand ready before it.
void BM_SpeichernHalten(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    std::unique_ptr<EingangListe> liste;
    std::optional<EingangBeleg> beleg;
    std::vector<qint64> gehalten;
    bench::Side ours{[&] {
                         const qint64 besid = t.bestellung().first;
                         beleg = belegLesen(t.db(), besid);
                         liste = std::make_unique<EingangListe>(t.db(), listeAufbauen(t.db(), besid, kopf(), false, kUser), kUser, s("Prüfer"));
                         liste->kopf = kopf();
                         int neu = 0;
                         // Rows for which lieferZeile() is false are the ones to be received now,
                         // and each gets the open rest of 6. The loop goes by index and asks for
                         // zeilen() and its size again at each step, so it holds no iterator or
                         // reference across mengeGeaendert, which works on the same list.
                         for (int i = 0; i < int(liste->zeilen().size()); ++i)
                             if (!liste->zeilen()[std::size_t(i)].lieferZeile()) {
                                 liste->mengeGeaendert(i, Decimal(6), true);
                                 ++neu;
                             }
                         // With 100 positions exactly 100 rows must have been filled. Fewer would
                         // mean a smaller save set against holds over the full number.
                         if (neu != kPositionen)
                             throw std::runtime_error("new delivery rows");
                     },
                     [&] {
                         stock::StockContext ctx;
                         ctx.database = &t.db();
                         ctx.userId = kUser;
                         // Two results count as failure: nothing saved, or saved with some entries
                         // in abgelehnt. The second matters because a partly rejected receipt
                         // writes less and would look faster than it is.
                         const SpeicherErgebnis r = wareneingangSpeichern(ctx, *beleg, *liste, {});
                         if (!r.gespeichert || !r.abgelehnt.isEmpty())
                             throw std::runtime_error(qPrintable(r.fehler + r.abgelehnt.join(u' ')));
                     },
                     [&] {
                         if (!messages.problems().isEmpty())
                             throw std::runtime_error(qPrintable(messages.problems().join(u' ')));
                     }};
    // This side needs only the position ids of a fresh order, so it builds no list and reads no
    // document.
    bench::Side holds{[&] { gehalten = t.bestellung().second; },
                      [&] {
                          db::Database& d = t.db();
                          // Taking the holds and the commit that ends them are both inside the
                          // measured function. The expected count equals the number of positions
                          // because the fixture stores exactly one partial delivery per position;
                          // a second one there would change the check.
                          db::Transaction tx(d, db::Database::TxMode::Immediate);
                          if (int(lieferungenHalten(d, gehalten).size()) != kPositionen)
                              throw std::runtime_error("held deliveries");
                          tx.commit();
                      },
                      {}};
    // The first side is the whole save, holds included, and the second is the part to be taken
    // off. If the save takes 12 ms and the holds 2 ms, the save without them counts as 10 ms, and
    // 12 / 10 gives 1.2, just at the goal.
    bench::compare(state, key, ours, holds);
}

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    // The shipped tables the costing reads (material forms).
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    QCoreApplication app(argc, argv);
    // The three registrations have to come before the benchmarks run, since the postings and the
    // save go through these modules.
    stock::registerStockServices();
    sales::registerDocumentServices();
    purchase::registerPurchaseServices();
    const std::vector<bench::EngineKey> halten = bench::registerPerEngine("receipt_holds", BM_SpeichernHalten, 9);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nGoods receipt of %d positions, each received in part before, with the holds against without them:\n", kPositionen);
    bench::printWithout(halten, "receipt save", "(goal <= 1.2x)");
    // Drops the tenants while the QCoreApplication still exists, so that their databases are
    // closed before Qt's application object goes away at the end of main.
    bench::perEngine<Tenant>().clear();
    benchmark::Shutdown();
    return 0;
}
