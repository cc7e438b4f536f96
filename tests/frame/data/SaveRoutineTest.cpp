/*
 * Saves buffered rows through mivo_tblupdate and through set-oriented updates on a scratch
 * database, and checks which rows are written, which stamps they get and how a conflict with a
 * second connection ends. The fixture creates its tables from one catalog and puts three unstamped
 * rows into vorgang; the tests then edit through a session's cursor and compare that buffer with
 * the database, read by plain SQL or by a fresh session. A session needs the standard hooks before
 * it saves, since they supply stamps.
 */
#include "frame/data/SaveRoutine.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;
using db::Value;

namespace {

// A table with the change and creation stamps, two fields of content and a memo with a
// character field beside it (a first-line copy only where the schema keeps one).
db::TableMeta stampedTable(const char* name, const char* prefix) {
    const QByteArray p(prefix);
    db::TableMeta t = test::tableMeta(name, prefix,
                                      {test::field(p + "cinfo", db::FieldType::Character, 20),
                                       test::field(p + "cnotiz", db::FieldType::Character, 20),
                                       test::field(p + "mbem", db::FieldType::Memo),
                                       test::field(p + "cbem", db::FieldType::Character, 20),
                                       test::field(p + "dlaen2", db::FieldType::DateTime),
                                       test::field(p + "nuser", db::FieldType::Numeric, 6),
                                       test::field(p + "dlaen", db::FieldType::DateTime),
                                       test::field(p + "derst", db::FieldType::Date),
                                       test::field(p + "nerstuser", db::FieldType::Numeric, 6)});
    t.history = false;
    return t;
}

// Table name and the prefix of its fields. Only vorgang is expected to take user stamps from the
// save routine; the other five stand for the exclusions. A prefix has to match its table, because
// tests build field names from it, such as auf_ + cinfo.
const char* const kStampedTables[][2] = {{"vorgang", "vor_"},  {"aufgaben", "auf_"},   {"aufuser", "aus_"},
                                         {"sperren", "spe_"},  {"bestellung", "bes_"}, {"berechtigungen", "ber_"}};

class SaveRoutineTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        for (const auto& t : kStampedTables)
            catalog.add(stampedTable(t[0], t[1]));
        for (const auto& t : kStampedTables)
            db::createTableFromMeta(*db, *catalog.table(QString::fromLatin1(t[0])));
        db->setCatalog(&catalog);
        // Ids 1 to 3 sit at cursor positions 0 to 2. The inserts go straight through the
        // connection, so no session hook runs and the rows start without stamps, which later
        // checks rely on.
        for (int i = 1; i <= 3; ++i)
            db->exec(QStringLiteral("INSERT INTO \"vorgang\" (\"vor_nid\", \"vor_cinfo\") VALUES (?, ?)"),
                     {i, QStringLiteral("Zeile %1").arg(i)});
    }

    // A workstation's session with the program's commit steps.
    std::unique_ptr<db::DataSession> session(db::Database& on, int userId = 0) {
        // The session works on the caller's connection, so that connection has to outlive it. The
        // user given here is the session's own; a save may carry another one in its SaveContext.
        auto s = std::make_unique<db::DataSession>(on);
        frame::attachStandardHooks(*s, userId);
        return s;
    }

    // Reads the database past the cursor buffers, so an edit shows up here only once it has been
    // saved. Names cannot be bound as SQL parameters, hence the quoting; the id is bound. The
    // table has to be in the catalog, which supplies its key field.
    QVariant stored(const QString& table, const QString& field, qint64 id) {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(db::Database::quote(field), db::Database::quote(table),
                                   db::Database::quote(catalog.table(table)->keyField)),
                          {id});
    }

    // Members are destroyed in reverse order: db goes first, then the scratch database it is
    // connected to, and last this catalog, whose address db was given in SetUp.
    db::MemoryCatalog catalog;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    // Becomes the current message service while the fixture lives, so whatever the save routine
    // shows is recorded here instead of opening a box.
    frame::ScriptedMessageService messages;
};

const QString kVorgang = QStringLiteral("vorgang");

}  // namespace

TEST_P(SaveRoutineTest, NothingIsSavedWhenTheRowIsUnchanged) {
    auto session_ = session(*db);
    db::DataSession& s = *session_;
    db::Cursor& c = s.openTable(kVorgang);
    c.go(2);
    c.setValue(QStringLiteral("vor_cinfo"), Value("geändert"));
    // Position 2 (id 3) stays changed while the current row, id 1, is clean. That separates the
    // two modes: looking at the whole table would find something to save here.
    c.go(0);
    frame::SaveContext ctx;
    ctx.changedReally = true;
    ctx.userId = 17;
    // current-row mode on an unchanged row: true, no stamp, no write, even with other rows changed
    EXPECT_TRUE(frame::mivo_tblupdate(s, kVorgang, false, false, ctx));
    EXPECT_EQ(c.value(QStringLiteral("vor_dlaen2")), Value::empty(db::FieldType::DateTime));
    EXPECT_EQ(stored(kVorgang, QStringLiteral("row_version"), 3).toInt(), 0);
    EXPECT_TRUE(c.hasPendingChanges());
    c.revert();
    EXPECT_TRUE(frame::mivo_tblupdate(s, kVorgang, true, false, ctx));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUM(\"row_version\") FROM \"vorgang\"")).toInt(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(SaveRoutineTest, CurrentRowModeSavesAndStampsOnlyTheCurrentRow) {
    auto session_ = session(*db);
    db::DataSession& s = *session_;
    db::Cursor& c = s.openTable(kVorgang);
    c.go(0);
    c.setValue(QStringLiteral("vor_cinfo"), Value("eins"));
    c.go(1);
    c.setValue(QStringLiteral("vor_cinfo"), Value("zwei"));
    frame::SaveContext ctx;
    ctx.changedReally = true;
    ctx.userId = 17;
    // Two seconds of slack keep the comparison valid when a stamp is cut to whole seconds or the
    // server's clock runs slightly behind.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ASSERT_TRUE(frame::mivo_tblupdate(s, kVorgang, false, false, ctx));
    EXPECT_EQ(c.position(), 1);  // the current row stays current
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_cinfo"), 2).toString(), QStringLiteral("zwei"));
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_nuser"), 2).toInt(), 17);
    // Read from the cursor and not from the database: the save also has to bring the stamps back
    // into the buffer.
    EXPECT_GE(c.value(QStringLiteral("vor_dlaen2")).toDateTime(), before);
    EXPECT_GE(c.value(QStringLiteral("vor_dlaen")).toDateTime(), before);
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_cinfo"), 1).toString(), QStringLiteral("Zeile 1"));
    c.go(0);
    EXPECT_TRUE(c.hasPendingChanges());  // the other row is still buffered
    EXPECT_EQ(c.value(QStringLiteral("vor_dlaen2")), Value::empty(db::FieldType::DateTime));
}

TEST_P(SaveRoutineTest, AllRowsModeStampsEveryRowItSaves) {
    auto session_ = session(*db);
    db::DataSession& s = *session_;
    db::Cursor& c = s.openTable(kVorgang);
    c.go(2);
    c.setValue(QStringLiteral("vor_cinfo"), Value("drei"));
    c.append();  // appended only, nothing set: still a change
    c.go(0);     // current row unchanged
    frame::SaveContext ctx;
    ctx.changedReally = false;
    ASSERT_TRUE(frame::mivo_tblupdate(s, kVorgang, true, false, ctx));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"vorgang\"")).toInt(), 4);
    // The new row is the fourth, at position 3; its key is the first value of the row and is taken
    // from the buffer after the save.
    for (qint64 id : {qint64(3), c.rowAt(3).values[0].toInt()}) {
        // An empty date-time is stored as a date in year 0001, so the first four characters tell a
        // stamped row from an unstamped one.
        EXPECT_NE(stored(kVorgang, QStringLiteral("vor_dlaen2"), id).toString().left(4), QStringLiteral("0001")) << id;
        // no real change reported by the form: only the server-time stamp
        EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_nuser"), id).toInt(), 0) << id;
        EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_dlaen"), id).toString().left(4), QStringLiteral("0001")) << id;
    }
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_dlaen2"), 1).toString().left(4), QStringLiteral("0001"));
    EXPECT_EQ(c.position(), 0);
}

TEST_P(SaveRoutineTest, UserStampsSkipTheExcludedTablesAndPrefixes) {
    frame::SaveContext ctx;
    ctx.changedReally = true;
    ctx.userId = 5;
    for (const auto& t : kStampedTables) {
        const QString table = QString::fromLatin1(t[0]);
        const QString prefix = QString::fromLatin1(t[1]);
        auto session_ = session(*db);
        db::DataSession& s = *session_;
        db::Cursor& c = s.openTable(table, {}, db::OpenSpec::none());
        const qint64 id = c.append();
        c.setValue(prefix + QStringLiteral("cinfo"), Value("x"));
        ASSERT_TRUE(frame::mivo_tblupdate(s, table, false, false, ctx)) << t[0];
        const bool userStamps = table == kVorgang;
        EXPECT_EQ(stored(table, prefix + QStringLiteral("nuser"), id).toInt(), userStamps ? 5 : 0) << t[0];
        // Both sides are truth values: for vorgang the stamp must not begin with 0001 (false ==
        // false), for aufgaben it must (true == true).
        EXPECT_EQ(stored(table, prefix + QStringLiteral("dlaen"), id).toString().startsWith(QLatin1String("0001")),
                  !userStamps)
            << t[0];
        EXPECT_FALSE(stored(table, prefix + QStringLiteral("dlaen2"), id).toString().startsWith(QLatin1String("0001")))
            << t[0];
    }
}

TEST_P(SaveRoutineTest, AConflictIsReportedAndNeverForced) {
    auto other = scratch->connect();
    other->setCatalog(&catalog);
    auto mineSession = session(*db), theirSession = session(*other);
    db::DataSession &mine = *mineSession, &theirs = *theirSession;
    // Opened before the other side commits, so this buffer still holds the old reading of row 1.
    // Opened after commitAll() it would show "ihre" and there would be no conflict.
    db::Cursor& c = mine.openTable(kVorgang);
    theirs.openTable(kVorgang).setValue(QStringLiteral("vor_cinfo"), Value("ihre"));
    ASSERT_TRUE(theirs.commitAll());
    c.setValue(QStringLiteral("vor_cinfo"), Value("meine"));

    // "all rows, forced" as the callers write it: still no overwrite
    messages.answerMessage(frame::ResultOk);
    db::CommitResult result;
    frame::SaveContext ctx;
    // The fourth argument asks for force, yet the save is refused: it takes
    // ctx.overwriteConfirmed, not set at this point, to replace someone else's value.
    EXPECT_FALSE(frame::mivo_tblupdate(mine, kVorgang, true, true, ctx, &result));
    ASSERT_EQ(result.conflicts.size(), 1u);
    EXPECT_EQ(result.conflicts[0].table, kVorgang);
    EXPECT_EQ(result.conflicts[0].id, 1);
    EXPECT_EQ(result.conflicts[0].fieldNames(), QStringList{QStringLiteral("vor_cinfo")});
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_cinfo"), 1).toString(), QStringLiteral("ihre"));
    EXPECT_EQ(c.value(QStringLiteral("vor_cinfo")), Value("meine"));  // kept in the buffer
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Datensatz wurde nicht gespeichert"));
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("vor_cinfo")));
    EXPECT_TRUE(messages.shown()[0].text.endsWith(QStringLiteral(" vorgang")));

    // the user's explicit choice overwrites
    ctx.overwriteConfirmed = true;
    // Here force is false and the confirmation in ctx alone carries the overwrite. The edit is
    // still pending from the refused call, so it need not be set again.
    EXPECT_TRUE(frame::mivo_tblupdate(mine, kVorgang, true, false, ctx));
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_cinfo"), 1).toString(), QStringLiteral("meine"));
}

TEST_P(SaveRoutineTest, TwoWorkstationsSavingDifferentFieldsASecondApartBothSucceed) {
    auto other = scratch->connect();
    other->setCatalog(&catalog);
    auto first = session(*db, 11), second = session(*other, 12);
    db::Cursor& a = first->openTable(kVorgang);
    db::Cursor& b = second->openTable(kVorgang);
    frame::SaveContext ctx;
    ctx.changedReally = true;
    a.setValue(QStringLiteral("vor_cinfo"), Value("von eins"));
    ASSERT_TRUE(frame::mivo_tblupdate(*first, kVorgang, false, false, ctx));
    const QDateTime firstStamp = a.value(QStringLiteral("vor_dlaen2")).toDateTime();
    // More than a second, so the stamps differ even if kept to whole seconds. The second save then
    // meets a dlaen2 newer than its own reading, which must not count as a conflict.
    QThread::msleep(1100);  // the stamps of the two saves differ
    b.setValue(QStringLiteral("vor_cnotiz"), Value("von zwei"));
    db::CommitResult result;
    ASSERT_TRUE(frame::mivo_tblupdate(*second, kVorgang, false, false, ctx, &result)) << result.error.toStdString();
    EXPECT_EQ(b.value(QStringLiteral("vor_cinfo")), Value("von eins"));  // merged into the buffer

    db::DataSession check(*db);
    const db::Cursor& row = check.openTable(kVorgang);
    EXPECT_EQ(row.value(QStringLiteral("vor_cinfo")), Value("von eins"));
    EXPECT_EQ(row.value(QStringLiteral("vor_cnotiz")), Value("von zwei"));
    EXPECT_GT(row.value(QStringLiteral("vor_dlaen2")).toDateTime(), firstStamp);
    EXPECT_EQ(row.value(QStringLiteral("vor_dlaen2")), b.value(QStringLiteral("vor_dlaen2")));
    // ctx is given no user in this test, so the stamp comes from the session that saved: 12.
    EXPECT_EQ(row.value(QStringLiteral("vor_nuser")).toInt(), 12);

    // the first workstation, still on its older reading, saves once more
    a.setValue(QStringLiteral("vor_cinfo"), Value("wieder eins"));
    ASSERT_TRUE(frame::mivo_tblupdate(*first, kVorgang, false, false, ctx, &result)) << result.error.toStdString();
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_cnotiz"), 1).toString(), QStringLiteral("von zwei"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(SaveRoutineTest, SetOrientedWritesGetStampsAndFirstLineCopies) {
    auto s = session(*db, 9);
    EXPECT_EQ(s->updateWhere(kVorgang, {{QStringLiteral("vor_cinfo"), QStringLiteral("alle")}}, {}), 3);
    EXPECT_EQ(s->updateWhere(kVorgang, {{QStringLiteral("vor_mbem"), QStringLiteral("eins\nzwei")}},
                             QStringLiteral("\"vor_nid\" = ?"), {1}),
              1);
    db::DataSession check(*db);
    db::Cursor& c = check.openTable(kVorgang);
    for (c.first(); !c.eof(); c.next()) {
        SCOPED_TRACE(c.id());
        EXPECT_FALSE(c.value(QStringLiteral("vor_dlaen2")).isEmpty());
        // The rows were inserted without creation stamps; the update fills them in, with the
        // session's user 9.
        EXPECT_FALSE(c.value(QStringLiteral("vor_derst")).isEmpty());
        EXPECT_EQ(c.value(QStringLiteral("vor_nerstuser")).toInt(), 9);
        // not a user's edit: no user stamp
        EXPECT_EQ(c.value(QStringLiteral("vor_nuser")).toInt(), 0);
        EXPECT_TRUE(c.value(QStringLiteral("vor_dlaen")).isEmpty());
        EXPECT_TRUE(c.value(QStringLiteral("vor_cbem")).isEmpty());  // vorgang keeps no first line
    }
    db->exec(QStringLiteral("INSERT INTO \"aufgaben\" (\"auf_nid\") VALUES (1)"));
    EXPECT_EQ(s->updateWhere(QStringLiteral("aufgaben"), {{QStringLiteral("auf_mbem"), QStringLiteral("erste Zeile\r\nzweite")}},
                             {}),
              1);
    // The copy ends before the line break, and the carriage return goes with it, so "erste Zeile"
    // is left without a trailing character.
    EXPECT_EQ(stored(QStringLiteral("aufgaben"), QStringLiteral("auf_cbem"), 1).toString(), QStringLiteral("erste Zeile"));
    EXPECT_FALSE(stored(QStringLiteral("aufgaben"), QStringLiteral("auf_dlaen2"), 1).toString().startsWith(QLatin1String("0001")));
}

// A service that opens its own session (no form, no explicit attach) still writes stamps and
// history once the program has switched the standard hooks on for every session.
TEST_P(SaveRoutineTest, EverySessionOfTheProgramGetsTheStandardHooks) {
    // Captured by reference in the callback, so it has to live as long as the setup stays
    // registered; reset is declared later and therefore clears the setup before user goes away.
    int user = 4;
    frame::attachStandardHooksToEverySession([&user] { return user; });
    // The session setup is shared by the whole program. Clearing it in a destructor keeps it out
    // of later tests even when an exception ends this one early.
    struct Reset {
        ~Reset() { db::DataSession::setSessionSetup({}); }
    } reset;
    db::DataSession service(*db);
    EXPECT_EQ(service.userId(), 4);
    EXPECT_EQ(service.updateWhere(kVorgang, {{QStringLiteral("vor_cinfo"), QStringLiteral("Dienst")}},
                                  QStringLiteral("\"vor_nid\" = ?"), {2}),
              1);
    EXPECT_FALSE(stored(kVorgang, QStringLiteral("vor_dlaen2"), 2).toString().startsWith(QLatin1String("0001")));
    EXPECT_EQ(stored(kVorgang, QStringLiteral("vor_nerstuser"), 2).toInt(), 4);
    db::DataSession::setSessionSetup({});
    db::DataSession bare(*db);
    EXPECT_TRUE(bare.pipeline().hooks().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, SaveRoutineTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
