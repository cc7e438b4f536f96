#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "app/SchemaUpdateService.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/SchemaUpdate.h"
#include "platform/db/RecordLockService.h"
#include "platform/os/Workstation.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileTimes.h"
#include "tests/frame/login/TestTenant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

class AnmeldungTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        mivo::os::setWorkstationIdentification(QStringLiteral("PC-EINS # anna"));
        tenant = &TestTenant::forEngine(GetParam());
        AppContext& ctx = scope.context();
        ctx.paths.cdefpath = program.path();
        ctx.paths.logFolder = program.path();
        ctx.paths.cdatapath = data.path();
        ctx.paths.cmivofilename = QDir(program.path()).filePath(QStringLiteral("mivo"));
        write(ctx.paths.cmivofilename, "#!");
        os::setLastWriteTime(ctx.paths.cmivofilename, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
        ctx.tenant.database = &tenant->db();
        env.showForm = [this](LoginSession& s) { outcome = s.anmelden({}, name, QStringLiteral("pw")); };
        env.status = [this](const QString& t) { statuses << t; };
        app::registerSchemaUpdate();
    }
    void TearDown() override {
        mivo::os::setWorkstationIdentification({});
        setSchemaUpdate(nullptr);
    }
    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString stamp() {
        return ini::readProfileString(QDir(data.path()).filePath(QStringLiteral("mivo.ini")),
                                      dataFolderSection(data.path()), QStringLiteral("Programmstand"))
            .value_or(QString());
    }

    ScopedAppContext scope;
    ScriptedMessageService messages;
    QTemporaryDir program, data;
    TestTenant* tenant = nullptr;
    AnmeldungEnvironment env;
    QString name = QStringLiteral("anna");
    LoginSession::Outcome outcome = LoginSession::Outcome::StayOpen;
    QStringList statuses;
};

TEST_P(AnmeldungTest, UpdateSwitchFileDecidesAndLoginRegistersTheInstance) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("per_cvorname = ?"), {QStringLiteral("Anna")});
    const QString cfg = QDir(program.path()).filePath(QStringLiteral("mivo.cfg"));
    write(cfg, "noupdate \r\nweiter");
    InstanceState state;
    ASSERT_TRUE(anmeldung(scope.context(), state, env));
    EXPECT_TRUE(stamp().isEmpty());  // suppressed: no run, no stamp
    EXPECT_FALSE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("User: Anna")));
    ASSERT_TRUE(state.online);
    EXPECT_EQ(onlineRows(tenant->db()).size(), 1);
    EXPECT_TRUE(scope.context().options.gloptionsfromarray);
    shutdownLoggedIn(scope.context(), state);

    write(cfg, "[Settings]\r\nNOUPDATE");  // a section header is no switch
    statuses.clear();
    InstanceState second;
    ASSERT_TRUE(anmeldung(scope.context(), second, env));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
    EXPECT_EQ(stamp(), QStringLiteral("04.05.2026 10:30"));
    // The program file is not newer than the stamp now: the next login runs nothing.
    shutdownLoggedIn(scope.context(), second);
    statuses.clear();
    InstanceState third;
    ASSERT_TRUE(anmeldung(scope.context(), third, env));
    EXPECT_FALSE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
}

TEST_P(AnmeldungTest, NobodyLoggedInEndsTheSequenceWithoutARow) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("anders"));
    InstanceState state;
    EXPECT_FALSE(anmeldung(scope.context(), state, env));
    EXPECT_EQ(outcome, LoginSession::Outcome::StayOpen);
    EXPECT_FALSE(state.online);
    EXPECT_TRUE(onlineRows(tenant->db()).isEmpty());
}

TEST_P(AnmeldungTest, WithoutAnUpdateImplementationTheLoginSaysSoAndGoesOn) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("pw"));
    setSchemaUpdate(nullptr);
    InstanceState state;
    ASSERT_TRUE(anmeldung(scope.context(), state, env));
    EXPECT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("Die Aktualisierung der Tabellen ist in diesem Programm nicht verfügbar.")});
    EXPECT_TRUE(stamp().isEmpty());
    shutdownLoggedIn(scope.context(), state);
}

// What the update did to rows the user should know of (duplicates set aside) is told once the
// run is through, and the login goes on.
TEST_P(AnmeldungTest, WhatTheUpdateChangedInTheRowsIsToldAndTheLoginGoesOn) {
    struct Gemeldet : SchemaUpdate {
        QString programStamp(const QDateTime& t) const override { return t.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }
        bool updateDue(const QDateTime&, const QString&, const QString&) const override { return true; }
        bool schemaBehind(db::Database&) const override { return true; }
        Outcome run(db::Database&, const QString&, const std::function<void(const QString&)>&) override {
            Outcome o;
            o.notes << QStringLiteral("Tabelle feiertag: doppelte Einträge als gelöscht markiert:")
                    << QStringLiteral("fei_nid 2 wie fei_nid 1 (fei_ddate: 24.12.2024)");
            return o;
        }
    } update;
    setSchemaUpdate(&update);
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("pw"));
    InstanceState state;
    ASSERT_TRUE(anmeldung(scope.context(), state, env));
    ASSERT_EQ(messages.shown().size(), 1u) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(messages.shown().front().text,
              QStringLiteral("Die Tabellen wurden aktualisiert. Dabei wurde Folgendes geändert:\n"
                             "Tabelle feiertag: doppelte Einträge als gelöscht markiert:\n"
                             "fei_nid 2 wie fei_nid 1 (fei_ddate: 24.12.2024)"));
    EXPECT_EQ(stamp(), QStringLiteral("04.05.2026 10:30"));
    EXPECT_TRUE(state.online);
    shutdownLoggedIn(scope.context(), state);
}

// A tenant whose database is not one of this program's ends the start with a message that
// names it; nothing is created in it and no exception leaves the login hook.
TEST_P(AnmeldungTest, ATenantWithoutTheTablesEndsTheStartWithAMessage) {
    const struct {
        const char* name;
        const char* sql;  // run on the fresh database first
    } cases[] = {
        {"empty", nullptr},
        {"foreign", "CREATE TABLE fremd (x INTEGER)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDatabase scratch(GetParam());
        if (GetParam() == db::Engine::SQLite) {
            QFile empty(scratch.info().path);  // a 0-byte file, as a failed copy leaves it
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        auto broken = scratch.connect();
        if (c.sql)
            broken->exec(QString::fromLatin1(c.sql));
        ScriptedMessageService shown;
        AppContext& ctx = scope.context();
        ctx.tenant.database = broken.get();
        ctx.paths.cdatapath = scratch.folder();
        InstanceState state;
        bool result = true;
        EXPECT_NO_THROW(result = makeLoginHook(state, env)(ctx));
        EXPECT_FALSE(result);
        ASSERT_EQ(shown.shownTexts().size(), 1) << shown.shownTexts().join(QLatin1Char('|')).toStdString();
        const QString text = shown.shownTexts().front();
        const QString where = GetParam() == db::Engine::SQLite ? QDir::toNativeSeparators(scratch.info().path)
                                                               : scratch.info().database;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datenbank des Mandanten ("))) << text.toStdString();
        EXPECT_TRUE(text.contains(where)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("mivo --neuer-mandant"))) << text.toStdString();
        EXPECT_FALSE(broken->tableExists(QStringLiteral("useronline")));
        EXPECT_EQ(ctx.user.nuserlogin, 0);
    }
}

// A login whose instance cannot be registered ends with the reason and leaves nothing held.
TEST_P(AnmeldungTest, ARegistrationThatCannotBeMadeEndsTheLoginWithTheReason) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("pw"));
    write(QDir(program.path()).filePath(QStringLiteral("mivo.cfg")), "NOUPDATE");
    const bool sqlite = GetParam() == db::Engine::SQLite;
    auto other = db::RecordLockService::open(tenant->info());
    struct Case {
        const char* name;
        std::function<std::unique_ptr<db::Database>()> prepare;  // the tenant connection of the login
        std::function<void()> restore;
        QString expected;  // the message begins so
    };
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("mivo.db"));
    const Case cases[] = {
        {"the last instance is cleaning up",
         [&] {
             EXPECT_TRUE(other->tryLock(db::RecordLockService::Instance, 0));
             return tenant->connect();
         },
         [&] { other->release(db::RecordLockService::Instance, 0); },
         QStringLiteral("Das Programm kann im Moment nicht gestartet werden")},
        {"damaged key counter",
         [&]() -> std::unique_ptr<db::Database> {
             if (sqlite) {  // a copy of the tenant whose counter file holds no database
                 tenant->db().exec(QStringLiteral("VACUUM INTO ?"), {copy});
                 QFile ids(db::Database::idCounterFile(copy));
                 EXPECT_TRUE(ids.open(QIODevice::WriteOnly));
                 ids.write(QByteArray(4096, 'x'));
                 ids.close();
                 // A damaged counter is set aside and rebuilt; here a folder stands where it would go.
                 EXPECT_TRUE(QDir().mkpath(db::Database::idCounterFile(copy) + QStringLiteral(".defekt/belegt")));
                 return db::Database::open(db::ConnectionInfo::sqlite(copy));
             }
             tenant->db().exec(QStringLiteral("ALTER TABLE mivo_ids RENAME TO mivo_ids_ok"));
             tenant->db().exec(QStringLiteral("CREATE TABLE mivo_ids (tbl varchar(128) PRIMARY KEY, next_id text)"));
             return tenant->connect();
         },
         [&] {
             if (sqlite)
                 return;
             tenant->db().exec(QStringLiteral("DROP TABLE mivo_ids"));
             tenant->db().exec(QStringLiteral("ALTER TABLE mivo_ids_ok RENAME TO mivo_ids"));
         },
         sqlite ? QStringLiteral("Die Zählerdatei %1 ist beschädigt").arg(QDir::toNativeSeparators(db::Database::idCounterFile(copy)))
                : QStringLiteral("Die Zählertabelle mivo_ids der Datenbank")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageService shown;
        auto connection = c.prepare();
        struct Restore {
            const std::function<void()>& f;
            ~Restore() { f(); }
        } restore{c.restore};
        AppContext& ctx = scope.context();
        ctx.tenant.database = connection.get();
        InstanceState state;
        EXPECT_FALSE(anmeldung(ctx, state, env));
        ASSERT_EQ(shown.shownTexts().size(), 1) << shown.shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown.shownTexts().front().startsWith(c.expected)) << shown.shownTexts().front().toStdString();
        EXPECT_FALSE(state.online);
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT COUNT(*) FROM useronline")).toInt(), 0);
        ASSERT_TRUE(state.locks);
        EXPECT_FALSE(state.locks->holds(db::RecordLockService::Instance, 0));
        ctx.tenant.database = &tenant->db();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AnmeldungTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
