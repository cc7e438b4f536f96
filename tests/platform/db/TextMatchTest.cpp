#include "platform/db/Database.h"
#include "platform/db/TextMatch.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace mivo;

class TextMatchTest : public ::testing::TestWithParam<db::Engine> {};

// The same condition selects the same rows on both engines.
TEST_P(TextMatchTest, PrefixAndFoldedSearchesSelectTheSameRowsEverywhere) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE \"t\" (\"id\" INTEGER, \"name\" VARCHAR(40))"));
    const QStringList names{QStringLiteral("Müller"), QStringLiteral("MÜLLER GmbH"), QStringLiteral("Mueller"),
                            QStringLiteral("Maier"),  QStringLiteral("50% Rabatt"),  QStringLiteral("50 Stück"),
                            QStringLiteral("Straße"),  QStringLiteral("École"),      QStringLiteral("ŁÓDŹ Sp. z o.o."),
                            QStringLiteral("ΟΔΟΣ")};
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
        {"empty key matches all", db::beginsWith(col, QString()), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"no wildcards in a prefix", db::beginsWith(col, QStringLiteral("50%")), {4}},
        {"folded contains with umlauts", db::containsFolded(e, col, QStringLiteral("müller")), {0, 1}},
        {"folded contains, upper key", db::containsFolded(e, col, QStringLiteral("ÜLL")), {0, 1}},
        {"percent is no wildcard", db::containsFolded(e, col, QStringLiteral("0%")), {4}},
        {"folded prefix", db::beginsWithFolded(e, col, QStringLiteral("mÜ")), {0, 1}},
        {"folded equality", db::equalsFolded(e, col, QStringLiteral("STRASSE")), {}},
        {"ß stays ß", db::equalsFolded(e, col, QStringLiteral("STRAßE")), {6}},
        {"every letter folds, on every engine", db::equalsFolded(e, col, QStringLiteral("école")), {7}},
        {"beyond Latin-1", db::containsFolded(e, col, QStringLiteral("łódź")), {8}},
        {"folded prefix beyond Latin-1", db::beginsWithFolded(e, col, QStringLiteral("Łó")), {8}},
        {"final sigma folds as sigma", db::equalsFolded(e, col, QStringLiteral("οδοσ")), {9}},
        {"and the other way round", db::equalsFolded(e, col, QStringLiteral("ΟΔΟς")), {9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.condition), c.expected) << c.what;
}

// A folded beginning is asked as a range of the folded text: its end is the next code point,
// past the surrogates, and a beginning of the highest code points has no end.
TEST_P(TextMatchTest, FoldedPrefixHoldsAtTheEdgesOfTheCodeSpace) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE \"t\" (\"id\" INTEGER, \"name\" VARCHAR(40))"));
    const auto u = [](std::initializer_list<char32_t> points) { return QString::fromUcs4(std::data(points), qsizetype(points.size())); };
    const QStringList names{u({U'm', U'ü', 0x10FFFF, U'x'}), QStringLiteral("mý"), u({0x10FFFF, U'a'}), u({0x10FFFF, 0x10FFFF}),
                            u({0xD7FF, U'x'}),                u({0xE000, U'x'}),      u({0x1D538, U'b'}),  u({0x1D539}),
                            u({0xFF42}),                      QStringLiteral("ab"),   QStringLiteral("AC"), QStringLiteral("a")};
    for (int i = 0; i < names.size(); ++i)
        db->exec(QStringLiteral("INSERT INTO \"t\" VALUES (?, ?)"), {i, names[i]});
    const struct {
        const char* what;
        QString prefix;
        QList<int> expected;
    } cases[] = {
        {"the highest code point after the prefix", QStringLiteral("MÜ"), {0}},
        {"the next letter is past the end", QStringLiteral("Ab"), {9}},
        {"a one-letter prefix", QStringLiteral("A"), {9, 10, 11}},
        {"the highest code point as the prefix", u({0x10FFFF}), {2, 3}},
        {"only highest code points", u({0x10FFFF, 0x10FFFF}), {3}},
        {"the last code point before the surrogates", u({0xD7FF}), {4}},
        {"beyond the basic plane", u({0x1D538}), {6}},
        {"a full-width letter", u({0xFF42}), {8}},
    };
    for (const auto& c : cases) {
        const db::SqlCondition cond = db::beginsWithFolded(GetParam(), QStringLiteral("name"), c.prefix);
        QList<int> ids;
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"id\" FROM \"t\" WHERE %1 ORDER BY \"id\"").arg(cond.sql), cond.params);
        while (q.next())
            ids << q.value(0).toInt();
        EXPECT_EQ(ids, c.expected) << c.what;
    }
}

// The C++ mappings are the ones the SQL of both engines applies.
TEST_P(TextMatchTest, CaseMappingsAreTheSameInCppAndSql) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const db::Engine e = GetParam();
    for (const char* text : {"société", "SOCIÉTÉ", "łódź", "ŁÓDŹ", "straße", "ǅemal", "İstanbul", "ΟΔΟΣ ΣΑΣ", "ﬁsch", "Ǆ"}) {
        const QString t = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        const QString sql = QStringLiteral("SELECT %1, %2, %3").arg(db::lowerSql(e, QStringLiteral("?")), db::upperSql(e, QStringLiteral("?")),
                                                                   db::foldedSql(e, QStringLiteral("?")));
        QSqlQuery q = db->exec(e == db::Engine::PostgreSQL ? QString(sql).replace(QStringLiteral("?"), QStringLiteral("CAST(? AS text)")) : sql,
                               {t, t, t});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), db::lowerText(t));
        EXPECT_EQ(q.value(1).toString(), db::upperText(t));
        EXPECT_EQ(q.value(2).toString(), db::foldCase(t));
    }
    EXPECT_EQ(db::lowerText(QStringLiteral("ΟΔΟΣ ΣΑΣ")), QStringLiteral("οδος σας"));
    EXPECT_EQ(db::upperText(QStringLiteral("straße")), QStringLiteral("STRASSE"));
    EXPECT_EQ(db::foldCase(QStringLiteral("SOCIÉTÉ")), db::foldCase(QStringLiteral("société")));
}

INSTANTIATE_TEST_SUITE_P(Engines, TextMatchTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
