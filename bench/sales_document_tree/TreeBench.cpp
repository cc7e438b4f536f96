// The position tree against the bare engine, SQLite always, PostgreSQL when the PG* variables
// name a server.
//
// Build: one document with 2,000 positions (MIVO_BENCH_ROWS) in 100 groups on two levels, a
// quarter of them sub-positions: reading groups and positions, building the nodes with texts
// and group sums, and filling the tree model, against the bare two SELECTs reading the same
// rows. Goal: at most 1.5x.
//
// Rebuild: the same after one position's price changed, with the expansion of the previous
// build kept. Goal: within the same bound.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/PositionsBaumModell.h"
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

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// A hundred groups, each with a position however few there are.
const int kGroups = std::min(100, kPositions);
// Line prices from 1.35 up to a bound that keeps the document's value near 22.5 million at any
// count of positions (5,000 at the default), within its header field N(10,2).
const int kPreisspanne = std::max(1, 10000000 / kPositions);
constexpr qint64 kDocument = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_treebench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "posgruppen", "mengeneinheit", "katzuordnung"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (?, 11, 'A-1')"), {kDocument});
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stk')"));
        QSqlQuery grp(d.handle()), pos(d.handle());
        grp.prepare(s("INSERT INTO posgruppen (pog_nid, pog_naufid, pog_cpos, pog_cgrp, pog_nsort, pog_npogid, pog_nlevel) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int g = 1; g <= kGroups; ++g) {
            const int eltern = g > 10 ? 1 + (g - 1) % 10 : 0;
            bench::execPrepared(grp, {g, kDocument, QString::number(g).rightJustified(2, u'0'), s("Gruppe %1").arg(g), g, eltern,
                                      eltern ? 1 : 0});
        }
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_npogid, adt_nvk, adt_nmenge, adt_neinid, "
                      "adt_cartnr, adt_cprodukt, adt_laktiv, adt_lstorno) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"));
        for (int i = 1; i <= kPositions; ++i) {
            const int inGruppe = (i - 1) / kGroups;  // 0.. per group
            const QString haupt = QString::number(inGruppe / 4 + 1).rightJustified(3, u'0');
            const QString nummer = inGruppe % 4 == 3 ? haupt + s(".001") : QString::number(inGruppe + 1).rightJustified(3, u'0');
            bench::execPrepared(pos, {i, kDocument, nummer, 1 + (i - 1) % kGroups, QString::number(1 + (i * 37) % kPreisspanne) + s(".35"),
                                      QString::number(1 + i % 7) + s(".5"), s("ART-%1").arg(i), s("Position %1").arg(i),
                                      i % 20 == 0, i % 50 == 0});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// The form's object on the document, as the opening leaves it.
struct Formular {
    explicit Formular(db::Database& d) : doc(d) {
        doc.session().openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s(fields::auftrag::auf_nid), kDocument));
        doc.auftrag().first();
        doc.stand.nid = kDocument;
        doc.aufnid = kDocument;
        doc.nstatus = 11;
    }
    sales::SalesDocument doc;
    sales::forms::PositionsBaumModell modell;
    sales::BaumZustand zustand;
};

void oursBuild(Formular& f, bool wieder) {
    sales::Positionsbaum baum = sales::positionsbaum(f.doc, sales::BaumSchalter{}, wieder ? &f.zustand : nullptr);
    if (baum.knoten.size() != std::size_t(kPositions + kGroups))
        throw std::runtime_error("tree has the wrong number of nodes");
    f.modell.setzen(std::move(baum));
    if (f.modell.rowCount() == 0)
        throw std::runtime_error("model is empty");
}

// The same rows read as the tree reads them, nothing built.
void bareSelects(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    QSqlQuery& g = d.execCached(s("SELECT pog_nid, pog_cpos, pog_cgrp, pog_npogid, pog_nstatus, pog_nkat FROM posgruppen "
                                  "WHERE pog_naufid = ? AND row_deleted = %1 ORDER BY pog_nsort, pog_nid")
                                    .arg(f),
                                {kDocument});
    int n = 0;
    while (g.next()) {
        for (int c = 0; c < 6; ++c)
            benchmark::DoNotOptimize(g.value(c));
        ++n;
    }
    g.finish();
    QSqlQuery& p = d.execCached(
        s("SELECT p.adt_nid, p.adt_npos, p.adt_cposlv, p.adt_nmenge, p.adt_nprodmenge, p.adt_cartnr, p.adt_cprodukt, "
          "p.adt_dldate, p.adt_nvk, p.adt_laktiv, p.adt_lstorno, p.adt_lober, p.adt_npogid, p.adt_lprodstu, p.adt_lintpos, "
          "p.adt_lzwischen2, p.adt_ngeliefert, p.adt_nberechnet, e.ein_cbez FROM auftragdetail p LEFT JOIN mengeneinheit e "
          "ON e.ein_nid = p.adt_neinid AND e.row_deleted = %1 WHERE p.adt_naufid = ? AND p.adt_labzugpos = %1 AND "
          "p.row_deleted = %1")
            .arg(f),
        {kDocument});
    while (p.next()) {
        for (int c = 0; c < 19; ++c)
            benchmark::DoNotOptimize(p.value(c));
        ++n;
    }
    p.finish();
    if (n != kPositions + kGroups)
        throw std::runtime_error("bare reads found the wrong number of rows");
}

void BM_BuildAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    auto f = std::make_unique<Formular>(t.db());
    bench::compare(state, key, {{}, [&] { oursBuild(*f, false); }, {}}, {{}, [&] { bareSelects(t); }, {}});
}

void BM_RebuildAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    auto f = std::make_unique<Formular>(t.db());
    oursBuild(*f, false);
    for (const sales::BaumKnoten& k : f->modell.baum().knoten)
        f->zustand.insert(k.nummer, k.nummer % 3 != 0);
    int preis = 0;
    auto aendern = [&] {
        t.db().exec(s("UPDATE auftragdetail SET adt_nvk = ? WHERE adt_nid = ?"), {QString::number(++preis % 900 + 1), 17});
    };
    bench::compare(state, key, {aendern, [&] { oursBuild(*f, true); }, {}}, {aendern, [&] { bareSelects(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto aufbau = bench::registerPerEngine("BM_BuildAgainstBare", BM_BuildAgainstBare, 20);
    const auto neu = bench::registerPerEngine("BM_RebuildAgainstBare", BM_RebuildAgainstBare, 20);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions in %d groups (ours against the bare work, median of the iterations):\n", kPositions,
                kGroups);
    bench::printRatios(aufbau, "position tree", "(goal <= 1.5x)");
    bench::printRatios(neu, "rebuild after one changed position", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
