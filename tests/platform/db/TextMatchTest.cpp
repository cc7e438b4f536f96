#include "platform/db/Database.h"
#include "platform/db/TextMatch.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

using namespace mivo;

class TextMatchTest : public ::testing::TestWithParam<db::Engine> {};

// The same condition selects the same rows on both engines.
TEST_P(TextMatchTest, PrefixAndFoldedSearchesSelectTheSameRowsEverywhere) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE \"t\" (\"id\" INTEGER, \"name\" VARCHAR(40))"));
    const QStringList names{QStringLiteral("Müller"), QStringLiteral("MÜLLER GmbH"), QStringLiteral("Mueller"),
                            QStringLiteral("Maier"),  QStringLiteral("50% Rabatt"),  QStringLiteral("50 Stück"),
                            QStringLiteral("Straße"),  QStringLiteral("École")};
    for (int i = 0; i < names.size(); ++i)
        db->exec(QStringLiteral("INSERT INTO \"t\" VALUES (?, ?)"), {i, names[i]});
    auto ids = [&](const db::SqlCondition& c) {
        QList<int> out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"id\" FROM \"t\" WHERE %1 ORDER BY \"id\"").arg(c.sql), c.params);
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    const QString col = QStringLiteral("name");
    const db::Engine e = GetParam();
    struct Case {
        const char* what;
        db::SqlCondition condition;
        QList<int> expected;
    };
    const Case cases[] = {
        {"begins with, case matters", db::beginsWith(col, QStringLiteral("Mü")), {0}},
        {"trailing blanks of the key ignored", db::beginsWith(col, QStringLiteral("Maier   ")), {3}},
        {"empty key matches all", db::beginsWith(col, QString()), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"no wildcards in a prefix", db::beginsWith(col, QStringLiteral("50%")), {4}},
        {"folded contains with umlauts", db::containsFolded(e, col, QStringLiteral("müller")), {0, 1}},
        {"folded contains, upper key", db::containsFolded(e, col, QStringLiteral("ÜLL")), {0, 1}},
        {"percent is no wildcard", db::containsFolded(e, col, QStringLiteral("0%")), {4}},
        {"folded prefix", db::beginsWithFolded(e, col, QStringLiteral("mÜ")), {0, 1}},
        {"folded equality", db::equalsFolded(e, col, QStringLiteral("STRASSE")), {}},
        {"ß stays ß", db::equalsFolded(e, col, QStringLiteral("STRAßE")), {6}},
        {"other letters are not folded, on no engine", db::equalsFolded(e, col, QStringLiteral("École")), {7}},
        {"so their other case is not found", db::equalsFolded(e, col, QStringLiteral("école")), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.condition), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Engines, TextMatchTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
