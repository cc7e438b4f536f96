// Server mode of a data folder against the test PostgreSQL: the connection test, switching on
// only when the server holds the tenant, switching off only while the folder keeps its own
// data, the values kept across both, and the password in the workstation's password file.
#include "tests/masters/settings/Loopback.h"
#include "tests/masters/settings/SettingsTenant.h"

#include "frame/core/TenantDatabase.h"
#include "masters/settings/ServerModus.h"

using namespace mivo;
using namespace mivo::masters::settings;
using mivo::test::s;

namespace {

class ServerModus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::postgresExpected())
            GTEST_SKIP() << "needs the test PostgreSQL (MIVO_TEST_PG=1 under pg_virtualenv)";
        admin = *db::ConnectionInfo::postgresFromEnvironment();
        alterPassFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", QDir(folder.path()).filePath(s("pgpass")).toUtf8());
    }
    void TearDown() override {
        if (alterPassFile.isNull())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", alterPassFile);
    }
    QString ordner() const { return folder.path(); }
    void verbindung(const QString& database, int port = 0) {
        setsqlconfigvalue(ordner(), kConnection, s("Server"), admin.host);
        setsqlconfigvalue(ordner(), kConnection, s("Port"), QString::number(port ? port : admin.port));
        setsqlconfigvalue(ordner(), kConnection, s("Database"), database);
        setsqlconfigvalue(ordner(), kConnection, s("User"), admin.user);
    }
    QString datei(const QString& name) const { return QDir(ordner()).filePath(name); }

    db::ConnectionInfo admin;
    QByteArray alterPassFile;
    QTemporaryDir folder;
};

TEST_F(ServerModus, TestConnectsTellsAMissingDatabaseAndAWrongPortApart) {
    test::ScratchDatabase server(db::Engine::PostgreSQL);
    const QStringList vorher = QDir(ordner()).entryList(QDir::Files);
    verbindung(server.info().database);
    EXPECT_EQ(mivoSqlConnect(ordner()), 1);
    verbindung(s("mivo_gibt_es_nicht"));
    EXPECT_EQ(mivoSqlConnect(ordner()), -2);
    verbindung(server.info().database, test::freierPort());
    EXPECT_EQ(mivoSqlConnect(ordner()), -1);
    // The test changes no file but the values it was given.
    EXPECT_FALSE(servermodusAn(ordner()));
}

TEST_F(ServerModus, SwitchesOnOnlyOnceTheServerHoldsTheTenantAndKeepsItsValues) {
    test::ScratchDatabase server(db::Engine::PostgreSQL);
    verbindung(server.info().database);
    setsqlconfigvalue(ordner(), kConnection, s("RefreshRate"), s("30"));
    // The server's database is no tenant yet: nothing switched, the way to copy it named.
    Umschaltung u = servermodusEinschalten(ordner(), s("Werk2"));
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.meldung.contains(s("mivo sqlimport"))) << u.meldung.toStdString();
    EXPECT_FALSE(servermodusAn(ordner()));

    server.connect()->exec(s("CREATE TABLE \"%1\" (\"id\" INTEGER NOT NULL PRIMARY KEY)").arg(frame::kTenantStampTable));
    u = servermodusEinschalten(ordner(), s("Werk2"));
    ASSERT_TRUE(u.ok) << u.meldung.toStdString();
    ASSERT_TRUE(servermodusAn(ordner()));
    EXPECT_FALSE(QFileInfo::exists(datei(kServerVorlage)));
    const ini::IniFile cfg = ini::IniFile::load(datei(frame::kServerConfigFile));
    EXPECT_EQ(cfg.value(s("Mandanten"), s("Werk2"), {}), s("1"));
    EXPECT_EQ(cfg.value(kConnection, s("RefreshRate"), {}), s("30"));
    // The login reaches the tenant through the written file.
    db::ConnectionInfo info;
    QString meldung;
    ASSERT_TRUE(frame::tenantConnection(ordner(), info, meldung)) << meldung.toStdString();
    EXPECT_EQ(info.database, server.info().database);
    EXPECT_EQ(info.port, admin.port);

    // The data live only on the server: switching off is refused, the file stays.
    u = servermodusAusschalten(ordner());
    EXPECT_FALSE(u.ok);
    EXPECT_FALSE(u.meldung.isEmpty());
    EXPECT_TRUE(servermodusAn(ordner()));
    // With the folder's own database it goes back, and the values wait for the next switch.
    QFile(datei(frame::kTenantDatabaseFile)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(servermodusAusschalten(ordner()).ok);
    EXPECT_FALSE(servermodusAn(ordner()));
    EXPECT_EQ(getsqlconfigvalue(ordner(), kConnection, s("RefreshRate")), s("30"));
    EXPECT_TRUE(servermodusEinschalten(ordner(), s("Werk2")).ok);
}

TEST_F(ServerModus, UnreachableServerOrMissingValuesSwitchNothing) {
    EXPECT_FALSE(servermodusEinschalten(ordner(), {}).ok);
    const int port = test::freierPort();
    verbindung(s("mivo"), port);
    const Umschaltung u = servermodusEinschalten(ordner(), {});
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.meldung.contains(admin.host) && u.meldung.contains(QString::number(port))) << u.meldung.toStdString();
    EXPECT_FALSE(servermodusAn(ordner()));
}

TEST_F(ServerModus, ThePasswordGoesIntoThePasswordFileOnly) {
    verbindung(s("mivo:x"));
    QFile alt(qEnvironmentVariable("PGPASSFILE"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("andere:5432:db:u:bleibt\n");
    alt.close();
    ASSERT_TRUE(setsqlconfigvalue(ordner(), kConnection, kDbPasswort, s("erst")));
    ASSERT_TRUE(setsqlconfigvalue(ordner(), kConnection, kDbPasswort, s("neu:2")));
    QFile f(qEnvironmentVariable("PGPASSFILE"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString erwartet = s("andere:5432:db:u:bleibt\n%1:%2:mivo\\:x:%3:neu\\:2\n").arg(admin.host).arg(admin.port).arg(admin.user);
    EXPECT_EQ(QString::fromUtf8(f.readAll()), erwartet);
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_FALSE(ini::IniFile::load(datei(kServerVorlage)).value(kConnection, kDbPasswort).has_value());
}

}  // namespace
