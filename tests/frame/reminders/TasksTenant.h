#pragma once

// One tenant with the full schema per engine and test binary (creating it takes a while); the
// tables these tests touch are emptied before each test. Rows are written through a data
// session so that every value is stored as the engine expects it.

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace mivo::test {

class TasksTenant {
public:
    static TasksTenant& forEngine(db::Engine engine) {
        auto& slot = all()[engine];
        if (!slot)
            slot.reset(new TasksTenant(engine));
        slot->clear();
        return *slot;
    }
    db::Database& db() { return *db_; }

    qint64 insert(const QString& table, const QVariantMap& values) {
        db::DataSession s(*db_);
        db::Cursor& c = s.openTable(table, QStringLiteral("ins"), db::OpenSpec::none());
        const qint64 id = c.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            c.setValue(it.key(), db::fromVariant(it.value()));
        EXPECT_TRUE(s.commitAll().ok);
        return values.contains(c.table()->keyField) ? values.value(c.table()->keyField).toLongLong() : id;
    }
    // The live row of the table with that key, null values when there is none.
    db::Value value(const QString& table, qint64 id, const QString& field) {
        db::DataSession s(*db_);
        db::Cursor& c = s.openTable(table, QStringLiteral("get"),
                                    db::OpenSpec::byKey(s.tableMeta(table).keyField, id));
        return c.first() && !c.eof() ? c.value(field) : db::Value();
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return db_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2 AND (%3)")
                               .arg(table, db_->falseLiteral(), where),
                           params)
            .toInt();
    }

private:
    explicit TasksTenant(db::Engine engine) : scratch_(engine) {
        db_ = scratch_.connect();
        schema::createTenantSchema(*db_);
        db_->setCatalog(&schema::Registry::instance());
    }
    void clear() {
        for (const char* t : {"aufgaben", "auferinner", "terminserie", "messages", "person", "katzuordnung",
                              "kategorien", "adresse", "auftrag", "bestell", "eingangsrg", "artikel", "stueckliste",
                              "sollzeit", "auftragdetail", "feiertag", "istzeit", "arbeitszeitist", "histuser"})
            if (db_->tableExists(QString::fromLatin1(t)))
                db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(t))));
    }
    static std::map<db::Engine, std::unique_ptr<TasksTenant>>& all() {
        static std::map<db::Engine, std::unique_ptr<TasksTenant>> tenants;
        return tenants;
    }
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;

    struct Cleanup : ::testing::Environment {
        void TearDown() override { all().clear(); }
    };
    static inline const bool registered_ = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
};

}  // namespace mivo::test
