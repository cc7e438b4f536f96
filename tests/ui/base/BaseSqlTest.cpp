#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseSql.h"

#include <QSqlQuery>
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

    ui::BaseSql bad(*session);
    EXPECT_FALSE(bad.setCdsn(QStringLiteral("Driver=GibtEsNicht;Pwd=geheim;")));
    EXPECT_FALSE(bad.lasterror.isEmpty());
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die ODBC-Verbindung konnte nicht hergestellt werden."));
    EXPECT_FALSE(messages.shown().back().detail.contains(QStringLiteral("geheim")));
}

TEST(BaseSql, NamedParametersBecomePositionalOutsideQuotes) {
    QStringList names;
    EXPECT_EQ(ui::BaseSql::positional(QStringLiteral("a = ?x1 AND b = '?nein' AND \"?n\" = ?y_2?z"), &names),
              QStringLiteral("a = ? AND b = '?nein' AND \"?n\" = ??"));
    EXPECT_EQ(names, (QStringList{"x1", "y_2", "z"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, BaseSqlTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
