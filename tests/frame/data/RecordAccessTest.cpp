/*
 * Tests the helpers that create records, open filtered cursors, run queries and read the server's
 * time, once per engine. The fixture adds five order positions by plain SQL, and most row counts
 * below rest on them. A session keeps its cursors under alias names, so a later call with the same
 * alias meets the cursor of an earlier one. The query tests check both the result and that the
 * data is unchanged after a refused statement.
 */
#include "frame/data/RecordAccess.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/db/FixtureDbTest.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;

namespace {

class RecordAccessTest : public test::FixtureDbTest {
protected:
    void SetUp() override {
        // The base class provides db, so it has to run before the inserts.
        test::FixtureDbTest::SetUp();
        // positions of two orders and one without, with keys that exist before any draw
        int id = 100;
        // Gives keys 101 to 103 to order 1, 104 to order 2 and 105 to no order. The values stand
        // in a braced list, which is evaluated from left to right, so the later uses of id see the
        // increased value.
        for (int order : {1, 1, 1, 2, 0})
            db->exec(QStringLiteral("INSERT INTO \"auftragpos\" (\"apo_nid\", \"apo_naufid\", \"apo_npos\", \"apo_ctext\") "
                                    "VALUES (?, ?, ?, ?)"),
                     {++id, order, id, QStringLiteral("Pos %1").arg(id)});
    }
};

const QString kPos = QStringLiteral("auftragpos");

}  // namespace

TEST_P(RecordAccessTest, NeuerDatensatzAppendsARowWithANewKeyAndTheDefaults) {
    db::DataSession s(*db);
    const qint64 key = frame::neuer_datensatz(s, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    db::Cursor* c = s.cursor(QStringLiteral("adresse"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rowCount(), 1);
    EXPECT_EQ(c->id(), key);
    EXPECT_NE(key, 0);
    // The test never sets a city; the value comes from the field's default.
    EXPECT_EQ(c->value(QStringLiteral("adr_cort")), Value("Berlin"));
    // The new key is written into the appended row, so the field counts as changed and not merely
    // as appended.
    EXPECT_EQ(c->fieldState(QStringLiteral("adr_nid")), db::FieldState::AppendedChanged);

    // key only: nothing appended, a fresh key each time
    const qint64 free1 = frame::neuer_datensatz(s, QStringLiteral("adresse"), QStringLiteral("adr_nid"), false, {},
                                                false, true);
    const qint64 free2 = frame::neuer_datensatz(s, QStringLiteral("adresse"), QStringLiteral("adr_nid"), false, {},
                                                false, true);
    EXPECT_EQ(c->rowCount(), 1);
    EXPECT_NE(free1, free2);
    EXPECT_NE(free1, key);

    // a copy cursor of positions draws from the real table: no clash with its existing rows
    db::Cursor& copy = s.createCursor(QStringLiteral("poskopie"), catalog.table(kPos)->fields);
    const qint64 copyKey = frame::neuer_datensatz(s, QStringLiteral("poskopie"), QStringLiteral("apo_nid"), false, kPos);
    // The fixture's rows were inserted with fixed keys, so a draw that started counting at 1 would
    // run into them.
    EXPECT_GT(copyKey, 105);
    EXPECT_EQ(copy.value(QStringLiteral("apo_nid")), Value(copyKey));

    // a second workstation drawing at the same time gets other keys
    auto other = scratch->connect();
    other->setCatalog(&catalog);
    db::DataSession s2(*other);
    // None of the appended rows has been saved. The keys can differ only if a draw claims its key
    // at once and does not just look at the highest stored one.
    const qint64 k2 = frame::neuer_datensatz(s2, kPos, QStringLiteral("apo_nid"));
    const qint64 k1 = frame::neuer_datensatz(s, kPos, QStringLiteral("apo_nid"));
    EXPECT_NE(k1, k2);
    EXPECT_NE(k1, copyKey);
    EXPECT_NE(k2, copyKey);
}

TEST_P(RecordAccessTest, UseTableFiltersByKeyAndSqlRequeryFetchesAgain) {
    db::DataSession s(*db);
    db::Cursor& none = frame::use_table(s, kPos, QStringLiteral("curpos"), QStringLiteral("apo_naufid"), QVariant(0));
    EXPECT_EQ(none.rowCount(), 0);  // an empty value gives no rows, not those with an empty key
    // The cursor remembers its key field from the opening; a requery supplies only the new value.
    // The reference stays valid while the rows are replaced.
    EXPECT_TRUE(frame::sql_requery(s, QStringLiteral("curpos"), 1));
    EXPECT_EQ(none.rowCount(), 3);
    EXPECT_TRUE(frame::sql_requery(s, QStringLiteral("curpos"), 2));
    EXPECT_EQ(none.rowCount(), 1);

    // an alias already open stays as it is
    none.setValue(QStringLiteral("apo_ctext"), Value("ungespeichert"));
    // Asks for order 1, which has three rows, but the open cursor still shows the single row of
    // order 2 with its unsaved text.
    db::Cursor& again = frame::use_table(s, kPos, QStringLiteral("curpos"), QStringLiteral("apo_naufid"), 1);
    EXPECT_EQ(&again, &none);
    EXPECT_EQ(again.rowCount(), 1);
    EXPECT_FALSE(frame::sql_requery(s, QStringLiteral("curpos"), 1));  // pending changes are kept
    EXPECT_EQ(again.value(QStringLiteral("apo_ctext")), Value("ungespeichert"));

    EXPECT_EQ(frame::use_table(s, kPos).rowCount(), 5);  // no key field: the whole table
    // Both conditions must hold: order 1 and position 102. The requery below passes its values in
    // the same order as the fields here.
    db::Cursor& view = frame::use_view(s, kPos, QStringLiteral("curview"), QStringLiteral("apo_naufid"), 1,
                                       QStringLiteral("apo_npos"), 102);
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(view.value(QStringLiteral("apo_ctext")), Value("Pos 102"));
    EXPECT_TRUE(frame::sql_requery(s, QStringLiteral("curview"), 1, 103));
    EXPECT_EQ(view.value(QStringLiteral("apo_ctext")), Value("Pos 103"));
    // key values are compared as stored: trailing blanks do not count
    db::Cursor& byText = frame::use_table(s, kPos, QStringLiteral("curtext"), QStringLiteral("apo_ctext"),
                                          QStringLiteral("Pos 104   "));
    EXPECT_EQ(byText.rowCount(), 1);
}

TEST_P(RecordAccessTest, QueriesBindTheirParametersAndRefuseWrites) {
    db::DataSession s(*db);
    // No alias is passed, so INTO CURSOR in the statement names the result. The return value is
    // the number of rows.
    EXPECT_EQ(frame::execute(s, QStringLiteral("SELECT * FROM \"auftragpos\" WHERE \"apo_naufid\" = ? INTO CURSOR curerg"),
                             {}, {1}),
              3);
    ASSERT_NE(s.cursor(QStringLiteral("curerg")), nullptr);

    // Pasted into the statement, this text would make the condition true for every row; bound as a
    // value it equals none of the stored texts.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    QVariantMap vars{{QStringLiteral("nAuf"), 1}, {QStringLiteral("cText"), hostile}};
    // Names are matched without regard to case, as ?nauf finds nAuf. The ?kein stands inside
    // quotes, so it is plain text and needs no value.
    EXPECT_EQ(frame::mivosqlexec(s, QStringLiteral("SELECT \"apo_ctext\" FROM \"auftragpos\" "
                                                   "WHERE \"apo_naufid\" = ?nauf AND \"apo_ctext\" <> ?cText "
                                                   "AND \"apo_ctext\" <> '?kein'"),
                                 QStringLiteral("curtexte"), vars),
              3);
    EXPECT_EQ(frame::mivosqlexec(s, QStringLiteral("SELECT * FROM \"auftragpos\" WHERE \"apo_ctext\" = ?cText"),
                                 QStringLiteral("curtexte"), vars),
              0);  // the value is data, never SQL

    struct Bad {
        const char* what;
        QString sql;
    };
    // The first entry fails because vars has no nPos: a missing parameter is an error and is not
    // taken as empty.
    const Bad bad[] = {
        {"unknown name", QStringLiteral("SELECT * FROM \"auftragpos\" WHERE \"apo_npos\" = ?nPos")},
        {"update", QStringLiteral("UPDATE \"auftragpos\" SET \"apo_ctext\" = 'x'")},
        {"write inside WITH", QStringLiteral("WITH d AS (DELETE FROM \"auftragpos\" RETURNING *) SELECT * FROM d")},
    };
    for (const Bad& b : bad) {
        try {
            frame::mivosqlexec(s, b.sql, QStringLiteral("cur"), vars);
            ADD_FAILURE() << b.what;
        } catch (const db::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << b.what;
        }
    }
    // The five texts still begin with Pos, so neither the update nor the delete took effect.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftragpos\" WHERE \"apo_ctext\" LIKE 'Pos%'")).toInt(), 5);
}

TEST_P(RecordAccessTest, QueriesRunReadOnlyOnTheEngineAndOneStatementAtATime) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    if (pg) {
        // A sequence and a function that writes, which no text check can see.
        db->exec(QStringLiteral("CREATE SEQUENCE \"zaehler\""));
        db->exec(QStringLiteral("CREATE FUNCTION \"schreibe\"() RETURNS integer LANGUAGE plpgsql AS $f$ BEGIN "
                                "UPDATE \"auftragpos\" SET \"apo_ctext\" = 'weg'; RETURN 1; END $f$"));
    }
    struct Case {
        const char* statement;
        bool pgOnly;
        int rows;  // -1: refused
    };
    // A semicolon may end a statement but not be followed by another one, and inside a quoted text
    // it does not count. Reading last_value leaves the sequence alone, so it is allowed, while
    // nextval and setval are refused.
    const Case cases[] = {
        {"SELECT * INTO \"kopie\" FROM \"auftragpos\"", false, -1},
        {"SELECT \"apo_nid\" INTO TEMP \"kopie\" FROM \"auftragpos\"", false, -1},
        {"WITH d AS (DELETE FROM \"auftragpos\" RETURNING *) SELECT * FROM d", false, -1},
        {"WITH n AS (INSERT INTO \"auftragpos\" (\"apo_nid\") VALUES (900) RETURNING *) SELECT * FROM n", false, -1},
        {"SELECT 1; DELETE FROM \"auftragpos\"", false, -1},
        {"SELECT 1; SELECT 2", false, -1},
        {"SELECT nextval('zaehler')", true, -1},
        {"SELECT setval('zaehler', 50)", true, -1},
        {"SELECT 1; COMMIT; SELECT setval('zaehler', 50)", true, -1},
        {"SELECT \"schreibe\"()", true, -1},
        {"SELECT * FROM \"auftragpos\" WHERE \"apo_naufid\" = 1;", false, 3},
        {"SELECT * FROM \"auftragpos\" WHERE \"apo_ctext\" <> 'a;b' INTO CURSOR curx", false, 5},
        {"WITH e AS (SELECT * FROM \"auftragpos\" WHERE \"apo_naufid\" = 2) SELECT * FROM e", false, 1},
        {"VALUES (1), (2)", false, 2},
        {"SELECT \"last_value\" FROM \"zaehler\"", true, 1},
    };
    db::DataSession s(*db);
    const auto countOf = [&](const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInt(); };
    for (const Case& c : cases) {
        if (c.pgOnly && !pg)
            continue;
        // Both entry points have to refuse and accept the same statements.
        for (bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.statement) + (named ? " (mivosqlexec)" : " (execute)"));
            const QString sql = QString::fromUtf8(c.statement);
            // Wrapped in a lambda so that the same call can be made outside the try block for
            // accepted statements and inside it for refused ones.
            const auto run = [&] {
                return named ? frame::mivosqlexec(s, sql, QStringLiteral("cur")) : frame::execute(s, sql, QStringLiteral("cur"));
            };
            if (c.rows >= 0) {
                EXPECT_EQ(run(), c.rows);
                continue;
            }
            try {
                run();
                ADD_FAILURE() << "not refused";
            } catch (const db::DbError& e) {
                EXPECT_FALSE(e.message().isEmpty());
            }
        }
    }
    // Nothing was written, nothing created.
    EXPECT_FALSE(db->tableExists(QStringLiteral("kopie")));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM \"auftragpos\" WHERE \"apo_ctext\" LIKE 'Pos%'"), 5);
    if (pg) {
        // PostgreSQL does not roll back sequence changes, so a setval that had run would still
        // show its 50 here.
        EXPECT_EQ(countOf("SELECT last_value FROM \"zaehler\""), 1);
    }
    // A refused statement must not leave the connection in a failed transaction, so an ordinary
    // query has to work right after.
    EXPECT_EQ(frame::execute(s, QStringLiteral("SELECT * FROM \"auftragpos\""), QStringLiteral("cur")), 5);

    // The same refusal by the engine inside a transaction the caller opened, which goes on
    // writable and keeps what it wrote before.
    db->begin();
    db->exec(QStringLiteral("UPDATE \"auftragpos\" SET \"apo_nmenge\" = 1 WHERE \"apo_nid\" = 101"));
    {
        // In PostgreSQL a failed statement blocks the rest of its transaction unless it is rolled
        // back to a savepoint. The statements after this block would fail if the scope left that
        // state or the write ban behind.
        frame::ReadOnlyScope readOnly(*db);
        EXPECT_THROW(db->exec(QStringLiteral("DELETE FROM \"auftragpos\"")), db::DbError);
    }
    // The one row is the change made before the scope, still visible in the open transaction.
    EXPECT_EQ(frame::execute(s, QStringLiteral("SELECT * FROM \"auftragpos\" WHERE \"apo_nmenge\" = 1")), 1);
    db->exec(QStringLiteral("UPDATE \"auftragpos\" SET \"apo_nmenge\" = 1 WHERE \"apo_nid\" = 102"));
    db->commit();
    // Rows 101 and 102: the writes before and after the scope were committed together.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM \"auftragpos\" WHERE \"apo_nmenge\" = 1"), 2);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM \"auftragpos\""), 5);
    // And outside one the connection writes again afterwards.
    db->exec(QStringLiteral("UPDATE \"auftragpos\" SET \"apo_nmenge\" = 1"));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM \"auftragpos\" WHERE \"apo_nmenge\" = 1"), 5);
}

TEST_P(RecordAccessTest, ServerTimeIsTheSameForTwoConnections) {
    auto other = scratch->connect();
    const QDateTime a = frame::calculateservertime(*db);
    const QDateTime b = frame::calculateservertime(*other);
    EXPECT_TRUE(a.isValid());
    // The two calls may fall on either side of a full second, so a difference of one is accepted.
    EXPECT_LE(std::abs(a.secsTo(b)), 1);
    EXPECT_EQ(a.time().msec(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordAccessTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
