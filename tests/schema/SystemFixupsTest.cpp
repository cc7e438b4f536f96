// Fix-ups of the system tables on small tenants of older layouts, each run through the update
// with the system tables of the registry.
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;

namespace {

// Builds small databases in older layouts with plain SQL, runs the schema update on them and
// checks rows and columns afterwards. systemTables() copies the specs of a few tables out of the
// full registry, so an update touches just those; the names must exist there, as each spec is
// dereferenced at once. A Fixup joins table names, statements and a check, and the parameterised
// test gives each one a scratch database of its own. The SystemTables tests need no database and
// ask registries for defaults, captions, widths and field types.
schema::Registry systemTables(const QStringList& names) {
    std::deque<schema::TableSpec> specs;
    for (const QString& n : names)
        specs.push_back(*schema::Registry::instance().spec(n));
    return schema::Registry(std::move(specs), QStringLiteral("system"));
}

// Gives the first column of each row as text, in the order of the query. Callers that expect
// several rows therefore need an ORDER BY.
QStringList column(db::Database& db, const QString& sql) {
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

struct Fixup {
    const char* name;
    // The tables the update covers. The statements may create more, such as adresse, which the
    // fill for notizen reads.
    QStringList tables;
    QStringList before;  // statements building the older tenant
    // Called only after a successful update. The engine is passed for expectations that hold on
    // one engine alone.
    std::function<void(db::Database&, db::Engine)> check;
};

class SystemFixups : public ::testing::TestWithParam<db::Engine> {};

TEST_P(SystemFixups, OlderLayoutsAreBroughtUp) {
    const std::vector<Fixup> cases = {
        {"lock table without key is replaced by an empty one",
         {"sperren"},
         {"CREATE TABLE sperren (spe_nuser INTEGER, spe_ctabelle TEXT, spe_nrecno INTEGER)",
          "INSERT INTO sperren VALUES (1, 'ADRESSE', 4), (2, 'ARTIKEL', 9)"},
         [](db::Database& db, db::Engine) {
             // Both old rows are gone: a lock table without key is not converted but made anew.
             EXPECT_EQ(db.scalar("SELECT count(*) FROM sperren").toInt(), 0);
             EXPECT_TRUE(findColumn(schema::tableColumns(db, "sperren"), "spe_nid")->primaryKey);
         }},
        {"lock table with key keeps its rows",
         {"sperren"},
         {"CREATE TABLE sperren (spe_nid INTEGER PRIMARY KEY, spe_nuser INTEGER, spe_ctabelle TEXT)",
          "INSERT INTO sperren VALUES (1, 1, 'ADRESSE'), (2, 2, 'ARTIKEL')"},
         [](db::Database& db, db::Engine) {
             // The counterpart to the case before: with the key present, the same update must not
             // empty the table.
             EXPECT_EQ(column(db, "SELECT spe_ctabelle FROM sperren ORDER BY spe_nid"), (QStringList{"ADRESSE", "ARTIKEL"}));
         }},
        {"print definitions without id are numbered after the highest id",
         {"uausdrucke"},
         {"CREATE TABLE uausdrucke (status INTEGER, text TEXT, uau_nid INTEGER)",
          "INSERT INTO uausdrucke VALUES (1, 'a', 0), (1, 'b', 0), (1, 'c', 5), (1, 'd', 0)"},
         [](db::Database& db, db::Engine) {
             // The highest id is 5, so the rows with 0 become 6, 7 and 8 in the order a, b, d, and
             // c keeps its 5. Text and id are joined to check the pairing in one list.
             EXPECT_EQ(column(db, "SELECT text || uau_nid FROM uausdrucke ORDER BY text"), (QStringList{"a6", "b7", "c5", "d8"}));
             EXPECT_TRUE(findColumn(schema::tableColumns(db, "uausdrucke"), "uau_nid")->primaryKey);
             EXPECT_TRUE(findColumn(schema::tableColumns(db, "uausdrucke"), "lnowerid"));
         }},
        {"print definitions from before the id field get consecutive ids, deleted ones last",
         {"uausdrucke"},
         {"CREATE TABLE uausdrucke (status INTEGER, text TEXT, row_deleted INTEGER)",
          "INSERT INTO uausdrucke VALUES (1, 'x', 1), (1, 'y', 0), (1, 'z', 0)"},
         [](db::Database& db, db::Engine) {  // the mark as an integer, as older imports leave it
             // x was inserted first but is marked deleted, so y and z get 1 and 2 and x follows
             // with 3.
             EXPECT_EQ(column(db, "SELECT text || uau_nid FROM uausdrucke ORDER BY text"), (QStringList{"x3", "y1", "z2"}));
         }},
        {"the marking 'Ohne Kennzeichnung' is added once, also next to a deleted one",
         {"kennzeichen"},
         {},
         [](db::Database& db, db::Engine) {
             // No statements come before this case, so the update creates the table itself and
             // adds the row with key 0.
             EXPECT_EQ(column(db, "SELECT ken_cbez FROM kennzeichen WHERE ken_nid = 0"), QStringList{"Ohne Kennzeichnung"});
             // Marks the row as deleted to see whether the next update takes it for missing. The
             // literal for true differs between the engines.
             db.exec(QStringLiteral("UPDATE kennzeichen SET row_deleted = %1").arg(db.trueLiteral()));
             ASSERT_TRUE(schema::UpdateRun(db, systemTables({"kennzeichen"})).run().ok());
             // Counts deleted rows too, so 1 means that no second marking was added beside the
             // deleted one.
             EXPECT_EQ(db.scalar("SELECT count(*) FROM kennzeichen").toInt(), 1);
         }},
        {"notes get the main address of their address when the field is added",
         {"notizen"},
         {"CREATE TABLE adresse (adr_nid INTEGER PRIMARY KEY, adr_nadrid INTEGER)",
          "INSERT INTO adresse VALUES (10, 0), (11, 10)",
          "CREATE TABLE notizen (not_nid INTEGER PRIMARY KEY, not_nadrid INTEGER, not_text TEXT)",
          "INSERT INTO notizen VALUES (1, 11, 'Filiale'), (2, 10, 'Zentrale'), (3, 99, 'verwaist')"},
         [](db::Database& db, db::Engine) {
             // Note 1 belongs to address 11, whose main address is 10. Address 10 has no main
             // address, and address 99 does not exist, so the other two notes get 0.
             EXPECT_EQ(column(db, "SELECT not_nadrid2 FROM notizen ORDER BY not_nid"), (QStringList{"10", "0", "0"}));
             // Clears the 10 of note 1, so a repeated fill would show by writing it again.
             db.exec("UPDATE notizen SET not_nadrid2 = 0");
             ASSERT_TRUE(schema::UpdateRun(db, systemTables({"notizen"})).run().ok());
             EXPECT_EQ(column(db, "SELECT not_nadrid2 FROM notizen ORDER BY not_nid"), (QStringList{"0", "0", "0"}))
                 << "the fill runs once only";
         }},
        {"extra payments keep their layout but get the wider comment",
         {"zusatzzahl"},
         {"CREATE TABLE zusatzzahl (zuz_nid INTEGER PRIMARY KEY, zuz_ddatum DATE, zuz_derstellt TIMESTAMP, "
          "zuz_nuser INTEGER, zuz_ckommentar VARCHAR(50))",
          "INSERT INTO zusatzzahl (zuz_nid, zuz_ckommentar) VALUES (1, 'Miete')"},
         [](db::Database& db, db::Engine e) {
             const auto cols = schema::tableColumns(db, "zusatzzahl");
             EXPECT_FALSE(findColumn(cols, "zuz_nbetrag")) << "the amount comes with a new table only";
             EXPECT_EQ(db.scalar("SELECT zuz_ckommentar FROM zusatzzahl").toString(), QStringLiteral("Miete"));
             // SQLite does not enforce the length of a text column, so the widening from 50 to 100
             // is checked on PostgreSQL only.
             if (e == db::Engine::PostgreSQL) {
                 EXPECT_EQ(findColumn(cols, "zuz_ckommentar")->type, QStringLiteral("varchar(100)"));
             }
         }},
        {"the change history gets its later fields",
         {"histuser"},
         {"CREATE TABLE histuser (nuser INTEGER, dupdated TIMESTAMP, ctable VARCHAR(30), nrecno INTEGER, changes TEXT)",
          "INSERT INTO histuser (nuser, ctable, changes) VALUES (1, 'adresse', 'ADR_CNAME:Meyer->Meier')"},
         [](db::Database& db, db::Engine) {
             const auto cols = schema::tableColumns(db, "histuser");
             // None of these five is in the old table; the update must add them and leave the
             // stored change text as it is.
             for (const char* f : {"nid", "aufnr", "programm", "crechner", "row_deleted"})
                 EXPECT_TRUE(findColumn(cols, f)) << f;
             EXPECT_EQ(db.scalar("SELECT changes FROM histuser").toString(), QStringLiteral("ADR_CNAME:Meyer->Meier"));
         }},
    };
    for (const Fixup& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case is needed because several cases create a table of the same
        // name.
        test::ScratchDatabase scratch(GetParam());
        auto db = scratch.connect();
        for (const QString& sql : c.before)
            db->exec(sql);
        const schema::UpdateResult r = schema::UpdateRun(*db, systemTables(c.tables)).run();
        // A failed update ends the whole test, so later cases do not run. The list of failures is
        // tested for being empty before its first message is read.
        ASSERT_TRUE(r.ok()) << (r.failures.empty() ? "" : r.failures[0].message.toStdString());
        c.check(*db, GetParam());
    }
}

TEST(SystemTables, NewRowsTakeTheDeclaredDefaults) {
    const schema::Registry& reg = schema::Registry::instance();
    // These logical fields are declared with true, so a new row must not fall back to false.
    for (const char* f : {"ka2_labmess", "ka2_lpreis", "ka2_lparam"})
        EXPECT_EQ(reg.newRowValue("kategorie2", f), QVariant(true)) << f;
    // A text field without a declared value gives an empty string, which is still a valid
    // QVariant, unlike the result for an unknown field below.
    EXPECT_EQ(reg.newRowValue("kategorie2", "ka2_cparam1"), QVariant(QString()));
    EXPECT_EQ(reg.caption(tables::werk, fields::werk::wer_custid), QStringLiteral("Ust-ID Nr"));
    // Table and field names are found in upper case too.
    EXPECT_EQ(reg.caption("WERK", "WER_CBEZ"), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(reg.width("nummern", "num_ckey"), 50);
    EXPECT_FALSE(reg.history("sperren"));
    EXPECT_TRUE(reg.history("journal"));
    // histuser is registered without a key field, although the update gives it a column nid.
    EXPECT_EQ(reg.table("histuser")->keyField, QString());

    schema::FieldSpec stamp = field("t_derst", db::FieldType::Date);
    stamp.defaultIsNow = true;
    // A registry of one made-up table shows the rules by type: a date marked defaultIsNow gives
    // the current day, a numeric field 0.0, and an undeclared field an invalid QVariant.
    const schema::Registry now({table("t", "t_", {stamp, field("t_nmenge", db::FieldType::Numeric, 10, 3)})}, "n");
    EXPECT_EQ(now.newRowValue("t", "t_derst"), QVariant(QDate::currentDate()));
    EXPECT_EQ(now.newRowValue("t", "t_nmenge"), QVariant(0.0));
    EXPECT_FALSE(now.newRowValue("t", "t_unbekannt").isValid());
}

TEST(SystemTables, QueryColumnsAreTypedByFieldNameWhenTheLayoutIsUnambiguous) {
    const schema::Registry& reg = schema::Registry::instance();
    // Must hold before the next line, which follows the pointer.
    ASSERT_NE(reg.findField("PAP_DDATE"), nullptr);
    // The type comes from the declaration and not from the name: this field is a DateTime. Upper
    // and lower case find the same field.
    EXPECT_EQ(reg.findField("pap_ddate")->type, db::FieldType::DateTime);
    EXPECT_EQ(reg.findField("unbekanntes_feld"), nullptr);

    // Two tables of one prefix declaring the field differently: no guess.
    const schema::Registry shared({table("a", "x_", {field("x_nwert", db::FieldType::Numeric, 10, 2)}),
                                   table("b", "x_", {field("x_nwert", db::FieldType::Integer)}),
                                   table("c", "y_", {field("y_dtag", db::FieldType::Date)})},
                                  "s");
    // x_nwert is Numeric in table a and Integer in table b, so the lookup by name alone gives
    // null. y_dtag is declared once and is found.
    EXPECT_EQ(shared.findField("x_nwert"), nullptr);
    ASSERT_NE(shared.findField("y_dtag"), nullptr);
    EXPECT_EQ(shared.findField("y_dtag")->type, db::FieldType::Date);
}

// Only SystemFixups takes the engine as a parameter; the SystemTables tests run once.
INSTANTIATE_TEST_SUITE_P(Engines, SystemFixups, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
