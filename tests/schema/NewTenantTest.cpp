// A new tenant holds exactly the registry's schema, the same on both engines: every table of
// every declaration file, checked column by column against the registry.
#include "platform/db/TableDdl.h"
#include "schema/Ddl.h"
#include "schema/Introspection.h"
#include "schema/NewTenant.h"
#include "schema/SchemaStamp.h"
#include "schema/TableStep.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace mivo;
using schema::Registry;

namespace {

// Engine-reported defaults without their casts: "''::character varying" -> "''".
QString normalisedDefault(QString d) {
    // Everything from the first "::" on is dropped. A default reported without a cast passes
    // through unchanged but for outer blanks, so one comparison serves both engines.
    const int cast = d.indexOf(QLatin1String("::"));
    if (cast >= 0)
        d = d.left(cast);
    return d.trimmed();
}

// Each test gets its own scratch database on the engine named by the parameter. The order of the
// members matters: db is made from scratch, and because members are destroyed in reverse order,
// the connection goes before the database it points to.
class NewTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db = scratch.connect();
};

TEST_P(NewTenant, HoldsEveryRegistryTableAsDeclared) {
    const Registry& reg = Registry::instance();
    const schema::UpdateResult r = schema::UpdateRun(*db, reg).run();
    // Each failed step is reported without ending the test, so one run names every table that
    // could not be built.
    for (const schema::StepFailure& f : r.failures)
        ADD_FAILURE() << "step " << f.table.toStdString() << " failed: " << f.message.toStdString();
    // The checks below sit in a loop over the registry, so an empty or barely filled registry
    // would otherwise pass without testing anything.
    ASSERT_GT(reg.tables().size(), 20u);
    const db::Engine e = GetParam();
    for (const schema::TableSpec& t : reg.tables()) {
        SCOPED_TRACE(t.name.toStdString());
        const auto cols = schema::tableColumns(*db, t.name);
        // Names are compared as one joined string in order, so a missing, additional or misplaced
        // column fails alike. A field marked as removed must not appear in a new table.
        QStringList expected, actual;
        for (const schema::FieldSpec& f : t.fields)
            if (!f.remove)
                expected << f.meta.name;
        // These two columns are not among the declared fields; they are expected at the end of
        // every table.
        expected << QStringLiteral("row_version") << QStringLiteral("row_deleted");
        for (const schema::ColumnInfo& c : cols)
            actual << c.name;
        // This has to be fatal: the loop below dereferences the result of findColumn, and only
        // equal name lists ensure that each remaining field has its column.
        ASSERT_EQ(actual.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        for (const schema::FieldSpec& f : t.fields) {
            if (f.remove)
                continue;
            const schema::ColumnInfo* c = schema::findColumn(cols, f.meta.name);
            SCOPED_TRACE(f.meta.name.toStdString());
            EXPECT_TRUE(c->notNull);
            // The key has its own expected type per engine and leaves the loop early, so its
            // default is not compared.
            if (f.meta.name == t.keyField) {
                EXPECT_TRUE(c->primaryKey);
                EXPECT_EQ(c->type.toStdString(), e == db::Engine::SQLite ? "integer" : "bigint");
                continue;
            }
            EXPECT_FALSE(c->primaryKey);
            EXPECT_EQ(c->type.toStdString(), schema::ddl::reportedType(e, f).toStdString());
            EXPECT_EQ(normalisedDefault(c->defaultValue).toStdString(), normalisedDefault(schema::ddl::defaultLiteral(e, f)).toStdString());
        }
        // Uniqueness is part of the compared text, so an index that exists under the right name
        // but lost its unique property still counts as a difference.
        QSet<QString> wantedIndexes, haveIndexes;
        // An index the engine does not use is left out of the wanted set, and finding it in the
        // database would fail the test.
        for (const schema::IndexSpec& i : t.indexes)
            if (schema::ddl::indexUsed(e, t, i))
                wantedIndexes.insert(schema::ddl::indexName(t.name, i.tag) + (i.unique ? QStringLiteral(" unique") : QString()));
        for (const schema::IndexInfo& i : schema::tableIndexes(*db, t.name))
            haveIndexes.insert(i.name + (i.unique ? QStringLiteral(" unique") : QString()));
        QStringList want(wantedIndexes.begin(), wantedIndexes.end()), have(haveIndexes.begin(), haveIndexes.end());
        // The iteration order of QSet is unspecified; without sorting, equal sets could give
        // different strings.
        want.sort();
        have.sort();
        EXPECT_EQ(have.join(QLatin1Char(' ')).toStdString(), want.join(QLatin1Char(' ')).toStdString());
        for (const schema::SeedSpec& s : t.seeds)
            for (const auto& row : s.rows) {
                // The condition names every column given in the seed row, with the value converted
                // to the engine's storage form. A count of 0 means the row is missing or differs
                // in a column, 2 means it was seeded twice.
                QStringList where;
                QVariantList params;
                for (const auto& [name, value] : row) {
                    const schema::FieldSpec* f = t.field(name);
                    where << db::Database::quote(name) + QStringLiteral(" = ?");
                    params << schema::storageValue(e, f->meta.type, value);
                }
                EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                         .arg(db::Database::quote(t.name), where.join(QStringLiteral(" AND "))),
                                     params)
                              .toInt(),
                          1)
                    << "seed row missing";
            }
    }
    // A complete run leaves a stamp with the hash of the registry it applied.
    const auto stamp = schema::stamp::read(*db);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(stamp->registryHash, reg.hash());
}

TEST_P(NewTenant, RefusesADatabaseThatAlreadyHoldsTables) {
    // One table unknown to the registry is enough to make the database count as used.
    db->exec(QStringLiteral("CREATE TABLE \"fremd\" (\"x\" INTEGER)"));
    try {
        schema::createTenantSchema(*db);
        // Reached only if nothing was thrown; FAIL also returns from the test.
        FAIL() << "a database with tables was taken";
    } catch (const std::runtime_error& e) {
        // The text is checked as well, because any other database error derived from runtime_error
        // would end up in the same handler.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("enthält bereits Tabellen"));
    }
    // The refusal must come before anything is written, so the schema's own table may not exist
    // either.
    EXPECT_FALSE(db->tableExists(QStringLiteral("sys_schema")));
}

void failingMigration(schema::MigrationContext&) { throw std::runtime_error("kaputt"); }

// A plain TEST with its own suite name, since GoogleTest does not allow TEST and TEST_P to share a
// suite and this case concerns only a database file.
TEST(NewTenantFile, FailedCreationLeavesNoFileBehind) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mivo.db"));
    schema::TableSpec t = test::schemafix::table("a", "a_", {});
    // The broken migration runs on creation, so the failure comes while the tenant is being built.
    t.migrations.push_back(test::schemafix::migration("a_broken", schema::Trigger::OnCreate, &failingMigration));
    EXPECT_THROW(schema::createTenantDatabase(db::ConnectionInfo::sqlite(file), Registry({t}, "x")), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(file));
    // The same path works once the registry has no broken migration. This also shows that the file
    // was absent above because of the failure and not because of a wrong path.
    schema::createTenantDatabase(db::ConnectionInfo::sqlite(file), Registry({test::schemafix::table("a", "a_", {})}, "y"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Engines, NewTenant, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
