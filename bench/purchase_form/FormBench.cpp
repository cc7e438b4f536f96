// The purchase document's opening against the bare engine, SQLite always, PostgreSQL when the
// PG* variables name a server.
//
// List: opening a document of 2,000 positions (MIVO_BENCH_ROWS) into the form's session (the
// document row, its positions, the foreign-price pass) and the header totals over them, against
// the bare SELECTs of the document row and its positions. Goal: at most 1.5x.
//
// Tree: the nodes of the position tree of the same document in 100 groups (headings with their
// totals, cells formatted), against the bare SELECTs of the groups and the positions' columns.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/Bestellbaum.h"
#include "purchase/Kopfsummen.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// Times two pieces of purchase code against plain SQL over the same generated document. A Tenant
// fills a scratch database for an engine, and all four timed functions only read from it, so
// nothing has to be restored between runs. main registers both comparisons, runs them, and then
// looks up the ratios by the keys that registration returned. Each timed function checks its row
// or node count against kPositions and kGroups and throws on a mismatch, so a change to the
// generated data has to keep these constants true.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// A hundred groups, each with a position however few there are.
const int kGroups = std::min(100, kPositions);
constexpr qint64 kDocument = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

// The constructor fills the database completely, so a Tenant that exists holds the whole document;
// a failure on the way leaves as an exception and no Tenant.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bestellbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"bestell", "bestelldetails", "posgruppen", "adresse", "anschrift", "umsatzsteuer", "waehrung",
                                     "auftrag", "kostst", "texte", "nummern"});
        // One transaction spans all the rows; without it the engine would commit each INSERT by
        // itself and the setup would grow slow with kPositions.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // oursList reads bes_nrab (3) and bes_nfracht (12.5) back from this row and hands them to
        // kopfsummen.
        d.exec(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nust, bes_nrab, bes_nfracht) VALUES (?, 0, 'B-1', 1, 3, 12.5)"),
               {kDocument});
        QSqlQuery grp(d.handle()), pos(d.handle());
        grp.prepare(s("INSERT INTO posgruppen (pog_nid, pog_nbesid, pog_cpos, pog_cgrp, pog_nsort) VALUES (?, ?, ?, ?, ?)"));
        for (int g = 1; g <= kGroups; ++g)
            bench::execPrepared(grp, {g, kDocument, QString::number(g), s("Gruppe %1").arg(g), g});
        pos.prepare(s("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_npogid, bdt_nmenge, bdt_nmenge2, bdt_npreis, "
                      "bdt_npreis2, bdt_npreis2w, bdt_mpos, bdt_cartnr, bdt_cabmess) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The groups are dealt out in turn: with 100 groups, positions 1, 101, 201 and so on land
        // in group 1, and 2,000 positions make 20 per group. Quantities and prices are bound as
        // text, which avoids a detour through double: position 1 gets 2.5 (1 + 1 % 7) and 38.35 (1
        // + 37 % 500).
        for (int i = 1; i <= kPositions; ++i)
            bench::execPrepared(pos, {i, kDocument, QString::number(i).rightJustified(3, u'0'), 1 + (i - 1) % kGroups,
                                      QString::number(1 + i % 7) + s(".5"), QString::number(i % 3), QString::number(1 + (i * 37) % 500) + s(".35"),
                                      s("12.00"), s("12.00"), s("Position %1\nzweite Zeile").arg(i), s("ART-%1").arg(i), s("10 x 20")});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Builds a new session on each call, so no run profits from cursors an earlier one has filled. The
// totals are added up from the session's positions cursor, with two values taken from the document
// row.
void oursList(Tenant& t) {
    db::DataSession session(t.db());
    purchase::BestellUmgebung u;
    u.ckey = QStringLiteral("BES");
    const std::optional<purchase::BestellStand> st = purchase::bestellOeffnen(session, {kDocument}, u);
    if (!st)
        throw std::runtime_error("document not opened");
    // Both cursors are fetched by table name from the session, after the check that the document
    // was opened.
    db::Cursor& p = *session.cursor(QString::fromLatin1(purchase::kPositionen));
    if (p.rowCount() != kPositions)
        throw std::runtime_error("list has the wrong number of rows");
    db::Cursor& c = *session.cursor(s(fields::bestell::kTable));
    const purchase::Kopfsummen k = purchase::kopfsummen(p, kDocument, c.value(s(fields::bestell::bes_nrab)).toDecimal(),
                                                        c.value(s(fields::bestell::bes_nfracht)).toDecimal());
    // Nothing else uses the totals, so without this the compiler could drop work whose result is
    // never read.
    benchmark::DoNotOptimize(k.bestellt);
}

// Reads the two row sets that the opening needs, with no session and no totals. Each value is
// fetched, so that the cost of handing it over as a QVariant counts on this side too.
void bareList(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    int n = 0;
    QSqlQuery& b = d.execCached(s("SELECT * FROM bestell WHERE bes_nid = ? AND row_deleted = %1").arg(f), {kDocument});
    while (b.next())
        for (int c = 0; c < b.record().count(); ++c)
            benchmark::DoNotOptimize(b.value(c));
    // execCached hands out a reference to a query that outlives this call; finish() gives up its
    // result set but leaves the statement ready to be executed again.
    b.finish();
    QSqlQuery& p = d.execCached(s("SELECT * FROM bestelldetails WHERE bdt_nbesid = ? AND row_deleted = %1").arg(f), {kDocument});
    // The column count is taken once, because record() builds a QSqlRecord on each call and would
    // add work per cell over thousands of rows.
    const int spalten = p.record().count();
    while (p.next()) {
        for (int c = 0; c < spalten; ++c)
            benchmark::DoNotOptimize(p.value(c));
        ++n;
    }
    p.finish();
    if (n != kPositions)
        throw std::runtime_error("bare reads found the wrong number of rows");
}

// Describes the columns the tree is built with. The seven fields named here, plus the position's
// id and its group id, are the nine that bareTree selects; a column added here belongs in that
// SELECT too, or the two sides no longer read the same data.
const std::vector<purchase::BaumSpalte>& spalten() {
    namespace B = fields::bestelldetails;
    // Being static, the list is built on the first call only and later runs just get the
    // reference. Its name hides the helper s() from here to the end of the function, the
    // initialiser included.
    static const std::vector<purchase::BaumSpalte> s{
        {QStringLiteral("Pos"), QString::fromLatin1(B::bdt_npos), {}, false, false, 40, 1, false},
        {QStringLiteral("Anzahl"), QString::fromLatin1(B::bdt_nmenge), {}, true, false, 60, 2, false},
        {QStringLiteral("Artikel"), QString::fromLatin1(B::bdt_mpos), {}, false, false, 200, 3, false},
        {QStringLiteral("Abmessungen"), QString::fromLatin1(B::bdt_cabmess), {}, false, false, 80, 4, false},
        {QStringLiteral("Bestell-Nr."), QString::fromLatin1(B::bdt_cartnr), {}, false, false, 80, 5, false},
        {QStringLiteral("geliefert"), QString::fromLatin1(B::bdt_nmenge2), {}, true, false, 60, 6, false},
        {QStringLiteral("EP"), QString::fromLatin1(B::bdt_npreis), {}, true, false, 60, 7, true},
    };
    return s;
}

// The tree holds one node per group and one per position, so 2,000 positions in 100 groups must
// give 2,100 nodes.
void oursTree(Tenant& t) {
    const std::vector<purchase::BaumKnoten> k = purchase::bestellbaum(t.db(), kDocument, spalten());
    if (k.size() != std::size_t(kPositions + kGroups))
        throw std::runtime_error("tree has the wrong number of nodes");
}

void bareTree(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    // One counter runs through both queries, so the final check compares against the same sum as
    // oursTree does.
    int n = 0;
    QSqlQuery& g = d.execCached(s("SELECT pog_nid, pog_cpos, pog_cgrp, pog_nsort FROM posgruppen WHERE pog_nbesid = ? AND row_deleted = %1 "
                                  "ORDER BY pog_nsort")
                                    .arg(f),
                                {kDocument});
    while (g.next()) {
        for (int c = 0; c < 4; ++c)
            benchmark::DoNotOptimize(g.value(c));
        ++n;
    }
    g.finish();
    QSqlQuery& p = d.execCached(s("SELECT bdt_nid, bdt_npogid, bdt_npos, bdt_nmenge, bdt_npreis, bdt_mpos, bdt_cabmess, bdt_cartnr, "
                                  "bdt_nmenge2 FROM bestelldetails WHERE bdt_nbesid = ? AND row_deleted = %1 ORDER BY bdt_npos")
                                    .arg(f),
                                {kDocument});
    while (p.next()) {
        for (int c = 0; c < 9; ++c)
            benchmark::DoNotOptimize(p.value(c));
        ++n;
    }
    p.finish();
    if (n != kPositions + kGroups)
        throw std::runtime_error("bare reads found the wrong number of rows");
}

// The first and third slots stay empty: both sides leave the data as it was, and the count checks
// sit inside the timed functions themselves.
void BM_ListAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { oursList(t); }, {}}, {{}, [&] { bareList(t); }, {}});
}

void BM_TreeAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {{}, [&] { oursTree(t); }, {}}, {{}, [&] { bareTree(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto liste = bench::registerPerEngine("BM_ListAgainstBare", BM_ListAgainstBare, 20);
    const auto baum = bench::registerPerEngine("BM_TreeAgainstBare", BM_TreeAgainstBare, 20);
    bench::run(argc, argv);
    std::printf("\nA purchase order of %d positions in %d groups (ours against the bare work, median of the iterations):\n",
                kPositions, kGroups);
    bench::printRatios(liste, "opening into the list", "(goal <= 1.5x)");
    bench::printRatios(baum, "position tree", "(goal <= 1.5x)");
    // Clears the tenants while app and context still exist, so that their databases are not left
    // to be closed after the QCoreApplication is gone.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
