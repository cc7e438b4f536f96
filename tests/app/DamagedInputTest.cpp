// The built program against damaged installations and tenants, each in a scratch program
// folder with its own home: it must end with a German message and an exit code of its own,
// never abort, and leave the tenant's files as they were.
#include "tests/app/Installation.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <ostream>

namespace {

using namespace mivo::test;

// A tenant as it is after its first use: created, then started once (the bound administrator
// logs in and the program ends).
::testing::AssertionResult usedTenant(const Installation& at) {
    const Outcome created = at.run({QStringLiteral("--neuer-mandant"), at.programFolder().path()});
    if (!created.finished || created.code != 0)
        return ::testing::AssertionFailure() << "--neuer-mandant: " << created.code << " " << created.errors.toStdString();
    const Outcome first = at.run();
    if (!first.finished || first.status != QProcess::NormalExit || first.code != 0)
        return ::testing::AssertionFailure() << "first start: " << first.code << " " << first.errors.toStdString();
    return ::testing::AssertionSuccess();
}

TEST(ProgramStart, AGoodTenantStartsWithoutDialogsLogsTheBoundAdministratorInAndEnds) {
    Installation at;
    ASSERT_TRUE(at.setUp());
    ASSERT_TRUE(usedTenant(at));
    const Outcome again = at.run();
    ASSERT_TRUE(again.finished);
    EXPECT_EQ(again.status, QProcess::NormalExit);
    EXPECT_EQ(again.code, 0) << again.errors.toStdString();
    EXPECT_FALSE(hasGermanMessage(again.errors)) << again.errors.toStdString();
    QFile bootLog(at.programFolder().filePath(QStringLiteral("bootlog.yqb")));
    ASSERT_TRUE(bootLog.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bootLog.readAll()).count(QStringLiteral("Administrator Login:")), 2);
}

struct Damage {
    const char* name;
    std::function<bool(const Installation&)> apply;
    // Text the message must contain (the file it names); empty: not checked.
    std::function<QString(const Installation&)> named;
};

// ctest lists a case by its name.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

QByteArray oneMegabyte(char c) { return QByteArray(1 << 20, c); }

const Damage damages[] = {
    {"EmptyDatabaseFile",
     [](const Installation& at) { return writeFile(at.tenant().filePath(QStringLiteral("mivo.db")), {}); },
     [](const Installation& at) { return QDir::toNativeSeparators(at.tenant().filePath(QStringLiteral("mivo.db"))); }},
    {"ForeignSQLiteFile",
     [](const Installation& at) {
         const QString file = at.tenant().filePath(QStringLiteral("mivo.db"));
         QFile::remove(file);
         // Another program's database, written by the bare driver (rollback journal, its own tables).
         bool ok = false;
         {
             QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
             other.setDatabaseName(file);
             ok = other.open();
             QSqlQuery q(other);
             ok = ok && q.exec(QStringLiteral("CREATE TABLE kunden (id INTEGER, name TEXT)")) &&
                  q.exec(QStringLiteral("INSERT INTO kunden VALUES (1, 'Muster')"));
             q.finish();
             other.close();
         }
         QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
         return ok;
     },
     [](const Installation& at) { return QDir::toNativeSeparators(at.tenant().filePath(QStringLiteral("mivo.db"))); }},
    {"MissingMenuTable",
     [](const Installation& at) { return QFile::remove(at.programFolder().filePath(QStringLiteral("menu/tb_menu.csv"))); },
     [](const Installation& at) {
         return QDir::toNativeSeparators(at.programFolder().filePath(QStringLiteral("menu/tb_menu.csv")));
     }},
    {"DefpathElsewhere",
     [](const Installation& at) {
         QDir().mkpath(at.scratch(QStringLiteral("anderswo")));
         return writeFile(at.programFolder().filePath(QStringLiteral("mivo.cfg")),
                          "[Settings]\r\nDefpath=" + QFile::encodeName(at.scratch(QStringLiteral("anderswo"))) + "\r\n");
     },
     [](const Installation& at) {
         return QDir::toNativeSeparators(at.scratch(QStringLiteral("anderswo/menu/tb_menu.csv")));
     }},
    {"ServerConfigurationWithAMegabyteValue",
     [](const Installation& at) {
         return writeFile(at.tenant().filePath(QStringLiteral("mivosql.cfg")),
                          "[Connection]\r\nServer=127.0.0.1\r\nPort=1\r\nDatabase=" + oneMegabyte('m') +
                              "\r\nUser=mivo\r\n");
     },
     {}},
};

// A damaged key counter is no reason to stop: it is set aside whole and rebuilt from the tenant.
TEST(ProgramStart, ADamagedKeyCounterFileIsSetAsideAndTheStartGoesOn) {
    Installation at;
    ASSERT_TRUE(at.setUp());
    ASSERT_TRUE(usedTenant(at));
    const QByteArray damaged = QByteArray("Zähler beschädigt\n").repeated(300);
    ASSERT_TRUE(writeFile(at.tenant().filePath(QStringLiteral("mivo.db.ids")), damaged));
    const Outcome run = at.run();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0) << run.errors.toStdString();
    QFile aside(at.tenant().filePath(QStringLiteral("mivo.db.ids.defekt")));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    QFile bootLog(at.programFolder().filePath(QStringLiteral("bootlog.yqb")));
    ASSERT_TRUE(bootLog.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bootLog.readAll()).count(QStringLiteral("Administrator Login:")), 2);
}

class DamagedInput : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedInput, EndsWithAGermanMessageAndLeavesTheTenantAsItWas) {
    const Damage& damage = GetParam();
    Installation at;
    ASSERT_TRUE(at.setUp());
    ASSERT_TRUE(usedTenant(at));
    ASSERT_TRUE(damage.apply(at));
    const QMap<QString, QByteArray> before = at.tenantChecksums();

    const Outcome run = at.run();
    ASSERT_TRUE(run.finished) << "still running after 60 s: " << run.errors.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.errors.toStdString();  // no abort, no crash
    EXPECT_NE(run.code, 0) << run.errors.toStdString();
    EXPECT_TRUE(hasGermanMessage(run.errors)) << run.errors.toStdString();
    EXPECT_LT(run.errors.size(), 256 * 1024) << "the message is bounded";
    if (damage.named) {
        const QString file = damage.named(at);
        EXPECT_TRUE(run.errors.contains(file)) << file.toStdString() << "\n" << run.errors.toStdString();
    }
    // Nothing was made in its stead: no demo tenant in the home.
    QDirIterator demo(at.home().path(), {QStringLiteral("daten.demo")}, QDir::Dirs | QDir::Hidden,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(demo.hasNext());

    const QMap<QString, QByteArray> after = at.tenantChecksums();
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedInput, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
