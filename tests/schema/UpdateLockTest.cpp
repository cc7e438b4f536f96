// While one workstation runs the update, a second one asking for it is told so and stops,
// whether it asks from another connection or from another process.
#include "schema/UpdateLock.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;
using schema::UpdateResult;

namespace {

class UpdateLockTest : public ::testing::TestWithParam<db::Engine> {
protected:
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db = scratch.connect();
    schema::Registry reg{{table("x", "x_", {field("x_c", db::FieldType::Character, 10)})}, "a"};
};

TEST_P(UpdateLockTest, SecondRunStopsWithTheMessageAndTouchesNothing) {
    schema::UpdateLock running(scratch.info());
    ASSERT_TRUE(running.tryAcquire());
    const UpdateResult r = schema::UpdateRun(*db, reg).run();
    EXPECT_EQ(r.status, UpdateResult::Status::Locked);
    EXPECT_EQ(r.message, QStringLiteral("Update-Routine läuft gerade, bitte warten Sie noch einen Moment"));
    EXPECT_FALSE(db->tableExists(QStringLiteral("x")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("sys_schema")));
    running.release();
    EXPECT_TRUE(schema::UpdateRun(*db, reg).run().ok());
}

TEST_P(UpdateLockTest, SecondProcessIsToldAndStops) {
    // The tool updates only a tenant: one of a smaller registry, which the full one would extend.
    ASSERT_TRUE(schema::UpdateRun(*db, reg).run().ok());
    // The tool is built with this test binary, two folders up and into schema/.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../../schematool/mivo_schema_tool");
    ASSERT_TRUE(QFile::exists(tool)) << tool.toStdString();
    QProcess p;
    QStringList args;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (GetParam() == db::Engine::SQLite) {
        args << QStringLiteral("--update") << scratch.info().path;
    } else {
        args << QStringLiteral("--update-pg");
        env.insert(QStringLiteral("PGDATABASE"), scratch.info().database);
    }
    p.setProcessEnvironment(env);
    schema::UpdateLock running(scratch.info());
    ASSERT_TRUE(running.tryAcquire());
    p.start(tool, args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_THAT(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                ::testing::HasSubstr("Update-Routine läuft gerade, bitte warten Sie noch einen Moment"));
    EXPECT_FALSE(db->tableExists(QStringLiteral("histuser")));
}

INSTANTIATE_TEST_SUITE_P(Engines, UpdateLockTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
