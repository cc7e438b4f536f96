/*
 * Tests a grid over a list that is read page by page from the database. One test scrolls to the
 * end and sorts by header clicks, comparing each row with an order worked out in memory. The other
 * ticks and edits rows, changes the table through a second connection and refreshes. Current row
 * and ticks belong to a key, so they follow their address when its row number changes. Both tests
 * run once per engine, so the German sort order has to come out the same on each.
 */
#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/ListTableModel.h"

#include <QHeaderView>
#include <gtest/gtest.h>

#include <algorithm>

using namespace mivo;
namespace adr = mivo::fields::adresse;

namespace {

const QString kName = QString::fromLatin1(adr::adr_cname);
const QString kTown = QString::fromLatin1(adr::adr_cort);
const QString kZip = QString::fromLatin1(adr::adr_cplz);

// German order of the sample names and towns.
const QStringList kNames{QStringLiteral("Abel"), QStringLiteral("Mayer"), QStringLiteral("meyer"),
                         QStringLiteral("Meyer"), QStringLiteral("Müller"), QStringLiteral("Zander")};
// Ö sorts like O here, between Aachen and Ulm; a comparison by character code would put Österreich
// last.
const QStringList kTowns{QStringLiteral("Aachen"), QStringLiteral("Österreich"), QStringLiteral("Ulm"),
                         QStringLiteral("Zürich")};

// Names repeat every 6 rows and towns every 4, so each pair that occurs is shared by 10 addresses
// and only the key can settle their order. The number is also no multiple of the page size.
constexpr int kAddresses = 120;
constexpr int kPage = 25;

// The schema's address table on a fresh tenant with 120 addresses.
class ListTableModelTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        const schema::Registry& registry = schema::Registry::instance();
        db->exec(schema::ddl::createTable(db->engine(), *registry.spec(QString::fromLatin1(adr::kTable))));
        db->setCatalog(&registry);
        db::Transaction tx(*db);
        for (int i = 0; i < kAddresses; ++i) {
            const qint64 key = db->nextId(QString::fromLatin1(adr::kTable), QString::fromLatin1(adr::adr_nid));
            // The postcode carries the address's index, 10000 + i, so a cell shows which address
            // it belongs to: 10004 is keys[4].
            db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, adr_cort, adr_cplz) VALUES (?, ?, ?, ?)"),
                     {key, kNames[i % 6], kTowns[(i * 5) % 4], QString::number(10000 + i)});
            keys.push_back(key);
        }
        tx.commit();
    }

    std::unique_ptr<db::ListCursor> list() const {
        db::ListSpec s;
        s.table = QString::fromLatin1(adr::kTable);
        s.columns = {kName, kTown, kZip};
        s.pageSize = kPage;
        return std::make_unique<db::ListCursor>(*db, s);
    }
    // The tick column has no field and takes index 0, so name, town and postcode are model columns
    // 1, 2 and 3.
    std::vector<ui::GridColumn> columns() const {
        return {{QStringLiteral("tick"), {}, {}, true},
                {{}, kName, QStringLiteral("Name"), false},
                {{}, kTown, QStringLiteral("Ort"), false},
                {{}, kZip, QStringLiteral("PLZ"), false}};
    }
    static QString cell(const QAbstractItemModel& m, int row, int column) {
        return m.data(m.index(row, column)).toString();
    }

    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    // Declared before db, so that the connection is closed before the scratch database is
    // destroyed.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::vector<qint64> keys;
};

}  // namespace

TEST_P(ListTableModelTest, GridPagesToTheEndAndSortsByTwoKeysOnTheServer) {
    ui::BaseGrid grid(nullptr, true);
    grid.setListSource(list(), columns());
    grid.setSortingEnabled(true);
    // Turning sorting on makes the view sort by its current header section at once; -1 takes that
    // back and leaves key order.
    grid.sortByColumn(-1, Qt::AscendingOrder);
    QAbstractItemModel& m = *grid.model();
    ui::ListTableModel& model = *grid.listModel();

    // first page, in key order
    ASSERT_EQ(m.rowCount(), kPage);
    EXPECT_TRUE(m.canFetchMore({}));
    EXPECT_EQ(cell(m, 0, 1), kNames[0]);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ort"));

    // scroll to the end: pages growing, every address once
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), 3 * kPage);
    // The count stops the test if the model keeps offering more rows without reaching an end.
    int fetches = 1;
    while (m.canFetchMore({})) {
        m.fetchMore({});
        ASSERT_LT(++fetches, 20);
    }
    EXPECT_EQ(m.rowCount(), kAddresses);

    // header clicks: town, then name, gives name, then town
    grid.sortByColumn(2, Qt::AscendingOrder);
    grid.sortByColumn(1, Qt::DescendingOrder);
    // The last click leads and the earlier one becomes the second key. Sorting also starts the
    // list again at its first page.
    ASSERT_EQ(model.list().order().size(), 2u);
    EXPECT_EQ(m.rowCount(), kPage);
    while (m.canFetchMore({}))
        m.fetchMore({});
    ASSERT_EQ(m.rowCount(), kAddresses);
    // The negated name rank turns an ascending sort into descending names: Zander has -5 and comes
    // first. The first entry is address 5, with town rank 25 % 4 = 1, Österreich.
    std::vector<std::tuple<int, int, qint64>> want;  // -name rank, town rank, key
    for (int i = 0; i < kAddresses; ++i)
        want.emplace_back(-(i % 6), (i * 5) % 4, keys[std::size_t(i)]);
    std::sort(want.begin(), want.end());
    for (int r = 0; r < kAddresses; ++r) {
        const auto& [name, town, key] = want[std::size_t(r)];
        ASSERT_EQ(cell(m, r, 1), kNames[-name]) << r;
        ASSERT_EQ(cell(m, r, 2), kTowns[town]) << r;
        ASSERT_EQ(m.data(m.index(r, 3), ui::ListTableModel::KeyRole).toLongLong(), key) << r;
    }
    // the same header again turns its direction and keeps the second key
    grid.sortByColumn(1, Qt::AscendingOrder);
    const std::vector<db::ListSortKey>& order = model.list().order();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].field, kName);
    EXPECT_FALSE(order[0].descending);
    EXPECT_EQ(order[1].field, kTown);
    EXPECT_EQ(cell(m, 0, 1), kNames[0]);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(ListTableModelTest, EditedRowIsSavedAndRefreshKeepsCurrentRowAndTicks) {
    ui::BaseGrid grid(nullptr, true);
    grid.setListSource(list(), columns());
    QAbstractItemModel& m = *grid.model();
    ui::ListTableModel& model = *grid.listModel();
    m.fetchMore({});
    ASSERT_EQ(m.rowCount(), 3 * kPage);

    // The list is in key order, so row number and address index agree: row 30 shows keys[30].
    grid.setCurrentIndex(m.index(30, 1));
    ASSERT_EQ(model.list().currentRow(), 30);
    ASSERT_TRUE(m.setData(m.index(3, 0), Qt::Checked, Qt::CheckStateRole));
    // TickRole sets a tick through another column, here the town, while the check state goes
    // through the tick column.
    ASSERT_TRUE(m.setData(m.index(31, 2), true, ui::ListTableModel::TickRole));
    ASSERT_TRUE(m.setData(m.index(5, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m.setData(m.index(5, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(model.list().tickedKeys(), (std::vector<qint64>{keys[3], keys[31]}));

    // edit the current row in a buffered cursor on that row alone and save it the normal way
    db::DataSession session(*db);
    // openRow() puts just this row into a cursor of the session under the given name; saveRow()
    // below gets the same session and name.
    db::Cursor& row = model.list().openRow(session, QStringLiteral("adresse_edit"));
    EXPECT_EQ(row.rowCount(), 1);
    row.setValue(kName, db::Value(QStringLiteral("Neumann")));
    frame::SaveContext save;
    save.userId = 3;
    save.changedReally = true;
    ASSERT_TRUE(model.saveRow(session, QStringLiteral("adresse_edit"), save));
    EXPECT_EQ(cell(m, 30, 1), QStringLiteral("Neumann"));
    // A second connection sees the new name only if the save was committed.
    auto other = scratch->connect();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT adr_cname FROM adresse WHERE adr_nid = ?"), {keys[30]}).toString(),
              QStringLiteral("Neumann"));

    // another workstation deletes a ticked row, changes one and removes one before the current row
    other->exec(QStringLiteral("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(other->trueLiteral()),
                {keys[3]});
    other->exec(QStringLiteral("UPDATE adresse SET adr_cort = ? WHERE adr_nid = ?"), {QStringLiteral("Köln"), keys[7]});
    other->exec(QStringLiteral("DELETE FROM adresse WHERE adr_nid = ?"), {keys[10]});

    grid.refresh();
    // Two rows ahead of it are gone, so this address has moved from row 30 to row 28 and is found
    // again by its key.
    EXPECT_EQ(model.list().currentKey(), keys[30]);
    EXPECT_EQ(grid.currentIndex().row(), model.list().currentRow());
    EXPECT_EQ(m.data(grid.currentIndex(), ui::ListTableModel::KeyRole).toLongLong(), keys[30]);
    // keys[3] is only marked as deleted, yet it leaves the list and its tick goes with it.
    EXPECT_EQ(model.list().tickedKeys(), std::vector<qint64>{keys[31]});
    // As many rows as before are loaded again, with two later addresses filling the gaps.
    EXPECT_EQ(m.rowCount(), 3 * kPage);
    EXPECT_EQ(cell(m, 3, 3), QStringLiteral("10004"));  // row 3 is gone: the next one moved up
    // Address 7 is one row higher, since only address 3 was removed ahead of it.
    EXPECT_EQ(cell(m, 6, 2), QStringLiteral("Köln"));
    EXPECT_EQ(model.list().rowOfKey(keys[10]), -1);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ListTableModelTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
