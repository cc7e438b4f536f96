#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseSql.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

class BaseSqlTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        frame::setMessageService(&messages);
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        database = scratch->connect();
        database->exec(QStringLiteral("CREATE TABLE teile (nr INTEGER, name VARCHAR(40), preis DOUBLE PRECISION)"));
        for (const auto& [nr, name, preis] : {std::tuple{1, "Blech", 12.5}, {2, "Träger", 99.0}, {3, "Blech's Rest", 1.25}})
            database->exec(QStringLiteral("INSERT INTO teile VALUES (?, ?, ?)"), {nr, QString::fromUtf8(name), preis});
        session = std::make_unique<db::DataSession>(*database);
    }
    void TearDown() override { frame::setMessageService(nullptr); }

    frame::ScriptedMessageService messages;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::DataSession> session;
};

TEST_P(BaseSqlTest, RunsBoundQueriesIntoACursorOverOdbc) {
    ui::BaseSql sql(*session);
    ASSERT_TRUE(sql.setCdsn(odbcString(scratch->info()))) << sql.lasterror.toStdString();
    EXPECT_TRUE(sql.lasterror.isEmpty());

    // A value that would change the statement if it were pasted in stays a value.
    const struct {
        QVariantHash vars;
        QStringList names;
    } cases[] = {
        {{{"cname", "Blech"}, {"nmin", 0}}, {"Blech"}},
        {{{"cname", "Blech's Rest"}, {"nmin", 1}}, {"Blech's Rest"}},
        {{{"cname", "x' OR '1'='1"}, {"nmin", 0}}, {}},
        {{{"CNAME", "Träger"}, {"nmin", 0}}, {"Träger"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sql.exec(QStringLiteral("SELECT nr, name, preis FROM teile WHERE name = ?cname AND nr > ?nmin "
                                            "AND name <> '?kein' ORDER BY nr"),
                             c.vars, QStringLiteral("curteile")))
            << sql.lasterror.toStdString();
        db::Cursor* cur = session->cursor(QStringLiteral("curteile"));
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(sql.ncount, c.names.size());
        QStringList names;
        for (bool ok = cur->first(); ok && !cur->eof(); ok = cur->next())
            names << cur->value(QStringLiteral("name")).toString();
        EXPECT_EQ(names, c.names);
    }
    ASSERT_TRUE(sql.exec(QStringLiteral("SELECT nr, preis FROM teile WHERE preis > ?p ORDER BY nr"), {{"p", 10}}));
    db::Cursor& result = *session->cursor(QStringLiteral("curresult"));
    EXPECT_EQ(sql.ncount, 2);
    EXPECT_EQ(result.value(QStringLiteral("nr")).toInt(), 1);
    EXPECT_DOUBLE_EQ(result.value(QStringLiteral("preis")).toDouble(), 12.5);

    ASSERT_TRUE(sql.exec(QStringLiteral("UPDATE teile SET preis = ?p WHERE nr = ?nr"), {{"p", 13.0}, {"nr", 1}}));
    EXPECT_EQ(sql.ncount, 0);
    QSqlQuery check = database->exec(QStringLiteral("SELECT preis FROM teile WHERE nr = 1"));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toDouble(), 13.0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(BaseSqlTest, FailuresSetLastErrorTellTheUserAndKeepTheCursor) {
    ui::BaseSql sql(*session);
    ASSERT_TRUE(sql.setCdsn(odbcString(scratch->info())));
    ASSERT_TRUE(sql.exec(QStringLiteral("SELECT nr FROM teile"), {}, QStringLiteral("curteile")));
    const struct {
        const char* statement;
        QVariantHash vars;
        const char* detail;
    } cases[] = {
        {"SELECT nr FROM fehlt", {}, "SELECT nr FROM fehlt"},
        {"SELECT nr FROM teile WHERE nr = ?unbekannt", {}, "„?unbekannt“ hat keinen Wert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_FALSE(sql.exec(QString::fromUtf8(c.statement), c.vars, QStringLiteral("curteile")));
        EXPECT_FALSE(sql.lasterror.isEmpty());
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."));
        EXPECT_TRUE(messages.shown().back().detail.contains(QString::fromUtf8(c.detail)))
            << messages.shown().back().detail.toStdString();
        EXPECT_EQ(session->cursor(QStringLiteral("curteile"))->rowCount(), 3);
    }
    sql.disconnect();
    EXPECT_FALSE(sql.connected());
    EXPECT_FALSE(sql.exec(QStringLiteral("SELECT 1")));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Es besteht keine ODBC-Verbindung."));

    // A failed connection shows nothing itself: its caller tells the user, in its own words,
    // with lasterror as the detail (never the connection string, it may hold a password).
    const std::size_t before = messages.shown().size();
    ui::BaseSql bad(*session);
    EXPECT_FALSE(bad.setCdsn(QStringLiteral("Driver=GibtEsNicht;Pwd=geheim;")));
    EXPECT_FALSE(bad.lasterror.isEmpty());
    EXPECT_FALSE(bad.lasterror.contains(QStringLiteral("geheim")));
    EXPECT_EQ(messages.shown().size(), before);
}

// A value the tenant would refuse is refused before it reaches the outside database, with the
// same German reason, and nothing is written.
TEST_P(BaseSqlTest, ValuesAreCheckedAsTheTenantChecksThem) {
    database->exec(QStringLiteral("CREATE TABLE termine (nr INTEGER, name VARCHAR(40), tag DATE, menge DOUBLE PRECISION)"));
    ui::BaseSql sql(*session);
    ASSERT_TRUE(sql.setCdsn(odbcString(scratch->info())));
    const QString insert = QStringLiteral("INSERT INTO termine (nr, name, tag, menge) VALUES (?nr, ?name, ?tag, ?menge)");
    const struct {
        const char* name;
        QVariant text, tag, menge;
        const char* reason;  // null: accepted
    } cases[] = {
        {"U+0000 in a text", QString(QStringLiteral("Blech") + QChar(u'\0') + QStringLiteral("Rest")), QDate(2025, 3, 7), 1.5,
         "der Text enthält ein Nullzeichen (U+0000)"},
        {"year 10000", QStringLiteral("Blech"), QDate(10000, 1, 1), 1.5,
         "das Jahr 10000 liegt nicht zwischen 1 und 9999"},
        {"no number", QStringLiteral("Blech"), QDate(2025, 3, 7), std::nan(""),
         "die Zahl ist unbestimmt oder unendlich"},
        {"endless", QStringLiteral("Blech"), QDate(2025, 3, 7), HUGE_VAL,
         "die Zahl ist unbestimmt oder unendlich"},
        {"plain values", QStringLiteral("Blech"), QDate(9999, 12, 31), 1.5, nullptr},
    };
    int rows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = messages.shown().size();
        const bool ok = sql.exec(insert, {{"nr", 1}, {"name", c.text}, {"tag", c.tag}, {"menge", c.menge}});
        EXPECT_EQ(ok, c.reason == nullptr) << sql.lasterror.toStdString();
        if (c.reason) {
            EXPECT_TRUE(sql.lasterror.contains(QString::fromUtf8(c.reason))) << sql.lasterror.toStdString();
            ASSERT_EQ(messages.shown().size(), before + 1);
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Abfrage über ODBC ist fehlgeschlagen."));
            EXPECT_TRUE(messages.shown().back().detail.contains(QString::fromUtf8(c.reason)));
        } else {
            ++rows;
        }
        EXPECT_EQ(database->scalar(QStringLiteral("SELECT COUNT(*) FROM termine")).toInt(), rows);
    }
    // A search is checked alike.
    EXPECT_FALSE(sql.exec(QStringLiteral("SELECT nr FROM teile WHERE name = ?name"),
                          {{"name", QString(QStringLiteral("A") + QChar(u'\0'))}}));
    EXPECT_TRUE(sql.lasterror.contains(QStringLiteral("(U+0000)"))) << sql.lasterror.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, BaseSqlTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
