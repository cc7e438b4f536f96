/*
 * Runs the form of runOperation that takes a database, once for each engine, and checks that one
 * attempt is one transaction. The step writes through the same connection it hands over, so a
 * throw must undo its rows before the caller, or the next attempt, goes on. Afterwards rows() and
 * sum() look at what is left in the table.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace mivo::frame;
using mivo::db::DbError;
using mivo::db::DbErrorKind;

namespace {

class TransactionalOperation : public ::testing::TestWithParam<mivo::db::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(logDir.isValid());
        setErrorLogLocation(logDir.path(), QStringLiteral("mivo"));
        db->exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL)").arg(table, amount));
    }
    void book(int value) {
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, amount), {value});
    }
    qint64 rows() {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    // In SQL the SUM over no rows is NULL, so a sum of 0 means little alone; the retry test checks
    // rows() as well.
    int sum() {
        return db->scalar(QStringLiteral("SELECT SUM(%1) FROM %2").arg(amount, table)).toInt();
    }

    // The names are put into the statements as text and so must be quoted first, while the booked
    // value is bound as a parameter.
    const QString table = mivo::db::Database::quote(QStringLiteral("buchung"));
    const QString amount = mivo::db::Database::quote(QStringLiteral("bu_nbetrag"));

    QTemporaryDir logDir;
    mivo::test::ScratchDatabase scratch{GetParam()};
    // Declared after scratch because it connects through it. Members are destroyed in reverse, so
    // the connection goes before the database it belongs to.
    std::unique_ptr<mivo::db::Database> db = scratch.connect();
    ScriptedMessageService script;
};

TEST_P(TransactionalOperation, FailedOperationLeavesNoPartialWrites) {
    script.answerMessage(ResultOk);
    EXPECT_FALSE(runOperation(QStringLiteral("Buchen"), *db, [&] {
        book(100);
        throw std::runtime_error("Gegenbuchung fehlt");
    }));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_P(TransactionalOperation, RetryStartsFromACleanState) {
    script.answerMessage(ResultRetry);
    int attempts = 0;
    EXPECT_TRUE(runOperation(QStringLiteral("Buchen"), *db, [&] {
        book(100);
        // Throws after the 100 is written. The second attempt books 100 and -100, giving two rows
        // and a sum of 0; a row left over from the first would make it three rows and 100.
        if (++attempts == 1)
            throw DbError(DbErrorKind::Lock, QStringLiteral("database is locked"));
        book(-100);
    }));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(sum(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TransactionalOperation,
                         ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
