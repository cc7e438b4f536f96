// Index keys computed by the engines themselves: ISO weeks with their week-year at the year
// boundaries, the numeric value of a text, and unique keys that ignore deleted rows.
#include "platform/db/DbError.h"
#include "platform/db/TextMatch.h"
#include "schema/Ddl.h"
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;
using db::FieldType;

namespace {

// Lets the database engines compute index keys, then compares values, uniqueness and query plans
// with what Qt and the folding code expect. The fixture creates a table k through UpdateRun, with
// its indexes in place before any row, and keeps the specification so that eval() can build the
// same term an index uses. Each fixture test inserts its own rows. The two plain tests, on
// trusted_schema and on flag indexes, set up a small table f of their own.
class IndexExpressions : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // With the indexes there from the start, each INSERT in the tests must also compute the
        // keys, so an expression that fails on a value already fails on writing. cnr is the one
        // unique index, which is why tests with several live rows give k_cnr a different value in
        // each.
        schema::TableSpec t = table("k", "k_",
                                    {field("k_dtag", FieldType::Date), field("k_cnr", FieldType::Character, 20),
                                     field("k_ctext", FieldType::Character, 40), field("k_npos", FieldType::Integer)},
                                    {index("nkw", "isoweek", "k_dtag"), index("njahr", "isoyear", "k_dtag"),
                                     index("nmonat", "month", "k_dtag"), index("nwert", "val", "k_cnr"),
                                     index("cnr", {}, "k_cnr", true), index("l_text", "lower", "k_ctext"),
                                     index("npos", {}, "k_npos")});
        spec = t;
        ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({t}, "k")).run().ok());
    }

    // Selects the index term itself for the rows that where picks, so the result is the key as the
    // engine computes it. Taking the term from ddl::indexTerm avoids a second copy of the
    // expression here. The condition is pasted into the SQL and its values are bound from params
    // in order.
    QVariant eval(const QString& func, const QString& fieldName, const QString& where, const QVariantList& params) {
        const QString expr = schema::ddl::indexTerm(GetParam(), spec, {func, fieldName, {}});
        return db->scalar(QStringLiteral("SELECT %1 FROM \"k\" WHERE %2").arg(expr, where), params);
    }

    // The order of these members matters: connect() needs scratch to exist, and destruction runs
    // backwards, so the connection closes before the scratch database goes.
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db = scratch.connect();
    schema::TableSpec spec;
};

TEST_P(IndexExpressions, IsoWeekGoesWithItsWeekYear) {
    // The dates lie around the change of the ISO year. 2024-12-29 is a Sunday in week 52 of 2024,
    // the Monday after it is already in week 1 of 2025; 2021-01-01 still belongs to week 53 of
    // 2020, and 2027-01-03 to week 53 of 2026.
    const QDate dates[] = {QDate(2024, 12, 29), QDate(2024, 12, 30), QDate(2021, 1, 1), QDate(2021, 1, 4),
                           QDate(2020, 12, 31), QDate(2026, 1, 1), QDate(2027, 1, 3), QDate(2027, 1, 4),
                           QDate(2023, 6, 15), QDate(2016, 1, 3)};
    int id = 0;
    for (const QDate& d : dates) {
        // SQLite has no date type, so the date goes in as ISO text there. The braced list is
        // evaluated from left to right, so the number for k_cnr sees the id just raised and stays
        // unique.
        db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_dtag\", \"k_cnr\") VALUES (?, ?, ?)"),
                 {++id, GetParam() == db::Engine::SQLite ? QVariant(d.toString(Qt::ISODate)) : QVariant(d), QString::number(id)});
        int year = 0;
        // Qt supplies the expected values: the ISO week and, through year, the year that week
        // belongs to, which may differ from d.year(). The month further down is that of the
        // calendar.
        const int week = d.weekNumber(&year);
        const QVariantList key{id};
        EXPECT_EQ(eval("isoweek", "k_dtag", "\"k_nid\" = ?", key).toInt(), week) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(eval("isoyear", "k_dtag", "\"k_nid\" = ?", key).toInt(), year) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(eval("month", "k_dtag", "\"k_nid\" = ?", key).toInt(), d.month());
    }
}

TEST_P(IndexExpressions, NumericValueOfTextNeverFails) {
    const struct {
        // The number at the start of the text counts and the rest is ignored: 12abc gives 12.
        // Without a leading number the value is 0, also for empty text.
        const char* text;
        double value;
    } cases[] = {{"12", 12}, {" 7.5", 7.5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}};
    int id = 0;
    for (const auto& c : cases) {
        // The INSERT computes the value for the index nwert, and eval() computes it a second time,
        // so a failing conversion would show on either line.
        db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_cnr\") VALUES (?, ?)"), {++id, QString::fromUtf8(c.text)});
        EXPECT_DOUBLE_EQ(eval("val", "k_cnr", "\"k_nid\" = ?", {id}).toDouble(), c.value) << c.text;
    }
}

TEST_P(IndexExpressions, UniqueKeyCountsLiveRowsOnly) {
    // Row 1 is deleted and holds the key A-1, which must not stop the live row 2 from taking it.
    // Row 3 then meets a live row with the same key and has to be refused.
    db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_cnr\", \"row_deleted\") VALUES (1, 'A-1', %1)").arg(db->trueLiteral()));
    db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_cnr\") VALUES (2, 'A-1')"));
    try {
        db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_cnr\") VALUES (3, 'A-1')"));
        FAIL() << "two live rows with one unique key";
    } catch (const db::DbError& e) {
        // The kind is checked so that another failure, such as a wrong column name, does not pass
        // for the refusal.
        EXPECT_EQ(e.kind(), db::DbErrorKind::Constraint);
    }
}

// A lower() index keys the folded text that the case-insensitive searches compare, so that they
// find their rows through it: a typed beginning also beside an equality that SQLite, without
// histograms, would take for the narrower condition.
TEST_P(IndexExpressions, CaseInsensitiveSearchesFindTheirRowsThroughTheLowerIndex) {
    int id = 0;
    // The texts have letters beyond ASCII, including a Greek word ending in sigma and a sharp s.
    // The engine's key must equal foldCase() exactly, since a letter folded differently on one
    // side would hide the row from a search.
    for (const char* text : {"MÜLLER", "ΟΔΟΣ", "Straße", "École", "łódź"}) {
        const QString t = QString::fromUtf8(text);
        db->exec(QStringLiteral("INSERT INTO \"k\" (\"k_nid\", \"k_cnr\", \"k_ctext\") VALUES (?, ?, ?)"), {++id, QString::number(id), t});
        EXPECT_EQ(eval("lower", "k_ctext", "\"k_nid\" = ?", {id}).toString(), db::foldCase(t)) << text;
    }
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    if (pg) {
        // It plans by its statistics, and reads a table of five rows whole otherwise.
        db->exec(QStringLiteral("ANALYZE \"k\""));
        // The setting belongs to the session, so the plans below have to be asked on this same
        // connection.
        db->exec(QStringLiteral("SET enable_seqscan = off"));
    }
    const QString column = QStringLiteral("k_ctext");
    const struct {
        const char* what;
        db::SqlCondition condition;
    } cases[] = {
        {"beginning", db::beginsWithFolded(GetParam(), column, QStringLiteral("mü"))},
        {"beginning beside an equality", [&] {
             db::SqlCondition c = db::beginsWithFolded(GetParam(), column, QStringLiteral("mü"));
             // The added condition has no placeholder, so the parameters still match the question
             // marks in order. The index npos makes it a real rival for l_text.
             c.sql = QStringLiteral("\"k_npos\" = 0 AND ") + c.sql;
             return c;
         }()},
        {"equality", db::equalsFolded(GetParam(), column, QStringLiteral("straße"))},
    };
    for (const auto& c : cases) {
        // PostgreSQL prepares no EXPLAIN: the values go in as literals.
        QString sql = c.condition.sql;
        // Each pass replaces the first question mark still left, so values go in by position. This
        // holds as long as no inserted value contains a question mark. Integers go in bare, other
        // values quoted with inner quotes doubled.
        for (const QVariant& v : c.condition.params)
            sql.replace(sql.indexOf(QLatin1Char('?')), 1,
                        v.typeId() == QMetaType::Int ? v.toString() : QStringLiteral("'%1'").arg(v.toString().replace(QStringLiteral("'"), QStringLiteral("''"))));
        QSqlQuery plan(db->handle());
        ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN %1SELECT \"k_nid\" FROM \"k\" WHERE %2").arg(pg ? QString() : QStringLiteral("QUERY PLAN "), sql)))
            << plan.lastError().text().toStdString();
        QString text;
        // PostgreSQL gives its plan as one text column per line; SQLite has the readable part in
        // the fourth column.
        while (plan.next())
            text += plan.value(pg ? 0 : 3).toString() + QLatin1Char('\n');
        // An index is named after its table and tag with two underscores between them: k and
        // l_text give k__l_text.
        EXPECT_TRUE(text.contains(QLatin1String("k__l_text"))) << c.what << ":\n" << text.toStdString();
    }
}

// A SQLite connection that trusts no function of the schema (trusted_schema off, as hardened
// builds have it) writes and searches through a lower() index all the same.
TEST(FoldedIndexes, SqliteNeedsNoTrustedSchemaForThem) {
    test::ScratchDatabase scratch{db::Engine::SQLite};
    std::unique_ptr<db::Database> db = scratch.connect();
    // Set before the update, so that creating the index, writing the row and searching all happen
    // under it on this one connection.
    db->exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    const schema::TableSpec t = table("f", "f_", {field("f_ctext", FieldType::Character, 40)}, {index("l_text", "lower", "f_ctext")});
    ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({t}, "f")).run().ok());
    db->exec(QStringLiteral("INSERT INTO \"f\" (\"f_nid\", \"f_ctext\") VALUES (1, 'Müller')"));
    const db::SqlCondition c = db::beginsWithFolded(db::Engine::SQLite, QStringLiteral("f_ctext"), QStringLiteral("MÜ"));
    // The typed beginning is in capitals and the stored name is not, so a count of 1 needs both
    // sides folded.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"f\" WHERE ") + c.sql, c.params).toInt(), 1);
}

// SQLite weighs every index equally: a flag's index beat the document key in `k_nbeleg = ? AND
// k_lstorno = 0` and every lookup walked all rows. Flags get no index there (an old one goes
// with the next update); PostgreSQL, which has statistics, keeps it.
TEST(FlagIndexes, SqliteLooksUpByTheKeyNotByAFlag) {
    const schema::TableSpec t = table("f", "f_", {field("f_nbeleg", FieldType::Integer), field("f_lstorno", FieldType::Logical)},
                                      {index("nbeleg", {}, "f_nbeleg"), index("lstorno", {}, "f_lstorno")});
    for (const db::Engine e : test::engines()) {
        SCOPED_TRACE(e == db::Engine::SQLite ? "SQLite" : "PostgreSQL");
        test::ScratchDatabase scratch{e};
        std::unique_ptr<db::Database> db = scratch.connect();
        db->exec(schema::ddl::createTable(e, t));
        // The flag index is made by hand under its regular name, so that UpdateRun meets a
        // database that already has it.
        db->exec(QStringLiteral("CREATE INDEX \"f__lstorno\" ON \"f\" (\"f_lstorno\")"));
        ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({t}, "f")).run().ok());
        QStringList names;
        for (const schema::IndexInfo& i : schema::tableIndexes(*db, "f"))
            names << i.name;
        names.sort();
        // The whole list is compared: on SQLite the flag index must be gone although the
        // specification still names it, and on PostgreSQL it must be there once.
        EXPECT_EQ(names.join(u' ').toStdString(), e == db::Engine::SQLite ? "f__nbeleg" : "f__lstorno f__nbeleg");
        if (e != db::Engine::SQLite)
            continue;
        // Both conditions are given and the table is empty, so the choice of index rests on the
        // planner's defaults, not on the data.
        QSqlQuery plan = db->exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"f\" WHERE \"f_nbeleg\" = ? AND \"f_lstorno\" = 0"), {7});
        ASSERT_TRUE(plan.next());
        EXPECT_TRUE(plan.value(3).toString().contains(QLatin1String("f__nbeleg"))) << plan.value(3).toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IndexExpressions, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
