// The list builder against the bare engine, on a generated tenant (sizes by environment):
//   MIVO_BENCH_DOCS (sales documents, default 150,000; three in four are orders), five positions
//   each, MIVO_BENCH_ADDRESSES (default 20,000), one filing per document over 2,000 folders, and
//   three folders holding the first 1,000, 10,000 and 100,000 orders.
//  - order list of one folder (type 11, its joins, folder filter) to a filled model on a first
//    visit, for 1k, 10k and 100k entries, vs. the bare query of the same text reading every value
//    (goal <= 1.5x);
//  - change detection with 0, 10 and 100 changed orders vs. the full query of the 100k folder
//    (goal < 5 %);
//  - refresh of 10 changed orders in the cached 100k list vs. the full query (goal < 5 %);
//  - sort of the cached 100k rows by two keys in the German collation vs. the full query.
// Full sizes: MIVO_BENCH_DOCS=1000000 MIVO_BENCH_ADDRESSES=100000.
// MIVO_BENCH_EXPLAIN=1 prints the engine's plan of the order list.
#include "bench/support/BenchSupport.h"
#include "bench/support/SalesTenant.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/ChangeCounter.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCache.h"
#include "navigator/lists/ResultTableModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

using namespace mivo;

namespace {

// Both sizes go into sizes(), from which the generator, the folder counts and the printed totals
// are all derived, so they cannot drift apart.
int docs() { return bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 150000, 1000); }
int addresses() { return bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 20000, 100); }
bench::sales::Sizes sizes() { return {docs(), addresses()}; }
using bench::sales::kFolder100k;
using bench::sales::kFolder10k;
using bench::sales::kFolder1k;
// The entries a folder really holds for a nominal count. With 150000 documents there are 112500
// orders, enough for 100000; with 100000 documents there are just 75000, so the printed labels use
// this value.
int folderEntries(int count) { return int(bench::sales::folderOrders(sizes(), count)); }

// The generated sales data in a scratch database, together with the folder set the order lists are
// built with. The benchmarks share it, so an update made by one is seen by those that run later.
class Tenant {
public:
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("lists")) {
        db().setCatalog(&schema::Registry::instance());
        QElapsedTimer t;
        t.start();
        bench::sales::generate(db(), sizes());
        std::fprintf(stderr, "%s: generated %d documents, %d positions, %d addresses, %lld filings in %.1f s\n",
                     bench::engineName(e).c_str(), docs(), docs() * bench::sales::kPositionsPerDocument, addresses(),
                     bench::sales::filings(sizes()), t.elapsed() / 1000.0);
    }
    db::Database& db() { return scratch_.db(); }
    bool pg() { return db().engine() == db::Engine::PostgreSQL; }

    navigator::lists::ListRequest orders(qint64 folder) { return bench::sales::orderList(db(), folder); }
    // Read on first use and kept, so the folders are loaded once per tenant and outside the timed
    // steps. Folder changes made after that are not picked up. The reference stays valid as long
    // as the tenant.
    navigator::lists::FolderSet& folders() {
        if (!folders_)
            folders_ = std::make_unique<navigator::lists::FolderSet>(navigator::lists::FolderSet::read(db()));
        return *folders_;
    }

private:
    bench::ScratchDatabase scratch_;
    // Declared after the database and therefore destroyed before it.
    std::unique_ptr<navigator::lists::FolderSet> folders_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// Measures reading and showing, not building: the list and its SQL are made once before the
// comparison, and both sides work from that same query.
void BM_OrderList(benchmark::State& state, db::Engine e, qint64 folder, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(folder), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    if (qEnvironmentVariableIsSet("MIVO_BENCH_EXPLAIN")) {
        QString text = sql.text;
        // Puts the parameters into the text for the plan. Each pass replaces the leftmost question
        // mark still there, so the values must come in the order of the placeholders. Booleans
        // become bare words, everything else a quoted string.
        for (const QVariant& v : sql.params)
            text.replace(text.indexOf(u'?'), 1, v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                                              : QStringLiteral("'%1'").arg(v.toString()));
        // On PostgreSQL this really executes the query and reports measured times; SQLite just
        // describes its plan. It happens before the comparison and does not count towards the
        // timings.
        QSqlQuery q = t.db().exec((t.pg() ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + text);
        // The plan text is in the last column on both engines: PostgreSQL returns one column,
        // SQLite puts the detail after its numbers.
        while (q.next())
            std::fprintf(stderr, "%s\n", qPrintable(q.value(q.record().count() - 1).toString()));
    }
    // A first visit: a fresh cache each time; dropping the previous one is not part of the work.
    std::unique_ptr<navigator::lists::ListCache> cache;
    // Shared by the steps of both sides, so the last step can compare what the two read.
    int ourRows = 0, bareRows = 0;
    bench::compare(state, key,
                   {[&] { cache = std::make_unique<navigator::lists::ListCache>(t.db()); },
                    [&] {
                        // The model is local to this step and gone before the next one drops the
                        // cache. The 11 is the type of the order list and selects its columns.
                        const navigator::lists::ResultSet& rows = cache->show(built, {}, 0, true);
                        navigator::lists::ResultTableModel model(rows, navigator::lists::setupColumns(rows, 11));
                        ourRows = model.rowCount();
                    },
                    [&] { cache.reset(); }},
                   {{}, [&] { bareRows = bench::sales::readQuery(t.db(), sql); }, [&] {
                        // A ratio means nothing if the sides read different amounts, so a mismatch
                        // stops the benchmark.
                        if (ourRows != bareRows)
                            throw std::runtime_error("different rows");
                    }});
    state.counters["rows"] = ourRows;
}

// Times the question of what has changed, not the reading of the changed rows. The update is made
// once beforehand and the starting point stays fixed, so every round finds the same changes.
void BM_ChangeDetection(benchmark::State& state, db::Engine e, int changed, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    // Has to come before the update, as changes made without the triggers would not be recorded.
    cache.show(built, {});  // installs the triggers
    // Taken between the first showing and the update, so that the changes below lie after this
    // mark.
    const qint64 since = db::ChangeCounter::bound(t.db());
    // One document in four is no order, so a third more ids are touched to reach the wanted number
    // of orders: 10 gives ids 1 to 13, of which 4, 8 and 12 are no orders, and 100 gives 133 ids
    // less 33. The division is whole-numbered.
    if (changed > 0)
        t.db().exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = 'geändert' WHERE auf_nid BETWEEN 1 AND ?"), {changed + changed / 3});
    std::size_t found = 0;
    bench::compare(state, key,
                   {{}, [&] {
                        (void)db::ChangeCounter::bound(t.db());
                        // Both tables are asked, though the update above touches auftrag alone, so
                        // the time covers the whole check.
                        found = db::ChangeCounter::changedSince(t.db(), QStringLiteral("auftrag"), since, 101).size() +
                                db::ChangeCounter::changedSince(t.db(), QStringLiteral("katzuordnung"), since, 101, -1).size();
                    }, {}},
                   {{}, [&] { bench::sales::readQuery(t.db(), sql); }, {}});
    state.counters["found"] = double(found);
}

// Each round changes ten orders, untimed, and then times showing the same list again from the same
// cache.
void BM_Refresh(benchmark::State& state, db::Engine e, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    // Fills the cache. The timed call repeats this list and these sort keys exactly, so the
    // changed orders are the one difference between the two.
    cache.show(built, {{QStringLiteral("Kunde"), false}, {QStringLiteral("Nr"), false}});
    int round = 0;
    navigator::lists::ListCache::Outcome outcome;
    bench::compare(state, key,
                   {[&] {
                        // The round number goes into the new subject, so every update writes a
                        // value that differs from the one before.
                        ++round;
                        // Ten ids that are orders, leaving out 4, 8 and 12. Their number must
                        // agree with the 10 checked after the timed step.
                        t.db().exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = ? WHERE auf_nid IN (1, 2, 3, 5, 6, 7, 9, 10, 11, 13)"),
                                    {QStringLiteral("Runde %1").arg(round)});
                    },
                    [&] { cache.show(built, {{QStringLiteral("Kunde"), false}, {QStringLiteral("Nr"), false}}, 0, false, &outcome); },
                    [&] {
                        // Without this check a fallback to a full read, or a missed change, would
                        // be timed as if it were a partial refresh.
                        if (outcome.full || outcome.changed != 10)
                            throw std::runtime_error("not a partial refresh of 10 entries");
                    }},
                   {{}, [&] { bench::sales::readQuery(t.db(), sql); }, {}});
}

// Sorts rows already in memory, with no database work on our side, against the full query that
// would otherwise deliver them.
void BM_Sort(benchmark::State& state, db::Engine e, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    const navigator::lists::ResultSet& shown = cache.show(built, {});
    // A copy, so the repeated sorting leaves the cached rows as they were.
    navigator::lists::ResultSet rows = shown;
    bool flip = false;
    bench::compare(state, key,
                   {{}, [&] {
                        // The first key changes direction every round; otherwise all rounds after
                        // the first would sort rows that are already in order.
                        flip = !flip;
                        rows.setSort({{QStringLiteral("Kunde"), flip}, {fields::auftrag::auf_cbetreff, false}});
                    }, {}},
                   {{}, [&] { bench::sales::readQuery(t.db(), sql); }, {}});
    state.counters["rows"] = rows.rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        // The larger the folder, the fewer the rounds: 30, 10 and 3. The key handed to the
        // function equals the registered name, and the same text is put together again below to
        // find the result. Manual time makes the benchmark library use the time reported by the
        // comparison, not that of the whole loop.
        for (auto [folder, name, iterations] : {std::tuple{kFolder1k, "1k", 30}, std::tuple{kFolder10k, "10k", 10},
                                                std::tuple{kFolder100k, "100k", 3}})
            benchmark::RegisterBenchmark(("order_list_" + std::string(name) + "/" + en).c_str(), BM_OrderList, e, folder,
                                         "order_list_" + std::string(name) + "/" + en)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations);
        // The change and refresh benchmarks write to the shared tenant and are registered after
        // the order lists.
        for (int changed : {0, 10, 100})
            benchmark::RegisterBenchmark(("change_detection_" + std::to_string(changed) + "/" + en).c_str(), BM_ChangeDetection, e,
                                         changed, "change_detection_" + std::to_string(changed) + "/" + en)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark(("refresh_10_of_100k/" + en).c_str(), BM_Refresh, e, "refresh_10_of_100k/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark(("sort_100k_two_keys/" + en).c_str(), BM_Sort, e, "sort_100k_two_keys/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    }
    bench::run(argc, argv);
    // The medians exist only after the run, so all printing follows it.
    std::printf("\nList builder against the bare engine (median of ours/bare), %d documents, the largest folder of %d orders:\n",
                docs(), folderEntries(100000));
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        // The label shows the real number of entries, while the key keeps the nominal 1k, 10k or
        // 100k it was registered with.
        for (const auto& [n, count] : {std::pair{"1k", 1000}, std::pair{"10k", 10000}, std::pair{"100k", 100000}})
            bench::printRatio(en, ("order list of " + std::to_string(folderEntries(count))).c_str(),
                              std::string("order_list_") + n + "/" + en, "<= 1.5x");
        // These strings must match the numbers in the registration loop, since they complete the
        // keys.
        for (const char* n : {"0", "10", "100"})
            bench::printRatio(en, (std::string("changes ") + n + " vs full").c_str(), std::string("change_detection_") + n + "/" + en,
                              "< 0.05x");
        bench::printRatio(en, "refresh 10 of the largest vs full", "refresh_10_of_100k/" + en, "< 0.05x");
        bench::printRatio(en, "sort the largest by 2 keys vs full", "sort_100k_two_keys/" + en);
    }
    // Releases the databases while the application object is still alive.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
