// Access data of outside servers: the reversible password protection keyed in the tenant,
// the stored form of the shop and FTP keys, and the connection tests against loopback servers.
#include "tests/masters/settings/Loopback.h"
#include "tests/masters/settings/SettingsTenant.h"

#include "masters/settings/Passwortschutz.h"
#include "masters/settings/Verbindungstests.h"
#include "masters/settings/Zugangsdaten.h"

using namespace mivo;
using namespace mivo::masters::settings;
using mivo::test::s;

namespace {

// Runs the password protection, the stored access keys and the two connection tests against real
// counterparts. The cases of this fixture repeat for each engine handed to the suite at the end
// and use the tenant database and settings file of the base class, while the connection cases are
// plain tests that start a loopback server of their own. A protected value is made first and then
// read back through other connections, so what is checked is the secret kept with the database.
class Zugang : public test::SettingsTenant {};

TEST_P(Zugang, ProtectedPasswordsReadBackOnEveryWorkstationOfTheTenantOnly) {
    const QString klar = s("Pä$$:wort mit Blank ");
    const QString geschuetzt = passwortSchuetzen(*db, klar);
    EXPECT_TRUE(istGeschuetzt(geschuetzt));
    EXPECT_FALSE(geschuetzt.contains(s("wort")));
    EXPECT_NE(geschuetzt, passwortSchuetzen(*db, klar)) << "each protection draws its own nonce";
    // A second workstation of the same tenant reads it.
    auto zweite = scratch->connect();
    EXPECT_EQ(passwortKlartext(*zweite, geschuetzt), klar);
    // Another tenant's secret opens nothing; a damaged value reads as empty.
    test::ScratchDatabase anderer(GetParam());
    auto fremd = anderer.connect();
    passwortSchuetzen(*fremd, s("x"));
    EXPECT_EQ(passwortKlartext(*fremd, geschuetzt), QString());
    QString kaputt = geschuetzt;
    // The replacement is chosen so that the value surely changes: an 'A' becomes 'B', anything
    // else becomes 'A'. The length and the beginning stay as they were.
    kaputt[kaputt.size() - 3] = kaputt[kaputt.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_EQ(passwortKlartext(*db, kaputt), QString());
    // A copy of the tenant carries the secret along.
    test::ScratchDatabase kopie(GetParam());
    auto ziel = kopie.connect();
    // Just the secret is copied here. The string protected before the copy is then read unchanged
    // through the new database.
    geheimnisKopieren(*db, *ziel);
    EXPECT_EQ(passwortKlartext(*ziel, geschuetzt), klar);
    // Empty stays empty, an old clear value reads as it stands.
    EXPECT_EQ(passwortSchuetzen(*db, {}), QString());
    EXPECT_EQ(passwortKlartext(*db, s("alt-klar")), s("alt-klar"));
}

TEST_P(Zugang, AccessKeysAreStoredTrimmedWithTheirPasswordsProtected) {
    for (const auto& [section, schluessel] : {std::pair{kOxid, oxidSchluessel()}, std::pair{kFtp, ftpSchluessel()}}) {
        // The first loop stores the whole section before the second one reads it, and the key is
        // part of its own value. A key that overwrote another would therefore show up as a wrong
        // value.
        for (const Zugangsschluessel& k : schluessel)
            ASSERT_TRUE(zugangSpeichern(*db, section, k, s("  wert ") + s(k.key) + s("  ")));
        for (const Zugangsschluessel& k : schluessel) {
            const QString gespeichert = ini::IniFile::load(globalFile()).value(section, s(k.key), {});
            SCOPED_TRACE(k.key);
            // Compared in both directions: a password must be stored protected, and a key that is
            // no password must stay readable in the file.
            EXPECT_EQ(istGeschuetzt(gespeichert), k.passwort);
            EXPECT_EQ(zugangLesen(*db, section, k), s("wert ") + s(k.key));
        }
    }
    EXPECT_EQ(oxidSchluessel().size(), 8u);
}

TEST(Verbindungstest, FtpLogsInWithTrimmedValuesAndWritesNothing) {
    test::FtpServer server(s("shop"), s("geheim"));
    if (!server.fehlt.empty())
        GTEST_SKIP() << server.fehlt;
    const QString adresse = s("127.0.0.1:%1").arg(server.port);
    struct Fall {
        QString server, benutzer, passwort;
        bool ok;
    };
    // The second case logs in with blanks around address, user and password. The refused ones are
    // a wrong password, an unknown user, a port nobody listens on and an empty address.
    for (const Fall& f : {Fall{adresse, s("shop"), s("geheim"), true}, Fall{s("  ") + adresse + s(" "), s(" shop "), s(" geheim "), true},
                          Fall{adresse, s("shop"), s("falsch"), false}, Fall{adresse, s("fremd"), s("geheim"), false},
                          Fall{s("127.0.0.1:%1").arg(test::freierPort()), s("shop"), s("geheim"), false}, Fall{{}, s("shop"), s("geheim"), false}}) {
        SCOPED_TRACE((f.server + u'|' + f.benutzer + u'|' + f.passwort).toStdString());
        EXPECT_EQ(ftpVerbindungTesten(f.server, f.benutzer, f.passwort), f.ok);
    }
    EXPECT_TRUE(server.inhalt().isEmpty());
}

TEST(Verbindungstest, MySqlLogsInToTheShopDatabase) {
    test::MariaDb server;
    if (!server.fehlt.empty())
        GTEST_SKIP() << server.fehlt;
    struct Fall {
        MySqlZugang zugang;
        bool ok;
    };
    // The last case has a valid login but names another database, so reaching the server is not
    // enough for success.
    for (const Fall& f : {Fall{{s("127.0.0.1"), s("shop"), s("geheim"), s("shop")}, true},
                          Fall{{s(" 127.0.0.1 "), s(" shop"), s("geheim "), s(" shop ")}, true},
                          Fall{{s("127.0.0.1"), s("shop"), s("falsch"), s("shop")}, false},
                          Fall{{s("127.0.0.1"), s("shop"), s("geheim"), s("andere")}, false}}) {
        SCOPED_TRACE((f.zugang.benutzer + u'|' + f.zugang.passwort + u'|' + f.zugang.datenbank).toStdString());
        EXPECT_EQ(mysqlVerbindungTesten(f.zugang, server.port), f.ok);
    }
    // Nothing else answers there.
    EXPECT_FALSE(mysqlVerbindungTesten({s("127.0.0.1"), s("shop"), s("geheim"), s("shop")}, test::freierPort()));
}

INSTANTIATE_TEST_SUITE_P(Engines, Zugang, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
