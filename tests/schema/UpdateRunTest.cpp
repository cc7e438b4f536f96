// The update run on small registries: an up-to-date tenant is left alone, a tenant one version
// behind is brought up without losing a value, a failed step keeps the old stamp until a later
// run completes it, and a change that would cut data is refused.
#include "schema/Ddl.h"
#include "schema/SchemaStamp.h"
#include "schema/TableStep.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QDateTime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mivo;
using namespace mivo::test::schemafix;
using db::FieldType;
using schema::Registry;
using schema::Trigger;
using schema::UpdateResult;

namespace {

// Drives UpdateRun with small made-up registries and checks structure, rows, stamp and reported
// failures afterwards. Most tests bring a database to one registry, insert rows, and run a second
// registry whose differing hash makes the schema count as behind. Two migration functions work
// through the global counters and switches, which is how a test makes a step fail and sees how
// often it ran. SetUp resets these globals, and the fixture supplies a scratch database of the
// engine under test.
int gFillRuns = 0;
// Counts only the runs that got past the failure switch, whereas gFillRuns also counts fills that
// fail later.
int gOnceRuns = 0;
// The two switches fail at different points: gFailOnce throws before its step does anything,
// gFailFill after the rows have been updated.
bool gFailOnce = false;
bool gFailFill = false;

// Copies the length of the name into al_nlen: a fill that reads an existing column.
void fillLength(schema::MigrationContext& ctx) {
    ++gFillRuns;
    ctx.db.exec(QStringLiteral("UPDATE \"alpha\" SET \"al_nlen\" = length(\"al_cname\")"));
    // Throwing after the UPDATE means there is work to undo: the rows may not keep their new
    // al_nlen when the step fails.
    if (gFailFill)
        throw std::runtime_error("fill failed");
}

void onceMarker(schema::MigrationContext& ctx) {
    // Throws before the counter, so a failed attempt followed by a successful one leaves gOnceRuns
    // at 1.
    if (gFailOnce)
        throw std::runtime_error("Schritt absichtlich fehlgeschlagen");
    ++gOnceRuns;
    // Touches only rows with an empty text, such as row 7 that tenantAtV1 inserts without one.
    ctx.db.exec(QStringLiteral("UPDATE \"beta\" SET \"be_ctext\" = 'migriert' WHERE \"be_ctext\" = ''"));
}

// The starting point for alpha: registryV2 widens al_cname and al_nwert and removes al_calt, while
// the index on the lower-cased name stays the same.
schema::TableSpec alphaV1() {
    return table(QStringLiteral("alpha"), QStringLiteral("al_"),
                 {field(QStringLiteral("al_cname"), FieldType::Character, 20), field(QStringLiteral("al_nwert"), FieldType::Numeric, 8, 2),
                  field(QStringLiteral("al_calt"), FieldType::Character, 10)},
                 {index(QStringLiteral("l_name"), QStringLiteral("lower"), QStringLiteral("al_cname"))});
}

schema::TableSpec betaV1() {
    return table(QStringLiteral("beta"), QStringLiteral("be_"), {field(QStringLiteral("be_ctext"), FieldType::Character, 30)});
}

// The second argument is the hash that ends up in the stamp, which stampHash() later compares.
Registry registryV1() { return Registry({alphaV1(), betaV1()}, QStringLiteral("v1")); }

// One version later: alpha widens two fields, gains a filled field, loses one; beta gains an
// index and a migration; gamma is new.
Registry registryV2() {
    // changed() permits the run to alter a stored type; without it the column would stay as it is.
    // The removed field stays listed, because the spec is what tells the run to drop it.
    schema::TableSpec alpha = table(
        QStringLiteral("alpha"), QStringLiteral("al_"),
        {changed(field(QStringLiteral("al_cname"), FieldType::Character, 40)), changed(field(QStringLiteral("al_nwert"), FieldType::Numeric, 10, 2)),
         field(QStringLiteral("al_nlen"), FieldType::Integer), removed(field(QStringLiteral("al_calt"), FieldType::Character, 10))},
        {index(QStringLiteral("l_name"), QStringLiteral("lower"), QStringLiteral("al_cname"))});
    // Index 3 is al_nlen because the key field stands first: al_nid, al_cname, al_nwert, al_nlen.
    // A field inserted before it would shift the index.
    alpha.fields[3].fill = QStringLiteral("alpha_fill_len");
    // The migration carries the same name as the fill set above and is tied to al_nlen being
    // added, so it does not run again once the column exists.
    alpha.migrations.push_back(migration(QStringLiteral("alpha_fill_len"), Trigger::OnAdd, &fillLength, QStringLiteral("al_nlen")));
    schema::TableSpec beta = betaV1();
    beta.indexes.push_back(index(QStringLiteral("ctext"), {}, QStringLiteral("be_ctext")));
    // A Once step is not tied to a field; after it has succeeded, later runs must leave it out.
    beta.migrations.push_back(migration(QStringLiteral("beta_once"), Trigger::Once, &onceMarker));
    schema::TableSpec gamma = table(QStringLiteral("gamma"), QStringLiteral("ga_"), {field(QStringLiteral("ga_dtag"), FieldType::Date)},
                                    {index(QStringLiteral("nkw"), QStringLiteral("isoweek"), QStringLiteral("ga_dtag"))});
    return Registry({alpha, beta, gamma}, QStringLiteral("v2"));
}

class UpdateRunTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // The globals outlive a test, so counts and switches from the previous one have to be
        // cleared here.
        gFillRuns = gOnceRuns = 0;
        gFailOnce = gFailFill = false;
    }

    UpdateResult run(const Registry& reg) { return schema::UpdateRun(*db, reg).run(); }

    QString stampHash() {
        // A database without a stamp yields a null string, which equals none of the hashes used
        // here.
        const auto s = schema::stamp::read(*db);
        return s ? s->registryHash : QString();
    }

    // A tenant at v1 with two rows that the later version must keep.
    void tenantAtV1() {
        ASSERT_TRUE(run(registryV1()).ok());
        // Both values fill their v1 fields to the limit: the text has 7 + 1 + 7 + 1 + 4 = 20
        // characters, and 123456.78 uses all 8 digits of numeric(8,2). Any loss while widening
        // would show.
        db->exec(QStringLiteral("INSERT INTO \"alpha\" (\"al_nid\", \"al_cname\", \"al_nwert\", \"al_calt\") VALUES (1, 'Zwanzig Zeichen lang', 123456.78, 'alt')"));
        db->exec(QStringLiteral("INSERT INTO \"alpha\" (\"al_nid\", \"al_cname\", \"al_nwert\") VALUES (2, 'kurz', -0.5)"));
        // Only the key is set, so be_ctext is empty and the Once step of v2 finds a row to change.
        db->exec(QStringLiteral("INSERT INTO \"beta\" (\"be_nid\") VALUES (7)"));
    }

    // Must be declared before db: members are destroyed in reverse order, so the connection closes
    // before the scratch database goes away.
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db = scratch.connect();
};

TEST_P(UpdateRunTest, SecondRunIssuesNoStatementAndChangesNoRow) {
    // Uses the program's own full registry rather than one of the small ones above.
    for (const Registry* reg : {&Registry::instance()}) {
        ASSERT_TRUE(run(*reg).ok());
        // Taken after the first run, so the comparison covers only what the second run does.
        const QString structure = structureFingerprint(*db), rows = rowFingerprint(*db);
        const UpdateResult again = run(*reg);
        EXPECT_TRUE(again.ok());
        // Equal fingerprints alone would miss statements that rewrite the same state; the counter
        // must be zero as well.
        EXPECT_EQ(again.statements, 0);
        EXPECT_EQ(structureFingerprint(*db).toStdString(), structure.toStdString());
        EXPECT_EQ(rowFingerprint(*db).toStdString(), rows.toStdString());
    }
}

TEST_P(UpdateRunTest, TenantOneVersionBehindIsBroughtUpInOneRunWithoutLosingAValue) {
    tenantAtV1();
    const UpdateResult r = run(registryV2());
    ASSERT_TRUE(r.ok()) << (r.failures.empty() ? "" : r.failures[0].message.toStdString());
    EXPECT_EQ(stampHash(), QStringLiteral("v2"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("gamma")));
    // An index is stored as table name, two underscores and the spec's index name, so "ctext" on
    // beta becomes "beta__ctext".
    const auto indexNames = [&](const QString& t) {
        QStringList n;
        for (const auto& i : schema::tableIndexes(*db, t))
            n << i.name;
        return n;
    };
    EXPECT_THAT(indexNames(QStringLiteral("beta")), ::testing::Contains(QStringLiteral("beta__ctext")));
    EXPECT_THAT(indexNames(QStringLiteral("gamma")), ::testing::Contains(QStringLiteral("gamma__nkw")));
    EXPECT_FALSE(schema::findColumn(schema::tableColumns(*db, QStringLiteral("alpha")), QStringLiteral("al_calt")));
    QSqlQuery q = db->exec(QStringLiteral("SELECT \"al_cname\", \"al_nwert\", \"al_nlen\" FROM \"alpha\" ORDER BY \"al_nid\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Zwanzig Zeichen lang"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 123456.78);
    // The fill stored the length of "Zwanzig Zeichen lang", which is 20, so it ran on the real
    // rows and not just on an empty column.
    EXPECT_EQ(q.value(2).toInt(), 20);
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -0.5);
    EXPECT_EQ(gFillRuns, 1);
    EXPECT_EQ(gOnceRuns, 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"be_ctext\" FROM \"beta\"")).toString(), QStringLiteral("migriert"));
    // Checked on PostgreSQL only: SQLite does not enforce declared lengths or digits.
    if (GetParam() == db::Engine::PostgreSQL) {
        EXPECT_EQ(columnType(*db, QStringLiteral("alpha"), QStringLiteral("al_cname")), QStringLiteral("varchar(40)"));
        EXPECT_EQ(columnType(*db, QStringLiteral("alpha"), QStringLiteral("al_nwert")), QStringLiteral("numeric(10,2)"));
    }
    // and the next run finds nothing to do
    const QString structure = structureFingerprint(*db), rows = rowFingerprint(*db);
    EXPECT_TRUE(run(registryV2()).ok());
    EXPECT_EQ(structureFingerprint(*db), structure);
    EXPECT_EQ(rowFingerprint(*db), rows);
    // The counters still stand at 1: neither the fill nor the Once step ran again for a tenant
    // that is already at v2.
    EXPECT_EQ(gFillRuns, 1);
    EXPECT_EQ(gOnceRuns, 1);
}

TEST_P(UpdateRunTest, FailedStepKeepsTheStampAndTheNextRunCompletesIt) {
    tenantAtV1();
    gFailOnce = true;
    gFailFill = true;
    // Exceptions thrown by the steps do not leave run(); they come back as one failure per table,
    // and the remaining tables are still processed.
    const UpdateResult first = run(registryV2());
    EXPECT_EQ(first.status, UpdateResult::Status::Incomplete);
    QStringList failed;
    for (const auto& f : first.failures)
        failed << f.table;
    // The comparison includes the order: alpha comes before beta, as in the registry.
    EXPECT_EQ(failed, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_THAT(first.text().toStdString(), ::testing::HasSubstr("beta: Schritt absichtlich fehlgeschlagen"));
    // The old hash must stay, since it is what makes the next run see the schema as behind and try
    // again.
    EXPECT_EQ(stampHash(), QStringLiteral("v1"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("gamma")));  // the other steps went through
    // the failed fill left no half-filled rows, and the field it reads from is not dropped yet
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM \"alpha\" WHERE \"al_nlen\" <> 0")).toInt(), 0);
    EXPECT_TRUE(schema::findColumn(schema::tableColumns(*db, QStringLiteral("alpha")), QStringLiteral("al_calt")));

    // From here the steps can succeed; the second run starts from the half-updated tenant, not
    // from a clean v1.
    gFailOnce = gFailFill = false;
    const UpdateResult second = run(registryV2());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(stampHash(), QStringLiteral("v2"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"al_nlen\" FROM \"alpha\" WHERE \"al_nid\" = 1")).toInt(), 20);
    // The first attempt threw before counting, so 1 means exactly one completed run.
    EXPECT_EQ(gOnceRuns, 1);
    EXPECT_FALSE(schema::findColumn(schema::tableColumns(*db, QStringLiteral("alpha")), QStringLiteral("al_calt")));
}

TEST_P(UpdateRunTest, ChangeThatWouldLoseDataIsRefused) {
    // One case: a column created as from and holding value is to become to, and refused tells
    // whether the run must decline.
    struct Case {
        const char* name;
        schema::FieldSpec from, to;
        QVariant value;
        bool refused;
    };
    const QDateTime withTime(QDate(2024, 3, 1), QTime(14, 30));
    const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0));
    // The 15 characters of "länger als zehn" do not fit into 10. 1.25 would be rounded at one
    // decimal, while 1.5 is not. 12345.67 needs five digits before the point, but numeric(6,2)
    // leaves four; 12 fits the two of numeric(4,2). A time of 14:30 would be lost in a date,
    // midnight would not.
    const std::vector<Case> cases = {
        {"text cut", field("x_v", FieldType::Character, 40), field("x_v", FieldType::Character, 10), QStringLiteral("länger als zehn"), true},
        {"text fits", field("x_v", FieldType::Character, 40), field("x_v", FieldType::Character, 10), QStringLiteral("kurz"), false},
        {"decimals rounded", field("x_v", FieldType::Numeric, 10, 2), field("x_v", FieldType::Numeric, 10, 1), 1.25, true},
        {"decimals fit", field("x_v", FieldType::Numeric, 10, 2), field("x_v", FieldType::Numeric, 10, 1), 1.5, false},
        {"integer part overflows", field("x_v", FieldType::Numeric, 10, 2), field("x_v", FieldType::Numeric, 6, 2), 12345.67, true},
        {"integer to decimals", field("x_v", FieldType::Integer), field("x_v", FieldType::Numeric, 4, 2), 12, false},
        {"time part lost", field("x_v", FieldType::DateTime), field("x_v", FieldType::Date), withTime, true},
        {"midnight kept", field("x_v", FieldType::DateTime), field("x_v", FieldType::Date), midnight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDatabase fresh(GetParam());
        auto d = fresh.connect();
        ASSERT_TRUE(schema::UpdateRun(*d, Registry({table("x", "x_", {c.from})}, "a")).run().ok());
        // storageValue turns the value into the form the engine stores for the old type, so dates
        // and times go in as the program would write them.
        d->exec(QStringLiteral("INSERT INTO \"x\" (\"x_nid\", \"x_v\") VALUES (1, ?)"),
                {schema::storageValue(GetParam(), c.from.meta.type, c.value)});
        const QVariant before = d->scalar(QStringLiteral("SELECT \"x_v\" FROM \"x\""));
        // Both the changed() flag and the new hash "b" matter: the flag asks for the conversion,
        // the hash marks the registry as a different one.
        const UpdateResult r = schema::UpdateRun(*d, Registry({table("x", "x_", {changed(c.to)})}, "b")).run();
        const auto s = schema::stamp::read(*d);
        if (c.refused) {
            // An ASSERT, because the next line reads the first failure and there has to be one.
            ASSERT_EQ(r.status, UpdateResult::Status::Incomplete);
            EXPECT_THAT(r.failures.at(0).message.toStdString(), ::testing::HasSubstr("Feld x_v der Tabelle x wird nicht auf"));
            // Refusing means the column keeps its value unaltered and the stamp stays at "a", so
            // the change remains pending.
            EXPECT_EQ(d->scalar(QStringLiteral("SELECT \"x_v\" FROM \"x\"")), before);
            EXPECT_EQ(s->registryHash, QStringLiteral("a"));
        } else {
            EXPECT_TRUE(r.ok()) << (r.failures.empty() ? "" : r.failures[0].message.toStdString());
            EXPECT_EQ(s->registryHash, QStringLiteral("b"));
            if (GetParam() == db::Engine::PostgreSQL) {
                EXPECT_EQ(columnType(*d, "x", "x_v"), schema::ddl::reportedType(GetParam(), changed(c.to)));
            }
        }
    }
}

TEST_P(UpdateRunTest, StampTellsWhetherTheSchemaIsBehindAndForeignTablesStay) {
    db->exec(QStringLiteral("CREATE TABLE \"artikelsuch\" (\"x\" INTEGER)"));   // local copy of old versions
    db->exec(QStringLiteral("CREATE TABLE \"eigene\" (\"x\" INTEGER)"));
    // A database that has never been updated has no stamp and therefore counts as behind.
    EXPECT_TRUE(schema::schemaBehind(*db, registryV1()));
    ASSERT_TRUE(run(registryV1()).ok());
    EXPECT_FALSE(schema::schemaBehind(*db, registryV1()));
    EXPECT_TRUE(schema::schemaBehind(*db, registryV2()));
    // Neither table is in the registry, yet they are treated differently: the run removes
    // artikelsuch and leaves the unknown eigene alone.
    EXPECT_FALSE(db->tableExists(QStringLiteral("artikelsuch")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("eigene")));
}

TEST_P(UpdateRunTest, FieldWithoutChangeFlagKeepsItsStoredType) {
    ASSERT_TRUE(run(Registry({table("x", "x_", {field("x_v", FieldType::Character, 40)})}, "a")).ok());
    const QString structure = structureFingerprint(*db);
    // Narrowing from 40 to 10 without changed() is not an error: the run succeeds and the column
    // stays at its old width.
    ASSERT_TRUE(run(Registry({table("x", "x_", {field("x_v", FieldType::Character, 10)})}, "b")).ok());
    EXPECT_EQ(structureFingerprint(*db), structure);
}

TEST_P(UpdateRunTest, DefaultRowsFollowTheirPolicy) {
    schema::TableSpec t = table("s", "s_", {field("s_c", FieldType::Character, 20)});
    // Builds a seed of one row with the given key and text, so the texts in the table reveal which
    // policies took effect.
    const auto seed = [](schema::SeedPolicy p, int id, const char* text) {
        schema::SeedSpec s;
        s.policy = p;
        s.rows.push_back({{QStringLiteral("s_nid"), id}, {QStringLiteral("s_c"), QString::fromUtf8(text)}});
        return s;
    };
    t.seeds = {seed(schema::SeedPolicy::OnCreate, 1, "beim Anlegen"), seed(schema::SeedPolicy::OnEmpty, 2, "wenn leer"),
               seed(schema::SeedPolicy::EnsureKeys, 3, "immer")};
    const Registry reg({t}, "s");
    // Reads rows marked deleted as well, in key order, and joins them so that one comparison
    // covers number, order and content.
    const auto texts = [&] {
        QStringList out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"s_c\" FROM \"s\" ORDER BY \"s_nid\""));
        while (q.next())
            out << q.value(0).toString();
        return out.join(QLatin1Char('|'));
    };
    ASSERT_TRUE(run(reg).ok());
    // The OnEmpty row arrives even though the OnCreate row enters the same new table in the same
    // run.
    EXPECT_EQ(texts(), QStringLiteral("beim Anlegen|wenn leer|immer"));
    // The engines write a true value differently, hence trueLiteral() instead of a fixed 1.
    db->exec(QStringLiteral("UPDATE \"s\" SET \"row_deleted\" = %1 WHERE \"s_nid\" = 3").arg(db->trueLiteral()));
    db->exec(QStringLiteral("DELETE FROM \"s\" WHERE \"s_nid\" = 1"));
    ASSERT_TRUE(run(reg).ok());
    // Row 1 does not return because the table already existed, row 2 is still there, and row 3 is
    // neither doubled nor replaced.
    EXPECT_EQ(texts(), QStringLiteral("wenn leer|immer")) << "a deleted row still holds its key; the table is not empty";
    db->exec(QStringLiteral("DELETE FROM \"s\""));
    ASSERT_TRUE(run(reg).ok());
    // In the emptied table OnEmpty and EnsureKeys add their rows again; OnCreate does not, since
    // the table itself was never dropped.
    EXPECT_EQ(texts(), QStringLiteral("wenn leer|immer"));
}

INSTANTIATE_TEST_SUITE_P(Engines, UpdateRunTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
