// Stored conditions evaluated row by row here and rendered as SQL must select the same rows
// on both engines.
#include "ExprTestSupport.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/Value.h"
#include "tests/support/TestDatabases.h"

#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>
#include <set>
#include <tuple>

using namespace mivo;
using namespace mivo::expr;
using db::FieldMeta;
using db::FieldType;

namespace {

// Describes one column for each field type the conditions use. The order matters: SetUp pairs
// these fields by index with the values it takes from Row, so a new field needs its value at the
// same place there.
db::TableMeta fixtureTable() {
    db::TableMeta t;
    t.name = "exprrows";
    t.prefix = "exr_";
    t.keyField = "exr_nid";
    auto f = [&](const char* name, FieldType type, int width = 0, int decimals = 0) {
        FieldMeta m;
        m.name = name;
        m.type = type;
        m.width = width;
        m.decimals = decimals;
        t.fields.push_back(m);
    };
    f("exr_nid", FieldType::Integer);
    f("exr_cname", FieldType::Character, 20);
    f("exr_mnote", FieldType::Memo);
    f("exr_nmenge", FieldType::Numeric, 10, 2);
    f("exr_nanz", FieldType::Integer);
    f("exr_nwert", FieldType::Double);
    f("exr_lfrei", FieldType::Logical);
    f("exr_ddatum", FieldType::Date);
    f("exr_tzeit", FieldType::DateTime);
    return t;
}

// One row of test data, with members in the order of the table's columns. Texts are UTF-8 and are
// converted on insert; a default QDate or QDateTime stands for the empty date.
struct Row {
    int id;
    const char* name;
    const char* note;
    double menge;
    int anz;
    double wert;
    bool frei;
    QDate datum;
    QDateTime zeit;
};

// The rows carry the edge cases: row 3 is empty in everything but its key, row 5 ends in a blank,
// row 9 has a note of nothing but white space, rows 8 and 10 to 12 hold letters with unusual case
// mappings, and 0.1, 0.7 and 1.115 have no exact binary form. Some tests below name the ids they
// expect, so a changed or added row means working through those sets again.
const std::vector<Row>& rows() {
    static const std::vector<Row> r = {
        {1, "Hamburg", "x", 2.5, 3, -1.5, true, QDate(2024, 2, 28), QDateTime(QDate(2024, 1, 1), QTime(12, 0))},
        {2, "Hamburg-Altona", "  x  ", 0.1, 1, 0.25, false, QDate(1970, 3, 1), QDateTime()},
        {3, "", "", 0, 0, 0, false, QDate(), QDateTime()},
        {4, "München", "Über uns", 10.75, 4, 3.75, true, QDate(2024, 12, 31), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {5, "münchen ", "zwei\nZeilen", 3, 2, -0.5, true, QDate(2023, 12, 31), QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        {6, "Bremen", "x ", 1234.56, 7, 1000000.5, false, QDate(2024, 1, 1), QDateTime(QDate(2023, 6, 1), QTime(8, 30))},
        {7, "Ham", "Straße", -2.25, -3, -1, true, QDate(2000, 2, 29), QDateTime(QDate(2000, 2, 29), QTime(1, 2, 3))},
        {8, "straße", "x", 0.3, 5, 2.5, false, QDate(2024, 3, 1), QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {9, "Zeilen", " \r\n\t", 0, 0, 0, false, QDate(2024, 6, 1), QDateTime()},
        {10, "Société Générale", "SOCIÉTÉ", 0.7, 6, 0.1, false, QDate(2022, 5, 5), QDateTime()},
        {11, "ŁÓDŹ", "łódź", 1.115, 8, 0.2, false, QDate(2021, 1, 1), QDateTime()},
        {12, "ΟΔΟΣ", "οδος", 0.35, 9, 3.3, false, QDate(2020, 1, 1), QDateTime()},
    };
    return r;
}

// Conditions as lists, folders and searches store them.
const char* const kConditions[] = {
    // texts
    "exr_cname = [Ham]", "exr_cname == [Hamburg]", "exr_cname != [Ham]", "exr_cname # 'Hamburg '",
    "exr_cname = ''", "exr_cname == ''", "exr_cname < [M]", "exr_cname >= [Hamburg]", "[burg] $ exr_cname",
    "'' $ exr_cname", "EMPTY(exr_cname)", "UPPER(exr_cname) = [MÜ]", "LOWER(exr_cname) == [münchen]",
    "UPPER(exr_cname) == [STRASSE]", "ALLTRIM(exr_mnote) == [x]", "exr_mnote == [x]", "TRIM(exr_mnote) == [  x]",
    "LTRIM(exr_mnote) = [x]", "EMPTY(exr_mnote)", "LEN(exr_cname) > 6", "LEFT(exr_cname, 3) == [Ham]",
    "SUBSTR(exr_cname, 2, 3) == [amb]", "SUBSTR(exr_cname, 10) == ''", "exr_cname + [!] == [Ham!]",
    "[Ham] = exr_cname", "exr_cname = cort", "INLIST(exr_cname, [Bremen], [Ham])",
    // letters beyond ä/ö/ü/ß: every case mapping, the word-final sigma
    "UPPER(exr_cname) = [SOCIÉTÉ]", "LOWER(exr_cname) == [łódź]", "UPPER(exr_mnote) == [ŁÓDŹ]",
    "LOWER(exr_cname) == [οδος]", "LOWER(exr_cname) == [οδοσ]", "UPPER(exr_mnote) == [ΟΔΟΣ]",
    "UPPER(exr_mnote) = [SOCIÉTÉ]", "LOWER(exr_mnote) == LOWER(exr_cname)", "UPPER(exr_cname) > [S]",
    // numbers
    "exr_nmenge > 2.5", "exr_nmenge = 0.1", "exr_nmenge * 3 = 0.3", "exr_nmenge * 3 > 0.3",
    "exr_nanz / 2 = 1.5", "exr_nanz / 2 > 1", "ABS(exr_nwert) < 1", "INT(exr_nwert) = -1",
    "INT(exr_nmenge) = -2", "EMPTY(exr_nanz)", "BETWEEN(exr_nanz, 2, 4)", "INLIST(exr_nanz, 1, 3, -3)",
    "ISNULL(exr_nanz) OR exr_nanz = 3", "NOT ISNULL(exr_cname)",
    "exr_nmenge + exr_nanz >= 4", "-exr_nwert > 0", "exr_nwert - exr_nmenge < 0", "exr_nanz = m.nid",
    "exr_nanz !< 3", "exr_nanz !>= 3", "exr_nanz > nid - 2 * 1", "exr_nwert > 999999",
    // whole and decimal numbers against integer columns, beyond integer and bigint too
    "exr_nanz = 1.5", "exr_nanz # 1.5", "exr_nanz >= 2.5", "exr_nanz < 2.5", "exr_nanz <= -3.5", "exr_nanz > -3.5",
    "exr_nanz = 3.00", "2.5 < exr_nanz", "4 >= exr_nanz", "INLIST(exr_nanz, 3.0, 4.5, 9)", "BETWEEN(exr_nanz, 1.5, 4)",
    "exr_nanz < 99999999999", "exr_nanz > -99999999999999999999", "exr_nid = 4", "exr_nid <= 2.5", "exr_nid = nid",
    // exact decimals, where binary arithmetic would miss: 0.1 + 0.2, 0.7 / 7, 3 * 1.115
    "exr_nmenge + 0.2 = 0.3", "exr_nmenge / 7 = 0.1", "exr_nmenge * 3 = 3.345", "exr_nwert * 3 = 0.3",
    "exr_nwert + exr_nwert = 0.4", "exr_nanz / 3 = 2", "exr_nmenge / 3 > 0.1166666666666666",
    "exr_nmenge / 3 = 0.11666666666666666667", "exr_nanz / 7 * 7 = exr_nanz", "INT(exr_nmenge * 10) = 11",
    "exr_nwert * exr_nmenge = 0.07", "-exr_nmenge * 2 = -0.7",
    // logicals
    "exr_lfrei", "!exr_lfrei", "exr_lfrei = .T.", "exr_lfrei == .F.", "EMPTY(exr_lfrei)",
    "exr_lfrei .AND. exr_nanz > 1", "exr_lfrei OR exr_nanz = 0", "exr_nanz > 1 AND exr_lfrei OR EMPTY(exr_cname)",
    "NOT (exr_nanz > 1 .AND. .NOT. exr_lfrei)", "(exr_nanz > 1) = exr_lfrei",
    // dates
    "exr_ddatum > {01.01.2024}", "exr_ddatum < {01.01.2024}", "EMPTY(exr_ddatum)", "exr_ddatum != {01.03.1970}",
    "exr_ddatum = {}", "YEAR(exr_ddatum) = 2024", "MONTH(exr_ddatum) = 0", "DAY(exr_ddatum) = 29",
    "exr_ddatum + 30 > {01.03.2024}", "exr_ddatum - 1 < {01.01.2024}", "exr_ddatum - {01.01.2024} > 10",
    "BETWEEN(exr_ddatum, {01.01.2024}, {31.12.2024})", "exr_ddatum >= dvon", "exr_tzeit > {^2024-01-01 12:00:00}",
    "exr_tzeit >= {01.01.2024}", "exr_tzeit = exr_ddatum", "EMPTY(exr_tzeit)", "YEAR(exr_tzeit) = 2024",
    // mixed
    "IIF(exr_lfrei, exr_nanz, 0) > 1", "IIF(exr_nanz > 2, exr_cname, exr_mnote) = [x]",
    "exr_nanz > 1 .AND. exr_cname = [M] .OR. exr_ddatum < {01.01.1971}",
};

// Runs each condition along two paths over the same stored rows: evaluated here on every row, and
// rendered as SQL for the database to filter. Both give a set of exr_nid, so row order plays no
// part in the comparison. GetParam() is the engine, and each TEST_P runs once for every engine of
// the suite.
class SqlDifferential : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // gtest builds a new fixture for every test, so each one gets its own scratch database and
        // may create further tables without disturbing others.
        scratch = std::make_unique<mivo::test::ScratchDatabase>(GetParam());
        database = scratch->connect();
        table = fixtureTable();
        db::createTableFromMeta(*database, table);
        for (const Row& r : rows()) {
            // Must follow the order of fixtureTable(), because the loop below picks field i and
            // value i together.
            const db::Value values[] = {db::Value(r.id), db::Value(QString::fromUtf8(r.name)),
                                        db::Value::memo(QString::fromUtf8(r.note)), db::Value(r.menge),
                                        db::Value(r.anz), db::Value(r.wert), db::Value(r.frei),
                                        db::Value(r.datum), db::Value(r.zeit)};
            QStringList cols, marks;
            QVariantList params;
            for (std::size_t i = 0; i < table.fields.size(); ++i) {
                cols << db::Database::quote(table.fields[i].name);
                marks << "?";
                // The value is first fitted to its field and then brought into the engine's
                // storage form. Both selection paths read these stored rows, so a difference
                // between them can't come from the input.
                params << db::toStorage(GetParam(), table.fields[i], db::conformToField(table.fields[i], values[i]));
            }
            database->exec(QString("INSERT INTO exprrows (%1) VALUES (%2)").arg(cols.join(","), marks.join(",")), params);
        }
        // Names the conditions use that are no columns. "exr_nanz = m.nid" thus means exr_nanz = 3
        // and finds row 1; "exr_cname = cort" finds "Bremen", since = on texts is satisfied by a
        // matching beginning.
        vars.set("nid", Value(3));
        vars.set("cort", Value("Brem"));
        vars.set("dvon", Value(QDate(2024, 2, 28)));
    }

    // Row by row over a cursor of the data engine, each row's fields through its scope.
    std::set<int> selectedInCpp(const Expression& e) {
        // The session gets a pointer to the catalog, which is therefore declared first and
        // destroyed last.
        db::MemoryCatalog catalog;
        catalog.add(table);
        db::DataSession session(*database, &catalog);
        db::Cursor& cursor = session.openTable("exprrows", "curerg");
        // Scope and chain are built once, before the cursor moves, and used unchanged for all
        // rows. This relies on the scope reading the row the cursor stands on at the time of the
        // lookup.
        CursorScope row(cursor);
        ScopeChain chain{&row, &vars};
        std::set<int> out;
        // first() and next() tell whether there is a row, so an empty table gives an empty set
        // without a single evaluation.
        for (bool more = cursor.first(); more; more = cursor.next())
            if (e.test(chain))
                out.insert(int(cursor.value("exr_nid").toInt()));
        return out;
    }

    // The condition as the WHERE clause of a cursor.
    std::set<int> selectedByCursor(const Expression& e) {
        SqlTarget target;
        target.engine = GetParam();
        target.table = &table;
        // The same name under which the cursor is opened below. It lets a condition write
        // curerg.exr_lfrei, as it can on the row-by-row path.
        target.aliases = {"curerg"};
        target.variables = &vars;
        const SqlCondition c = e.toSql(target);
        db::MemoryCatalog catalog;
        catalog.add(table);
        db::DataSession session(*database, &catalog);
        db::OpenSpec spec;
        // Text and parameters belong together: the question marks in the text take the values in
        // list order, so neither may be changed without the other.
        spec.where = c.sql;
        spec.params = c.params;
        db::Cursor& cursor = session.openTable("exprrows", "curerg", spec);
        std::set<int> out;
        // Nothing is tested here any more. Whatever row the cursor delivers counts as selected,
        // which checks that the WHERE clause really reached the query.
        for (bool more = cursor.first(); more; more = cursor.next())
            out.insert(int(cursor.value("exr_nid").toInt()));
        return out;
    }

    // Runs the rendered condition in a plain SELECT, without a cursor. No alias is given to the
    // target, so conditions that name curerg go through selectedByCursor instead.
    std::set<int> selectedInSql(const Expression& e, QString* sql = nullptr) {
        SqlTarget target;
        target.engine = GetParam();
        target.table = &table;
        target.variables = &vars;
        const SqlCondition c = e.toSql(target);
        // Handed out before the statement runs, so the caller can still show the SQL text when the
        // database rejects it.
        if (sql)
            *sql = c.sql;
        std::set<int> out;
        QSqlQuery q = database->exec("SELECT exr_nid FROM exprrows WHERE " + c.sql, c.params);
        while (q.next())
            out.insert(int(q.value(0).toLongLong()));
        return out;
    }

    // Declared before the connection on purpose: members are destroyed in reverse order, so the
    // connection closes before the scratch database goes away.
    std::unique_ptr<mivo::test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> database;
    db::TableMeta table;
    Variables vars;
};

// Compares the two paths only with each other and states no expected rows. A condition that both
// get wrong in the same way passes here; the tests with listed ids cover that side.
TEST_P(SqlDifferential, SameRowsInCppAndSql) {
    for (const char* text : kConditions) {
        SCOPED_TRACE(text);
        const Expression e = Expression::compile(QString::fromUtf8(text));
        QString sql;
        // Caught per condition, so one that can't be rendered or run is reported and the rest are
        // still compared. The SQL text in the message is empty if the error came before rendering
        // was done.
        try {
            const std::set<int> cpp = selectedInCpp(e);
            const std::set<int> viaSql = selectedInSql(e, &sql);
            EXPECT_EQ(cpp, viaSql) << sql.toStdString();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what() << " / " << sql.toStdString();
        }
    }
}

// List filters compare texts without regard to case; `$` stays case-sensitive.
TEST_P(SqlDifferential, CaseInsensitiveFiltersSelectTheSameRows) {
    // The expected rows are written out, so both paths are held to the rule itself. [ham] finds
    // "Hamburg", "Hamburg-Altona" and "Ham"; == [MÜNCHEN] also finds row 5, whose trailing blank
    // doesn't count. [STRASSE] finds nothing, because ß isn't widened to SS as UPPER() would do.
    // "exr_cname = exr_mnote" takes row 10, as "Société Générale" begins with "SOCIÉTÉ".
    CompileOptions options;
    options.ignoreCase = true;
    const struct {
        const char* text;
        std::set<int> rows;
    } cases[] = {
        {"exr_cname = [ham]", {1, 2, 7}},
        {"exr_cname == [MÜNCHEN]", {4, 5}},
        {"exr_cname # [BREMEN]", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}},
        {"exr_cname = [SOCIÉTÉ]", {10}},
        {"exr_cname == [łódź]", {11}},
        {"exr_cname == [οδος]", {12}},
        {"exr_mnote == [ΟΔΟΣ]", {12}},
        {"exr_cname = exr_mnote", {3, 10, 11, 12}},
        {"exr_cname < [h]", {3, 6}},
        {"exr_cname = [STRASSE]", {}},            // no letters change into others
        {"[BURG] $ exr_cname", {}},
        {"INLIST(exr_nanz, 3) AND exr_cname = [HAMBURG]", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Expression e = Expression::compile(QString::fromUtf8(c.text), options);
        EXPECT_EQ(selectedInCpp(e), c.rows);
        EXPECT_EQ(selectedInSql(e), c.rows);
    }
}

// Puts SQL into a text constant and takes a number from a variable; neither may turn up in the
// statement, only in the parameters.
TEST_P(SqlDifferential, EveryValueIsABoundParameter) {
    SqlTarget target;
    target.engine = GetParam();
    target.table = &table;
    target.variables = &vars;
    const Expression e = Expression::compile("exr_cname = [x'); DROP TABLE exprrows; --] OR exr_nanz = m.nid");
    const SqlCondition c = e.toSql(target);
    EXPECT_FALSE(c.sql.contains("DROP"));
    // The value of nid is 3 and no name in the condition contains that digit, so a 3 in the text
    // could only be the value written in.
    EXPECT_FALSE(c.sql.contains("3"));
    EXPECT_TRUE(c.params.contains(QVariant(QString("x'); DROP TABLE exprrows; --"))));
    // Executes the statement as well. Row 7 has -3 in exr_nanz and must not match nid, and the
    // table has to be there afterwards.
    EXPECT_TRUE(selectedInSql(e).count(7) == 0);
    EXPECT_TRUE(database->tableExists("exprrows"));
}

// Conditions that compile but have no SQL form must fail with a message that names the reason, not
// be rendered approximately. Comparing a number column with a text is refused here instead of
// leaving the conversion to the engine, and a bare number isn't accepted as a condition.
TEST_P(SqlDifferential, WhatCannotBeRenderedIsReported) {
    SqlTarget target;
    target.engine = GetParam();
    target.table = &table;
    target.variables = &vars;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"MOD(exr_nanz, 2) = 0", "Nicht als Datenbankbedingung darstellbar: Funktion MOD() über Datenbankfelder"},
        {"STR(exr_nanz) = ' '", "Nicht als Datenbankbedingung darstellbar: Funktion STR() über Datenbankfelder"},
        {"exr_nanz", "Nicht als Datenbankbedingung darstellbar: Die Bedingung ergibt keinen logischen Wert"},
        {"exr_unbekannt = 1", "Variable 'exr_unbekannt' nicht gefunden"},
        {"exr_nanz = [3]", "Nicht als Datenbankbedingung darstellbar: Operator/Operand-Typ stimmt nicht überein"},
        {"other.exr_nanz = 1", "Variable 'other.exr_nanz' nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Expression::compile(QString::fromUtf8(c.text)).toSql(target);
            // Reached only when rendering succeeded, which would otherwise pass unnoticed, as the
            // message is checked in the handler alone.
            ADD_FAILURE() << "rendered";
        } catch (const ExprError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // The table's name and the cursor's alias qualify its fields.
    target.aliases = {"curerg"};
    EXPECT_NO_THROW(Expression::compile("curerg.exr_nanz = 1 AND exprrows.exr_nanz = 1").toSql(target));
}

TEST_P(SqlDifferential, CursorsOpenWithARenderedCondition) {
    const Expression e = Expression::compile("curerg.exr_lfrei AND exr_cname = [M] OR exr_ddatum = {}");
    EXPECT_EQ(selectedByCursor(e), selectedInCpp(e));
    // AND binds before OR. Row 4 is marked true and "München" begins with M; row 5 is marked true
    // as well, but its small m doesn't match in a case-sensitive comparison. Row 3 comes in
    // through its empty date.
    EXPECT_EQ(selectedInCpp(e), (std::set<int>{3, 4}));
}

TEST_P(SqlDifferential, ConditionsOverJoinedTables) {
    db::TableMeta kinds;
    kinds.name = "exprkinds";
    kinds.keyField = "exk_nid";
    // As in a list of mixed braces generally, the first element spells out std::pair to fix the
    // type for the second.
    for (auto [name, type] : {std::pair{"exk_nid", FieldType::Integer}, {"exk_cbez", FieldType::Character}}) {
        FieldMeta f;
        f.name = name;
        f.type = type;
        f.width = 20;
        kinds.fields.push_back(f);
    }
    db::createTableFromMeta(*database, kinds);
    database->exec("INSERT INTO exprkinds (exk_nid, exk_cbez) VALUES (3, 'drei'), (4, 'vier')");
    SqlTarget target;
    target.engine = GetParam();
    target.table = &table;
    // The prefix is written before the columns in the SQL and has to agree with the alias r in the
    // FROM clause below, just as "k." has to agree with k.
    target.columnPrefix = "r.";
    // "curkind" is the name a formula may use for this table, "k." the one that appears in the
    // SQL. exk_nid without a qualifier is also resolved to the joined table.
    target.joined.push_back({&kinds, {"curkind"}, "k."});
    target.variables = &vars;
    const SqlCondition c = Expression::compile("curkind.exk_cbez = [v] OR exk_nid = m.nid").toSql(target);
    QSqlQuery q = database->exec("SELECT r.exr_nid FROM exprrows r JOIN exprkinds k ON k.exk_nid = r.exr_nanz WHERE " +
                                     c.sql + " ORDER BY r.exr_nid",
                                 c.params);
    std::set<int> got;
    while (q.next())
        got.insert(q.value(0).toInt());
    // The join alone leaves rows 1 and 4, whose exr_nanz has a partner in exprkinds. Row 1 meets
    // only the second half of the condition and row 4 only the first, so losing either half loses
    // a row.
    EXPECT_EQ(got, (std::set<int>{1, 4}));  // exr_nanz 3 (nid) and 4 ("vier")
}

// The condition with its values written in, as the planner of a custom plan sees it.
QString withValues(const SqlCondition& c) {
    // Replaces each question mark with the next parameter: CAST(? AS bigint) with 11 becomes
    // CAST(11 AS bigint), while a text value is quoted and its quotes doubled. Expects as many
    // parameters as question marks, and no question mark in the text that isn't a placeholder.
    // Serves only the EXPLAIN below; conditions are otherwise run with bound values.
    QString out;
    int k = 0;
    for (const QChar ch : c.sql) {
        if (ch != u'?') {
            out += ch;
            continue;
        }
        const QVariant& v = c.params[k++];
        out += v.typeId() == QMetaType::QString ? u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\''
                                                : v.toString();
    }
    return out;
}

// PostgreSQL: a whole number meets an integer column as bigint (the column's own operators,
// index and statistics), a number with decimals or beyond bigint as exact numeric.
TEST_P(SqlDifferential, WholeNumbersMeetIntegerColumnsAsIntegersOnPostgreSQL) {
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's operator types";
    SqlTarget target;
    target.engine = GetParam();
    target.table = &table;
    target.variables = &vars;
    const struct {
        // Text and parameter types are compared exactly. 11.0 counts as a whole number and is
        // bound as qint64, and its place left of the column is kept. In INLIST each value is
        // judged separately. ABS(exr_nanz) is an expression and no longer the column itself, so
        // even 3 is bound as numeric there, with its digits passed as text.
        const char* text;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"exr_nanz = 11", R"(("exr_nanz" = CAST(? AS bigint)))", {qint64(11)}},
        {"exr_nanz >= 10.5", R"(("exr_nanz" >= CAST(? AS numeric)))", {QString("10.5")}},
        {"11.0 < exr_nid", R"((CAST(? AS bigint) < "exr_nid"))", {qint64(11)}},
        {"exr_nanz # m.nid", R"(("exr_nanz" <> CAST(? AS bigint)))", {qint64(3)}},
        {"exr_nanz = 99999999999999999999", R"(("exr_nanz" = CAST(? AS numeric)))", {QString("99999999999999999999")}},
        {"INLIST(exr_nanz, 3, 4.5)", R"((("exr_nanz" = CAST(? AS bigint)) OR ("exr_nanz" = CAST(? AS numeric))))",
         {qint64(3), QString("4.5")}},
        {"exr_nmenge = 3", R"(("exr_nmenge" = CAST(? AS numeric)))", {QString("3")}},
        {"ABS(exr_nanz) = 3", R"((abs("exr_nanz") = CAST(? AS numeric)))", {QString("3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SqlCondition rendered = Expression::compile(QString::fromUtf8(c.text)).toSql(target);
        EXPECT_EQ(rendered.sql.toStdString(), c.sql);
        EXPECT_EQ(rendered.params, c.params);
    }

    // On a table of some size the planner finds the index and estimates the rows.
    db::TableMeta plan;
    plan.name = "exprplan";
    plan.keyField = "exp_nid";
    // One Integer and one Numeric column, because the two take their values with different casts
    // and each has to reach its index.
    for (auto [name, type, width] : {std::tuple{"exp_nid", FieldType::Integer, 0}, {"exp_nstatus", FieldType::Integer, 0},
                                     {"exp_nstufe", FieldType::Numeric, 5}}) {
        FieldMeta f;
        f.name = name;
        f.type = type;
        f.width = width;
        plan.fields.push_back(f);
        // The key column is left out of the indexes built here. For the others mid(5) drops
        // "exp_n", so exp_nstatus gives "status", which reappears at the end of the expected index
        // name exprplan__status.
        if (f.name != plan.keyField)
            plan.indexes.push_back({QString(name).mid(5), {f.name}, f.name, false});
    }
    db::createTableFromMeta(*database, plan);
    // g % 1000 spreads 20000 rows over 1000 values, so each occurs 20 times; 11 stands in the rows
    // 11, 1011, 2011 and on to 19011.
    database->exec("INSERT INTO exprplan (exp_nid, exp_nstatus, exp_nstufe) "
                   "SELECT g, g % 1000, g % 1000 FROM generate_series(1, 20000) g");
    // Collects the statistics that the row estimate rests on. Directly after a bulk insert they
    // may not exist yet, and the limit below would then judge a default guess.
    database->exec("ANALYZE exprplan");
    target.table = &plan;
    for (auto [text, index] : {std::pair{"exp_nstatus = 11", "exprplan__status"}, {"exp_nstufe = 11", "exprplan__stufe"}}) {
        SCOPED_TRACE(text);
        const SqlCondition c = Expression::compile(text).toSql(target);
        // EXPLAIN plans the query without running it and returns the plan as one line per row,
        // which the loop joins for the search.
        QSqlQuery q = database->exec("EXPLAIN SELECT exp_nid FROM exprplan WHERE " + withValues(c));
        QString explained;
        while (q.next())
            explained += q.value(0).toString() + u'\n';
        EXPECT_TRUE(explained.contains(index)) << explained.toStdString();
        // match() takes the first hit, the top node of the plan, whose estimate stands for the
        // whole query.
        const QRegularExpressionMatch rows = QRegularExpression(R"(rows=(\d+))").match(explained);
        // ASSERT and not EXPECT: without a match captured(1) is empty, toInt() gives 0, and the
        // limit that follows would be met by accident.
        ASSERT_TRUE(rows.hasMatch()) << explained.toStdString();
        // Leaves room for the inexactness of sampled statistics. For an equality without usable
        // statistics PostgreSQL assumes 0.5 percent, here 100 rows, which this limit rejects.
        EXPECT_LT(rows.captured(1).toInt(), 60) << explained.toStdString();  // 20 match
    }
}

// Creates the tests for each engine that engines() returns; a TEST_P alone registers nothing to
// run.
INSTANTIATE_TEST_SUITE_P(Engines, SqlDifferential, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
