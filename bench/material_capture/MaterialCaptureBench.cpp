// The material capture against the bare engine doing the same work, on both engines.
// List: an order with 5,000 cost lines (MIVO_BENCH_ROWS) over five cost types and two units;
// ours is the list of the order (joined article, units and cost type, cost per line) and the
// totals by cost kind; the bare side is the same SELECT and one aggregate of the totals.
// Goal: at most 1.5x.
// Take-over: 1,000 positions of a purchase order into an invoice; ours is the take-over in
// one transaction (lines through the commit pipeline, each position's invoiced quantity from
// the invoice lines with its history row); the bare side inserts the same lines and, per
// position, reads the sum, updates the position with the row-version check and writes a
// history row, in one transaction. Goal: at most 2x.
#include "purchase/materials/Bestelluebernahme.h"
#include "purchase/materials/Erfassungsliste.h"
#include "purchase/materials/Kostensummen.h"
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
using namespace mivo::purchase::materials;

namespace {

const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000);
const int kPositionen = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 1000);
// This id and the two below have to stay 1: the fixture's INSERTs and parts of the bare statements
// write the 1 as a literal.
constexpr qint64 kAuftrag = 1;
constexpr qint64 kBestellung = 1;
constexpr qint64 kRechnung = 1;
// Goes into the application context in main() and into the history rows of the bare side.
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_materialbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"materf", "artikel", "artlief", "adresse", "auftrag", "auftragdetail", "eingangsrg", "mengeneinheit",
                                     "stugrp", "bestell", "bestelldetails", "auftragbestell", "histuser", "schluesselmarke"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Stahlhandel')"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nmatauf) VALUES (1, 11, 'AU-1', 10)"));
        d.exec(s("INSERT INTO eingangsrg (erg_nid, erg_nadrid, erg_crgnr, erg_naufid) VALUES (1, 1, 'R-1', 1)"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp, ein_nvpe) VALUES (1, 'Stück', 4, 1), (2, 'Std.', 5, 1)"));
        // Cost type and grp_nart have the same number from 1 to 5, so the lines spread over all
        // three sums of the bare aggregate.
        for (int g = 1; g <= 5; ++g)
            d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez, grp_nart) VALUES (?, ?, ?)"), {g, s("Kostenart %1").arg(g), g});
        d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_nrab) VALUES (1, 0, 'B-1', 1, 5)"));
        QSqlQuery art(d.handle()), zeile(d.handle()), pos(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_ngrpid) VALUES (?, ?, ?, ?)"));
        for (int a = 1; a <= 200; ++a)
            bench::execPrepared(art, {a, s("A-%1").arg(a), s("Blech %1").arg(a), 1 + a % 5});
        zeile.prepare(s("INSERT INTO materf (maf_nid, maf_naufid, maf_nartid, maf_cbez, maf_nmenge, maf_neinid, maf_ngrpid, maf_npreis, "
                        "maf_npreisf, maf_nek, maf_clief, maf_cnotiz) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'Stahlhandel', '')"));
        for (int i = 1; i <= kZeilen; ++i)
            bench::execPrepared(zeile, {i, i % 3 == 0 ? 0 : 1 + i % 200, i % 3 == 0 ? s("Zeile %1").arg(i) : s(""), 1 + i % 7,
                                        1 + i % 2, 1 + i % 5, s("%1.25").arg(i % 50), s("%1.2575").arg(i % 50), s("%1.125").arg(i % 50)});
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nmenge, bdt_npreis, bdt_npreis2, bdt_nvpe, "
                      "bdt_mpos) VALUES (?, 1, ?, ?, 10, ?, ?, 1, ?)"));
        // The position number is padded to four digits, 12 becoming 0012, so that sorting it as
        // text follows the numbers up to 9,999.
        for (int i = 1; i <= kPositionen; ++i)
            bench::execPrepared(pos, {i, QString::number(i).rightJustified(4, u'0'), 1 + i % 200, s("%1.50").arg(i % 30),
                                      s("%1.50").arg(i % 30), s("Position %1").arg(i)});
        tx.commit();
        u_.modus = {0, 0, kRechnung};
        u_.besid = kBestellung;
        // Read back from the committed rows once, outside the timing. Both sides then work through
        // these same lines, and uebernahme() hands them out as const, so one round cannot change
        // the input of the next.
        u_.zeilen = *posueber3Zeilen(d, kBestellung);
    }
    db::Database& db() { return scratch_.db(); }
    const Uebernahme& uebernahme() const { return u_; }

private:
    bench::ScratchDatabase scratch_;
    Uebernahme u_;
};

void BM_Liste(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(
        state, key,
        {{},
         [&] {
             const auto liste = erfassungsliste(t.db(), {kAuftrag, 0, 0});
             const Kostensummen summen = kostensummen(kostenzeilen(liste), db::Decimal(10));
             benchmark::DoNotOptimize(summen.materialkosten);
             // A list that came back short would look fast, so the row count is checked in each
             // round, as it is for the bare list.
             if (int(liste.size()) != kZeilen)
                 throw std::runtime_error("list incomplete");
         },
         {}},
        {{},
         [&] {
             db::Database& d = t.db();
             // The five false values serve the row_deleted tests in the order of their question
             // marks, the order id comes last. The joins are LEFT JOINs because every third line
             // has no article and must still be listed.
             QSqlQuery& q = d.execCached(
                 s("SELECT m.maf_cbez, a.art_ckbez, m.maf_h, m.maf_b, m.maf_ngew, m.maf_nmenge, m.maf_clief, m.maf_nek, m.maf_npreisf, "
                   "m.maf_npreis, m.maf_cnotiz, m.maf_nid, m.maf_nartid, m.maf_nadrid, e.ein_ntyp, e2.ein_cbez, g.grp_cbez, g.grp_nart, "
                   "m.maf_ngrpid FROM materf m LEFT JOIN artikel a ON a.art_nid = m.maf_nartid AND a.row_deleted = ? "
                   "LEFT JOIN mengeneinheit e ON e.ein_nid = m.maf_neinid AND e.row_deleted = ? "
                   "LEFT JOIN mengeneinheit e2 ON e2.ein_nid = m.maf_neinid2 AND e2.row_deleted = ? "
                   "LEFT JOIN stugrp g ON g.grp_nid = m.maf_ngrpid AND g.row_deleted = ? "
                   "WHERE m.row_deleted = ? AND m.maf_nbdtid >= 0 AND m.maf_naufid = ? ORDER BY m.maf_nid"),
                 {false, false, false, false, false, kAuftrag});
             int n = 0;
             while (q.next()) {
                 benchmark::DoNotOptimize(q.value(0));
                 benchmark::DoNotOptimize(q.value(8));
                 ++n;
             }
             q.finish();
             QSqlQuery& summe = d.execCached(
                 s("SELECT SUM(CASE WHEN e.ein_ntyp = 5 OR g.grp_nart = 1 THEN ROUND(m.maf_nmenge * m.maf_npreisf, 2) ELSE 0 END), "
                   "SUM(CASE WHEN COALESCE(e.ein_ntyp, 0) <> 5 AND COALESCE(g.grp_nart, 0) IN (0, 2, 4, 5, 6, 7) "
                   "THEN ROUND(m.maf_nmenge * m.maf_npreisf, 2) ELSE 0 END), "
                   "SUM(CASE WHEN COALESCE(e.ein_ntyp, 0) <> 5 AND g.grp_nart = 3 THEN ROUND(m.maf_nmenge * m.maf_npreisf, 2) ELSE 0 END) "
                   "FROM materf m LEFT JOIN mengeneinheit e ON e.ein_nid = m.maf_neinid LEFT JOIN stugrp g ON g.grp_nid = m.maf_ngrpid "
                   "WHERE m.row_deleted = ? AND m.maf_nbdtid >= 0 AND m.maf_naufid = ?"),
                 {false, kAuftrag});
             // An aggregate without GROUP BY returns exactly one row, even over no lines.
             summe.next();
             benchmark::DoNotOptimize(summe.value(1));
             summe.finish();
             if (n != kZeilen)
                 throw std::runtime_error("bare list incomplete");
         },
         {}});
}

// Each round's lines are removed again, so that every round sums over the same rows.
void aufraeumen(Tenant& t) {
    // Lines taken over by the bare side belong to order 1 as well. Left in place they would enter
    // the list of BM_Liste and break its row count, besides raising the sums per position.
    t.db().exec(s("DELETE FROM materf WHERE maf_nergid = ?"), {kRechnung});
    // Empties the whole table, which is possible because the fixture itself writes no history.
    t.db().exec(s("DELETE FROM histuser"));
}

void BM_Uebernahme(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::vector<QVariantList> positionen;
    bench::compare(
        state, key,
        {{},
         [&] {
             // Checks the number of lines as well as ok, so a partly done take-over is not timed
             // as a full one.
             const UebernahmeErgebnis r = uebernehmen(t.db(), t.uebernahme());
             if (!r.ok || int(r.zeilen.size()) != kPositionen)
                 throw std::runtime_error(("take-over failed: " + r.fehler).toStdString());
         },
         [&] { aufraeumen(t); }},
        {{},
         [&] {
             db::Database& d = t.db();
             // One transaction covers all positions and the order head, so the round pays for a
             // single commit.
             d.begin(db::Database::TxMode::Immediate);
             const QDateTime jetzt = QDateTime::currentDateTime();
             // Asked once and then counted up by ++id, which saves a query per line. With 5,000
             // cost lines the first new line gets 5,001, again in every round because the cleanup
             // removes the new ones.
             qint64 id = d.scalar(s("SELECT COALESCE(MAX(maf_nid), 0) FROM materf")).toLongLong();
             for (const UebernahmeZeile& z : t.uebernahme().zeilen) {
                 QSqlQuery& p = d.execCached(s("SELECT bdt_nartid, bdt_npreis, bdt_npreis2, bdt_nvpe, bdt_mpos, row_version, bdt_nueber "
                                               "FROM bestelldetails WHERE bdt_nid = ? AND row_deleted = ?"),
                                             {z.bdtid, false});
                 p.next();
                 // The values are copied before finish() closes the result. Later statements use
                 // them by index: v[0] is the article, v[5] the row version and v[6] the quantity
                 // before the change.
                 const QVariantList v{p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6)};
                 p.finish();
                 QSqlQuery& a = d.execCached(s("SELECT art_ckbez, art_ngrpid FROM artikel WHERE art_nid = ?"), {v[0]});
                 a.next();
                 const QVariant text = a.value(0), grp = a.value(1);
                 a.finish();
                 // Mixes literals with question marks, so the bound list follows only the columns
                 // that have a question mark, not the full column list.
                 d.execCached(s("INSERT INTO materf (maf_nid, maf_naufid, maf_nergid, maf_cregnr, maf_nbdtid, maf_nbesid, maf_nmenge, "
                                "maf_nartid, maf_npreis, maf_npreisf, maf_nek, maf_neinid, maf_neinid2, maf_ngrpid, maf_cbez, maf_mbez, "
                                "maf_nadrid, maf_clief, maf_nvpe) "
                                "VALUES (?, 1, ?, 'R-1', ?, 1, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, 1, 'Stahlhandel', 1)"),
                              {++id, kRechnung, z.bdtid, z.menge2.toString(), v[0], v[1].toDouble() * 0.95, v[1].toDouble() * 0.95,
                               v[2], grp, text, v[4]});
                 // Has to run after the INSERT, as the new line is part of the sum. The join
                 // leaves out lines whose invoice is marked deleted.
                 QSqlQuery& summe = d.execCached(s("SELECT SUM(m.maf_nmenge) FROM materf m JOIN eingangsrg r ON r.erg_nid = m.maf_nergid "
                                                   "AND r.row_deleted = ? WHERE m.maf_nbdtid = ? AND m.maf_nergid > 0 AND m.row_deleted = ?"),
                                                 {false, z.bdtid, false});
                 summe.next();
                 const QVariant menge = summe.value(0);
                 summe.finish();
                 // Takes effect only while the row still has the version read above, and raises it
                 // by one; a row changed in between would not be matched.
                 d.execCached(s("UPDATE bestelldetails SET bdt_nueber = ?, bdt_lgeprueft = ?, bdt_crgnr = 'R-1', "
                                "row_version = row_version + 1 WHERE bdt_nid = ? AND row_version = ?"),
                              {menge, false, z.bdtid, v[5]});
                 // The old quantity comes from v[6], read before the UPDATE; read now, it would
                 // already be the new one. With 0 before and 10 after, the text is
                 // BDT_NUEBER:0->10 and a carriage return.
                 d.execCached(s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                "VALUES (?, ?, 'bestelldetails', 0, ?, ?, 'bench', 'bench')"),
                              {kUser, jetzt, z.bdtid, s("BDT_NUEBER:%1->%2\r").arg(v[6].toString(), menge.toString())});
             }
             // The order head is written once, after all positions, not once per line.
             d.exec(s("UPDATE bestell SET bes_lueber = ?, row_version = row_version + 1 WHERE bes_nid = 1"), {false});
             d.commit();
         },
         [&] {
             aufraeumen(t);
             // Sets back the quantity the loop wrote. The row version may keep rising, since the
             // bare loop reads it afresh before each check.
             t.db().exec(s("UPDATE bestelldetails SET bdt_nueber = 0"));
         }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // Has to exist before the next line sets the login user, and it stays in place until the
    // benchmarks are done.
    frame::ScopedAppContext appContext;
    appContext.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // Hands over the address of a local object, so messages must live for as long as benchmarks
    // run; as a local of main() it does.
    frame::setMessageService(&messages);
    // The two key lists are kept apart because each group is printed with its own goal.
    const auto liste = bench::registerPerEngine("BM_Liste", BM_Liste, 10);
    const auto uebernahme = bench::registerPerEngine("BM_Uebernahme", BM_Uebernahme, 5);
    bench::run(argc, argv);
    std::printf("\nAn order of %d cost lines, a purchase order of %d positions (ours against the bare work, median of the "
                "iterations):\n",
                kZeilen, kPositionen);
    bench::printRatios(liste, "list and totals", "goal <= 1.5x");
    bench::printRatios(uebernahme, "take-over into an invoice", "goal <= 2x");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
