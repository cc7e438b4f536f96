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
#include "platform/os/LocalTimeZone.h"
#include "platform/db/ChangeCounter.h"
#include "platform/db/Database.h"
#include "schema/Ddl.h"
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

int docs() { return bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 150000, 1000); }
int addresses() { return bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 20000, 100); }
constexpr int kFolders = 2000;
const qint64 kFolder1k = 100001, kFolder10k = 100002, kFolder100k = 100003;
// The orders a folder of `count` holds: as many as there are, when there are fewer (three in four
// documents are orders).
int folderEntries(int count) { return int(std::min<qint64>(count, qint64(docs()) * 3 / 4)); }

class Tenant {
public:
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("lists")) {
        db().setCatalog(&schema::Registry::instance());
        QElapsedTimer t;
        t.start();
        for (const char* name : {"auftrag", "adresse", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz",
                                 "katzuordnung", "kategorien", "aufgaben"}) {
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db().exec(schema::ddl::createTable(e, spec));
            for (const schema::IndexSpec& index : spec.indexes)
                db().exec(schema::ddl::createIndex(e, spec, index));
        }
        generate();
        std::fprintf(stderr, "%s: generated %d documents, %d positions, %d addresses, %d filings in %.1f s\n",
                     bench::engineName(e).c_str(), docs(), docs() * 5, addresses(),
                     docs() + folderEntries(1000) + folderEntries(10000) + folderEntries(100000), t.elapsed() / 1000.0);
    }
    db::Database& db() { return scratch_.db(); }
    bool pg() { return db().engine() == db::Engine::PostgreSQL; }

    // INSERT … SELECT over the numbers 1..n (i), per engine.
    void series(const QString& insert, const QString& select, qint64 n) {
        if (pg())
            db().exec(insert + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM generate_series(1, ?) AS s(i)"), {n});
        else
            db().exec(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) ") + insert +
                          QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM s"),
                      {n});
    }
    QString date(const QString& days) {
        return pg() ? QStringLiteral("(DATE '2020-01-01' + (%1)::int)").arg(days)
                    : QStringLiteral("date('2020-01-01', '+' || (%1) || ' days')").arg(days);
    }
    QString flag(const QString& cond) { return pg() ? QStringLiteral("(%1)").arg(cond) : QStringLiteral("((%1) * 1)").arg(cond); }

    void generate() {
        const qint64 n = docs();
        db::Transaction tx(db());
        series(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_cort)"),
               QStringLiteral("i, 'KUNDE ' || (i * 7919 % 100000), 'Firma ' || i, 'Ort ' || (i % 300)"), addresses());
        series(QStringLiteral("INSERT INTO person (per_nid, per_cname)"), QStringLiteral("i, 'Bearbeiter ' || i"), 50);
        // Three in four documents are orders; the rest offers, invoices, delivery notes.
        series(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff, auf_deing, "
                              "auf_dldate, auf_nbearb, auf_nerstuser, auf_nwertv, auf_lber, auf_lab)"),
               QStringLiteral("i, CASE WHEN i %% 4 = 0 THEN 10 + (i / 4) %% 5 ELSE 11 END, 'AU-' || i, 1 + i * 31 %% %1, "
                              "'Betreff ' || (i %% 977), %2, %3, 1 + i %% 50, 1 + i %% 37, (i %% 1000) * 1.25, %4, %5")
                   .arg(addresses())
                   .arg(date(QStringLiteral("i %% 1500")), date(QStringLiteral("i %% 1500 + 20")), flag(QStringLiteral("i %% 9 = 0")),
                        flag(QStringLiteral("i %% 2 = 0")))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")),
               n);
        series(QStringLiteral("INSERT INTO auftragzusatz (afz_nid, afz_naufid, afz_cfeld1)"), QStringLiteral("i, i, 'Feld ' || (i % 13)"), n);
        series(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_cprodukt)"),
               QStringLiteral("i, (i + 4) / 5, '' || (i % 5 + 1), i % 17 + 1, 'Teil ' || (i % 5000)"), n * 5);
        series(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey)"),
               QStringLiteral("i, 11, 'Ordner ' || i, '' || i"), kFolders);
        for (qint64 f : {kFolder1k, kFolder10k, kFolder100k})
            db().exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey) VALUES (?, 11, ?, ?)"),
                      {f, QStringLiteral("Bench %1").arg(f), QString::number(f)});
        series(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus)"),
               QStringLiteral("i, i, 1 + i * 7 % 2000, 11"), n);
        // The first 1k, 10k and 100k orders (ids not divisible by 4) in their folders.
        qint64 link = n + 1;
        for (auto [folder, count] : {std::pair{kFolder1k, 1000}, std::pair{kFolder10k, 10000}, std::pair{kFolder100k, 100000}}) {
            const qint64 orders = folderEntries(count);
            series(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus)"),
                   QStringLiteral("%1 + i, i + (i - 1) / 3, %2, 11").arg(link).arg(folder), orders);
            link += orders;
        }
        tx.commit();
        db().exec(QStringLiteral("ANALYZE"));
    }

    navigator::lists::ListRequest orders(qint64 folder) {
        navigator::lists::ListRequest r;
        r.db = &db();
        r.typeCode = 11;
        r.nodeKey = QStringLiteral("AUF");
        r.registryKey = r.nodeKey;
        r.table = QStringLiteral("auftrag");
        r.idField = fields::auftrag::auf_nid;
        r.registryFilter = QStringLiteral("auf_nstatus = 11");
        r.folderId = folder;
        r.folders.marked = {folder};
        r.date = QDate(2024, 5, 1);
        return r;
    }
    navigator::lists::FolderSet& folders() {
        if (!folders_)
            folders_ = std::make_unique<navigator::lists::FolderSet>(navigator::lists::FolderSet::read(db()));
        return *folders_;
    }

private:
    bench::ScratchDatabase scratch_;
    std::unique_ptr<navigator::lists::FolderSet> folders_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// The bare engine running the query text: every value read.
int bare(db::Database& d, const navigator::lists::Sql& sql) {
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    q.prepare(sql.text);
    for (const QVariant& v : sql.params)
        q.addBindValue(v);
    q.exec();
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

void BM_OrderList(benchmark::State& state, db::Engine e, qint64 folder, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(folder), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    if (qEnvironmentVariableIsSet("MIVO_BENCH_EXPLAIN")) {
        QString text = sql.text;
        for (const QVariant& v : sql.params)
            text.replace(text.indexOf(u'?'), 1, v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                                              : QStringLiteral("'%1'").arg(v.toString()));
        QSqlQuery q = t.db().exec((t.pg() ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + text);
        while (q.next())
            std::fprintf(stderr, "%s\n", qPrintable(q.value(q.record().count() - 1).toString()));
    }
    // A first visit: a fresh cache each time; dropping the previous one is not part of the work.
    std::unique_ptr<navigator::lists::ListCache> cache;
    int ourRows = 0, bareRows = 0;
    bench::compare(state, key,
                   {[&] { cache = std::make_unique<navigator::lists::ListCache>(t.db()); },
                    [&] {
                        const navigator::lists::ResultSet& rows = cache->show(built, {}, 0, true);
                        navigator::lists::ResultTableModel model(rows, navigator::lists::setupColumns(rows, 11));
                        ourRows = model.rowCount();
                    },
                    [&] { cache.reset(); }},
                   {{}, [&] { bareRows = bare(t.db(), sql); }, [&] {
                        if (ourRows != bareRows)
                            throw std::runtime_error("different rows");
                    }});
    state.counters["rows"] = ourRows;
}

void BM_ChangeDetection(benchmark::State& state, db::Engine e, int changed, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    cache.show(built, {});  // installs the triggers
    const qint64 since = db::ChangeCounter::bound(t.db());
    if (changed > 0)
        t.db().exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = 'geändert' WHERE auf_nid BETWEEN 1 AND ?"), {changed + changed / 3});
    std::size_t found = 0;
    bench::compare(state, key,
                   {{}, [&] {
                        (void)db::ChangeCounter::bound(t.db());
                        found = db::ChangeCounter::changedSince(t.db(), QStringLiteral("auftrag"), since, 101).size() +
                                db::ChangeCounter::changedSince(t.db(), QStringLiteral("katzuordnung"), since, 101, -1).size();
                    }, {}},
                   {{}, [&] { bare(t.db(), sql); }, {}});
    state.counters["found"] = double(found);
}

void BM_Refresh(benchmark::State& state, db::Engine e, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    cache.show(built, {{QStringLiteral("Kunde"), false}, {QStringLiteral("Nr"), false}});
    int round = 0;
    navigator::lists::ListCache::Outcome outcome;
    bench::compare(state, key,
                   {[&] {
                        ++round;
                        t.db().exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = ? WHERE auf_nid IN (1, 2, 3, 5, 6, 7, 9, 10, 11, 13)"),
                                    {QStringLiteral("Runde %1").arg(round)});
                    },
                    [&] { cache.show(built, {{QStringLiteral("Kunde"), false}, {QStringLiteral("Nr"), false}}, 0, false, &outcome); },
                    [&] {
                        if (outcome.full || outcome.changed != 10)
                            throw std::runtime_error("not a partial refresh of 10 entries");
                    }},
                   {{}, [&] { bare(t.db(), sql); }, {}});
}

void BM_Sort(benchmark::State& state, db::Engine e, std::string key) {
    Tenant& t = tenant(e);
    const navigator::lists::BuiltList built = navigator::lists::buildList(t.orders(kFolder100k), t.folders());
    const navigator::lists::Sql sql = built.query->render();
    navigator::lists::ListCache cache(t.db());
    const navigator::lists::ResultSet& shown = cache.show(built, {});
    navigator::lists::ResultSet rows = shown;
    bool flip = false;
    bench::compare(state, key,
                   {{}, [&] {
                        flip = !flip;
                        rows.setSort({{QStringLiteral("Kunde"), flip}, {fields::auftrag::auf_cbetreff, false}});
                    }, {}},
                   {{}, [&] { bare(t.db(), sql); }, {}});
    state.counters["rows"] = rows.rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        for (auto [folder, name, iterations] : {std::tuple{kFolder1k, "1k", 30}, std::tuple{kFolder10k, "10k", 10},
                                                std::tuple{kFolder100k, "100k", 3}})
            benchmark::RegisterBenchmark(("order_list_" + std::string(name) + "/" + en).c_str(), BM_OrderList, e, folder,
                                         "order_list_" + std::string(name) + "/" + en)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations);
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
    std::printf("\nList builder against the bare engine (median of ours/bare), %d documents, the largest folder of %d orders:\n",
                docs(), folderEntries(100000));
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        for (const auto& [n, count] : {std::pair{"1k", 1000}, std::pair{"10k", 10000}, std::pair{"100k", 100000}})
            bench::printRatio(en, ("order list of " + std::to_string(folderEntries(count))).c_str(),
                              std::string("order_list_") + n + "/" + en, "<= 1.5x");
        for (const char* n : {"0", "10", "100"})
            bench::printRatio(en, (std::string("changes ") + n + " vs full").c_str(), std::string("change_detection_") + n + "/" + en,
                              "< 0.05x");
        bench::printRatio(en, "refresh 10 of the largest vs full", "refresh_10_of_100k/" + en, "< 0.05x");
        bench::printRatio(en, "sort the largest by 2 keys vs full", "sort_100k_two_keys/" + en);
    }
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
