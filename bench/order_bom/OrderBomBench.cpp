// The grid rebuild of an order bill of material (`curstueckliste` with the purchase, burn and
// production states, the burnt share and the finished flags) against the bare engine running
// the same queries, on both engines. 1,000 lines (MIVO_BENCH_ROWS): every second one with a
// purchase position of an order, every fifth with a purchase link, every seventh with a burn
// position, every third with a production order. Ours works on the buffered lines of the open
// bill of material; the bare side reads the lines, their articles and units, the three
// document sources, the linked and the burn positions, the production orders and the share.
// Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Disposition.h"
#include "purchase/orderbom/Raster.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// Besides the seeding, the row checks of both sides compare against this number.
const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
// Has to match the literal 1 that the seeding writes to st2_nid and stu_nst2id; with another value
// both sides would look for a bill of material that does not exist.
constexpr qint64 kKopf = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    // Seeds one bill of material whose lines, purchase positions, links, burn positions and
    // production orders all reuse the line number i as their id. A line and its documents can thus
    // be matched by eye, and the remainders of i decide which documents a line has.
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_orderbombench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"stueckliste", "stueckliste2", "artikel", "mengeneinheit", "auftrag", "auftragdetail", "bestell",
                                     "bestelldetails", "auftragbestell", "stubestell", "fertauftrag", "adresse"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // Order 1 owns the bill of material, order 2 holds the burn positions. They are separate
        // so that the burn query has to fetch the status from a different order than the one being
        // shown.
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (1, 11, '4711'), (2, 666, 'B4711')"));
        d.exec(s("INSERT INTO stueckliste2 (st2_nid, st2_naufid) VALUES (1, 1)"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stück', 4), (2, 'm²', 2)"));
        for (int a = 1; a <= 50; ++a)
            d.exec(s("INSERT INTO artikel (art_nid, art_ckbez, art_neinid) VALUES (?, ?, 2)"), {a, s("Blech %1").arg(a)});
        // The remainders mix the flags of the purchase orders: order 1 has none set, order 6 is
        // ordered and done, order 12 also has status 10. With b at most 20 every date is a valid
        // day of its month.
        for (int b = 1; b <= 20; ++b)
            d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_lbestellt, bes_lerledigt, bes_dldate, bes_dbdate) VALUES (?, ?, ?, ?, ?, ?)"),
                   {b, b % 4 == 0 ? 10 : 0, b % 2 == 0, b % 3 == 0, QDate(2027, 1, b), QDate(2026, 12, b)});
        QSqlQuery zeile(d.handle()), pos(d.handle()), link(d.handle()), brenn(d.handle()), fa(d.handle()), faNeu(d.handle());
        zeile.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nst2id, stu_cpos, stu_nsort, stu_nuartid, stu_cartbez, stu_nmenge, stu_npreis, "
                        "stu_ngew, stu_ndispid, stu_lstatus, stu_lbeskz, stu_nbdtid, stu_nadtid2, stu_neinid, stu_neinid2, stu_cabmess) "
                        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1, ?)"));
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nstuid, bdt_nmenge, bdt_nmenge2, bdt_nmenge3) VALUES (?, ?, ?, 5, ?, 0)"));
        link.prepare(s("INSERT INTO auftragbestell (aub_nid, aub_nbesid, aub_nstuid, aub_nmenge, aub_nmenge2, aub_nmenge3) VALUES (?, ?, ?, 2, 1, 0)"));
        brenn.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_ninfert, adt_ngefertigt) VALUES (?, 2, ?, 2, ?, 0)"));
        fa.prepare(s("INSERT INTO fertauftrag (far_nid, far_nextid, far_nstuid, far_dinfert) VALUES (?, ?, ?, ?)"));
        // A separate statement without far_dinfert leaves that column at its schema default, where
        // binding a value would override it.
        faNeu.prepare(s("INSERT INTO fertauftrag (far_nid, far_nextid, far_nstuid) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kZeilen; ++i) {
            const bool mitPos = i % 2 == 0, mitBrenn = i % 7 == 0;
            bench::execPrepared(zeile, {i, QString::number(i * 10), i * 10, i % 3 == 0 ? 0 : 1 + i % 50, s("Teil %1").arg(i), 1 + i % 4,
                                        s("%1.25").arg(i % 30), s("%1.5").arg(i % 9), mitBrenn ? 8 : i % 5, i % 14 == 0,
                                        mitPos || i % 5 == 0 || mitBrenn, mitPos ? i : 0, mitBrenn ? i : 0, s("10 x %1").arg(i)});
            // On lines divisible by 3 the second quantity equals the first (5 of 5), on the others
            // it stays below (2 of 5), so the grid meets both cases.
            if (mitPos)
                bench::execPrepared(pos, {i, 1 + i % 20, i, i % 3 == 0 ? 5 : 2});
            if (i % 5 == 0)
                bench::execPrepared(link, {i, 1 + (i * 7) % 20, i});
            if (mitBrenn)
                bench::execPrepared(brenn, {i, QString::number(i), i % 2 == 0 ? 2 : 0});
            if (i % 6 == 0)
                bench::execPrepared(fa, {i, s("4711%1").arg(i, 3, 10, QLatin1Char('0')), i, QDate(2027, 1, 1)});
            else if (i % 3 == 0)
                bench::execPrepared(faNeu, {i, s("4711%1").arg(i, 3, 10, QLatin1Char('0')), i});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Runs the statements one after the other and combines nothing, so its time is the engine's share
// of the work. The bind lists follow the order of the question marks in the finished text, which
// matters where a subselect brings one of its own.
void bare(db::Database& d) {
    // Fits the statements that take the bill of material first and the deleted flag second, namely
    // the line query and the production orders.
    const QVariantList kopf{kKopf, false};
    // Steps through every row and reads column 1, so each statement passed in must select at least
    // two columns.
    auto alle = [&](const QString& sql, const QVariantList& p) {
        QSqlQuery& q = d.execCached(sql, p);
        int n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++n;
        }
        // The query belongs to the connection's cache and outlives this call. Finishing it
        // releases the cursor, so the statement can be run again in the next pass.
        q.finish();
        return n;
    };
    // Contains a question mark itself. Wherever it is inserted, kKopf has to be bound at that
    // place, ahead of the deleted flags that follow it.
    const QString zeilen = s("(SELECT stu_nid FROM stueckliste WHERE stu_nst2id = ?)");
    const int n = alle(s("SELECT l.stu_nid, l.stu_cpos, l.stu_nmenge, l.stu_npreis, l.stu_ngew, l.stu_cabmess, l.stu_cartbez, a.art_ckbez, "
                         "e.ein_ntyp, e2.ein_cbez, l.stu_nbdtid, l.stu_nadtid2, l.stu_lbeskz, l.stu_lstatus, l.stu_ndispid "
                         "FROM stueckliste l LEFT JOIN artikel a ON a.art_nid = l.stu_nuartid LEFT JOIN mengeneinheit e ON e.ein_nid = l.stu_neinid "
                         "LEFT JOIN mengeneinheit e2 ON e2.ein_nid = l.stu_neinid2 WHERE l.stu_nst2id = ? AND l.row_deleted = ? "
                         "ORDER BY l.stu_nsort, l.stu_cpos"),
                       kopf);
    // The seeding marks no line as deleted, so any other count means the two sides would not be
    // compared over the same lines.
    if (n != kZeilen)
        throw std::runtime_error("bare lines incomplete");
    // The share is weighted by quantity, not by the number of lines: the first sum covers all code
    // 8 lines, the second those with the status set. The 1 bound here is the order's id, not the
    // bill of material's.
    alle(s("SELECT SUM(l.stu_nmenge), SUM(CASE WHEN l.stu_lstatus THEN l.stu_nmenge ELSE 0 END) FROM stueckliste l JOIN stueckliste2 k ON "
           "k.st2_nid = l.stu_nst2id WHERE k.st2_naufid = ? AND l.stu_ndispid = 8 AND l.row_deleted = ? AND k.row_deleted = ?"),
         {1, false, false});
    const QString beleg = s("b.bes_nid, b.bes_lerledigt, b.bes_lbestellt, b.bes_lbearb, b.bes_nstatus");
    // First of three statements with the same document columns, one for each way a line can reach
    // a purchase order: directly from the position, through a link, or through stubestell.
    alle(s("SELECT d.bdt_nstuid, %1, d.bdt_nmenge, d.bdt_nmenge2, d.bdt_nmenge3 FROM bestelldetails d JOIN bestell b ON b.bes_nid = d.bdt_nbesid "
           "WHERE d.bdt_nstuid IN %2 AND d.row_deleted = ? AND b.row_deleted = ?").arg(beleg, zeilen),
         {kKopf, false, false});
    alle(s("SELECT l.aub_nstuid, %1, l.aub_nmenge, l.aub_nmenge2, l.aub_nmenge3 FROM auftragbestell l JOIN bestell b ON b.bes_nid = l.aub_nbesid "
           "WHERE l.aub_nstuid IN %2 AND l.row_deleted = ? AND b.row_deleted = ?").arg(beleg, zeilen),
         {kKopf, false, false});
    // The first quantity comes from the assignment, the other two from the purchase position
    // behind it. No stubestell rows are seeded, so this measures a lookup that finds nothing.
    alle(s("SELECT s.stb_nstuid, %1, s.stb_nmenge, d.bdt_nmenge2, d.bdt_nmenge3 FROM stubestell s JOIN bestelldetails d ON d.bdt_nid = s.stb_nbdtid "
           "JOIN bestell b ON b.bes_nid = d.bdt_nbesid WHERE s.stb_nstuid IN %2 AND s.row_deleted = ? AND d.row_deleted = ? AND b.row_deleted = ?")
             .arg(beleg, zeilen),
         {kKopf, false, false, false});
    // Goes the opposite way to the first document query, from the line's stu_nbdtid to the
    // position. Lines without one hold 0, which matches nothing because the ids start at 1.
    alle(s("SELECT d.bdt_nid, d.bdt_nmenge, d.bdt_nmenge2, b.bes_nstatus, b.bes_lbestellt, b.bes_lerledigt, b.bes_dldate, b.bes_dbdate "
           "FROM bestelldetails d JOIN bestell b ON b.bes_nid = d.bdt_nbesid WHERE d.bdt_nid IN (SELECT stu_nbdtid FROM stueckliste WHERE "
           "stu_nst2id = ?) AND d.row_deleted = ? AND b.row_deleted = ?"),
         {kKopf, false, false});
    alle(s("SELECT p.adt_nid, p.adt_nmenge, p.adt_ninfert, p.adt_ngefertigt, a.auf_nstatus FROM auftragdetail p JOIN auftrag a ON "
           "a.auf_nid = p.adt_naufid WHERE p.adt_nid IN (SELECT stu_nadtid2 FROM stueckliste WHERE stu_nst2id = ?) AND p.row_deleted = ? "
           "AND a.row_deleted = ?"),
         {kKopf, false, false});
    alle(s("SELECT far_nstuid, far_dinfert, far_dfertig FROM fertauftrag WHERE far_nstuid IN %1 AND row_deleted = ?").arg(zeilen), kopf);
}

// Times the rebuild alone: the bill of material is opened once, before the comparison, and each
// pass works on its buffered lines, while the bare side reads the lines again every time.
void BM_Rasteraufbau(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Declared before bom, which is built on it, so that bom is destroyed first.
    db::DataSession session(t.db());
    purchase::orderbom::Auftragsstueckliste bom(session);
    if (!bom.oeffnen(kKopf, 0, 0))
        throw std::runtime_error("order bill of material missing");
    // Code 8 is the one given to the burn lines in the seeding.
    const std::vector<purchase::orderbom::Dispocode> codes = {{8, s("S"), s("Brennteil")}, {3, s("K"), s("Kaufteil")}};
    bench::compare(
        state, key,
        {{},
         [&] {
             // The grid is a local, so every pass builds it from nothing; the total is handed to
             // DoNotOptimize to keep the compiler from dropping the work.
             const purchase::orderbom::Raster r = purchase::orderbom::rasterBauen(bom, {}, codes);
             benchmark::DoNotOptimize(r.gesamtsumme);
             if (int(r.zeilen.size()) != kZeilen)
                 throw std::runtime_error("grid incomplete");
         },
         {}},
        {{}, [&] { bare(t.db()); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext appContext;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    const auto raster = bench::registerPerEngine("BM_Rasteraufbau", BM_Rasteraufbau, 20);
    bench::run(argc, argv);
    bench::printRatios(raster, "grid rebuild of 1,000 order bill-of-material lines with states", "goal <= 2x");
    // Drops the seeded databases while the application object is still alive, after the ratios
    // have been printed.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
