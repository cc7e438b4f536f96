// The order list and the address list on a tenant of a million sales documents, against the bare
// engine running the same query text doing the same reading, on both engines:
//  - first page shown, scroll to the end (the next pages as the view asks for them), sorted
//    scroll (first page sorted by a text column in the German collation, then to the end), and
//    a refresh after 10 changed rows (goal <= 1.5x each), the refresh also against the full
//    query (goal < 5 %).
//  - The order list (type 11, every order, the navigator's list builder and its cache) is read
//    whole on a first visit and sorted in memory; its bare side is the query of the same text
//    read whole (sorted: with the same column first in ORDER BY), its refresh the re-read of
//    the changed entries by id.
//  - The address list is the paging list (platform/db ListCursor) over the address table, seven
//    text columns; its bare sides are the key-ordered LIMIT query, the full query, the full
//    query in the German collation, and for the refresh the LIMIT query of the rows fetched.
// Sizes: MIVO_BENCH_DOCS sales documents (default 1,000,000), five positions each,
// MIVO_BENCH_ADDRESSES addresses (default a tenth of the documents).
// The tenant is generated once and kept: on SQLite as million-<stamp>.sqlite under
// MIVO_BENCH_CACHE (default ~/.cache/mivo-bench), on PostgreSQL as the database million-<stamp>
// of the server the run uses (pg_virtualenv gives a fresh server each run, so there it is
// generated each run). Its table mivo_bench_stamp holds the sizes and the stamp of the table
// definitions, so that another size or a changed schema generates it anew.
// Measured at full size (800,000 orders of 1,000,000 documents, 100,000 addresses; a busy
// machine): generation 103 s on SQLite, 129 s on PostgreSQL. SQLite orders first page 1.32x,
// scroll 1.31x, sorted 1.51x, refresh 1.36x (543x before the in-place refresh of single rows);
// addresses 0.97x, 1.05x, sorted 1.70x, refresh 0.97x. PostgreSQL orders 1.23x, 1.30x, sorted
// 1.95x, refresh 1.29x; addresses 1.28x, 1.61x, sorted 3.04x, refresh 1.07x. Every refresh is
// under 0.1 % of its full query. The sorted order list sorts its rows in memory (collation
// keys for every row); the sorted address list reads the sorted keys and then the rows by key.
#include "bench/support/BenchSupport.h"
#include "bench/support/SalesTenant.h"
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCache.h"
#include "navigator/lists/ResultTableModel.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ListCursor.h"
#include "platform/db/SqliteCollation.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "ui/base/ListTableModel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace mivo;
namespace adr = mivo::fields::adresse;
namespace lists = mivo::navigator::lists;

namespace {

// Raised when what the generator writes changes, so that kept tenants are made anew.
constexpr int kGeneratorVersion = 1;
constexpr int kPage = 200;
const QString kStampTable = QStringLiteral("mivo_bench_stamp");

bench::sales::Sizes sizes() {
    const int docs = bench::sizeFromEnvironment("MIVO_BENCH_DOCS", 1000000, 1000);
    return {docs, bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", std::max(docs / 10, 100), 100)};
}

QString stamp() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(bench::sales::definition(db::Engine::SQLite).toUtf8());
    h.addData(bench::sales::definition(db::Engine::PostgreSQL).toUtf8());
    h.addData(QByteArray::number(kGeneratorVersion));
    return QString::fromLatin1(h.result().toHex().left(12));
}

QString tenantName() { return QStringLiteral("million-") + stamp(); }

QString cacheFolder() {
    const QString set = qEnvironmentVariable("MIVO_BENCH_CACHE");
    return set.isEmpty() ? QDir::home().filePath(QStringLiteral(".cache/mivo-bench")) : set;
}

// Whether the tenant behind `db` was generated completely with these sizes and this stamp.
bool current(db::Database& db) {
    try {
        QSqlQuery q = db.exec(QStringLiteral("SELECT stamp, documents, addresses FROM %1").arg(kStampTable));
        return q.next() && q.value(0).toString() == stamp() && q.value(1).toLongLong() == sizes().documents &&
               q.value(2).toInt() == sizes().addresses;
    } catch (const db::DbError&) {
        return false;  // no stamp: generation never finished
    }
}

class Tenant {
public:
    explicit Tenant(db::Engine e) {
        if (e == db::Engine::SQLite)
            openSqlite();
        else
            openPostgres();
        db_->setCatalog(&schema::Registry::instance());
        if (reused_) {
            std::fprintf(stderr, "%s: tenant %s kept from an earlier run\n", bench::engineName(e).c_str(), qPrintable(where_));
            return;
        }
        QElapsedTimer t;
        t.start();
        if (e == db::Engine::SQLite) {
            // A new file has no pages to restore: the write-ahead log would only write every page
            // twice. A run that stops half-way leaves no stamp, so the next one starts over.
            db_->exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            db_->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        }
        bench::sales::generate(*db_, sizes());
        db_->exec(QStringLiteral("CREATE TABLE %1 (stamp VARCHAR(40), documents BIGINT, addresses INTEGER)").arg(kStampTable));
        db_->exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(kStampTable), {stamp(), sizes().documents, sizes().addresses});
        seconds_ = t.elapsed() / 1000.0;
        // Measured on a connection as the program opens it (its journal, its page cache).
        const db::ConnectionInfo info = db_->connectionInfo();
        db_.reset();
        db_ = db::Database::open(info);
        db_->setCatalog(&schema::Registry::instance());
        std::fprintf(stderr, "%s: generated %lld documents, %lld positions, %d addresses, %lld filings in %.1f s into %s%s\n",
                     bench::engineName(e).c_str(), sizes().documents, sizes().documents * bench::sales::kPositionsPerDocument,
                     sizes().addresses, bench::sales::filings(sizes()), seconds_, qPrintable(where_),
                     e == db::Engine::PostgreSQL ? " (a fresh server each run under pg_virtualenv: generated each run)" : "");
    }
    db::Database& db() { return *db_; }
    bool reused() const { return reused_; }
    double generationSeconds() const { return seconds_; }

private:
    void openSqlite() {
        QDir().mkpath(cacheFolder());
        const QString file = QDir(cacheFolder()).filePath(tenantName() + QStringLiteral(".sqlite"));
        where_ = file;
        if (QFile::exists(file)) {
            db_ = db::Database::open(db::ConnectionInfo::sqlite(file));
            if (current(*db_)) {
                reused_ = true;
                return;
            }
            db_.reset();
            QFile::remove(file);
        }
        db_ = db::Database::open(db::ConnectionInfo::sqlite(file));
    }

    void openPostgres() {
        const db::ConnectionInfo admin = *db::ConnectionInfo::postgresFromEnvironment();
        db::ConnectionInfo info = admin;
        info.database = tenantName();
        where_ = QStringLiteral("database %1").arg(info.database);
        {
            auto a = db::Database::open(admin);
            QSqlQuery q = a->exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {info.database});
            if (q.next()) {
                db_ = db::Database::open(info);
                if (current(*db_)) {
                    reused_ = true;
                    return;
                }
                db_.reset();
                a->exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(db::Database::quote(info.database)));
            }
            a->exec(QStringLiteral("CREATE DATABASE %1").arg(db::Database::quote(info.database)));
        }
        db_ = db::Database::open(info);
    }

    std::unique_ptr<db::Database> db_;
    QString where_;
    bool reused_ = false;
    double seconds_ = 0;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// ---- The order list -------------------------------------------------------------------------

const QString kCustomer = QStringLiteral("Kunde");

struct OrderList {
    lists::BuiltList built;
    std::unique_ptr<lists::FolderSet> folders;
};

OrderList orderList(db::Database& d) {
    auto folders = std::make_unique<lists::FolderSet>(lists::FolderSet::read(d));
    lists::BuiltList built = lists::buildList(bench::sales::orderList(d, 0), *folders);
    return {std::move(built), std::move(folders)};
}

// The order list's query text ordered by the customer in the German collation, then the id.
lists::Sql sortedByCustomer(db::Database& d) {
    OrderList l = orderList(d);
    for (const lists::QueryColumn& c : l.built.query->columns())
        if (c.name == kCustomer) {
            if (!c.expr.params.isEmpty())
                throw std::runtime_error("the customer column binds values");
            l.built.query->setOrder({QStringLiteral("%1 COLLATE %2").arg(c.expr.text, db::Database::quote(QString::fromLatin1(db::kGermanCollation))),
                                     l.built.query->idRef()});
            return l.built.query->render();
        }
    throw std::runtime_error("the order list has no customer column");
}

// The view's reading: every cell of the rows [first, last) through the model.
void readRows(const QAbstractItemModel& model, int first, int last) {
    const int columns = model.columnCount();
    for (int r = first; r < last; ++r)
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
}

// A first visit of the order list in `sort` until the first page is shown, or every page.
void BM_OrderShow(benchmark::State& state, db::Engine e, std::string key, bool sorted, bool toTheEnd) {
    db::Database& d = tenant(e).db();
    const OrderList l = orderList(d);
    const lists::Sql bareSql = sorted ? sortedByCustomer(d) : l.built.query->render();
    const std::vector<lists::SortKey> sort = sorted ? std::vector<lists::SortKey>{{kCustomer, false}} : std::vector<lists::SortKey>{};
    std::unique_ptr<lists::ListCache> cache;
    int ours = 0, bare = 0;
    bench::compare(state, key,
                   {[&] { cache = std::make_unique<lists::ListCache>(d); },
                    [&] {
                        const lists::ResultSet& rows = cache->show(l.built, sort, 0, true);
                        lists::ResultTableModel model(rows, lists::setupColumns(rows, 11));
                        ours = model.rowCount();
                        readRows(model, 0, toTheEnd ? ours : std::min(ours, kPage));
                    },
                    [&] { cache.reset(); }},
                   {{}, [&] { bare = bench::sales::readQuery(d, bareSql); }, [&] {
                        if (ours != bare)
                            throw std::runtime_error("different rows");
                    }});
    state.counters["rows"] = ours;
}

const std::vector<qint64> kChangedOrders{1, 2, 3, 5, 6, 7, 9, 10, 11, 13};

// A refresh of the cached order list after 10 changed orders, against the bare re-read of those
// entries (`againstFull` false) or the full query.
void BM_OrderRefresh(benchmark::State& state, db::Engine e, std::string key, bool againstFull) {
    db::Database& d = tenant(e).db();
    const OrderList l = orderList(d);
    const lists::Sql bareSql = againstFull ? l.built.query->render() : l.built.query->render(&kChangedOrders);
    lists::ListCache cache(d);
    cache.show(l.built, {{kCustomer, false}});
    int round = 0;
    lists::ListCache::Outcome outcome;
    bench::compare(state, key,
                   {[&] {
                        ++round;
                        d.exec(QStringLiteral("UPDATE auftrag SET auf_cbetreff = ? WHERE auf_nid IN (1, 2, 3, 5, 6, 7, 9, 10, 11, 13)"),
                               {QStringLiteral("Runde %1").arg(round)});
                    },
                    [&] { cache.show(l.built, {{kCustomer, false}}, 0, false, &outcome); },
                    [&] {
                        if (outcome.full || outcome.changed != int(kChangedOrders.size()))
                            throw std::runtime_error("not a partial refresh of 10 entries");
                    }},
                   {{}, [&] { bench::sales::readQuery(d, bareSql); }, {}});
}

// ---- The address list -----------------------------------------------------------------------

const QStringList& shownColumns() {
    static const QStringList c{QString::fromLatin1(adr::adr_cmatch), QString::fromLatin1(adr::adr_cname),
                               QString::fromLatin1(adr::adr_cvname), QString::fromLatin1(adr::adr_cstrasse),
                               QString::fromLatin1(adr::adr_cplz),   QString::fromLatin1(adr::adr_cort),
                               QString::fromLatin1(adr::adr_ctel1)};
    return c;
}
const QString kTown = QString::fromLatin1(adr::adr_cort);

std::unique_ptr<ui::ListTableModel> addressModel(db::Database& d) {
    db::ListSpec s;
    s.table = QString::fromLatin1(adr::kTable);
    s.columns = shownColumns();
    s.pageSize = kPage;
    return std::make_unique<ui::ListTableModel>(std::make_unique<db::ListCursor>(d, s));
}

// The bare query of the shown columns of the live addresses, in key order or by town in the
// German collation, `limit` rows or all (0).
lists::Sql bareAddresses(db::Database& d, bool byTown, int limit) {
    QStringList cols{db::Database::quote(QString::fromLatin1(adr::adr_nid))};
    for (const QString& c : shownColumns())
        cols << db::Database::quote(c);
    const QString order = byTown ? db::Database::quote(kTown) + QStringLiteral(" COLLATE ") +
                                       db::Database::quote(QString::fromLatin1(db::kGermanCollation)) + QStringLiteral(", ")
                                 : QString();
    lists::Sql sql{QStringLiteral("SELECT %1 FROM adresse WHERE \"row_deleted\" = %2 ORDER BY %3\"adr_nid\"")
                       .arg(cols.join(u','), d.falseLiteral(), order),
                   {}};
    if (limit > 0) {
        sql.text += QStringLiteral(" LIMIT ?");
        sql.params << limit;
    }
    return sql;
}

// The view scrolled to the end: each next page fetched as it asks for it, and read.
void scrollToEnd(ui::ListTableModel& m) {
    while (m.canFetchMore({})) {
        const int first = m.rowCount();
        m.fetchMore({});
        readRows(m, first, m.rowCount());
    }
}

enum class AddressCase { FirstPage, Scroll, SortedScroll };

void BM_AddressList(benchmark::State& state, db::Engine e, std::string key, AddressCase what) {
    db::Database& d = tenant(e).db();
    const int all = sizes().addresses;
    const lists::Sql bareSql = bareAddresses(d, what == AddressCase::SortedScroll, what == AddressCase::FirstPage ? kPage : 0);
    const int expected = what == AddressCase::FirstPage ? kPage : all;
    std::unique_ptr<ui::ListTableModel> model;
    int bare = 0;
    bench::compare(state, key,
                   {{},
                    [&] {
                        model = addressModel(d);
                        readRows(*model, 0, model->rowCount());
                        if (what == AddressCase::SortedScroll) {
                            model->setOrder({{kTown, false}});
                            readRows(*model, 0, model->rowCount());
                        }
                        if (what != AddressCase::FirstPage)
                            scrollToEnd(*model);
                    },
                    [&] {
                        const int rows = model->rowCount();
                        model.reset();
                        if (rows != expected)
                            throw std::runtime_error("wrong row count");
                    }},
                   {{}, [&] { bare = bench::sales::readQuery(d, bareSql); }, [&] {
                        if (bare != expected)
                            throw std::runtime_error("wrong row count of the bare query");
                    }});
}

// A refresh of the shown first page after 10 of its rows changed, against the bare query of the
// rows fetched (`againstFull` false) or of the whole list.
void BM_AddressRefresh(benchmark::State& state, db::Engine e, std::string key, bool againstFull) {
    db::Database& d = tenant(e).db();
    const lists::Sql bareSql = bareAddresses(d, false, againstFull ? 0 : kPage);
    auto model = addressModel(d);
    int round = 0;
    bench::compare(state, key,
                   {[&] {
                        ++round;
                        d.exec(QStringLiteral("UPDATE adresse SET adr_ctel1 = ? WHERE adr_nid IN (1, 2, 3, 5, 8, 13, 21, 34, 55, 89)"),
                               {QStringLiteral("0711/%1").arg(round)});
                    },
                    [&] {
                        model->refresh();
                        readRows(*model, 0, model->rowCount());
                    },
                    [&] {
                        if (model->list().text(0, model->list().columnIndex(QString::fromLatin1(adr::adr_ctel1))) !=
                            QStringLiteral("0711/%1").arg(round))
                            throw std::runtime_error("the refresh missed the change");
                    }},
                   {{}, [&] { bench::sales::readQuery(d, bareSql); }, {}});
}

// ---- Registration and report ----------------------------------------------------------------

void registerCase(const std::string& name, db::Engine e, int iterations, auto fn, auto... args) {
    const std::string key = name + "/" + bench::engineName(e);
    benchmark::RegisterBenchmark(key.c_str(), fn, e, key, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations);
}

void printReport() {
    const bench::sales::Sizes s = sizes();
    std::printf("\nLists on a tenant of %lld documents, %lld positions, %d addresses (ours / bare engine, median):\n", s.documents,
                s.documents * bench::sales::kPositionsPerDocument, s.addresses);
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        const auto line = [&](const char* what, const char* name, const char* goal) {
            bench::printRatio(en, what, std::string(name) + "/" + en, goal);
        };
        line("orders: first page shown", "order_first_page", "(goal <= 1.5x)");
        line("orders: scroll to the end", "order_scroll", "(goal <= 1.5x)");
        line("orders: sorted by customer, scroll", "order_sorted_scroll", "(goal <= 1.5x)");
        line("orders: refresh 10 vs their re-read", "order_refresh_10", "(goal <= 1.5x)");
        line("orders: refresh 10 vs full query", "order_refresh_10_vs_full", "(goal < 0.05x)");
        line("addresses: first page shown", "address_first_page", "(goal <= 1.5x)");
        line("addresses: scroll to the end", "address_scroll", "(goal <= 1.5x)");
        line("addresses: sorted by town, scroll", "address_sorted_scroll", "(goal <= 1.5x)");
        line("addresses: refresh 10 vs the page", "address_refresh_10", "(goal <= 1.5x)");
        line("addresses: refresh 10 vs full query", "address_refresh_10_vs_full", "(goal < 0.05x)");
        const auto& made = bench::perEngine<Tenant>();
        if (const auto it = made.find(e); it != made.end() && it->second && !it->second->reused())
            std::printf("  %-10s tenant generated in %.1f s\n", en.c_str(), it->second->generationSeconds());
    }
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    for (db::Engine e : bench::engines()) {
        registerCase("order_first_page", e, 3, BM_OrderShow, false, false);
        registerCase("order_scroll", e, 3, BM_OrderShow, false, true);
        registerCase("order_sorted_scroll", e, 3, BM_OrderShow, true, true);
        registerCase("order_refresh_10", e, 7, BM_OrderRefresh, false);
        registerCase("order_refresh_10_vs_full", e, 3, BM_OrderRefresh, true);
        registerCase("address_first_page", e, 30, BM_AddressList, AddressCase::FirstPage);
        registerCase("address_scroll", e, 5, BM_AddressList, AddressCase::Scroll);
        registerCase("address_sorted_scroll", e, 5, BM_AddressList, AddressCase::SortedScroll);
        registerCase("address_refresh_10", e, 15, BM_AddressRefresh, false);
        registerCase("address_refresh_10_vs_full", e, 5, BM_AddressRefresh, true);
    }
    bench::run(argc, argv);
    printReport();
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
