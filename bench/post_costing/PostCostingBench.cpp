// Post-costing of one order with 5,000 bookings (MIVO_BENCH_ROWS) on 500 positions, each with
// its costing article, a set time and a day plan the bookings are made on, 20 persons and 5
// work steps, 2,000 incoming-invoice cost lines in 50 invoices and 1,000 purchase positions in
// 100 orders, against the bare SQL that selects and sums the same rows (bookings with their
// person, step, wage type, day plan, times and remark, positions, set times, cost lines with
// their invoice, purchase positions with their order) and prices them in the loop.
// Whole document and one position. Goal: at most 3x. SQLite always, PostgreSQL when the PG*
// variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/os/LocalTimeZone.h"
#include "production/costing/Nachkalk.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// MIVO_BENCH_ROWS changes only the number of bookings. The constants below stay fixed, so set wage
// (500 x 50 = 25,000) and material (30,000) keep their totals at any size.
const int kBuchungen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000);
constexpr int kPositionen = 500;
constexpr int kPersonen = 20;
constexpr int kRechnungen = 50;
constexpr int kKostenzeilen = 2000;
constexpr int kBestellungen = 100;
constexpr int kBestellpositionen = 1000;
constexpr int kSchritte = 5;
constexpr qint64 kAuftrag = 1;
constexpr int kUser = 7;
const QDate kStart(2026, 3, 2);

QString s(const char* t) { return QString::fromUtf8(t); }

// Holds one filled database per engine. Rows get explicit ids from 1, and every foreign key is
// built as 1 + i % count, so it stays within 1..count and hits an existing row; the inner joins in
// bare() would silently drop a row whose partner is missing.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_nachkalkbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "artikel", "sollzeit", "stueckliste", "stueckliste2", "arbeitsschritte",
                                     "arblohn", "person", "perlohn", "lohnart", "kostst", "tagplan", "istzeit", "arbeitszeitist",
                                     "histuser", "loeschprotokoll", "stugrp", "mengeneinheit", "materf", "eingangsrg", "adresse",
                                     "bestell", "bestelldetails", "auftragbestell"});
        // One transaction around all inserts, so the engine does not commit row by row while
        // thousands of rows are written.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nnkstatus) VALUES (?, 11, 2)"), {kAuftrag});
        // Step a gets the hourly rate 30 + a, so the five steps cost 31 to 35 and a booking priced
        // with the wrong step shows up in the wage sum.
        for (int a = 1; a <= kSchritte; ++a)
            d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_nstdsatz) VALUES (?, ?, ?)"), {a, s("Schritt %1").arg(a), 30 + a});
        for (int p = 1; p <= kPersonen; ++p)
            d.exec(s("INSERT INTO person (per_nid, per_cname, per_cnachname) VALUES (?, ?, ?)"), {p, s("W%1").arg(p), s("Werker %1").arg(p)});
        // The rate is a percentage: bare() divides it by 100, so 125 pays a quarter more.
        d.exec(s("INSERT INTO lohnart (loh_nid, loh_cbez, loh_nsatz) VALUES (1, 'Zuschlag', 125)"));
        QSqlQuery pos(d.handle()), art(d.handle()), sol(d.handle()), tag(d.handle()), ist(d.handle()), azi(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, 2)"));
        art.prepare(s("INSERT INTO artikel (art_nid, art_nadtid, art_nfert) VALUES (?, ?, 3)"));
        sol.prepare(s("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_narbid, sol_nmenge, sol_nte, sol_ntr, sol_nstdsatz) VALUES (?, ?, ?, 1, 30, 15, 40)"));
        tag.prepare(s("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_narbid, tag_dfert, tag_nperid1, tag_nperid2, tag_nist, tag_nist2) "
                      "VALUES (?, ?, ?, ?, ?, ?, 2, 2)"));
        for (int i = 1; i <= kPositionen; ++i) {
            const int schritt = 1 + i % kSchritte;
            bench::execPrepared(pos, {i, kAuftrag, QString::number(i).rightJustified(3, u'0')});
            // Article, set time and day plan all reuse the position's number as their id, which is
            // why a booking can name its day plan by p below.
            bench::execPrepared(art, {i, i});
            // Quantity 2 on the position, 30 minutes per piece and 15 minutes once give (2 x 1 x
            // 30 + 15) / 60 = 1.25 hours, at 40 an hour a set wage of 50 for each position.
            bench::execPrepared(sol, {i, i, schritt});
            // The two planned persons are neighbours and never the same one: position 7 has 8 and
            // 9, position 19 wraps to 20 and 1.
            bench::execPrepared(tag, {i, i, schritt, kStart.addDays(i % 20), 1 + i % kPersonen, 1 + (i + 1) % kPersonen});
        }
        azi.prepare(s("INSERT INTO arbeitszeitist (azi_nid, azi_nperid, azi_ddatum, azi_nstd) VALUES (?, ?, ?, 8)"));
        for (int p = 1; p <= kPersonen; ++p)
            bench::execPrepared(azi, {p, p, kStart});
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_nperid, ist_narbid, ist_naufid, ist_nadtid, ist_ntagid, ist_naziid, ist_nlohid, ist_nart, "
                      "ist_nte, ist_tbeginn, ist_ddatum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?)"));
        for (int i = 1; i <= kBuchungen; ++i) {
            // Spreads the bookings evenly, ten per position at the default size. Person and step
            // are derived from p by the same formulas as in the day plan, so each booking is made
            // by the plan's first person on the plan's step.
            const int p = 1 + i % kPositionen;
            const int per = 1 + p % kPersonen;
            const QDateTime ende(kStart.addDays(i % 40), QTime(8 + i % 8, 0));
            // Every third booking refers to its person's attendance row, which has the person's
            // id; the others carry 0. Every seventh has wage type 1, the others 0, which matches
            // no row. The hours run from 0.25 to 2 and are independent of the one hour between the
            // two stamps. Eight bookings in a row add up to 9 hours, so 5,000 make 5,625.
            bench::execPrepared(ist, {i, per, 1 + p % kSchritte, kAuftrag, p, p, i % 3 == 0 ? per : 0, i % 7 == 0 ? 1 : 0, 0.25 * (1 + i % 8),
                                      time::stempel(ende.addSecs(-3600)), time::stempel(ende)});
        }
        // The material side: a piece unit, a material cost type, cost lines and purchase positions.
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Stk', 4)"));
        d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez, grp_nart) VALUES (1, 'Material', 2)"));
        QSqlQuery erg(d.handle()), maf(d.handle()), bes(d.handle()), bdt(d.handle());
        erg.prepare(s("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_ddatum, erg_naufid, erg_crgnr) VALUES (?, 0, ?, ?, ?)"));
        maf.prepare(s("INSERT INTO materf (maf_nid, maf_naufid, maf_nadtid, maf_nergid, maf_nmenge, maf_npreis, maf_npreisf, maf_ngrpid, "
                      "maf_neinid) VALUES (?, ?, ?, ?, 1, 5, 5, 1, 1)"));
        for (int r = 1; r <= kRechnungen; ++r)
            bench::execPrepared(erg, {r, kStart.addDays(r), kAuftrag, s("ER-%1").arg(r)});
        for (int i = 1; i <= kKostenzeilen; ++i)
            bench::execPrepared(maf, {i, kAuftrag, 1 + i % kPositionen, 1 + i % kRechnungen});
        bes.prepare(s("INSERT INTO bestell (bes_nid, bes_nextid, bes_naufid, bes_dbdate) VALUES (?, ?, ?, ?)"));
        bdt.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nadtid, bdt_npos, bdt_nmenge, bdt_npreis, bdt_ngrpid) "
                      "VALUES (?, ?, ?, ?, 10, 2, 1)"));
        for (int b = 1; b <= kBestellungen; ++b)
            bench::execPrepared(bes, {b, s("B-%1").arg(b), kAuftrag, kStart.addDays(b % 30)});
        // Ten purchase positions per order and two per order position, each worth 10 x 2 = 20.
        // With the four cost lines a position carries 4 x 5 + 2 x 20 = 60 of material.
        for (int i = 1; i <= kBestellpositionen; ++i)
            bench::execPrepared(bdt, {i, 1 + i % kBestellungen, 1 + i % kPositionen, QString::number(i).rightJustified(3, u'0')});
        // Must come before ANALYZE and before the constructor ends, as an uncommitted transaction
        // would leave the benchmarks an empty database.
        tx.commit();
        // Statistics as a tenant in use has them, for both sides' plans.
        if (engine == db::Engine::PostgreSQL)
            d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The bare work: the same rows selected and summed, the rate taken from the step (wage option 2)
// and the wage type's factor applied.
struct Bare {
    // Hours, then three amounts of money: soll is the set wage, not the set hours, and material
    // adds invoice lines and purchase positions together.
    double stunden = 0, lohn = 0, soll = 0, material = 0;
    // Counts both kinds of material line, 3,000 for the whole order and 6 for one position, to be
    // held against the size of kalkdetails.
    int kostenzeilen = 0;
};
// Position 0 means the whole order. Otherwise each of the four queries gets one more condition at
// its very end, so the position has to be bound after the order id.
Bare bare(db::Database& d, qint64 position) {
    Bare b;
    const QString f = d.falseLiteral();
    const QString nur = position > 0 ? s(" AND i.ist_nadtid = ?") : QString();
    QVariantList werte{kAuftrag};
    if (position > 0)
        werte << position;
    // Only the person is an inner join: a booking without a live person is left out, while one
    // without step, wage type or day plan stays with nulls. A booking that names an attendance row
    // counts only if that row still exists undeleted; 0 means it names none.
    QSqlQuery q = d.exec(s("SELECT i.ist_nte, i.ist_nsatz, a.arb_nstdsatz, l.loh_nsatz, p.per_cname, t.tag_nist, i.ist_tbeginn, i.ist_ddatum, "
                           "i.ist_mbem FROM istzeit i "
                           "JOIN person p ON p.per_nid = i.ist_nperid AND p.row_deleted = %1 "
                           "LEFT JOIN arbeitsschritte a ON a.arb_nid = i.ist_narbid AND a.row_deleted = %1 "
                           "LEFT JOIN lohnart l ON l.loh_nid = i.ist_nlohid AND l.row_deleted = %1 "
                           "LEFT JOIN tagplan t ON t.tag_nid = i.ist_ntagid AND t.row_deleted = %1 "
                           "WHERE i.ist_naufid = ? AND i.ist_nart BETWEEN 1 AND 6 AND i.row_deleted = %1 AND (i.ist_naziid = 0 OR EXISTS "
                           "(SELECT 1 FROM arbeitszeitist z WHERE z.azi_nid = i.ist_naziid AND z.row_deleted = %1))")
                             .arg(f) +
                             nur + s(" ORDER BY i.ist_nid"),
                         werte);
    while (q.next()) {
        const double nte = db::storedDecimal(q.value(0)).toDouble();
        // The booking's own rate wins if it is not zero, otherwise the step's rate applies. The
        // inserts above leave ist_nsatz unset, so here the step decides.
        const double satz = db::storedDecimal(q.value(1)).toDouble() != 0 ? db::storedDecimal(q.value(1)).toDouble()
                                                                             : db::storedDecimal(q.value(2)).toDouble();
        // Without a wage type the left join yields null, which has to count as 100 percent; read
        // as a number it would be 0 and wipe out the wage.
        const double faktor = q.value(3).isNull() ? 100 : db::storedDecimal(q.value(3)).toDouble();
        // A wage type below 100 percent adds to the wage but not to the hours. Booking 7 shows the
        // full path: position 8, step 4 at rate 34, 2 hours, factor 125, so 2 hours and 34 x 2 x
        // 125 / 100 = 85 of wage.
        if (faktor >= 100)
            b.stunden += nte;
        b.lohn += satz * nte * faktor / 100;
        // Nothing below needs the name or the remaining columns, but the bare side has to pay for
        // reading them, and without this the compiler could drop the conversions.
        benchmark::DoNotOptimize(q.value(4).toString());
        for (int c = 5; c < 9; ++c)
            benchmark::DoNotOptimize(q.value(c));
    }
    QVariantList w2{kAuftrag};
    if (position > 0)
        w2 << position;
    QSqlQuery sq = d.exec(s("SELECT d.adt_nmenge, t.sol_nte, t.sol_ntr, t.sol_nmenge, t.sol_nstdsatz, d.adt_npos FROM auftragdetail d "
                            "JOIN artikel r ON r.art_nadtid = d.adt_nid AND r.row_deleted = %1 "
                            "JOIN sollzeit t ON t.sol_nartid = r.art_nid AND t.row_deleted = %1 "
                            "WHERE d.adt_naufid = ? AND d.row_deleted = %1")
                              .arg(f) +
                              (position > 0 ? s(" AND d.adt_nid = ?") : QString()),
                          w2);
    while (sq.next()) {
        // Only sol_nte is multiplied by the quantities; sol_ntr is added once per row. Both are
        // minutes, hence the division by 60.
        const double h = (sq.value(0).toDouble() * sq.value(3).toDouble() * sq.value(1).toDouble() + sq.value(2).toDouble()) / 60;
        b.soll += h * sq.value(4).toDouble();
        benchmark::DoNotOptimize(sq.value(5).toString());
    }
    // Cost lines with their invoice and cost type, purchase positions with their order.
    QVariantList w3{kAuftrag};
    if (position > 0)
        w3 << position;
    QSqlQuery mq = d.exec(s("SELECT m.maf_nmenge, m.maf_npreis, m.maf_npreisf, e.erg_crgnr, e.erg_ddatum, g.grp_cbez, g.grp_nart FROM materf m "
                            "JOIN eingangsrg e ON e.erg_nid = m.maf_nergid AND e.row_deleted = %1 "
                            "LEFT JOIN stugrp g ON g.grp_nid = m.maf_ngrpid AND g.row_deleted = %1 "
                            "WHERE m.maf_naufid = ? AND m.row_deleted = %1")
                              .arg(f) +
                              (position > 0 ? s(" AND m.maf_nadtid = ?") : QString()),
                          w3);
    while (mq.next()) {
        // Prices with maf_npreisf, the third column, not with maf_npreis. The tenant stores 5 in
        // both.
        b.material += db::storedDecimal(mq.value(0)).toDouble() * db::storedDecimal(mq.value(2)).toDouble();
        ++b.kostenzeilen;
        for (int c = 3; c < 7; ++c)
            benchmark::DoNotOptimize(mq.value(c));
    }
    // Whether a purchase belongs to the order is decided by its header (bes_naufid); the position
    // filter looks at the purchase position itself.
    QSqlQuery bq = d.exec(s("SELECT d.bdt_nmenge, d.bdt_npreis, d.bdt_npos, o.bes_nextid, o.bes_dbdate, g.grp_cbez, g.grp_nart FROM bestelldetails d "
                            "JOIN bestell o ON o.bes_nid = d.bdt_nbesid AND o.row_deleted = %1 "
                            "LEFT JOIN stugrp g ON g.grp_nid = d.bdt_ngrpid AND g.row_deleted = %1 "
                            "WHERE o.bes_naufid = ? AND d.row_deleted = %1")
                              .arg(f) +
                              (position > 0 ? s(" AND d.bdt_nadtid = ?") : QString()),
                          w3);
    while (bq.next()) {
        b.material += db::storedDecimal(bq.value(0)).toDouble() * db::storedDecimal(bq.value(1)).toDouble();
        ++b.kostenzeilen;
        for (int c = 2; c < 7; ++c)
            benchmark::DoNotOptimize(bq.value(c));
    }
    return b;
}

// The tenant is fetched and the session opened before compare, so neither is part of the measured
// work. All iterations of the program's side share this one session.
void BM_Nachkalk(benchmark::State& state, db::Engine engine, const std::string& key, qint64 position) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    db::DataSession session(d);
    frame::attachStandardHooks(session, kUser);
    sales::postcosting::NachkalkAufruf a;
    a.nid = kAuftrag;
    a.nadtid = position;
    // Both results outlive the lambdas that fill them, so the check below sees the values of the
    // last iteration.
    std::optional<sales::postcosting::NachkalkErgebnis> e;
    Bare b;
    bench::compare(state, key, {{}, [&] { e = production::costing::nachkalk(session, a); }, {}}, {{}, [&] { b = bare(d, position); }, {}});
    // A ratio means nothing if the two sides did different work, so differing sums fail the
    // benchmark. The test for an empty e comes first because the rest dereferences it. For
    // position 7 at the default size both sides must reach 12.5 hours, a set wage of 50, material
    // of 60 and 6 lines.
    if (!e || e->curplanung.empty() || std::abs(e->summen.nistzeit.toDouble() - b.stunden) > 0.01 ||
        std::abs(e->summen.nistlohn.toDouble() - b.lohn) > 0.05 || std::abs(e->summen.nsolllohn.toDouble() - b.soll) > 0.05 ||
        int(e->kalkdetails.size()) != b.kostenzeilen || std::abs(e->summen.nistmat.toDouble() - b.material) > 0.05)
        state.SkipWithError("the post-costing and the bare sums differ");
    if (e) {
        state.counters["rows"] = double(e->curplanung.size());
        state.counters["costlines"] = double(e->kalkdetails.size());
        state.counters["material"] = e->summen.nistmat.toDouble();
        // Reported beside the program's own sum, so that a difference in material can be read from
        // the output.
        state.counters["bare_material"] = b.material;
        state.counters["hours"] = e->summen.nistzeit.toDouble();
    }
}
void BM_Beleg(benchmark::State& state, db::Engine engine, const std::string& key) { BM_Nachkalk(state, engine, key, 0); }
void BM_Position(benchmark::State& state, db::Engine engine, const std::string& key) { BM_Nachkalk(state, engine, key, 7); }

}  // namespace

int main(int argc, char** argv) {
    // Runs before the tenants write local date-times such as ist_tbeginn.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    // Purchases are costed (global setting "besbuchen"); invoices' cost lines are by default.
    QTemporaryDir ordner;
    // Both paths are moved into the temporary folder before saveglobsetting runs, so the setting
    // is written there and goes away with the folder.
    context.context().paths.cmivoglobini = ordner.filePath(QStringLiteral("mivoglob.ini"));
    context.context().paths.cdefpath = ordner.path();
    // Without this setting the 1,000 purchase positions would be missing from the program's result
    // while bare() still counts them, and the check in BM_Nachkalk would fail.
    frame::saveglobsetting(QStringLiteral("besbuchen"), QStringLiteral("1"));
    frame::HeadlessMessageService messages;
    // Registers a pointer to a local object, so it is taken back before main returns.
    frame::setMessageService(&messages);
    const auto beleg = bench::registerPerEngine("BM_Nachkalk_Beleg", BM_Beleg, 5);
    const auto position = bench::registerPerEngine("BM_Nachkalk_Position", BM_Position, 20);
    bench::run(argc, argv);
    std::printf("\nAn order of %d bookings on %d positions, %d cost lines, %d purchase positions (ours against the bare work, "
                "median of the iterations):\n",
                kBuchungen, kPositionen, kKostenzeilen, kBestellpositionen);
    bench::printRatios(beleg, "post-costing of the whole order", "(goal <= 3x)");
    bench::printRatios(position, "post-costing of one position", "(goal <= 3x)");
    // Drops the tenants and their databases while the application object and context still exist.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
