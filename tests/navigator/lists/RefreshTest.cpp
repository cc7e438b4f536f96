/*
 * Checks that a cached list, brought up to date by reading just the changed entries, equals a full
 * query run afresh. The fixture's tests build a list from a request, show it once through
 * ListCache to fill the cache, change the database behind it and show it again. The outcome then
 * tells whether that pass was full and how many entries had changed, and the rows are compared
 * with an uncached run or with expected values. These tests run on the engines given as parameter;
 * a last small test covers how stamp names are matched.
 */
#include "tests/navigator/lists/ListFixture.h"

#include "schema/Fields.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace mivo::test {
namespace {

using navigator::lists::ListCache;

// Each test gets a tenant of its own, seeded before it starts, so rows changed by one test do not
// reach another. The data is one address, 300 orders, and folder 10 holding orders 1 to 150.
class RefreshTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        t = std::make_unique<ListTenant>(GetParam());
        t->address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha"));
        for (qint64 id = 1; id <= 300; ++id)
            t->document(id, 11, QStringLiteral("A%1").arg(id, 4, 10, QChar(u'0')), 1, QDate(2024, 1, 1));
        t->folder(10, 11, QStringLiteral("Ordner"));
        for (qint64 id = 1; id <= 150; ++id)
            t->file(id, 10, id, 11);
    }
    // The condition on auf_nstatus matters to the tests: an order whose status leaves 11 must
    // disappear from the list. With the argument true, folder 10 is set both as folderId and as a
    // marked folder.
    navigator::lists::ListRequest orders(bool folder) {
        navigator::lists::ListRequest r = request(*t->db, 11, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), QStringLiteral("auf_nstatus = 11"));
        if (folder) {
            r.folderId = 10;
            r.folders.marked = {10};
        }
        return r;
    }
    // The yardstick for the cache: runs the whole query without it, with the folders read at the
    // time of the call, so it must be called after the changes that are to be compared.
    navigator::lists::ResultSet fresh(const navigator::lists::ListRequest& r) { return runList(r, navigator::lists::FolderSet::read(*t->db)); }
    // Both ends are included, so touch(1, 100) changes 100 orders and touch(101, 201) changes 101,
    // the two sides of the limit of a hundred.
    void touch(qint64 from, qint64 to) {
        t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_cbetreff\" = ? WHERE \"auf_nid\" BETWEEN ? AND ?"), {QStringLiteral("neu"), from, to});
    }
    std::unique_ptr<ListTenant> t;
};

TEST_P(RefreshTest, ChangesAreReadAgainUpToAHundredEntries) {
    ListCache cache(*t->db);
    const navigator::lists::ListRequest r = orders(false);
    navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
    ListCache::Outcome o;
    cache.show(built, {}, 0, false, &o);
    EXPECT_TRUE(o.full);
    cache.show(built, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(o.changed, 0) << "nothing changed, nothing read";

    touch(1, 100);
    cache.show(built, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(o.changed, 100);
    touch(101, 201);
    cache.show(built, {}, 0, false, &o);
    EXPECT_TRUE(o.full) << "101 changed entries run the full query";

    // A soft delete, a restore of another, an insert, a change of kind: each shows.
    t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"row_deleted\" = ? WHERE \"auf_nid\" = 5"), {true});
    // Status 10 no longer meets the list's condition auf_nstatus = 11, so the entry has to be
    // dropped though its row still exists.
    t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_nstatus\" = 10 WHERE \"auf_nid\" = 6"));
    t->document(301, 11, QStringLiteral("NEU"), 1, QDate(2024, 2, 1));
    // Partial or full is not asked here: on PostgreSQL a transaction of another database of the
    // cluster, open when the last bound was taken, counts the earlier 101 changes again.
    const navigator::lists::ResultSet& rows = cache.show(built, {{QStringLiteral("Nr"), true}}, 0, false, &o);
    EXPECT_EQ(rows.rowOf(5), -1);
    EXPECT_EQ(rows.rowOf(6), -1);
    EXPECT_EQ(rows.rowOf(301), 0) << "the saved sort puts the new entry in place";
    t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"row_deleted\" = ? WHERE \"auf_nid\" = 5"), {false});
    navigator::lists::ResultSet expected = fresh(r);
    expected.setSort({{QStringLiteral("Nr"), true}});
    EXPECT_EQ(cache.show(built, {{QStringLiteral("Nr"), true}}).canonicalRows(), expected.canonicalRows());
}

TEST_P(RefreshTest, FolderMovesAndFailuresOfTheReRead) {
    QTemporaryDir dir;
    ListCache cache(*t->db);
    cache.setLogFile(dir.filePath(QStringLiteral("nodeclick2.log")));
    const navigator::lists::ListRequest r = orders(true);
    navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet::read(*t->db));
    cache.show(built, {});
    // Only the assignment changes, not order 3 itself, so the cache must watch katzuordnung too.
    t->db->exec(QStringLiteral("UPDATE \"katzuordnung\" SET \"akt_nkatid\" = 99 WHERE \"akt_nzuord\" = 3"));
    t->file(500, 10, 200, 11);
    ListCache::Outcome o;
    const navigator::lists::ResultSet& rows = cache.show(built, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(rows.rowOf(3), -1) << "moved out of the folder";
    EXPECT_GE(rows.rowOf(200), 0) << "moved into the folder";

    touch(7, 7);
    // The exception must not leave show: it is written to the log file, and the list is read in
    // full instead, which the outcome reports as both afterFailure and full. Order 7 was touched
    // just before so that there is an entry to read again.
    cache.beforeReread = [](const std::vector<qint64>&) { throw std::runtime_error("Verbindung verloren"); };
    cache.show(built, {}, 0, false, &o);
    EXPECT_TRUE(o.afterFailure);
    EXPECT_TRUE(o.full);
    QFile log(dir.filePath(QStringLiteral("nodeclick2.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).startsWith(QStringLiteral("Fehler bei der Aktualisierung: Verbindung verloren")));
    EXPECT_EQ(cache.find(built.cacheName)->canonicalRows(), fresh(r).canonicalRows());
}

// A change whose transaction was still open while the list was read is fetched once it commits:
// the bound is taken before the read and never passes a transaction that is still running.
TEST_P(RefreshTest, AChangeCommittedAfterTheReadIsFetched) {
    ListCache cache(*t->db);
    navigator::lists::BuiltList built = navigator::lists::buildList(orders(false), {});
    cache.show(built, {});
    // A second connection is needed, because the change has to stay uncommitted while the cache
    // reads through its own.
    auto writer = t->connect();
    writer->begin();
    writer->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_cbetreff\" = ? WHERE \"auf_nid\" = 7"), {QStringLiteral("spät")});
    // This refresh runs while the writer's transaction is open. If it moved the bound past that
    // transaction, the commit would later go unnoticed. The column index is kept for the checks
    // below, as the list's columns do not change.
    const int subject = cache.show(built, {}).column(QStringLiteral("auf_cbetreff"));
    EXPECT_EQ(cache.find(built.cacheName)->value(cache.find(built.cacheName)->rowOf(7), subject).toString(), QString());
    writer->commit();
    const navigator::lists::ResultSet& rows = cache.show(built, {});
    EXPECT_EQ(rows.value(rows.rowOf(7), subject).toString(), QStringLiteral("spät"));
}

// The position view caches one row per position: a changed, added or deleted position replaces
// all rows of its document.
TEST_P(RefreshTest, PositionsReplaceAllRowsOfTheirDocument) {
    // The positions all belong to order 9. The other 299 orders have none and give no row in this
    // view, hence the final count of 3: positions 1, 2 and 4.
    for (qint64 p = 1; p <= 3; ++p)
        t->insert(QStringLiteral("auftragdetail"), {{"adt_nid", p}, {"adt_naufid", 9}, {"adt_nmenge", 5}, {"adt_cprodukt", QStringLiteral("Teil %1").arg(p)}});
    navigator::lists::ListRequest r = orders(false);
    r.view2 = 2;
    ListCache cache(*t->db);
    navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
    EXPECT_NE(built.cacheName, navigator::lists::buildList(orders(false), {}).cacheName) << "the view names its own cache";
    cache.show(built, {});
    // The three changes are made before one refresh and touch the same document, so its rows must
    // be replaced as a group; adding single rows alone could leave position 3 in place or show
    // position 2 twice.
    t->db->exec(QStringLiteral("UPDATE \"auftragdetail\" SET \"adt_cprodukt\" = 'Neu' WHERE \"adt_nid\" = 2"));
    t->db->exec(QStringLiteral("UPDATE \"auftragdetail\" SET \"row_deleted\" = ? WHERE \"adt_nid\" = 3"), {true});
    t->insert(QStringLiteral("auftragdetail"), {{"adt_nid", 4}, {"adt_naufid", 9}, {"adt_nmenge", 2}, {"adt_cprodukt", QStringLiteral("Teil 4")}});
    ListCache::Outcome o;
    const navigator::lists::ResultSet& rows = cache.show(built, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(rows.canonicalRows(), fresh(r).canonicalRows());
    EXPECT_EQ(rows.rowCount(), 3);
}

// A right or setting that changes the columns names another cache: the list without prices
// and the one with them are kept side by side, and switching back refreshes the earlier one
// instead of reading it again. The same columns keep the same name.
TEST_P(RefreshTest, ColumnsChangedBySettingsNameTheirOwnCache) {
    navigator::lists::ListRequest priced = orders(false);
    navigator::lists::ListRequest plain = orders(false);
    plain.priceVisible = false;
    const navigator::lists::BuiltList withPrices = navigator::lists::buildList(priced, {});
    const navigator::lists::BuiltList withoutPrices = navigator::lists::buildList(plain, {});
    ASSERT_NE(withPrices.query->resultNames(), withoutPrices.query->resultNames()) << "the right changes the columns";
    EXPECT_NE(withPrices.cacheName, withoutPrices.cacheName);
    EXPECT_EQ(withPrices.cacheName, navigator::lists::buildList(priced, {}).cacheName);
    EXPECT_TRUE(withPrices.cacheName.startsWith(navigator::lists::cacheName(11, priced.nodeKey, priced.box[1], false, {}, priced.view2)));

    ListCache cache(*t->db);
    ListCache::Outcome o;
    cache.show(withPrices, {}, 0, false, &o);
    EXPECT_TRUE(o.full);
    cache.show(withoutPrices, {}, 0, false, &o);
    EXPECT_TRUE(o.full);
    // Order 4 changes while the list without prices is the last one shown. Both caches must pick
    // the change up, each in its own refresh.
    touch(4, 4);
    const navigator::lists::ResultSet& back = cache.show(withPrices, {}, 0, false, &o);
    EXPECT_FALSE(o.full) << "the list with prices is still cached";
    EXPECT_EQ(o.changed, 1);
    EXPECT_EQ(back.names(), withPrices.query->resultNames());
    EXPECT_EQ(back.canonicalRows(), fresh(priced).canonicalRows());
    const navigator::lists::ResultSet& again = cache.show(withoutPrices, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(again.canonicalRows(), fresh(plain).canonicalRows());
}

// Every cached table is watched, not only the four with change stamps: an old task changed
// elsewhere shows in the cached task list.
TEST_P(RefreshTest, TaskListsSeeChangesToOldEntries) {
    for (qint64 id = 1; id <= 150; ++id)
        t->insert(QStringLiteral("aufgaben"), {{"auf_nid", id}, {"auf_cbetreff", QStringLiteral("Aufgabe %1").arg(id)}});
    navigator::lists::ListRequest r = request(*t->db, 1021, QStringLiteral("aufgaben"), QStringLiteral("auf_nid"));
    r.calendarView = 5;  // the plain list: undated tasks are not outside a date window
    ListCache cache(*t->db);
    navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
    ASSERT_TRUE(built.cacheable);
    cache.show(built, {});
    t->db->exec(QStringLiteral("UPDATE \"aufgaben\" SET \"auf_cbetreff\" = 'alt und neu' WHERE \"auf_nid\" = 3"));
    ListCache::Outcome o;
    const navigator::lists::ResultSet& rows = cache.show(built, {}, 0, false, &o);
    EXPECT_FALSE(o.full);
    EXPECT_EQ(o.changed, 1);
    EXPECT_EQ(rows.value(rows.rowOf(3), rows.column(QStringLiteral("auf_cbetreff"))).toString(), QStringLiteral("alt und neu"));
}

// Writers update, insert, soft-delete and move entries between folders while the reader
// refreshes; after the writers stop, one more refresh equals a fresh full query.
TEST_P(RefreshTest, ConcurrentWritersLeaveTheCacheExact) {
    ListCache cache(*t->db);
    const navigator::lists::ListRequest r = orders(true);
    navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet::read(*t->db));
    cache.show(built, {});
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        // w is captured by value, since the loop variable moves on while the threads run. The rest
        // is captured by reference, which holds because the threads are joined before these locals
        // go away.
        writers.emplace_back([&, w] {
            auto db = t->connect();
            std::mt19937 rnd(w + 1);
            // The id ranges start at 10000, 110000 and 210000, so the writers do not collide with
            // one another or with the seeded orders 1 to 300.
            qint64 next = 10000 + w * 100000;
            while (!stop) {
                try {
                    db->begin();
                    const qint64 id = 1 + rnd() % 300;
                    switch (rnd() % 4) {
                    case 0:
                        db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_cbetreff\" = ? WHERE \"auf_nid\" = ?"), {QString::number(rnd()), id});
                        break;
                    case 1:
                        // Order and folder assignment go through this writer's connection and so
                        // into one transaction, to be committed or rolled back together. next
                        // moves on after both inserts, so an attempt that fails in either uses the
                        // number again.
                        t->insert(QStringLiteral("auftrag"), {{"auf_nid", next}, {"auf_nstatus", 11}, {"auf_cfaufnr", QStringLiteral("W")}}, db.get());
                        t->file(next, 10, next, 11, db.get());
                        ++next;
                        break;
                    case 2:
                        db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"row_deleted\" = ? WHERE \"auf_nid\" = ?"), {rnd() % 2 == 0, id});
                        break;
                    default:
                        // Seeded assignments have ids 1 to 150, so for a larger id this statement
                        // changes nothing. Folder 11 is not marked in the request, so a draw of 11
                        // takes the entry out of the list and a draw of 10 brings it back.
                        db->exec(QStringLiteral("UPDATE \"katzuordnung\" SET \"akt_nkatid\" = ? WHERE \"akt_nzuord\" = ?"),
                                 {rnd() % 2 ? 10 : 11, id});
                        break;
                    }
                    // The pause of up to 4 ms keeps the transaction open, so that refreshes can
                    // fall between change and commit.
                    QThread::msleep(rnd() % 5);
                    db->commit();
                } catch (...) {
                    ++failures;
                    // rollback can throw too, for example on a lost connection, and an exception
                    // leaving a thread function would end the whole program.
                    try { db->rollback(); } catch (...) {}
                    QThread::msleep(5);
                }
            }
        });
    }
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(500);
        cache.show(built, {});
    }
    // The writers must be stopped and joined before the comparison, because a later commit would
    // let the last refresh and the fresh query see different data.
    stop = true;
    for (std::thread& w : writers)
        w.join();
    ListCache::Outcome o;
    const QStringList cached = cache.show(built, {{QStringLiteral("Nr"), false}}, 0, false, &o).canonicalRows();
    navigator::lists::ResultSet expected = fresh(r);
    expected.setSort({{QStringLiteral("Nr"), false}});
    EXPECT_EQ(cached, expected.canonicalRows());
}

TEST_P(RefreshTest, ChangedEntriesTakeTheirPlaceInTheSavedSort) {
    // Entries that move to the front, to the end, past each other or stay, in each sort.
    const std::vector<std::pair<qint64, QString>> changes{
        {7, QStringLiteral("0007")}, {8, QStringLiteral("ZZ")},    {150, QStringLiteral("A0001")}, {1, QStringLiteral("A0299x")},
        {299, QStringLiteral("A0002")}, {300, QStringLiteral("A0300")}, {2, QStringLiteral("a0150")}, {3, QStringLiteral("Ä0100")},
        {100, QStringLiteral("00")},  {200, QStringLiteral("ZZ")}};
    // The empty list keeps the query's own order. The last sort has ties in its first key, the
    // subject, so Nr decides there, descending.
    const std::vector<std::vector<navigator::lists::SortKey>> sorts{
        {}, {{QStringLiteral("Nr"), false}}, {{QStringLiteral("Nr"), true}}, {{QString::fromLatin1(fields::auftrag::auf_cbetreff), false}, {QStringLiteral("Nr"), true}}};
    for (const auto& sort : sorts) {
        SCOPED_TRACE(sort.empty() ? QStringLiteral("query order").toStdString() : sort.front().column.toStdString());
        ListCache cache(*t->db);
        const navigator::lists::ListRequest r = orders(false);
        navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
        cache.show(built, sort);
        // The subject becomes the last character of the number: "A0299x" gives "x". Orders 8 and
        // 200 both get "ZZ", so their place rests on more than the number.
        for (const auto& [id, number] : changes)
            t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_cfaufnr\" = ?, \"auf_cbetreff\" = ? WHERE \"auf_nid\" = ?"),
                        {number, number.right(1), id});
        ListCache::Outcome o;
        const navigator::lists::ResultSet& rows = cache.show(built, sort, 0, false, &o);
        EXPECT_FALSE(o.full);
        EXPECT_EQ(o.changed, int(changes.size()));
        navigator::lists::ResultSet expected = fresh(r);
        expected.setSort(sort);
        EXPECT_EQ(rows.canonicalRows(), expected.canonicalRows());
        for (int row = 0; row < rows.rowCount(); ++row)
            ASSERT_EQ(rows.rowOf(rows.id(row)), row) << "the id index follows the moved rows";
        // Puts the numbers back to those of SetUp, so the next sort starts from unmoved entries.
        // The subjects stay as set.
        for (const auto& [id, number] : changes)
            t->db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"auf_cfaufnr\" = ? WHERE \"auf_nid\" = ?"),
                        {QStringLiteral("A%1").arg(id, 4, 10, QChar(u'0')), id});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RefreshTest, ::testing::ValuesIn(engines()), EngineParamName());

// Names are compared without blanks at the ends and without regard to case, so " CurErg11 " and
// "CURERG11" reach one entry: the second set replaces 5 by 9 and the size stays 1. A name of
// blanks alone is refused.
TEST(RefreshStampsTest, NamesIgnoreCaseAndBlanks) {
    navigator::lists::RefreshStamps s;
    EXPECT_FALSE(s.get(QStringLiteral("curerg11")));
    EXPECT_TRUE(s.set(QStringLiteral("curerg11"), 5));
    EXPECT_EQ(s.get(QStringLiteral(" CurErg11 ")), 5);
    s.set(QStringLiteral("CURERG11"), 9);
    EXPECT_EQ(s.size(), 1);
    EXPECT_EQ(s.get(QStringLiteral("curerg11")), 9);
    EXPECT_FALSE(s.set(QStringLiteral("  "), 1));
}

}  // namespace
}  // namespace mivo::test
