// New rows of one commit reach the engine together as multi-row INSERTs: every row is stored
// with its own values whatever the mix of column sets, and a row the engine refuses fails the
// commit that wrote it, even inside a caller's transaction, leaving nothing of it behind; inside
// a batch the rows of many calls go together and a refused one fails the whole transaction. Reads
// and writes of other tables leave waiting rows waiting.
#include "platform/db/ChangeCounter.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/db/FixtureDbTest.h"

#include <optional>

using namespace mivo;
using db::Value;

namespace {

const QString kAdresse = QStringLiteral("adresse");

class BatchedInsertTest : public test::FixtureDbTest {
protected:
    int rows() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM adresse")).toInt(); }
};

TEST_P(BatchedInsertTest, EveryNewRowIsStoredWithItsValuesWhateverTheMixOfColumnSets) {
    // Row counts around the batch sizes; every third row names a further column, so two
    // statement texts interleave.
    for (const int count : {1, 2, 63, 64, 65, 150}) {
        db->exec(QStringLiteral("DELETE FROM adresse"));
        db::DataSession session(*db);
        db::Cursor& c = session.openTable(kAdresse, {}, db::OpenSpec::none());
        std::vector<qint64> ids;
        for (int i = 0; i < count; ++i) {
            c.append();
            ids.push_back(c.id());
            c.setValue(QStringLiteral("adr_cname"), Value(QStringLiteral("n%1").arg(i)));
            if (i % 3 == 0)
                c.setValue(QStringLiteral("adr_ianzahl"), Value(i + 1));
        }
        const db::CommitResult result = session.commitAll();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.written, count);
        QSqlQuery q = db->exec(QStringLiteral("SELECT adr_nid, adr_cname, adr_ianzahl FROM adresse ORDER BY adr_nid"));
        int i = 0;
        while (q.next()) {
            ASSERT_LT(i, count);
            EXPECT_EQ(q.value(0).toLongLong(), ids[std::size_t(i)]);
            EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("n%1").arg(i)) << "row " << i << " of " << count;
            EXPECT_EQ(q.value(2).toInt(), i % 3 == 0 ? i + 1 : 0) << "row " << i << " of " << count;
            ++i;
        }
        EXPECT_EQ(i, count);
    }
}

TEST_P(BatchedInsertTest, ARefusedRowFailsItsCommitAndLeavesNothingOfIt) {
    // The refused row (a key already taken) first, in the middle of a batch, and last; alone and
    // inside a caller's transaction, which must learn of the failure from the commit itself.
    for (const bool inCallersTransaction : {false, true})
        for (const int refused : {0, 70, 99}) {
            db->exec(QStringLiteral("DELETE FROM adresse"));
            db::DataSession session(*db);
            const qint64 taken = session.insertRow(kAdresse, {{QStringLiteral("adr_cname"), QStringLiteral("alt")}});
            db::Cursor& c = session.openTable(kAdresse, QStringLiteral("neu"), db::OpenSpec::none());
            for (int i = 0; i < 100; ++i) {
                c.append();
                c.setValue(QStringLiteral("adr_cname"), Value(QStringLiteral("n%1").arg(i)));
                if (i == refused)
                    c.setValue(QStringLiteral("adr_nid"), Value(taken));
            }
            std::optional<db::Transaction> tx;
            if (inCallersTransaction)
                tx.emplace(*db);
            const db::CommitResult result = session.commit(c);
            EXPECT_FALSE(result.ok) << "refused row " << refused;
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_TRUE(c.hasPendingChanges());
            tx.reset();  // the caller gives up its transaction
            EXPECT_EQ(rows(), 1) << "refused row " << refused << (inCallersTransaction ? " in a transaction" : "");
        }
}

TEST_P(BatchedInsertTest, RowsWaitingInATransactionAreSeenByItsNextStatementAndDroppedWithItsRollback) {
    {
        db::Transaction tx(*db);
        for (int i = 0; i < 3; ++i)
            db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"), {i + 1, QStringLiteral("w")});
        EXPECT_EQ(rows(), 3);
        db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"), {4, QStringLiteral("w")});
    }  // rolled back with the fourth row still waiting
    EXPECT_EQ(rows(), 0);
    db::Transaction tx(*db);
    db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"), {5, QStringLiteral("w")});
    tx.commit();
    EXPECT_EQ(rows(), 1);
}

TEST_P(BatchedInsertTest, AStatementBetweenWaitingRowsSeesThemWheneverItCouldReadTheirTable) {
    // Rows wait past an UPDATE or DELETE of another table only; whatever could read them
    // (their table named, a sub-query, a join) finds them sent.
    const struct {
        const char* statement;
        int expectedOrders;  // auf_nsumme of order 1 after the statement
        int expectedNames;   // adresse rows named 'x' after the statement
    } cases[] = {
        {"UPDATE auftrag SET auf_nsumme = 7 WHERE auf_nid = 1", 7, 0},
        {"UPDATE adresse SET adr_cname = 'x'", 5, 3},
        {"UPDATE \"adresse\" SET \"adr_cname\" = 'x' WHERE adr_nid > 1", 5, 2},
        {"UPDATE auftrag SET auf_nsumme = (SELECT COUNT(*) FROM adresse) WHERE auf_nid = 1", 3, 0},
        {"DELETE FROM auftrag WHERE auf_nid = 2", 5, 0},
    };
    for (const auto& c : cases) {
        db->exec(QStringLiteral("DELETE FROM adresse"));
        db->exec(QStringLiteral("DELETE FROM auftrag"));
        db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nsumme) VALUES (1, 5), (2, 5)"));
        db::Transaction tx(*db);
        for (int i = 0; i < 3; ++i)
            db->insertDeferred(QStringLiteral("INSERT INTO \"adresse\" (\"adr_nid\", \"adr_cname\") VALUES (?, ?)"),
                               {i + 1, QStringLiteral("w")});
        db->exec(QString::fromUtf8(c.statement));
        tx.commit();
        EXPECT_EQ(rows(), 3) << c.statement;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT auf_nsumme FROM auftrag WHERE auf_nid = 1")).toDouble(), c.expectedOrders) << c.statement;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE adr_cname = 'x'")).toInt(), c.expectedNames) << c.statement;
    }
}

TEST_P(BatchedInsertTest, AReadOfOtherTablesLeavesWaitingRowsWaitingAndOneThatCouldSeeThemSendsThem) {
    // A refused row among the waiting ones shows when they are sent: the statement sending them
    // fails. The change counter's table is filled by triggers of the waiting rows' table.
    db::ChangeCounter::watch(*db, kAdresse, QStringLiteral("adr_nid"), QString());
    const struct {
        const char* statement;
        bool sends;
    } cases[] = {
        {"SELECT auf_nsumme FROM auftrag WHERE auf_nid = 1", false},
        {"SELECT to_char(5, '9')", false},
        {"SELECT COUNT(*) FROM adresse", true},
        {"SELECT COUNT(*) FROM auftrag a WHERE EXISTS (SELECT 1 FROM \"adresse\" r WHERE r.adr_nid = a.auf_nid)", true},
        {"SELECT COUNT(*) FROM sys_listchange", true},
    };
    for (const auto& c : cases) {
        if (db->engine() != db::Engine::PostgreSQL && QByteArray(c.statement).contains("to_char"))
            continue;
        db->exec(QStringLiteral("DELETE FROM adresse"));
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'alt')"));
        bool failedAtStatement = false, failedAtCommit = false;
        try {
            db::Transaction tx(*db);
            db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"), {2, QStringLiteral("w")});
            db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"), {1, QStringLiteral("w")});
            try {
                db->exec(QString::fromUtf8(c.statement));
            } catch (const db::DbError&) {
                failedAtStatement = true;
                throw;
            }
            failedAtCommit = true;
            tx.commit();
            failedAtCommit = false;
        } catch (const db::DbError&) {
        }
        EXPECT_EQ(failedAtStatement, c.sends) << c.statement;
        EXPECT_EQ(failedAtCommit, !c.sends) << c.statement;
        EXPECT_EQ(rows(), 1) << c.statement;
    }
}

TEST_P(BatchedInsertTest, RowsOfABatchAreStoredAndARefusedOneFailsTheWholeTransaction) {
    // Single-row writes inside a batch: none refused, the refused row first, in the middle of a
    // multi-row statement and last (sent only by the commit). A read in between sees every row
    // written so far.
    for (const int refused : {-1, 0, 70, 99}) {
        db->exec(QStringLiteral("DELETE FROM adresse"));
        db::DataSession session(*db);
        const qint64 taken = session.insertRow(kAdresse, {{QStringLiteral("adr_cname"), QStringLiteral("alt")}});
        std::vector<qint64> ids;
        bool failed = false;
        try {
            db::Transaction tx(*db);
            const db::Database::InsertBatch batch(*db);
            for (int i = 0; i < 100; ++i) {
                ids.push_back(session.insertRow(kAdresse, {{QStringLiteral("adr_nid"), i == refused ? taken : 0},
                                                           {QStringLiteral("adr_cname"), QStringLiteral("n%1").arg(i)}}));
                if (i == 50 && refused != 0) {
                    EXPECT_EQ(rows(), 52) << "refused row " << refused;
                }
            }
            tx.commit();
        } catch (const db::DbError& e) {
            failed = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(failed, refused >= 0) << "refused row " << refused;
        if (refused >= 0) {
            EXPECT_EQ(rows(), 1) << "refused row " << refused;
            continue;
        }
        ASSERT_EQ(rows(), 101);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT adr_cname FROM adresse WHERE adr_nid = ?"), {ids[i]}).toString().trimmed(),
                      QStringLiteral("n%1").arg(i));
    }
}

TEST_P(BatchedInsertTest, ABatchBoundToTablesKeepsOnlyTheirRowsWaitingAtTheEndOfACall) {
    // A refused row of the bound table fails the commit; one of another table fails the end
    // of the call that wrote it, as without a batch.
    const struct {
        const char* refusedIn;
        bool failsAtCallEnd;
    } cases[] = {{"auftrag", false}, {"adresse", true}};
    for (const auto& c : cases) {
        db->exec(QStringLiteral("DELETE FROM adresse"));
        db->exec(QStringLiteral("DELETE FROM auftrag"));
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (1, 'alt')"));
        db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid) VALUES (1)"));
        const bool inAuftrag = QByteArray(c.refusedIn) == "auftrag";
        bool failedAtCallEnd = false, failedAtCommit = false;
        try {
            db::Transaction tx(*db);
            const db::Database::InsertBatch batch(*db, {QStringLiteral("AUFTRAG")});
            db->insertDeferred(QStringLiteral("INSERT INTO auftrag (auf_nid) VALUES (?)"), {inAuftrag ? 1 : 2});
            db->insertDeferred(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname) VALUES (?, ?)"),
                               {inAuftrag ? 2 : 1, QStringLiteral("neu")});
            try {
                db->flushInserts();
            } catch (const db::DbError&) {
                failedAtCallEnd = true;
                throw;
            }
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM adresse")).toInt(), 2) << c.refusedIn;
            failedAtCommit = true;
            tx.commit();
            failedAtCommit = false;
        } catch (const db::DbError&) {
        }
        EXPECT_EQ(failedAtCallEnd, c.failsAtCallEnd) << c.refusedIn;
        EXPECT_EQ(failedAtCommit, !c.failsAtCallEnd) << c.refusedIn;
        EXPECT_EQ(rows(), 1) << c.refusedIn;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM auftrag")).toInt(), 1) << c.refusedIn;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchedInsertTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
