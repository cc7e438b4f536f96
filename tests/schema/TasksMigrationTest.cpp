// Default rows of the ticket catalogues and the data steps of the task and mail-link tables.
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace mivo::test {
namespace {

class TasksMigrationTest : public AreaMigrationTest {
protected:
    // The update run over a registry of this one table, as a new or existing tenant sees it.
    void update(const QString& table) {
        // The table name also serves as the registry's second argument, the hash it is stamped
        // with, so calling this twice for one table presents the same registry again.
        const schema::UpdateResult r = schema::UpdateRun(db(), schema::Registry({spec(table)}, table)).run();
        // ASSERT_TRUE leaves only this helper, not the calling test. The message is the first
        // table's failure, or the general message when no table failed, for example when the run
        // was locked.
        ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();
    }

    qint64 count(const QString& table) {
        // Counts the rows marked deleted too, which the catalogue test relies on.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Database::quote(table))).toLongLong();
    }

    // The form without milliseconds, used both for inserting times and for comparing them, so the
    // two sides match to the second.
    QString text(const QDateTime& t) const { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
};

// Takes a catalogue through three states: newly created, filled with rows marked deleted, and
// truly empty. Only the first and the last may bring in default rows.
TEST_P(TasksMigrationTest, TicketCataloguesAreFilledOnlyWhileTheyHoldNoRowsAtAll) {
    struct Case {
        const char* table;
        const char* key;
        const char* name;
        QStringList names;
    };
    // The order of the names matters: the name at index i belongs to key i + 1, so "Begonnen" is
    // expected under tst_nid 2.
    const std::vector<Case> cases = {
        {"ticketstatus", "tst_nid", "tst_cname", {"Offen", "Begonnen", "Getestet", "Erledigt"}},
        {"ticketart", "tar_nid", "tar_cname", {"Fehlerbehebung", "Entwicklung"}},
        {"ticketpriorität", "tpr_nid", "tpr_cname", {"Niedrig", "Mittel", "Hoch"}},
        {"ticketdokumentation", "tdo_nid", "tdo_cname",
         {"Muss nicht dokumentiert werden", "Muss dokumentiert werden", "Wurde dokumentiert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        update(table);
        // An ASSERT, because the loop below looks up the keys 1 to n and needs those rows.
        ASSERT_EQ(count(table), c.names.size());
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(valueOf(table, QString::fromUtf8(c.name), QString::fromUtf8(c.key), i + 1).toString(), c.names[i]);

        // Deleted rows still count: nothing comes back.
        for (int i = 0; i < c.names.size(); ++i)
            markDeleted(table, QString::fromUtf8(c.key), i + 1);
        update(table);
        EXPECT_EQ(count(table), c.names.size());

        // A table with no rows at all gets them again, with the ids given.
        db().exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(table)));
        update(table);
        ASSERT_EQ(count(table), c.names.size());
        EXPECT_EQ(valueOf(table, QString::fromUtf8(c.name), QString::fromUtf8(c.key), 1).toString(), c.names[0]);
    }
}

// Covers how assigned persons and user groups are resolved, the fallback to the owner, and the
// conditions under which a task gets no reminder at all.
TEST_P(TasksMigrationTest, RemindersAreBuiltPerUserOfEveryTaskDueInTheFuture) {
    createTable(QStringLiteral("aufgaben"));
    createTable(QStringLiteral("aufuser"));
    createTable(QStringLiteral("auferinner"));
    createStandIn(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
                  {QStringLiteral("akt_nzuord INTEGER"), QStringLiteral("akt_nkatid INTEGER")});
    // The due times start from the database server's clock, so a client clock that differs from it
    // cannot turn the future one into a past one.
    const QDateTime now = db().serverTime();
    const QString future = text(now.addDays(2));
    const QString past = text(now.addSecs(-60));
    // User group 70 holds the persons 5, 6 and 7 (6 filed twice); a deleted filing counts not.
    qint64 filing = 0;
    // The filings get the keys 1 to 5. The fifth is person 8, and marking it deleted below leaves
    // 5, 6, 6 and 7 in the group.
    for (qint64 member : {5, 6, 6, 7, 8})
        insert(QStringLiteral("katzuordnung"), {{"akt_nid", ++filing}, {"akt_nzuord", member}, {"akt_nkatid", 70}});
    markDeleted(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"), 5);

    struct Case {
        qint64 task;
        bool notify;
        QString when;
        qint64 owner;
        std::vector<qint64> assigned;  // aufuser rows; negative: a user group
        std::vector<qint64> expected;  // users with a reminder row
    };
    // Task 1 traced: group 70 yields 5, 6, 6 and 7, the direct assignment adds 5 again, and the
    // result must be 5, 6 and 7 once each. Tasks 3 and 4 have an assigned user and still get
    // nothing, because the time has passed or the reminder is off.
    const std::vector<Case> cases = {
        {1, true, future, 3, {-70, 5}, {5, 6, 7}},  // group plus one of its members: no double row
        {2, true, future, 3, {}, {3}},              // no assigned users: the owner alone
        {3, true, past, 3, {4}, {}},                // reminder already passed
        {4, false, future, 3, {4}, {}},             // reminder off
        {5, true, future, 3, {4, 9}, {4, 9}},
    };
    // Runs on across the tasks, since afu_nid is the key of the whole table and must not start
    // over for each task.
    qint64 assignment = 0;
    for (const Case& c : cases) {
        insert(QStringLiteral("aufgaben"),
               {{"auf_nid", c.task}, {"auf_lnotify", c.notify}, {"auf_tnotify", c.when}, {"auf_nuser", c.owner}});
        for (qint64 user : c.assigned)
            insert(QStringLiteral("aufuser"), {{"afu_nid", ++assignment}, {"afu_naufid", c.task}, {"afu_nperid", user}});
    }

    // Runs once, after the rows of all cases are in place; the step handles the five tasks
    // together.
    run(QStringLiteral("auferinner"), QStringLiteral("auferinner_from_task_reminders"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"eri_nperid\", \"eri_tnotify\", \"eri_lisnotify\" FROM \"auferinner\" "
                                               "WHERE \"eri_naufid\" = ? ORDER BY \"eri_nperid\""),
                                {c.task});
        std::vector<qint64> users;
        while (q.next()) {
            users.push_back(q.value(0).toLongLong());
            const QVariant t = q.value(1);
            // A driver may return the time as a QDateTime or as text. Both are brought to the same
            // 19 characters, which cuts off fractions of a second.
            EXPECT_EQ(t.typeId() == QMetaType::QDateTime ? text(t.toDateTime()) : t.toString().left(19), c.when);
            EXPECT_FALSE(q.value(2).toBool());
        }
        // The query sorts by person, so the expected lists must be ascending; a person entered
        // twice would make the vector longer and fail here.
        EXPECT_EQ(users, c.expected);
    }
}

// Of three documents only the first qualifies: the second is live but has an empty item id, the
// third has an id but is marked deleted.
TEST_P(TasksMigrationTest, MailLinksComeFromTheLiveDocumentsWithAnItemId) {
    createTable(QStringLiteral("auftobit"));
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), {QStringLiteral("auf_cid TEXT NOT NULL DEFAULT ''")});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_cid", "ITEM-1"}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 2}, {"auf_cid", ""}});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 3}, {"auf_cid", "ITEM-3"}});
    markDeleted(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), 3);

    run(QStringLiteral("auftobit"), QStringLiteral("auftobit_from_auf_cid"));

    QSqlQuery q = db().exec(QStringLiteral("SELECT \"ato_naufid\", \"ato_cid\" FROM \"auftobit\" ORDER BY \"ato_naufid\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ITEM-1"));
    EXPECT_FALSE(q.next());
}

// In one update run the item ids are copied before the documents lose the old field.
TEST_P(TasksMigrationTest, MailItemIdsMoveOutBeforeTheOldFieldIsDropped) {
    // Only the old document table exists beforehand; the update run itself has to create auftobit,
    // fill it and then bring auftrag to its spec.
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), {QStringLiteral("auf_cid TEXT NOT NULL DEFAULT ''")});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 4}, {"auf_cid", "ITEM-4"}});
    // Both specs must be in one registry: the step belonging to auftobit reads auf_cid, while the
    // spec of auftrag removes that field.
    const schema::UpdateResult r =
        schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("auftobit")), spec(QStringLiteral("auftrag"))}, QStringLiteral("x")))
            .run();
    ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"ato_cid\" FROM \"auftobit\" WHERE \"ato_naufid\" = 4")).toString(),
              QStringLiteral("ITEM-4"));
    const auto cols = schema::tableColumns(db(), QStringLiteral("auftrag"));
    EXPECT_EQ(schema::findColumn(cols, QStringLiteral("auf_cid")), nullptr);
    EXPECT_NE(schema::findColumn(cols, QStringLiteral("auf_nls")), nullptr);
}

// Without an auf_cid column there is nothing to copy from; the step must pass over that and add no
// rows.
TEST_P(TasksMigrationTest, MailLinksStayEmptyWhenTheDocumentsHaveNoItemIdField) {
    createTable(QStringLiteral("auftobit"));
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), {});
    insert(QStringLiteral("auftrag"), {{"auf_nid", 1}});
    run(QStringLiteral("auftobit"), QStringLiteral("auftobit_from_auf_cid"));
    EXPECT_EQ(count(QStringLiteral("auftobit")), 0);
}

// The step follows adr_nadrid from a task's address to its main address and writes the result to
// auf_nadrid2.
TEST_P(TasksMigrationTest, TasksTakeTheMainAddressOfTheirAddress) {
    createTable(QStringLiteral("aufgaben"));
    createStandIn(QStringLiteral("adresse"), QStringLiteral("adr_nid"), {QStringLiteral("adr_nadrid INTEGER NOT NULL DEFAULT 0")});
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_nadrid", 0}});  // main address
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_nadrid", 1}});  // its contact
    struct Case {
        qint64 task;
        qint64 address;
        qint64 preset;
        qint64 expected;
    };
    // Address 2 points to 1, so task 1 gets 1. Address 1 is itself a main address with adr_nadrid
    // 0, so task 2 keeps 0. Address 99 does not exist, and the preset 7 has to survive.
    const std::vector<Case> cases = {
        {1, 2, 0, 1},
        {2, 1, 0, 0},
        {3, 99, 7, 7},  // address missing: left as it is
    };
    for (const Case& c : cases)
        insert(QStringLiteral("aufgaben"), {{"auf_nid", c.task}, {"auf_nadrid", c.address}, {"auf_nadrid2", c.preset}});

    run(QStringLiteral("aufgaben"), QStringLiteral("aufgaben_fill_auf_nadrid2"));

    for (const Case& c : cases)
        EXPECT_EQ(valueOf(QStringLiteral("aufgaben"), QStringLiteral("auf_nadrid2"), QStringLiteral("auf_nid"), c.task).toLongLong(),
                  c.expected)
            << "task " << c.task;
}

// Ticket 1 must get 1.25 + 0.5 = 1.75; counting the deleted booking of 9.0 would give 10.75.
// Ticket 2 has no bookings and must read as 0.
TEST_P(TasksMigrationTest, TicketHoursAreTheSumOfTheirLiveBookings) {
    createTable(QStringLiteral("ticket"));
    createStandIn(QStringLiteral("istzeit"), QStringLiteral("ist_nid"),
                  {QStringLiteral("ist_nticid INTEGER"), QStringLiteral("ist_nte REAL")});
    insert(QStringLiteral("ticket"), {{"tic_nid", 1}});
    insert(QStringLiteral("ticket"), {{"tic_nid", 2}});
    insert(QStringLiteral("istzeit"), {{"ist_nid", 1}, {"ist_nticid", 1}, {"ist_nte", 1.25}});
    insert(QStringLiteral("istzeit"), {{"ist_nid", 2}, {"ist_nticid", 1}, {"ist_nte", 0.5}});
    insert(QStringLiteral("istzeit"), {{"ist_nid", 3}, {"ist_nticid", 1}, {"ist_nte", 9.0}});
    markDeleted(QStringLiteral("istzeit"), QStringLiteral("ist_nid"), 3);

    run(QStringLiteral("ticket"), QStringLiteral("ticket_fill_tic_nist"));

    EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("ticket"), QStringLiteral("tic_nist"), QStringLiteral("tic_nid"), 1).toDouble(), 1.75);
    EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("ticket"), QStringLiteral("tic_nist"), QStringLiteral("tic_nid"), 2).toDouble(), 0.0);
}

// An existing tenant gets the knowledge base with the fields its list reads; a second run
// leaves the rows alone.
TEST_P(TasksMigrationTest, TheUpdateAddsTheKnowledgeBase) {
    const QString table = QStringLiteral("wissensdatenbank");
    // If the table were already there, the check after the update would prove nothing.
    ASSERT_FALSE(db().tableExists(table));
    update(table);
    ASSERT_TRUE(db().tableExists(table));
    // The insert names its columns one by one, so it works only if the update created every one of
    // them.
    db().exec(QStringLiteral("INSERT INTO wissensdatenbank (wdb_nid, wdb_cbetreff, wdb_nadrid, wdb_nadrid2, wdb_nperid, wdb_nkosid, "
                             "wdb_naufid, wdb_nadtid, wdb_nwerid, wdb_narbid, wdb_cnummer, wdb_cfehlernr, wdb_cprio, wdb_dstart, "
                             "wdb_mproblem, wdb_mverbesser) VALUES (1, 'Riss', 1, 2, 3, 4, 5, 6, 7, 8, 'W-1', 'F-1', 'hoch', ?, 'p', 'v')"),
              {QDate(2024, 5, 1)});
    update(table);
    EXPECT_EQ(count(table), 1);
    EXPECT_EQ(valueOf(table, QStringLiteral("wdb_cbetreff"), QStringLiteral("wdb_nid"), 1).toString(), QStringLiteral("Riss"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TasksMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
