// The invoice check over 50 purchase documents of one supplier with 2,000 positions, 3,000
// purchase links and 3,000 partial deliveries, on both engines.
// Opening: `Rechnungspruefung::oeffnen` (supplier check, interim-state search, documents,
// rows with their counts of partial deliveries, the cost units, freight, folder, defaults)
// against the bare engine running the same row SELECT and the documents' SELECT, reading every
// value. Goal: at most 2x.
// Finishing: `abschliessen` with all 2,000 rows ticked (in one transaction: the invoice,
// positions, fully invoiced links, one cost line per row, its links to the documents, the
// documents' re-check, the folder filing, the interim lines removed; every write through the
// commit pipeline with stamps and change history) against bare prepared statements doing the
// same writes in one transaction. Goal: at most 2x.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/Registration.h"
#include "purchase/invoicecheck/Abschluss.h"
#include "purchase/invoicecheck/Rechnungspruefung.h"
#include "stock/Registration.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using namespace mivo::purchase::invoicecheck;
namespace F = mivo::fields;

namespace {

// The closing printout names 3,000 links, 3,000 partial deliveries and 2,000 ticked rows as fixed
// text, and bareFinish writes a fixed net total. These have to be adapted by hand when one of the
// two sizes changes.
constexpr int kBelege = 50;
constexpr int kJeBeleg = 40;  // 2,000 positions
// The same 7 stands as a literal in the person row of the fixture and in the approval and history
// statements of bareFinish.
constexpr int kUser = 7;
QString s(const char* t) { return QString::fromUtf8(t); }

// Holds the master data once, each row under id 1 apart from the person, and makes purchase
// documents on demand. Documents of earlier calls stay in the database, so later rounds run
// against larger tables, for both sides alike.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_rechnungspruefung")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"bestell", "bestelldetails", "auftragbestell", "teillieferungen", "artikel", "mengeneinheit", "konten",
                                     "umsatzsteuer", "kategorien", "katzuordnung", "aenderung_katzuordnung", "eingangsrg", "eingangsrg_bestell",
                                     "materf", "adresse", "person", "auftrag", "auftragdetail", "artlief", "histuser", "loeschprotokoll",
                                     "schluesselmarke", "sperren"});
        d.exec(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_neinid) VALUES (1, 'R-40', 'Rohr 40x40', 1)"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stück', 4)"));
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz, ums_nart, ums_cbez) VALUES (1, 19, 1, '19 %')"));
        d.exec(s("INSERT INTO konten (kon_nid, kon_ckonto) VALUES (1, '3400')"));
        // The folder text 'Eingang' is the one that optionen() asks for. Id 1 and type 32 come
        // back in the filing row that bareFinish inserts.
        d.exec(s("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey) VALUES (1, 32, 'Eingang', 'ER')"));
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cname, adr_cmatch) VALUES (1, 'Lieferant', 'STAHL')"));
        d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (7, 'Prüfer')"));
    }
    db::Database& db() { return scratch_.db(); }

    // Fresh documents: 40 positions each, every other one with two links, each position with
    // one or two partial deliveries.
    QList<qint64> belege() {
        // Writes all documents in one transaction and returns their ids in the order of creation.
        // The rows are new on each call, which the finishing benchmark needs, as finished
        // positions have nothing left to invoice.
        db::Database& d = db();
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery bes(d.handle()), pos(d.handle()), link(d.handle()), teil(d.handle());
        bes.prepare(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_nextid, bes_nust, bes_nkonid, bes_nnetto) VALUES (?, 0, 1, ?, 1, 1, 30)"));
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nmenge, bdt_nmenge2, bdt_npreiso, bdt_npreis, "
                      "bdt_mpos, bdt_cabmess) VALUES (?, ?, ?, 1, 10, 10, 12.5, 12.5, 'Rohr 40x40', '40 x 40 x 3')"));
        link.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbdtid, aub_nbesid, aub_nmenge, aub_nmenge2) VALUES (?, ?, ?, ?, ?)"));
        teil.prepare(s("INSERT INTO teillieferungen (tei_nid, tei_nbdtid, tei_nmenge) VALUES (?, ?, 5)"));
        QList<qint64> out;
        // Counts positions across all documents and is not reset per document. Its parity decides
        // how many links and deliveries a position gets.
        int n = 0;
        for (int b = 0; b < kBelege; ++b) {
            const qint64 besid = d.nextId(s(F::bestell::kTable), s(F::bestell::bes_nid));
            bench::execPrepared(bes, {besid, QString::number(besid)});
            out << besid;
            for (int i = 1; i <= kJeBeleg; ++i, ++n) {
                const qint64 p = d.nextId(s(F::bestelldetails::kTable), s(F::bestelldetails::bdt_nid));
                bench::execPrepared(pos, {p, besid, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
                // Even positions get two links of 5, odd ones a single link of 10, so the links
                // add up to the ordered 10 either way. Over 2,000 positions that makes 1,000 * 2 +
                // 1,000 = 3,000 links.
                const int links = n % 2 == 0 ? 2 : 1;
                for (int k = 0; k < links; ++k) {
                    const int menge = links == 2 ? 5 : 10;
                    bench::execPrepared(link, {d.nextId(s(F::auftragbestell::kTable), s(F::auftragbestell::aub_nid)), p, besid, menge, menge});
                }
                // The reverse of the links: one delivery of 5 for even positions, two for odd
                // ones. That again makes 3,000 rows, and it gives the count per row in the opening
                // two different values to find.
                for (int k = 0; k < (n % 2 == 0 ? 1 : 2); ++k)
                    bench::execPrepared(teil, {d.nextId(s(F::teillieferungen::kTable), s(F::teillieferungen::tei_nid)), p});
            }
        }
        tx.commit();
        return out;
    }

private:
    bench::ScratchDatabase scratch_;
};

// Used for both the opening and the finishing benchmark, so both start from the same kind of
// check.
Oeffnungsoptionen optionen() {
    Oeffnungsoptionen o;
    o.user = kUser;
    o.ordnerText = s("Eingang");
    o.jeAuftrag = false;
    return o;
}

// Joins the ids for an IN list, for example 3,4,5. They are integers and need no quoting. The list
// must not be empty: the result would be IN (), which PostgreSQL rejects.
QString idListe(const QList<qint64>& ids) {
    QStringList t;
    for (const qint64 id : ids)
        t << QString::number(id);
    return t.join(u',');
}

// The bare read: the rows' SELECT with the same joins and count, and the documents.
int bareOpen(db::Database& d, const QList<qint64>& belege) {
    const QString no = d.falseLiteral();
    // The loop below reads the values by index, so its bound 18 has to follow the number of
    // selected columns. Reading each value matters because the opening it is compared with has to
    // fetch them too.
    QSqlQuery b = d.exec(s("SELECT bes_nid, bes_nadrid, bes_naufid, bes_nkonid, bes_nust, bes_nbearb, bes_nstatus, bes_lerledigt, bes_lueber, bes_nextid, "
                           "bes_mans, bes_nfracht, bes_nrab, bes_nsk1, bes_nskt1, bes_nsk2, bes_nskt2, bes_nnetto FROM bestell WHERE bes_nid IN (%1)")
                             .arg(idListe(belege)));
    while (b.next())
        for (int i = 0; i < 18; ++i)
            benchmark::DoNotOptimize(b.value(i));
    // Returns the positions that still have something to invoice. A fresh one passes with 10 - 0 >
    // 0; once bdt_nueber is 10, both differences are 0 and it drops out. The LEFT JOINs keep
    // positions without article, unit or account. Sorting by position number first mixes the
    // documents: all rows 001 come before any 002.
    QSqlQuery q = d.exec(
        s("SELECT p.bdt_nid, p.bdt_npos, p.bdt_nmenge, p.bdt_nmenge2, p.bdt_nmenge3, p.bdt_nueber, p.bdt_cartnr, a.art_nnr, p.bdt_mpos, p.bdt_cabmess, "
          "p.bdt_cdin, p.bdt_cwerks, e.ein_cbez, p.bdt_ngew, p.bdt_clsnr, b.bes_clsnr, p.bdt_nhoch, p.bdt_npreiso, p.bdt_nlz, p.bdt_nsz, p.bdt_nrab, "
          "b.bes_nrab, p.bdt_ntz, p.bdt_ntza, p.bdt_ntzb, p.bdt_crgnr, p.bdt_ckostst, b.bes_ckostst, p.bdt_ckonto, k.kon_ckonto, p.bdt_cbukreis, "
          "p.bdt_nust, b.bes_nust, p.bdt_lgeprueft, p.bdt_nadtid, p.bdt_naufid, b.bes_naufid, b.bes_caufnr, b.bes_nextid, "
          "(SELECT COUNT(*) FROM teillieferungen t WHERE t.tei_nbdtid = p.bdt_nid AND t.row_deleted = %1), p.bdt_nbesid "
          "FROM bestelldetails p JOIN bestell b ON b.bes_nid = p.bdt_nbesid LEFT JOIN artikel a ON a.art_nid = p.bdt_nartid "
          "LEFT JOIN mengeneinheit e ON e.ein_nid = a.art_neinid LEFT JOIN konten k ON k.kon_nid = b.bes_nkonid "
          "WHERE p.bdt_nbesid IN (%2) AND p.row_deleted = %1 AND (p.bdt_nmenge - p.bdt_nueber > 0 OR p.bdt_nmenge2 - p.bdt_nueber - p.bdt_nmenge3 > 0) "
          "ORDER BY p.bdt_npos, p.bdt_nid")
            .arg(no, idListe(belege)));
    int n = 0;
    while (q.next()) {
        // 41 is the number of selected columns, the delivery count included; a column added above
        // has to be added here as well.
        for (int i = 0; i < 41; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++n;
    }
    return n;
}

// The documents are created once, ahead of the comparison, and both sides open the same 50 again
// and again, since opening leaves their positions open. The application context is set to this
// engine's database first, because the benchmark of another engine may have left its own there.
void BM_Open(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::appContext().tenant.database = &t.db();
    frame::ScriptedMessageService messages;
    const QList<qint64> belege = t.belege();
    bench::Side ours{{}, [&] {
                         auto p = Rechnungspruefung::oeffnen(t.db(), belege, optionen());
                         // Both sides must deliver 50 * 40 = 2,000 rows, otherwise the times would
                         // not stand for the same work.
                         if (!p || int(p->zeilen().size()) != kBelege * kJeBeleg)
                             throw std::runtime_error("check rows");
                     },
                     {}};
    bench::Side bare{{}, [&] {
                         if (bareOpen(t.db(), belege) != kBelege * kJeBeleg)
                             throw std::runtime_error("bare rows");
                     },
                     {}};
    bench::compare(state, key, ours, bare);
}

// The bare writes of a finishing in one transaction: the invoice, the positions, the links of
// the positions, the cost lines, the approval, the document links and the documents, the
// folder filing, and the (here absent) interim lines removed.
void bareFinish(db::Database& d, const QList<qint64>& belege, bool historie) {
    struct Pos {
        qint64 id, besid;
    };
    // The positions are read completely into memory, and the query is closed by the inner block
    // before the writing starts, so no SELECT is still open on the table that the loop updates.
    std::vector<Pos> positionen;
    {
        QSqlQuery q = d.exec(s("SELECT bdt_nid, bdt_nbesid FROM bestelldetails WHERE bdt_nbesid IN (%1) ORDER BY bdt_npos, bdt_nid").arg(idListe(belege)));
        while (q.next())
            positionen.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
    }
    const qint64 erg = d.nextId(s(F::eingangsrg::kTable), s(F::eingangsrg::erg_nid));
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // The net total fits the fixture: 2,000 positions * 10 pieces * 12.5 = 250,000.
    d.exec(s("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_nadrid, erg_crgnr, erg_ddatum, erg_cbukreis, erg_nust, erg_nrgnetto) "
             "VALUES (?, 0, 1, 'RE-1', ?, '01', 1, 250000)"),
           {erg, QDate(2026, 12, 1)});
    // Statements that run once per position or document are prepared once here, so the loops pay
    // only for binding and executing.
    QSqlQuery pos(d.handle()), link(d.handle()), kosten(d.handle()), ebe(d.handle()), bes(d.handle());
    // Quantity 10 and price 12.5 are the values given by belege(). Setting bdt_nueber to the full
    // 10 is what takes the position out of the open rows.
    pos.prepare(s("UPDATE bestelldetails SET bdt_lgeprueft = %1, bdt_nueber = 10, bdt_nust = 1, bdt_crgnr = 'RE-1', bdt_ckostst = '99999', bdt_ckonto = '3400', "
                  "bdt_npreis2 = 12.5, bdt_npreis = 12.5, bdt_npreiso = 12.5 WHERE bdt_nid = ?")
                    .arg(d.trueLiteral()));
    // Selects by position and not by link, so one execution covers both links of a position that
    // has two.
    link.prepare(s("UPDATE auftragbestell SET aub_nueber = aub_nmenge WHERE aub_nbdtid = ?"));
    kosten.prepare(s("INSERT INTO materf (maf_nid, maf_nergid, maf_nbdtid, maf_nbesid, maf_nartid, maf_nmenge, maf_npreiso, maf_npreis, maf_npreisf, "
                     "maf_nek, maf_neinid, maf_neinid2, maf_cbez, maf_mbez, maf_nadrid, maf_clief, maf_ckto, maf_ckostst, maf_cbukreis, maf_nust) "
                     "VALUES (?, ?, ?, ?, 1, 10, 12.5, 12.5, 12.5, 12.5, 1, 1, 'Rohr 40x40', 'Rohr 40x40', 1, 'STAHL', '3400', '99999', '01', 1)"));
    ebe.prepare(s("INSERT INTO eingangsrg_bestell (ebe_nid, ebe_nbesid, ebe_nergid) VALUES (?, ?, ?)"));
    bes.prepare(s("UPDATE bestell SET bes_lueber = %1 WHERE bes_nid = ?").arg(d.trueLiteral()));
    QSqlQuery hist(d.handle());
    hist.prepare(s("INSERT INTO histuser (nuser, dupdated, ctable, nid, changes) VALUES (7, ?, ?, ?, ?)"));
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Writes one history row, or nothing when historie is false; this switch is the only
    // difference between the two bare variants. The text of the change is the same for each row,
    // as only the cost of the insert matters.
    const auto protokoll = [&](const char* tabelle, qint64 id) {
        if (historie)
            bench::execPrepared(hist, {jetzt, s(tabelle), id, s("nueber: 0 -> 10")});
    };
    for (const Pos& p : positionen) {
        bench::execPrepared(link, {p.id});
        protokoll("auftragbestell", p.id);
        // A second link changed by the same UPDATE needs its own history row. The parity of the
        // position id stands in for the link count: with consecutive ids half of the positions
        // qualify, which gives 2,000 + 1,000 = 3,000 rows for the links. The id written is that of
        // the position.
        if (p.id % 2 == 0)
            protokoll("auftragbestell", p.id);
        bench::execPrepared(pos, {p.id});
        protokoll("bestelldetails", p.id);
        const qint64 m = d.nextId(s(F::materf::kTable), s(F::materf::maf_nid));
        bench::execPrepared(kosten, {m, erg, p.id, p.besid});
        protokoll("materf", m);
    }
    // A separate UPDATE on the row inserted above, so the approval costs a statement of its own.
    d.exec(s("UPDATE eingangsrg SET erg_lfrei = %1, erg_lp2 = %1, erg_nperid = 7, erg_nperidp2 = 7 WHERE erg_nid = ?").arg(d.trueLiteral()), {erg});
    // Runs once per document, not per position: 50 links from invoice to document and 50 documents
    // marked through bes_lueber.
    for (const qint64 b : belege) {
        bench::execPrepared(ebe, {d.nextId(s(F::eingangsrg_bestell::kTable), s(F::eingangsrg_bestell::ebe_nid)), b, erg});
        bench::execPrepared(bes, {b});
    }
    d.exec(s("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (?, ?, 1, 32)"), {d.nextId(s(F::katzuordnung::kTable), s(F::katzuordnung::akt_nid)), erg});
    // Interim lines are those with a negative maf_nbdtid. The cost lines just written carry the
    // real position ids, so this matches none of them, and the statement is run for its cost
    // alone.
    d.exec(s("UPDATE materf SET row_deleted = %1 WHERE maf_nergid = ? AND maf_nbdtid < 0").arg(d.trueLiteral()), {erg});
    tx.commit();
}

// Common body of the two finishing benchmarks; historie reaches only the bare side. Documents and
// opened check live outside the functions, because the preparing function fills them, the measured
// one uses them and the last one drops the check.
void finish(benchmark::State& state, db::Engine engine, const std::string& key, bool historie) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::appContext().tenant.database = &t.db();
    frame::ScriptedMessageService messages;
    std::unique_ptr<Rechnungspruefung> p;
    QList<qint64> belege;
    bench::Side ours{[&] {
                         // Finishing uses up the documents, so a new set is created and opened
                         // here, outside the measured function.
                         belege = t.belege();
                         p = Rechnungspruefung::oeffnen(t.db(), belege, optionen());
                         if (!p)
                             throw std::runtime_error("opening refused");
                         // The rows get their ticks through this call; no other step between
                         // opening and finishing selects any. Number and date are then set to the
                         // values that the bare INSERT uses, RE-1 and 1 December 2026.
                         p->headerclick();
                         p->kopf().crgnr = s("RE-1");
                         p->kopf().ddatum = QDate(2026, 12, 1);
                     },
                     [&] {
                         // Only the finishing itself is measured. If it reports that it did not
                         // complete, its own error text ends the run.
                         const Abschlussergebnis e = abschliessen(*p);
                         if (!e.fertig)
                             throw std::runtime_error(qPrintable(e.fehler));
                     },
                     [&] { p.reset(); }};
    // Takes a new set of documents as well, so the bare writes also meet open positions and not
    // the ones already finished by the other side.
    bench::Side bare{[&] { belege = t.belege(); }, [&] { bareFinish(t.db(), belege, historie); }, {}};
    bench::compare(state, key, ours, bare);
}

// The registration takes a function with these three parameters, so the history switch is fixed in
// a thin wrapper.
void BM_Finish(benchmark::State& state, db::Engine engine, const std::string& key) { finish(state, engine, key, false); }
// The same against bare writes that add the change-history row the save path writes for every
// row it changes.
void BM_FinishAudit(benchmark::State& state, db::Engine engine, const std::string& key) { finish(state, engine, key, true); }

}  // namespace

int main(int argc, char** argv) {
    os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Stands in for the data directory of the application. The folder is deleted with this object
    // at the end of main, so it has to outlive the benchmarks.
    QTemporaryDir daten;
    frame::appContext().paths.cdatapath = daten.path();
    // The login in the context has to be the same user that the opening options carry.
    frame::appContext().user.nuserlogin = kUser;
    // Both modules have to be registered before a check is opened or finished.
    stock::registerStockServices();
    purchase::registerPurchaseServices();
    const std::vector<bench::EngineKey> open = bench::registerPerEngine("invoice_check_open", BM_Open, 10);
    const std::vector<bench::EngineKey> finishing = bench::registerPerEngine("invoice_check_finish", BM_Finish, 3);
    const std::vector<bench::EngineKey> audit = bench::registerPerEngine("invoice_check_finish_history", BM_FinishAudit, 3);
    bench::run(argc, argv);
    std::printf("\nInvoice check over %d documents, %d positions, 3,000 links and 3,000 partial deliveries\n", kBelege, kBelege * kJeBeleg);
    bench::printRatios(open, "opening", "(goal <= 2x)");
    bench::printRatios(finishing, "finishing 2,000 ticked rows", "(goal <= 2x)");
    bench::printRatios(audit, "the same, bare with history rows", "(goal <= 2x)");
    // The context still points at the database of the last tenant used. It is cleared before the
    // tenants are destroyed, so no dangling pointer stays behind.
    frame::appContext().tenant.database = nullptr;
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
