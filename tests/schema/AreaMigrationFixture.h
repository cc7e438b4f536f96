#pragma once

// Small databases for testing the data steps of the area tables: the area's own tables as the
// registry declares them, stand-ins with only the columns a step reads for the tables of other
// areas, and a way to run one declared data step the way the update runs it.
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/Migration.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mivo::test {

using Row = std::vector<std::pair<QString, QVariant>>;

class AreaMigrationTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<ScratchDatabase>(GetParam());
        db_ = scratch_->connect();
    }

    db::Database& db() { return *db_; }
    db::Engine engine() const { return GetParam(); }

    static const schema::TableSpec& spec(const QString& table) {
        const schema::TableSpec* s = schema::Registry::instance().spec(table);
        if (!s)
            throw std::runtime_error("no table " + table.toStdString() + " in the registry");
        return *s;
    }

    // A table of the registry with the columns a new tenant gets (the data steps need no indexes).
    void createTable(const QString& table) { db().exec(schema::ddl::createTable(engine(), spec(table))); }

    // A table of another area with its key, the given columns ("name TYPE", types valid on
    // both engines: INTEGER, TEXT, REAL) and the deletion mark.
    void createStandIn(const QString& table, const QString& key, const QStringList& columns) {
        QStringList cols{db::Database::quote(key) + QStringLiteral(" INTEGER PRIMARY KEY")};
        for (const QString& c : columns) {
            const QString name = c.section(QLatin1Char(' '), 0, 0);
            cols << db::Database::quote(name) + QLatin1Char(' ') + c.section(QLatin1Char(' '), 1);
        }
        cols << QStringLiteral("\"row_version\" INTEGER NOT NULL DEFAULT 0");
        cols << QStringLiteral("\"row_deleted\" %1 NOT NULL DEFAULT %2")
                    .arg(engine() == db::Engine::PostgreSQL ? QStringLiteral("boolean") : QStringLiteral("INTEGER"),
                         db().falseLiteral());
        db().exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::Database::quote(table), cols.join(QStringLiteral(", "))));
    }

    void insert(const QString& table, const Row& values) {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (const auto& [name, value] : values) {
            names << db::Database::quote(name);
            marks << QStringLiteral("?");
            params << value;
        }
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::Database::quote(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  params);
    }

    void markDeleted(const QString& table, const QString& key, qint64 id) {
        db().exec(QStringLiteral("UPDATE %1 SET \"row_deleted\" = ? WHERE %2 = ?")
                      .arg(db::Database::quote(table), db::Database::quote(key)),
                  {true, id});
    }

    QVariant valueOf(const QString& table, const QString& field, const QString& key, qint64 id) {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(db::Database::quote(field), db::Database::quote(table), db::Database::quote(key)),
                           {id});
    }

    // Runs the data step declared under <id> in <table>'s declaration (a fill, a seed or a
    // migration line) in one transaction, as the update does.
    void run(const QString& table, const QString& id) {
        const schema::TableSpec& s = spec(table);
        schema::MigrationFn fn = nullptr;
        QString field;
        for (const schema::MigrationSpec& m : s.migrations)
            if (m.id == id) {
                fn = m.fn;
                field = m.field;
            }
        for (const schema::SeedSpec& seed : s.seeds)
            if (!fn && seed.migration == id)
                fn = seed.fn;
        ASSERT_NE(fn, nullptr) << "no data step " << id.toStdString() << " declared in " << table.toStdString();
        schema::MigrationContext ctx{db(), table, field};
        db::Transaction tx(db());
        fn(ctx);
        tx.commit();
    }

private:
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace mivo::test
