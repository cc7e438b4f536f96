// The folder tree of one group against the bare engine: MIVO_BENCH_FOLDERS folders (default
// 2,000) over five levels below MIVO_BENCH_REGISTRY registry rows (default 300) of one group.
//  - tree build (the folder rows read, every node with its tag made, the post-pass) vs. one
//    bare query of the same folder rows, every value read.
// The build reads the folders in one query whatever the depth; the ratio stays flat as the
// levels grow. Each iteration runs both, in alternating order; the median ratio is printed.
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/services/TreeBuild.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace mivo;
namespace kat = mivo::fields::kategorien;

namespace {

// The data, the checks and the headline all call this separately, so the result must stay the same
// for the whole run.
int folderCount() { return bench::sizeFromEnvironment("MIVO_BENCH_FOLDERS", 2000, 5); }
// Counts the group row too. The tenant takes a remainder by at most this count less one, so it
// must be 2 or more to avoid a division by zero.
int registryCount() { return bench::sizeFromEnvironment("MIVO_BENCH_REGISTRY", 300, 2); }

// One group row without a parent, then the entries directly below it: with 300 rows, R1 to R299.
// The keys must match the parents that Tenant writes for the topmost folders.
std::vector<nav::MenuBaumRow> registry() {
    std::vector<nav::MenuBaumRow> rows;
    nav::MenuBaumRow group;
    group.key = QStringLiteral("GRP");
    group.text = QStringLiteral("Gruppe");
    rows.push_back(group);
    for (int i = 1; i < registryCount(); ++i) {
        nav::MenuBaumRow r;
        r.key = QStringLiteral("R%1").arg(i);
        r.parent = QStringLiteral("GRP");
        r.text = QStringLiteral("Eintrag %1").arg(i);
        // The topmost folder below R1 is stored with kat_ntyp 1001, the same number as here; both
        // formulas have to change together.
        r.nstatus = 1000 + i;
        r.table = QStringLiteral("adresse");
        r.katfield = fields::adresse::adr_nid;
        rows.push_back(r);
    }
    return rows;
}

// Holds only the folder table; the registry rows come from registry() and are never stored in the
// database.
class Tenant {
public:
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("tree")) {
        db().setCatalog(&schema::Registry::instance());
        const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromLatin1(kat::kTable));
        db().exec(schema::ddl::createTable(db().engine(), spec));
        for (const schema::IndexSpec& index : spec.indexes)
            db().exec(schema::ddl::createIndex(db().engine(), spec, index));
        // Chains of five levels, spread over the first 80 registry rows.
        const int rowsWithFolders = std::min(80, registryCount() - 1);
        db::Transaction tx(db());
        for (int i = 0; i < folderCount(); ++i) {
            // Five folders in a row form one chain, each the parent of the next. If the folder
            // count is no multiple of 5, the last chain is shorter.
            const int chain = i / 5, level = i % 5;
            // Folder 403 is level 3 of chain 80, so its parent is F402. The top of that chain,
            // F400, hangs on R1, since 80 % 80 + 1 = 1 with 80 rows in use.
            const QString parent = level == 0 ? QStringLiteral("R%1").arg(chain % rowsWithFolders + 1) : QStringLiteral("F%1").arg(i - 1);
            // Ids start at 1 while keys start at F0, hence i + 1. Only the deepest level carries a
            // filter.
            db().execCached(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ckey, kat_cparent, kat_ctext, kat_ntyp, kat_npos, kat_cfilter) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {i + 1, QStringLiteral("F%1").arg(i), parent, QStringLiteral("Ordner %1").arg(i), 1000 + chain % rowsWithFolders + 1,
                             i % 7, level == 4 ? QStringLiteral("adr_nprio=%1").arg(level) : QString()});
        }
        tx.commit();
        db().exec(QStringLiteral("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;
};

// Registry rows, context and the prepared bare statement are set up once, before the comparison.
// The bare side therefore times only running and reading, while the build side includes loading
// the folder rows.
void BM_TreeBuild(benchmark::State& state, db::Engine engine, std::string name) {
    db::Database& d = bench::perEngine<Tenant>(engine).db();
    const std::vector<nav::MenuBaumRow> rows = registry();
    navigator::TreeContext ctx;
    // A fixed day keeps the input the same whenever the benchmark runs.
    ctx.today = QDate(2025, 3, 12);
    ctx.groupKey = QStringLiteral("GRP");
    std::size_t nodes = 0;
    int bareRows = 0;
    QSqlQuery bare(d.handle());
    bare.setForwardOnly(true);
    // Thirteen columns are selected; the reading loop and the reserve below repeat that number and
    // must follow any change here.
    bare.prepare(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1", kat::kat_nid,
                             kat::kat_ckey, kat::kat_cparent, kat::kat_ctext, kat::kat_ntyp, kat::kat_nart, kat::kat_npos, kat::kat_nwerid,
                             kat::kat_nid2, kat::kat_nfgrid, kat::kat_cfilter, kat::kat_ctable, kat::kat_lsichtbar, kat::kTable)
                     .arg(d.falseLiteral()));
    bench::compare(state, name,
                   {{}, [&] { nodes = navigator::buildTree(rows, navigator::loadTreeData(d, rows, ctx.today), ctx).nodes.size(); },
                    [&] {
                        // Every folder and every registry row must end up as one node, 2,000 + 300
                        // = 2,300 by default. A folder whose parent was not found would show up
                        // here.
                        if (nodes != std::size_t(folderCount() + registryCount()))
                            throw std::runtime_error("wrong node count");
                    }},
                   {{},
                    [&] {
                        // If this fails there are no rows to read, bareRows stays 0 and the count
                        // check below throws.
                        bare.exec();
                        bareRows = 0;
                        // All values are held until the end of the pass, so the bare side pays for
                        // storing them as well. Reserving, 26,000 values by default, keeps
                        // regrowth of the vector out of the time.
                        std::vector<QVariant> keep;
                        keep.reserve(std::size_t(folderCount()) * 13);
                        while (bare.next()) {
                            for (int c = 0; c < 13; ++c)
                                keep.push_back(bare.value(c));
                            ++bareRows;
                        }
                    },
                    [&] {
                        if (bareRows != folderCount())
                            throw std::runtime_error("wrong row count");
                    }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        // The name is passed twice, for the benchmark library and as the key of the ratio. With
        // manual time the library uses the duration each iteration reports, not the clock around
        // both sides.
        benchmark::RegisterBenchmark(("tree_build/" + en).c_str(), BM_TreeBuild, e, "tree_build/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
    }
    bench::run(argc, argv);
    std::printf("\nFolder tree, %d folders over five levels, %d registry rows (tree build / bare query, median):\n", folderCount(),
                registryCount());
    // These names must equal what engineName() returns, as they rebuild the keys used at
    // registration.
    for (const char* engine : {"SQLite", "PostgreSQL"})
        bench::printRatio(engine, "tree build vs one bare query", std::string("tree_build/") + engine, "(goal <= 2x)");
    // Must come after the ratios and before app ends, so that the databases are released while Qt
    // is still running.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
