/*
 * Exercises db::Cursor through a DataSession against a real database, with the whole suite
 * repeated for each engine under test. The fixture stores three "adresse" rows first, and the row
 * counts, positions and keys expected later build on them. Tests edit the buffered rows of a
 * cursor, save with commitAll, and then look at the result through a fresh session or plain SQL,
 * so that the buffer under test is not its own witness. Where a read has to fail, a second
 * connection renames the table away and later back.
 */
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/db/FixtureDbTest.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/DbError.h"

#include <QSqlQuery>
#include <cmath>

#include <gtest/gtest.h>
#include <functional>

using namespace mivo;
using db::FieldState;
using db::Value;

namespace {

// Leaves Meyer, Abel and Zander stored in that order, which is deliberately not alphabetical: an
// ordered cursor has to rearrange them, while an unordered one is expected to start at Meyer.
class CursorTest : public test::FixtureDbTest {
protected:
    // The base SetUp has to come first, because the session below is built on db. The session ends
    // with this method, so each test opens its own and starts without pending changes.
    void SetUp() override {
        test::FixtureDbTest::SetUp();
        db::DataSession s(*db);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"));
        for (const char* name : {"Meyer", "Abel", "Zander"}) {
            c.append();
            // append() makes the new row the current one, so setValue needs no navigation before
            // it.
            c.setValue(QStringLiteral("adr_cname"), Value(name));
        }
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // half-filled table.
        ASSERT_TRUE(s.commitAll());
    }
};

// At namespace scope these names can be used by lambdas that capture nothing, such as the locate
// predicates and the fetch table below.
const QString kName = QStringLiteral("adr_cname");
const QString kAnzahl = QStringLiteral("adr_ianzahl");

}  // namespace

// A result cursor built row by row reads like a fetched one: no edit state, nothing to commit;
// fields the values leave out keep their empty value.
TEST_P(CursorTest, ARowAppendedAsReadHasNoEditState) {
    db::DataSession s(*db);
    db::Cursor& c = s.createCursor(QStringLiteral("ergebnis"), {{QStringLiteral("name"), db::FieldType::Character, 20, 0, {}, {}},
                                                                {QStringLiteral("menge"), db::FieldType::Numeric, 10, 2, {}, {}}});
    // One value for two fields: "Rohr" goes to the first, "menge" gets none and must read as zero.
    // The row also becomes current, hence position 0 without a call to first().
    c.appendAsRead({Value("Rohr")});
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.position(), 0);
    EXPECT_EQ(c.value(QStringLiteral("name")), Value("Rohr"));
    EXPECT_TRUE(c.value(QStringLiteral("menge")).toDecimal().isZero());
    EXPECT_EQ(c.fieldState(QStringLiteral("name")), FieldState::Unchanged);
    EXPECT_FALSE(c.hasPendingChanges());
}

TEST_P(CursorTest, FieldStatesFollowEditAppendDeleteRecallAndRevert) {
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    ASSERT_EQ(c.rowCount(), 3);
    c.first();
    // One mark for each field and one more for the deletion state of the row, all '1' as long as
    // nothing was touched.
    const QString unchanged = QString(c.fieldCount() + 1, QLatin1Char('1'));
    EXPECT_EQ(c.fieldStates(), unchanged);

    // edit: the field is changed, its old value kept; setting it back clears the mark
    c.setValue(kName, Value("Meier"));
    EXPECT_EQ(c.fieldState(kName), FieldState::Changed);
    EXPECT_EQ(c.oldValue(kName), Value("Meyer"));
    EXPECT_TRUE(c.hasPendingChanges());
    // Trailing blanks do not count as a difference, so "Meyer  " is the old value again and the
    // row stops being pending.
    c.setValue(kName, Value("Meyer  "));
    EXPECT_EQ(c.fieldState(kName), FieldState::Unchanged);
    EXPECT_FALSE(c.hasPendingChanges());

    // append: key set (4), others appended (3), defaults filled without a mark of their own
    const qint64 id = c.appendWithDefaults();
    // The key is handed out at append time, before any save, and has to lie beyond the three
    // stored rows.
    EXPECT_GT(id, 3);
    EXPECT_EQ(c.fieldStates().left(3), QStringLiteral("343"));
    EXPECT_EQ(c.value(QStringLiteral("adr_cort")), Value("Berlin"));
    c.setValue(kName, Value("Neu"));
    EXPECT_EQ(c.fieldState(kName), FieldState::AppendedChanged);
    // Positions count from 0, so the row appended after the three stored ones is at 3.
    EXPECT_EQ(c.position(), 3);

    // delete and recall an existing row: only the deletion mark changes
    c.go(1);
    c.markDeleted();
    EXPECT_EQ(c.deletionState(), FieldState::Changed);
    EXPECT_TRUE(c.rowHasChanges(1));
    c.recall();
    EXPECT_EQ(c.deletionState(), FieldState::Unchanged);
    EXPECT_FALSE(c.rowHasChanges(1));

    // revert: the edit goes back, the appended row disappears
    c.go(2);
    c.setValue(kAnzahl, Value(5));
    // Rows 2 (edited) and 3 (appended) are both pending here. Row 1 no longer is, since its
    // deletion was recalled, so the lowest pending row is 2.
    EXPECT_EQ(c.firstModifiedRow(), 2);
    // The changes sit in two rows while row 2 is current, so the scope must cover all rows: 4 rows
    // become 3 and the 5 in row 2 becomes 0 again.
    c.revert(db::CommitScope::AllRows);
    EXPECT_EQ(c.rowCount(), 3);
    EXPECT_FALSE(c.hasPendingChanges());
    c.go(2);
    EXPECT_EQ(c.value(kAnzahl), Value(0));
    EXPECT_EQ(c.fieldStates(), unchanged);
}

TEST_P(CursorTest, RequeryIsRefusedWhileChangesArePending) {
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    c.first();
    c.setValue(kName, Value("Geändert"));
    // Written past the cursor, straight to the table. A buffer that still shows 0 was not
    // refilled, one that shows 9 was.
    db->exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_ianzahl\" = 9"));
    // Refusal is a false return, not an exception; a caller that ignores the result goes on with
    // the old rows.
    EXPECT_FALSE(c.requery());
    EXPECT_EQ(c.value(kName), Value("Geändert"));  // nothing lost
    EXPECT_EQ(c.value(kAnzahl), Value(0));
    // Only the current row was edited, so the call without a scope is enough to make the requery
    // acceptable.
    c.revert();
    EXPECT_TRUE(c.requery());
    c.first();
    EXPECT_EQ(c.value(kAnzahl), Value(9));
    // a newly appended row is pending as well
    c.append();
    // The row was appended but no field was set: the append alone blocks the requery.
    EXPECT_FALSE(c.requery());
}

TEST_P(CursorTest, OrderSeekAndLocate) {
    db::DataSession s(*db);
    db::OpenSpec spec;
    // The seeks further down name no order of their own; the cursor is opened with this one.
    spec.order = QStringLiteral("cname");
    db::Cursor& c = s.openTable(QStringLiteral("adresse"), QStringLiteral("adr"), spec);
    QStringList names;
    // first() and next() return false once there is no row to stand on, which ends the walk.
    for (bool ok = c.first(); ok; ok = c.next())
        names << c.value(kName).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Abel"), QStringLiteral("Meyer"), QStringLiteral("Zander")}));

    EXPECT_TRUE(c.seek({Value("Zander   ")}));  // trailing blanks do not matter
    EXPECT_EQ(c.value(kName), Value("Zander"));
    EXPECT_FALSE(c.seek({Value("Zan")}));  // exact, not a prefix
    // A failed seek does not stay on the previous row but ends at eof, so a caller must check the
    // result before reading values.
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.seek({Value("Zan")}, {}, true));  // unless asked for
    EXPECT_EQ(c.value(kName), Value("Zander"));
    // Asking for a prefix match does not relax the case: "zan" does not find "Zander".
    EXPECT_FALSE(c.seek({Value("zan")}, {}, true));

    // The predicate receives a cursor standing on the row being tried, so a plain value() call
    // reads that row.
    EXPECT_TRUE(c.locate([](const db::Cursor& x) { return x.value(kName).toString().startsWith(u'M'); }));
    EXPECT_EQ(c.value(kName), Value("Meyer"));

    // a row outside the buffer is fetched by its key
    db::Cursor& one = s.openTable(QStringLiteral("adresse"), QStringLiteral("one"),
                                  db::OpenSpec::byKey(kName, QStringLiteral("Abel")));
    ASSERT_EQ(one.rowCount(), 1);
    c.first();
    // The comma operator makes the seek happen before id() is read, so the key is Zander's and not
    // that of the row first() went to.
    const qint64 zander = (c.seek({Value("Zander")}), c.id());
    EXPECT_TRUE(one.locateById(zander));
    EXPECT_EQ(one.value(kName), Value("Zander"));
    // The fetched row joins the buffer beside Abel instead of replacing it: 1 row becomes 2,
    // although Zander does not match the filter the cursor was opened with.
    EXPECT_EQ(one.rowCount(), 2);

    // an alias already open is returned unchanged
    EXPECT_EQ(&s.openTable(QStringLiteral("adresse"), QStringLiteral("ONE")), &one);
    // "ONE" finds "one", so case does not matter in an alias. Opening without a filter would have
    // read 3 rows; the count of 2 shows that the cursor was not read anew.
    EXPECT_EQ(one.rowCount(), 2);
}

namespace {
// What a failing fetch must leave untouched.
std::string snapshot(const db::Cursor& c) {
    // Position, pending state and filter are recorded besides the values, because a requery with a
    // new spec could replace the filter before its read fails.
    QStringList parts{QString::number(c.rowCount()), QString::number(c.position()),
                      c.hasPendingChanges() ? QStringLiteral("pending") : QStringLiteral("clean"), c.openSpec().where};
    for (const QVariant& p : c.openSpec().params)
        parts << p.toString();
    // Reads by row and field number, so taking the snapshot does not move the cursor it describes.
    for (int r = 0; r < c.rowCount(); ++r)
        for (int f = 0; f < c.fieldCount(); ++f)
            parts << c.value(r, f).toString();
    return parts.join(u'|').toStdString();
}
}  // namespace

// Each case opens its cursors, makes its edits, takes snapshots and then runs one fetch while the
// table is renamed away. The fetch must throw and change neither cursor; with the table back, the
// pending edit must still be saved and the same fetch must succeed.
TEST_P(CursorTest, AFailingFetchLeavesRowsAndPendingEditsAsTheyWere) {
    struct Case {
        const char* path;
        // Must stay false for the cases that requery the table cursor itself: with an edit
        // pending, requery returns false instead of reading, and the expected exception would not
        // come.
        bool tableEdit;  // a pending edit of the table cursor that the next save must write
        bool queryEdit;  // a local edit of the query cursor
        // "outside" is the key of Zander, a stored row that the table cursor of the case does not
        // hold.
        std::function<void(db::DataSession&, db::Cursor& adr, db::Cursor& query, qint64 outside)> fetch;
    };
    // Sorted by name, so row 1 of the query cursor is Meyer. The last case runs this same text
    // again under the same alias to refill the open cursor.
    const QString querySql = QStringLiteral("SELECT \"adr_cname\", \"adr_ianzahl\" FROM \"adresse\" ORDER BY \"adr_cname\"");
    const Case cases[] = {
        {"locateById of a row outside the buffer", true, false,
         [](db::DataSession&, db::Cursor& adr, db::Cursor&, qint64 outside) { adr.locateById(outside); }},
        {"requery", false, false, [](db::DataSession&, db::Cursor& adr, db::Cursor&, qint64) { adr.requery(); }},
        {"requery with new values", false, false,
         [](db::DataSession&, db::Cursor& adr, db::Cursor&, qint64) { adr.requery(QVariantList{QStringLiteral("Abel")}); }},
        {"requery with a new filter and order", false, false,
         [](db::DataSession&, db::Cursor& adr, db::Cursor&, qint64) {
             // Another key and an added order, compared with the "Meyer" filter adr was opened
             // with. If the failed requery kept any of the new filter, the snapshot would differ.
             db::OpenSpec spec = db::OpenSpec::byKey(kName, QStringLiteral("Zander"));
             spec.order = QStringLiteral("cname");
             adr.requery(spec);
         }},
        {"requery of a query cursor", true, false,
         [](db::DataSession&, db::Cursor&, db::Cursor& query, qint64) { query.requery(); }},
        {"select refilling an open query cursor", true, true,
         [&](db::DataSession& s, db::Cursor&, db::Cursor&, qint64) { s.select(QStringLiteral("curq"), querySql); }},
    };
    // The rename goes through a connection of its own, so the session under test meets the missing
    // table only when it runs a statement.
    auto other = scratch->connect();
    const auto renameTable = [&](const char* from, const char* to) {
        other->exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(QLatin1String(from), QLatin1String(to)));
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        db::DataSession s(*db);
        // Opened just to learn Zander's key and closed again at once, which leaves the session
        // with the two cursors the case is about.
        const qint64 outside = s.openTable(QStringLiteral("adresse"), QStringLiteral("alle"), db::OpenSpec::byKey(kName, QStringLiteral("Zander"))).id();
        s.close(QStringLiteral("alle"));
        db::Cursor& adr = s.openTable(QStringLiteral("adresse"), QStringLiteral("adr"), db::OpenSpec::byKey(kName, QStringLiteral("Meyer")));
        ASSERT_EQ(adr.rowCount(), 1);
        db::Cursor& query = s.select(QStringLiteral("curq"), querySql);
        if (k.tableEdit)
            adr.setValue(kAnzahl, Value(7));
        if (k.queryEdit) {
            query.go(1);
            query.setValue(kName, Value("lokal"));
        }
        // Taken after the edits and the move to row 1, so the comparison covers pending values and
        // position too.
        const std::string adrBefore = snapshot(adr), queryBefore = snapshot(query);

        renameTable("adresse", "adresse_weg");
        EXPECT_THROW(k.fetch(s, adr, query, outside), db::DbError);
        EXPECT_EQ(snapshot(adr), adrBefore);
        EXPECT_EQ(snapshot(query), queryBefore);
        if (k.tableEdit) {
            // The save reports that it could not write, and keeps the edit for the next try.
            const db::CommitResult failed = s.commitAll();
            // Unlike the fetches, a save reports failure in its result and does not throw, so
            // callers have to look at ok and error.
            EXPECT_FALSE(failed.ok);
            EXPECT_FALSE(failed.error.isEmpty());
            EXPECT_TRUE(adr.hasPendingChanges());
        }
        renameTable("adresse_weg", "adresse");
        if (k.tableEdit) {
            const db::CommitResult saved = s.commitAll();
            EXPECT_TRUE(saved.ok) << saved.error.toStdString();
            // In the last case the query cursor carries an edit as well, yet only the row of the
            // table cursor counts as written.
            EXPECT_EQ(saved.written, 1);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"adr_ianzahl\" FROM \"adresse\" WHERE \"adr_cname\" = 'Meyer'")).toInt(), 7);
            // Puts back the 0 the next case starts from. If 7 stayed stored, setting 7 again would
            // be no change, nothing would be pending and the checks on the save would fail.
            db->exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_ianzahl\" = 0"));
        }
        // The same path works again once the table is back.
        EXPECT_NO_THROW(k.fetch(s, adr, query, outside));
    }
}

// A cursor opened or requeried for no rows is the table's cursor without asking the table: it
// opens and empties while the table cannot be read, takes a new row, and finds the stored rows
// on its next requery.
TEST_P(CursorTest, ACursorOfNoRowsDoesNotAskTheTable) {
    db::DataSession s(*db);
    // Opened while the table is still readable, so that it has three rows to lose in the requery
    // for none.
    db::Cursor& voll = s.openTable(QStringLiteral("adresse"), QStringLiteral("voll"));
    ASSERT_EQ(voll.rowCount(), 3);
    auto other = scratch->connect();
    other->exec(QStringLiteral("ALTER TABLE \"adresse\" RENAME TO \"adresse_weg\""));
    // A pointer, because the open happens inside the assertion macro and the cursor is needed
    // after it.
    db::Cursor* leer = nullptr;
    ASSERT_NO_THROW(leer = &s.openTable(QStringLiteral("adresse"), QStringLiteral("leer"), db::OpenSpec::none()));
    EXPECT_TRUE(leer->eof());
    EXPECT_EQ(leer->rowCount(), 0);
    // The fields are known although the table cannot be read at this moment.
    EXPECT_TRUE(leer->hasField(kName));
    EXPECT_NO_THROW(voll.requery(db::OpenSpec::none()));
    EXPECT_EQ(voll.rowCount(), 0);
    // The counterpart: a filter that could match rows does have to ask the table, and fails.
    EXPECT_THROW(voll.requery(db::OpenSpec::byKey(kName, QStringLiteral("Abel"))), db::DbError);
    other->exec(QStringLiteral("ALTER TABLE \"adresse_weg\" RENAME TO \"adresse\""));
    // The table is back by now. A cursor opened for no rows still takes and saves a new row like
    // any other.
    leer->append();
    leer->setValue(kName, Value("Neu"));
    ASSERT_TRUE(s.commitAll().ok);
    ASSERT_TRUE(voll.requery(db::OpenSpec::byKey(kName, QStringLiteral("Neu"))));
    EXPECT_EQ(voll.rowCount(), 1);
    // Possible only because the save cleared the pending append; before it, the requery would have
    // been refused.
    ASSERT_TRUE(leer->requery(db::OpenSpec::byKey(kName, QStringLiteral("Abel"))));
    ASSERT_TRUE(leer->first());
    EXPECT_EQ(leer->value(kName), Value("Abel"));
}

TEST_P(CursorTest, SoftDeleteHidesRowsUnlessAScopeShowsThem) {
    {
        // This session is limited to the block, so the checks after it see only what was stored.
        db::DataSession s(*db);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"));
        ASSERT_TRUE(c.locate([](const db::Cursor& x) { return x.value(kName) == Value("Abel"); }));
        c.markDeleted();
        // navigation passes over the deleted row already in the buffer
        int visible = 0;
        // The buffer still holds the deleted row, but the walk visits only the other two.
        for (bool ok = c.first(); ok; ok = c.next())
            ++visible;
        EXPECT_EQ(visible, 2);
        ASSERT_TRUE(s.commitAll());
    }
    // the row is still stored, marked
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\"")).toInt(), 3);

    db::DataSession s(*db);
    // A new session leaves the marked row out when reading, so 2 of the 3 stored rows arrive.
    EXPECT_EQ(s.openTable(QStringLiteral("adresse")).rowCount(), 2);
    // The result is kept in a variable because deleted rows are shown for as long as the scope
    // object lives.
    auto scope = s.showDeleted();
    // Needs an alias of its own: an alias already open is handed back as it is, with its two rows.
    db::Cursor& all = s.openTable(QStringLiteral("adresse"), QStringLiteral("all"));
    ASSERT_EQ(all.rowCount(), 3);
    ASSERT_TRUE(all.locate([](const db::Cursor& x) { return x.isDeleted(); }));
    EXPECT_EQ(all.value(kName), Value("Abel"));
    all.recall();
    ASSERT_TRUE(s.commitAll());
    db::DataSession later(*db);
    // Recalling removed the stored mark, so Abel counts again for an ordinary open.
    EXPECT_EQ(later.openTable(QStringLiteral("adresse")).rowCount(), 3);
}

TEST_P(CursorTest, QueryAndLocalCursorsAreEditableButNeverWrittenBack) {
    db::DataSession s(*db);
    // The parameter takes the place of the question mark and leaves Meyer out, so Abel and Zander
    // remain.
    db::Cursor& q = s.select(QStringLiteral("curnamen"),
                             QStringLiteral("SELECT \"adr_cname\", \"adr_nid\" * 2 AS doppelt, \"adr_dgeb\", "
                                            "\"adr_nbetrag\" FROM \"adresse\" "
                                            "WHERE \"adr_cname\" <> ? ORDER BY \"adr_cname\""),
                             {QStringLiteral("Meyer")});
    ASSERT_EQ(q.rowCount(), 2);
    q.first();
    EXPECT_EQ(q.value(kName), Value("Abel"));
    // The keys differ with the engine or the run, but a doubled key is even in any case, which is
    // enough to show that the computed column arrives.
    EXPECT_EQ(q.value(QStringLiteral("doppelt")).toInt() % 2, 0);
    // columns named like fields are typed by the layout: the empty date is empty on both engines
    EXPECT_EQ(q.value(QStringLiteral("adr_dgeb")).type(), db::FieldType::Date);
    EXPECT_TRUE(q.value(QStringLiteral("adr_dgeb")).isEmpty());
    EXPECT_EQ(q.value(QStringLiteral("adr_nbetrag")).toString(), QStringLiteral("0.00"));
    q.setValue(kName, Value("Lokal"));
    // The edit shows in the cursor, but it does not make the session pending, and the save below
    // succeeds without storing "Lokal".
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_TRUE(s.commitAll());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\" WHERE \"adr_cname\" = 'Lokal'")).toInt(), 0);

    db::Cursor& local = s.createCursor(QStringLiteral("curauswahl"),
                                       {test::field("auswahl", db::FieldType::Logical),
                                        test::field("text", db::FieldType::Character, 5)});
    local.append();
    local.setValue(QStringLiteral("text"), Value("abcdefg"));
    // The field is 5 characters wide, so "abcdefg" is cut to "abcde" when it is set, without an
    // error.
    EXPECT_EQ(local.value(QStringLiteral("text")), Value("abcde"));
    // The index is added after the row was filled, and must cover rows that already exist.
    local.addIndex(QStringLiteral("text"), {QStringLiteral("text")});
    EXPECT_TRUE(local.seek({Value("abcde")}, QStringLiteral("text")));
    // Aliases come in the order in which the cursors were made.
    EXPECT_EQ(s.aliases(), (QStringList{QStringLiteral("curnamen"), QStringLiteral("curauswahl")}));
}

// Guards against a row taking over a value from its neighbour when the two look alike. Each column
// changes at its own rows, for instance the amount between rows 1 and 2 but the name between rows
// 2 and 3.
TEST_P(CursorTest, RowsReadOneAfterAnotherKeepTheirOwnValues) {
    // Neighbouring rows that repeat, change and repeat again a value, with texts that differ
    // only in trailing blanks.
    const struct {
        const char* name;
        const char* betrag;
        int anzahl;
        double wert;
        const char* notiz;
    } rows[] = {{"Kurz", "1.50", 3, 0.0, "a"},  {"Kurz", "1.50", 3, 0.0, "a"}, {"Kurz", "2.50", 4, 0.5, "a "},
                {"Lang", "2.50", 4, 1.25, ""}, {"Kurz", "1.50", 3, 1.25, "a"}};
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    for (const auto& r : rows) {
        c.append();
        c.setValue(kName, Value(r.name));
        // parse() gives a result that must be dereferenced, which requires text that is a valid
        // number, as all amounts in the table above are.
        c.setValue(QStringLiteral("adr_nbetrag"), Value::numeric(*db::Decimal::parse(QString::fromLatin1(r.betrag)), 2));
        c.setValue(kAnzahl, Value(qint64(r.anzahl)));
        c.setValue(QStringLiteral("adr_bwert"), Value(r.wert));
        c.setValue(QStringLiteral("adr_mnotiz"), Value::memo(QString::fromLatin1(r.notiz)));
    }
    ASSERT_TRUE(s.commitAll());

    db::DataSession fresh(*db);
    db::Cursor& t = fresh.openTable(QStringLiteral("adresse"), {},
                                    db::OpenSpec{QStringLiteral("\"adr_cname\" IN ('Kurz', 'Lang')"), {}, {}, {}, false});
    // Fatal on purpose: the loop uses the row number as an index into rows, so both must have the
    // same length. The filter on the names keeps out the three fixture rows.
    ASSERT_EQ(t.rowCount(), int(std::size(rows)));
    for (int i = 0; i < t.rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.value(i, t.fieldIndex(kName)).toString(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(t.value(i, t.fieldIndex(QStringLiteral("adr_nbetrag"))).toDecimal().toString(),
                  QString::fromLatin1(rows[i].betrag));
        EXPECT_EQ(t.value(i, t.fieldIndex(kAnzahl)).toInt(), rows[i].anzahl);
        EXPECT_EQ(t.value(i, t.fieldIndex(QStringLiteral("adr_bwert"))).toDouble(), rows[i].wert);
        // Compared as plain strings, because "a" in row 1 and "a " in row 2 have to stay apart.
        EXPECT_EQ(t.value(i, t.fieldIndex(QStringLiteral("adr_mnotiz"))).toString(), QString::fromLatin1(rows[i].notiz));
    }

    // A query cursor keeps NULL apart from the empty text, also between equal neighbours.
    db::Cursor& q = fresh.select(
        QStringLiteral("curnull"),
        QStringLiteral("SELECT CASE WHEN \"adr_ianzahl\" = 3 THEN NULL ELSE '' END AS leer, \"adr_nid\" FROM \"adresse\" "
                       "WHERE \"adr_cname\" IN ('Kurz', 'Lang') ORDER BY \"adr_nid\""));
    ASSERT_EQ(q.rowCount(), int(std::size(rows)));
    for (int i = 0; i < q.rowCount(); ++i) {
        SCOPED_TRACE(i);
        // The counts run 3, 3, 4, 4, 3, so rows 0, 1 and 4 must be NULL and rows 2 and 3 the empty
        // text. Sorting by key keeps row i in line with rows[i].
        EXPECT_EQ(q.value(i, q.fieldIndex(QStringLiteral("leer"))).isNull(), rows[i].anzahl == 3);
    }
}

// Reads the table twice, once through a cursor and once through a bare QSqlQuery, and compares
// every field of every row. The driver's values pass through fromStorage, so both sides are of
// type Value.
TEST_P(CursorTest, RowsPastTheFirstReadAsTheDriverHandsThemOver) {
    // Every type, neighbours repeating, changing and coming back, texts beyond ASCII, a blob
    // with a zero byte, both zeros of a double: each buffered value equals the driver's own
    // reading of the column.
    const struct {
        const char* name;
        const char* betrag;
        qint64 anzahl;
        double wert;
        bool aktiv;
        QDate geb;
        const char* notiz;
        QByteArray bild;
    } rows[] = {{"Grüße", "1.50", 3, 0.0, true, QDate(2024, 2, 29), "ä", QByteArray("\0x", 2)},
                {"Grüße", "1.50", 3, -0.0, true, QDate(2024, 2, 29), "ä", QByteArray("\0x", 2)},
                {"Grüßen", "-2.50", -4, 1e-7, false, QDate(), "", QByteArray()},
                {"Grüße", "1.50", 3, 0.0, true, QDate(1, 1, 2), "ä", QByteArray("\0y", 2)},
                {"Ωmega", "0.00", 0, 0.0, false, QDate(), "zeile\r\nzwei", QByteArray("\xff", 1)},
                {"Ωmega", "0.00", 0, 0.0, false, QDate(), "zeile\r\nzwei", QByteArray("\xff", 1)}};
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    for (const auto& r : rows) {
        c.append();
        // The source texts hold characters beyond ASCII, so they are converted from UTF-8; the
        // amounts are pure ASCII and can use Latin-1.
        c.setValue(kName, Value(QString::fromUtf8(r.name)));
        c.setValue(QStringLiteral("adr_nbetrag"), Value::numeric(*db::Decimal::parse(QString::fromLatin1(r.betrag)), 2));
        c.setValue(kAnzahl, Value(r.anzahl));
        c.setValue(QStringLiteral("adr_bwert"), Value(r.wert));
        c.setValue(QStringLiteral("adr_lakt"), Value(r.aktiv));
        c.setValue(QStringLiteral("adr_dgeb"), Value(r.geb));
        // Derived from the date: 2024-02-29 gives 13:05:07 on that day, while an invalid date
        // gives an empty time stamp and so covers that case too.
        c.setValue(QStringLiteral("adr_tzeit"), Value(r.geb.isValid() ? QDateTime(r.geb, QTime(13, 5, 7)) : QDateTime()));
        c.setValue(QStringLiteral("adr_mnotiz"), Value::memo(QString::fromUtf8(r.notiz)));
        c.setValue(QStringLiteral("adr_gbild"), Value(r.bild));
    }
    ASSERT_TRUE(s.commitAll());

    const db::TableMeta& t = *catalog.table(QStringLiteral("adresse"));
    QStringList columns;
    // The select list follows the order of the table's fields, so column f of the driver's row and
    // field f of the cursor are the same field. readColumn takes the engine because the expression
    // may depend on it.
    for (const db::FieldMeta& f : t.fields)
        columns << db::readColumn(db->engine(), f);
    QSqlQuery driver = db->exec(QStringLiteral("SELECT %1 FROM \"adresse\" ORDER BY \"adr_nid\"").arg(columns.join(QStringLiteral(", "))));
    db::DataSession fresh(*db);
    // Sorted by the same key as the driver's query; without that, the two could not be walked in
    // step.
    db::Cursor& read = fresh.openTable(QStringLiteral("adresse"), {}, db::OpenSpec{{}, {}, {}, QStringLiteral("adr_nid"), false});
    // The three fixture rows are read as well, with the fields they never set, which adds rows of
    // empty values to the comparison.
    ASSERT_EQ(read.rowCount(), 3 + int(std::size(rows)));
    for (int r = 0; r < read.rowCount(); ++r) {
        // Advances the driver once for each cursor row; the first call moves it onto row 0.
        ASSERT_TRUE(driver.next());
        for (int f = 0; f < int(t.fields.size()); ++f) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", " << t.fields[std::size_t(f)].name.toStdString());
            const Value expected = db::fromStorage(t.fields[std::size_t(f)], driver.value(f));
            const Value got = read.value(r, f);
            EXPECT_TRUE(got == expected);
            // Equality alone would let differences in type, decimals, text or raw bytes pass, so
            // these are compared one by one.
            EXPECT_EQ(got.type(), expected.type());
            EXPECT_EQ(got.decimals(), expected.decimals());
            EXPECT_EQ(got.toString(), expected.toString());
            EXPECT_EQ(got.toBytes(), expected.toBytes());
            // 0.0 and -0.0 compare equal, and rows 0 and 1 of the table differ only in that sign,
            // so only the sign bit can tell them apart.
            EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(expected.toDouble()));
        }
    }
}

TEST_P(CursorTest, AReadFailingAfterItsFirstRowsIsRefused) {
    // The last row's value cannot be worked out: the read fails instead of ending early.
    db::DataSession s(*db);
    // The subtraction gives -9223372036854775808, whose absolute value is one more than a 64-bit
    // integer can hold, so the engine reports an overflow for Zander. The other rows yield 0. A
    // loop that took the error for the end of the data would return a short result instead of
    // throwing.
    EXPECT_THROW(s.select(QStringLiteral("curfehler"),
                          QStringLiteral("SELECT \"adr_cname\", CASE WHEN \"adr_cname\" = 'Zander' THEN "
                                         "abs(-9223372036854775807 - 1) ELSE 0 END AS x FROM \"adresse\"")),
                 db::DbError);
}

TEST_P(CursorTest, FieldsAreFoundByTheirNameInAnyCaseAndInAnyOrder) {
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    const std::vector<db::FieldMeta>& fields = c.fields();
    // Walked in order with the layout's own strings, backwards with copies, and out of order.
    for (int i = 0; i < int(fields.size()); ++i)
        EXPECT_EQ(c.fieldIndex(fields[std::size_t(i)].name), i);
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        EXPECT_EQ(c.fieldIndex(QString(fields[std::size_t(i)].name.toStdString().c_str())), i);
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"adr_cort", true}, {"ADR_CNAME", true}, {"Adr_Ianzahl", true}, {"adr_cname", true},
                 {"adr_fehlt", false}, {"ADR_FEHLT", false}, {"adr_cnam", false}, {"", false}, {"adr_cnäme", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString name = QString::fromUtf8(k.name);
        const int i = c.fieldIndex(name);
        // An unknown name gives a negative index, not an exception. A name one letter short, an
        // empty one and one with an umlaut must all miss.
        EXPECT_EQ(i >= 0, k.found);
        if (k.found) {
            EXPECT_EQ(fields[std::size_t(i)].name.compare(name, Qt::CaseInsensitive), 0);
        }
    }
}

// Cursors of one table share its name index and select list: a table whose fields changed
// meanwhile opens with the new layout, a cursor opened before keeps the one it read with.
TEST_P(CursorTest, ACursorOpenedAfterTheFieldsChangedReadsTheNewLayout) {
    db::DataSession s(*db);
    db::Cursor& vorher = s.openTable(QStringLiteral("adresse"), QStringLiteral("vorher"));
    const int felder = vorher.fieldCount();
    db->exec(QStringLiteral("ALTER TABLE adresse ADD COLUMN adr_cplz VARCHAR(10)"));
    db->exec(QStringLiteral("UPDATE adresse SET adr_cplz = '12345'"));
    // Changes the catalog's own entry in place, so the table object stays the same while its
    // fields grow. Anything remembered for this table has to be checked against the fields, not
    // just against the object.
    db::TableMeta& t = const_cast<db::TableMeta&>(*catalog.table(QStringLiteral("adresse")));
    t.fields.push_back(test::field("adr_cplz", db::FieldType::Character, 10));

    db::Cursor& nachher = s.openTable(QStringLiteral("adresse"), QStringLiteral("nachher"));
    ASSERT_EQ(nachher.fieldCount(), felder + 1);
    ASSERT_TRUE(nachher.first());
    EXPECT_EQ(nachher.value(QStringLiteral("adr_cplz")), Value("12345"));
    EXPECT_EQ(vorher.fieldCount(), felder);
    // The older cursor keeps its own layout, in which the new field does not exist.
    EXPECT_LT(vorher.fieldIndex(QStringLiteral("adr_cplz")), 0);
    // The new field was added at the end, so earlier ones keep their index in both layouts.
    EXPECT_EQ(vorher.fieldIndex(kName), nachher.fieldIndex(kName));

    // A field renamed in place: the next cursor finds it by its new name only.
    t.fields.back().name = QStringLiteral("adr_cplz2");
    db->exec(QStringLiteral("ALTER TABLE adresse RENAME COLUMN adr_cplz TO adr_cplz2"));
    db::Cursor& umbenannt = s.openTable(QStringLiteral("adresse"), QStringLiteral("umbenannt"));
    ASSERT_TRUE(umbenannt.first());
    EXPECT_EQ(umbenannt.value(QStringLiteral("adr_cplz2")), Value("12345"));
    EXPECT_LT(umbenannt.fieldIndex(QStringLiteral("adr_cplz")), 0);
}

// Runs every test above once for each engine that test::engines() returns, with EngineParamName
// supplying the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, CursorTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
