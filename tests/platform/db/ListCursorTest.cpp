/*
 * Tests a list that reads a table page by page in German order while its rows are ticked, edited
 * or changed from elsewhere. Each test runs per engine on the fixture tables: insert and
 * fillSamples write rows, samples keeps the same rows in memory, and spec describes the list to
 * open. The expected order is worked out from samples and compared by key. Changes come through a
 * second connection or a DataSession, and the tests then call refresh or rereadRow before looking
 * at the list again.
 */
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "tests/platform/db/FixtureDbTest.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace mivo;
using db::ListCursor;
using db::ListSortKey;
using db::ListSpec;
using db::Value;

namespace {

const QString kName = QStringLiteral("adr_cname");
const QString kTown = QStringLiteral("adr_cort");
const QString kAmount = QStringLiteral("adr_nbetrag");
const QString kBirth = QStringLiteral("adr_dgeb");

// German order of the sample names and towns (umlauts with their base letters, case last).
const QStringList kNames{QStringLiteral("Abel"), QStringLiteral("Mayer"), QStringLiteral("meyer"),
                         QStringLiteral("Meyer"), QStringLiteral("Mueller"), QStringLiteral("Müller")};
// The order of the entries is part of the test: compareBy compares indexes, not texts, so a new
// town or name has to go in at its sorted place.
const QStringList kTowns{QStringLiteral("Aachen"), QStringLiteral("Oberhausen"), QStringLiteral("Österreich"),
                         QStringLiteral("Ulm"), QStringLiteral("Zürich")};

// One sample row as the test knows it, to check the list against.
struct Sample {
    qint64 key = 0;
    int name = 0;  // index into kNames (= German rank)
    // Index into kTowns, and so its rank as well.
    int town = 0;
    double amount = 0;
    QDate birth;  // invalid = the empty date
    bool deleted = false;
};

class ListCursorTest : public test::FixtureDbTest {
protected:
    qint64 insert(const QString& name, const QString& town, double amount, const QDate& birth, bool deleted = false) {
        // Later rows get larger keys, and the tests count on it: in key order a new row stands
        // behind the older ones.
        const qint64 key = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        // %1 takes the engine's own boolean literal, while the values are bound. An invalid birth
        // date is stored as 0001-01-01, the form the empty date has in the table.
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, adr_cort, adr_nbetrag, adr_dgeb, row_deleted) "
                                "VALUES (?, ?, ?, ?, ?, %1)")
                     .arg(deleted ? db->trueLiteral() : db->falseLiteral()),
                 {key, name, town, amount, birth.isValid() ? birth.toString(Qt::ISODate) : QStringLiteral("0001-01-01")});
        return key;
    }

    // 57 rows with many equal sort values; every tenth is marked deleted.
    void fillSamples() {
        for (int i = 0; i < 57; ++i) {
            Sample s;
            // Name and town together repeat every 30 rows: rows 0 and 30 tie on both, and only the
            // key decides their order.
            s.name = i % 6;
            s.town = (i * 3) % 5;
            // Amounts run from 0 to 15 in steps of 1.5. These are exact in binary, so "> 3.0"
            // picks the same rows here and on the server.
            s.amount = double((i * 7) % 11) * 1.5;
            if (i % 4 != 0)
                s.birth = QDate(2020, 1, 1).addDays((i * 13) % 9);
            // Rows 9, 19, 29, 39 and 49 are marked, which leaves 52 live ones.
            s.deleted = i % 10 == 9;
            s.key = insert(kNames[s.name], kTowns[s.town], s.amount, s.birth, s.deleted);
            samples.push_back(s);
        }
    }

    ListSpec spec(std::vector<ListSortKey> order = {}, int pageSize = 200) const {
        ListSpec s;
        s.table = QStringLiteral("adresse");
        // The tests use column numbers in this order: 0 name, 1 town, 2 amount, 3 birth date.
        s.columns = {kName, kTown, kAmount, kBirth};
        s.order = std::move(order);
        s.pageSize = pageSize;
        return s;
    }

    std::vector<Sample> samples;
};

// Covers only the rows fetched so far; to compare a whole list, fetch it to its end first.
std::vector<qint64> keysOf(const ListCursor& list) {
    std::vector<qint64> keys;
    for (int r = 0; r < list.rowCount(); ++r)
        keys.push_back(list.key(r));
    return keys;
}

// Returns -1, 0 or 1 for the order the server is expected to use. A field other than name, town
// and amount is taken for the birth date, so a new sort field needs its own branch.
int compareBy(const QString& field, const Sample& a, const Sample& b) {
    const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (field == kName)
        return cmp(a.name, b.name);
    if (field == kTown)
        return cmp(a.town, b.town);
    if (field == kAmount)
        return cmp(a.amount, b.amount);
    // the empty date before every date
    return cmp(a.birth.isValid() ? a.birth.toJulianDay() : -1, b.birth.isValid() ? b.birth.toJulianDay() : -1);
}

}  // namespace

TEST_P(ListCursorTest, GermanOrderIsTheSameOnBothEngines) {
    // In the order expected: empty first, digits before letters, blanks and marks before
    // letters, case only after the letters, umlauts and accents beside their base letters.
    const QStringList expected{
        QString(),          QStringLiteral("10"),     QStringLiteral("2"),      QStringLiteral("a b"),
        QStringLiteral("a-b"), QStringLiteral("ab"),  QStringLiteral("abc"),    QStringLiteral("ABC"),
        QStringLiteral("apfel"), QStringLiteral("Apfel"), QStringLiteral("Äpfel"), QStringLiteral("Baer"),
        QStringLiteral("bar"), QStringLiteral("Bar"), QStringLiteral("Bär"),    QStringLiteral("Eclair"),
        QStringLiteral("Éclair"), QStringLiteral("Lodz"), QStringLiteral("Łódź"), QStringLiteral("Mayer"),
        QStringLiteral("meyer"), QStringLiteral("Meyer"), QStringLiteral("Mueller"), QStringLiteral("Muller"),
        QStringLiteral("Müller"), QStringLiteral("ol"), QStringLiteral("Ol"),   QStringLiteral("Öl"),
        QStringLiteral("Strasse"), QStringLiteral("Straße"), QStringLiteral("Zander"), QStringLiteral("Zurich"),
        QStringLiteral("Zürich")};
    QStringList shuffled = expected;
    // Reversed and then rotated by 11, the names go in from "Meyer" to "Mueller". Key order thus
    // matches neither of the two wanted orders, and a list that did not sort could not pass.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 11, shuffled.end());
    for (const QString& name : shuffled)
        insert(name, {}, 0, {});
    for (const bool descending : {false, true}) {
        // The first page holds 4 of the 33 names, so fetchAll has to carry the order on across a
        // page border.
        ListCursor list(*db, spec({{kName, descending}}, 4));
        list.fetchAll();
        QStringList got;
        for (int r = 0; r < list.rowCount(); ++r)
            got << list.text(r, 0);
        QStringList want = expected;
        if (descending)
            std::reverse(want.begin(), want.end());
        EXPECT_EQ(got, want) << (descending ? "descending" : "ascending");
    }
}

TEST_P(ListCursorTest, PagesFollowTheServerOrderWithEveryLiveRowOnce) {
    fillSamples();
    struct Case {
        const char* what;
        std::vector<ListSortKey> order;
        QString where;
        QVariantList params;
        int pageSize;
    };
    const std::vector<Case> cases{
        {"key order", {}, {}, {}, 7},
        {"town, then amount descending", {{kTown, false}, {kAmount, true}}, {}, {}, 7},
        {"birth date (empty first), then name", {{kBirth, false}, {kName, false}}, {}, {}, 4},
        {"name descending, filtered", {{kName, true}}, QStringLiteral("\"adr_nbetrag\" > ?"), {3.0}, 5},
        {"a page larger than the list", {{kTown, true}}, {}, {}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Sample> want;
        // Repeats the cases' one condition by hand: a where that is not empty is taken to mean
        // amount > 3.0. A case with another condition would need its own check here.
        for (const Sample& s : samples)
            if (!s.deleted && (c.where.isEmpty() || s.amount > 3.0))
                want.push_back(s);
        // The first sort key that differs decides, in its own direction. Full ties go by ascending
        // row key, even after a descending sort, and without that std::sort could leave equal rows
        // in any order.
        std::sort(want.begin(), want.end(), [&](const Sample& a, const Sample& b) {
            for (const ListSortKey& k : c.order)
                if (const int r = compareBy(k.field, a, b); r != 0)
                    return k.descending ? r > 0 : r < 0;
            return a.key < b.key;
        });
        ListSpec s = spec(c.order, c.pageSize);
        s.where = c.where;
        s.params = c.params;
        ListCursor list(*db, s);
        // The constructor has already fetched the first page and made its first row current.
        EXPECT_EQ(list.rowCount(), std::min(int(want.size()), c.pageSize));
        EXPECT_EQ(list.currentRow(), 0);
        // each further page twice the one before, up to 16 pages
        int pages = 1, size = c.pageSize;
        while (!list.atEnd()) {
            const int before = list.rowCount();
            // With a page size of 7, the 52 live rows come as 7, 14, 28 and 3; the cap would be
            // 112.
            size = std::min(size * 2, c.pageSize * 16);
            const int added = list.fetchMore();
            EXPECT_EQ(list.rowCount(), before + added);
            // Only a page that does not reach the end must be full; the last one may be short.
            if (!list.atEnd()) {
                EXPECT_EQ(added, size);
            }
            // Ends the test if the list never reports its end, instead of looping forever.
            ASSERT_LT(++pages, 100);
        }
        std::vector<qint64> wantKeys;
        for (const Sample& x : want)
            wantKeys.push_back(x.key);
        EXPECT_EQ(keysOf(list), wantKeys);
        // Fetching past the end is allowed and adds nothing.
        EXPECT_EQ(list.fetchMore(), 0);
    }
}

// Every kind of cell, in rows the driver hands over and in the rows after them, which are read
// from the statement itself; in key order and sorted (the rows fetched by their keys).
TEST_P(ListCursorTest, CellsGiveBackTheirValuesAndTexts) {
    // 215 characters with a blank at the end, which has to come back too.
    const QString memo = QStringLiteral("Zeile mit Ümlauten und mehr als 127 Bytes. ").repeated(5);
    std::vector<qint64> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back(db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid")));
        // The town goes in as a null QString and is expected back as an empty text. The time
        // 0001-01-01 00:00:00 has to come back as an empty QDateTime, not as a moment in year 1.
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, adr_cort, adr_nbetrag, adr_ianzahl, adr_lakt, "
                                "adr_dgeb, adr_tzeit, adr_mnotiz) VALUES (?, ?, ?, ?, ?, %1, ?, ?, ?)")
                     .arg(db->trueLiteral()),
                 {keys.back(), QStringLiteral("Łódź"), QString(), -1234.5, 42, QStringLiteral("2024-02-29"),
                  QStringLiteral("0001-01-01 00:00:00"), memo});
    }
    // An entry's position is also its column number in the list, which is why the memo is read as
    // column 7 below; a cell added before it shifts that number.
    const std::vector<std::pair<QString, Value>> cells{
        {kName, Value(QStringLiteral("Łódź"))},
        {kTown, Value(QString())},
        {kAmount, Value::numeric(-1234.5, 2)},
        {QStringLiteral("adr_ianzahl"), Value(42)},
        {QStringLiteral("adr_lakt"), Value(true)},
        {kBirth, Value(QDate(2024, 2, 29))},
        {QStringLiteral("adr_tzeit"), Value(QDateTime())},
        {QStringLiteral("adr_mnotiz"), Value::memo(memo)},
    };
    for (const std::vector<ListSortKey>& order : {std::vector<ListSortKey>{}, std::vector<ListSortKey>{{kName, false}}}) {
        ListSpec s = spec(order);
        s.columns.clear();
        for (const auto& c : cells)
            s.columns << c.first;
        // The key becomes the column after the cells, index 8, so that it can be compared with
        // list.key.
        s.columns << QStringLiteral("adr_nid");
        ListCursor list(*db, s);
        list.fetchAll();
        ASSERT_EQ(list.rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < int(cells.size()); ++c)
                EXPECT_EQ(list.value(r, c), cells[std::size_t(c)].second)
                    << "row " << r << " " << cells[std::size_t(c)].first.toStdString();
            EXPECT_EQ(list.text(r, 7), memo);
            EXPECT_EQ(list.value(r, int(cells.size())), Value(list.key(r)));
        }
        // The three rows share one name, so the sorted list falls back to the key and both rounds
        // expect the same order.
        EXPECT_EQ(keysOf(list), keys);
    }
}

TEST_P(ListCursorTest, RefreshKeepsCurrentAndTicksAndShowsAnotherWorkstationsChanges) {
    fillSamples();
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted by town and name" : "key order");
        ListCursor list(*db, spec(sorted ? std::vector<ListSortKey>{{kTown, false}, {kName, false}}
                                         : std::vector<ListSortKey>{},
                                  5));
        // The count given here replaces the doubled page: 5 rows from the constructor and 5 more
        // make 10, enough for the row numbers used below.
        list.fetchMore(5);
        ASSERT_EQ(list.rowCount(), 10);
        ASSERT_TRUE(list.setCurrentRow(7));
        // Of the ticked rows, 2 gets a new amount, 3 is deleted and 8 stays untouched, so two
        // ticks have to survive.
        for (int r : {2, 3, 8})
            list.setTicked(r, true);
        // Keys are noted now because row numbers no longer fit after the refresh.
        const qint64 current = list.currentKey(), changed = list.key(2), deleted = list.key(3),
                     kept = list.key(8), erased = list.key(0);

        auto other = scratch->connect();
        other->exec(QStringLiteral("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(other->trueLiteral()),
                    {deleted});
        // Removed from the table altogether, unlike the row above that is only marked; the list
        // has to drop both.
        other->exec(QStringLiteral("DELETE FROM adresse WHERE adr_nid = ?"), {erased});
        other->exec(QStringLiteral("UPDATE adresse SET adr_nbetrag = ? WHERE adr_nid = ?"), {99.5, changed});
        // The current row moves to the end of the sorted list, past the rows fetched.
        other->exec(QStringLiteral("UPDATE adresse SET adr_cort = ?, adr_cname = ? WHERE adr_nid = ?"),
                    {QStringLiteral("Zürich"), QStringLiteral("Zz"), current});
        const qint64 added = insert(QStringLiteral("Abel"), QStringLiteral("Aachen"), 1, {});

        list.refresh();
        EXPECT_EQ(list.currentKey(), current);
        EXPECT_EQ(list.text(list.currentRow(), 0), QStringLiteral("Zz"));
        // Ticked keys come in ascending key order, not in list order. When sorted by town, row 2
        // may have a larger key than row 8, hence min and max.
        EXPECT_EQ(list.tickedKeys(), (std::vector<qint64>{std::min(changed, kept), std::max(changed, kept)}));
        EXPECT_EQ(list.rowOfKey(deleted), -1);
        EXPECT_EQ(list.rowOfKey(erased), -1);
        ASSERT_GE(list.rowOfKey(changed), 0);
        EXPECT_EQ(list.value(list.rowOfKey(changed), 2), Value::numeric(99.5, 2));
        // Aachen, Abel: among the first rows when sorted; past the fetched rows in key order
        EXPECT_EQ(list.rowOfKey(added) >= 0 && list.rowOfKey(added) < 3, sorted);

        // The current row deleted elsewhere: the row now at its place becomes current.
        const int at = list.currentRow();
        // A current row at the very end has no successor, so the row before it takes over. That is
        // the likely case in the sorted round, where it was moved to the end.
        const qint64 next = at + 1 < list.rowCount() ? list.key(at + 1) : list.key(at - 1);
        other->exec(QStringLiteral("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(other->trueLiteral()),
                    {current});
        list.refresh();
        EXPECT_EQ(list.currentKey(), next);
        EXPECT_EQ(list.rowOfKey(current), -1);

        // Restore for the next round.
        other->exec(QStringLiteral("UPDATE adresse SET row_deleted = %1 WHERE adr_nid IN (?, ?)").arg(other->falseLiteral()),
                    {deleted, current});
        // The added row goes, but the erased row, the amount 99.5 and the name "Zz" are not put
        // back, so samples no longer describes the table after the first round.
        other->exec(QStringLiteral("DELETE FROM adresse WHERE adr_nid = ?"), {added});
    }
}

TEST_P(ListCursorTest, SortingKeepsTheCurrentRowWhenOnTheFirstPage) {
    fillSamples();
    ListCursor list(*db, spec({}, 10));
    // Row 3 is sample 3 with the amount ((3 * 7) % 11) * 1.5 = 15, the largest there is. Others
    // share it, but ties go by key, so sorting by descending amount brings this row to the top.
    list.setCurrentRow(3);
    list.setTicked(4, true);
    const qint64 onPage = list.key(3), ticked = list.key(4);
    list.setOrder({{kAmount, true}});
    EXPECT_EQ(list.rowCount(), 10);
    // The ticked row has the amount 9 and 19 live rows have more, so it is no longer on the first
    // page of 10. Its tick stays nevertheless.
    EXPECT_EQ(list.tickedKeys(), std::vector<qint64>{ticked});
    const int row = list.rowOfKey(onPage);
    // The current row is followed by key if the new first page holds it; otherwise the first row
    // becomes current.
    EXPECT_EQ(list.currentRow(), row >= 0 ? row : 0);
    // A current row beyond the first page of the new order gives way to the first row: the
    // largest amount goes to the end.
    list.setCurrentRow(0);
    const qint64 largest = list.key(0);
    list.setOrder({{kAmount, false}});
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_NE(list.currentKey(), largest);
}

TEST_P(ListCursorTest, EditingOpensTheOneRowAndTheListReadsItAgain) {
    fillSamples();
    ListSpec s = spec({{kName, false}}, 10);
    s.where = QStringLiteral("\"adr_nbetrag\" > ?");
    s.params = {3.0};
    ListCursor list(*db, s);
    list.setCurrentRow(2);
    const qint64 key = list.currentKey();

    db::DataSession session(*db);
    // Loads just the list's current row into the session under the given alias. The reference is
    // used through the commits and the repeated openRow below, so the session has to keep this
    // cursor in place.
    db::Cursor& row = list.openRow(session, QStringLiteral("edit"));
    EXPECT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.id(), key);
    row.setValue(kTown, Value(QStringLiteral("Köln")));
    ASSERT_TRUE(session.commitAll());
    // Reads one row again by its key. The result tells whether the row still belongs in the list.
    EXPECT_TRUE(list.rereadRow(key));
    EXPECT_EQ(list.rowOfKey(key), 2);  // in place until the next refresh
    EXPECT_EQ(list.text(2, 1), QStringLiteral("Köln"));

    // Pending changes of another row keep the alias where it is.
    row.setValue(kTown, Value(QStringLiteral("Bonn")));
    list.setCurrentRow(3);
    // The alias holds the unsaved "Bonn", so opening row 3 under it has to throw rather than drop
    // that change.
    EXPECT_THROW(list.openRow(session, QStringLiteral("edit")), db::DbError);
    list.setCurrentRow(2);
    // Opening the same row again gives back the same cursor with its unsaved value intact.
    EXPECT_EQ(&list.openRow(session, QStringLiteral("edit")), &row);
    EXPECT_EQ(row.value(kTown), Value(QStringLiteral("Bonn")));

    // Saved out of the list's condition: the row leaves the list.
    row.setValue(kAmount, Value(1.0));
    ASSERT_TRUE(session.commitAll());
    // 1.0 is not above 3.0, so the saved row no longer meets the condition. The false only reports
    // this; taking the row out is left to removeRow.
    EXPECT_FALSE(list.rereadRow(key));
    list.removeRow(2);
    EXPECT_EQ(list.rowOfKey(key), -1);
    // The position stays, and the row that moved up into it is now the current one.
    EXPECT_EQ(list.currentRow(), 2);

    // A row deleted elsewhere cannot be opened.
    auto other = scratch->connect();
    // The list is not refreshed after this and still has the row, so openRow itself has to notice
    // that the row is gone.
    other->exec(QStringLiteral("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(other->trueLiteral()),
                {list.currentKey()});
    try {
        // A new alias, so that pending changes under "edit" cannot be the reason for the refusal.
        list.openRow(session, QStringLiteral("other"));
        ADD_FAILURE() << "opened a deleted row";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    }
}

TEST_P(ListCursorTest, RefusesFieldsAListCannotShow) {
    ListSpec s = spec();
    s.columns << QStringLiteral("adr_gbild");
    // The constructor already refuses the General field; no page has to be fetched first.
    EXPECT_THROW(ListCursor(*db, s), db::DbError);
    // Starting from a new spec drops adr_gbild again, which leaves the unknown sort field as the
    // only reason to refuse.
    s = spec({{QStringLiteral("adr_nix"), false}});
    try {
        ListCursor list(*db, s);
        ADD_FAILURE() << "sorted by an unknown field";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Feld adr_nix gibt es in adresse nicht."));
    }
}

// Each test of the fixture runs once per engine that test::engines() returns, so the engines
// covered are decided there.
INSTANTIATE_TEST_SUITE_P(Engines, ListCursorTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
