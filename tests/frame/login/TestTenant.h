#pragma once

// A tenant with the full schema for the frame's login, lock and rights tests. Creating the
// schema takes a while, so each engine's tenant is made once per test binary and the tables
// these tests touch are emptied before every test.

#include "platform/db/Database.h"
#include "schema/NewTenant.h"
#include "tests/support/TestDatabases.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace mivo::test {

class TestTenant {
public:
    static TestTenant& forEngine(db::Engine engine) {
        auto& slot = tenants()[engine];
        if (!slot)
            slot.reset(new TestTenant(engine));
        slot->clear();
        return *slot;
    }

    db::Database& db() { return *db_; }
    const db::ConnectionInfo& info() const { return scratch_.info(); }
    QString folder() const { return scratch_.folder(); }
    std::unique_ptr<db::Database> connect() const { return scratch_.connect(); }

    qint64 addPerson(const QString& name, const QString& password = {}, const QString& extraSql = {},
                     const QVariantList& extraParams = {}) {
        const qint64 id = db_->nextId(QStringLiteral("person"), QStringLiteral("per_nid"));
        db_->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_cpass) VALUES (?, ?, ?)"),
                  {id, name, password.isNull() ? QString::fromLatin1("") : password});
        if (!extraSql.isEmpty()) {
            QVariantList params = extraParams;
            params << id;
            db_->exec(QStringLiteral("UPDATE person SET %1 WHERE per_nid = ?").arg(extraSql), params);
        }
        return id;
    }
    void addPersonWithId(qint64 id, const QString& name) {
        db_->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {id, name});
    }

    static std::map<db::Engine, std::unique_ptr<TestTenant>>& tenants() {
        static std::map<db::Engine, std::unique_ptr<TestTenant>> all;
        return all;
    }

private:
    explicit TestTenant(db::Engine engine) : scratch_(engine) {
        db_ = scratch_.connect();
        schema::createTenantSchema(*db_);
    }
    void clear() {
        for (const char* table : {"person", "useronline", "sperren", "berechtigungen", "katzuordnung", "kategorien",
                                  "schicht", "arbeitszeit", "messages", "auferinner", "werk"})
            db_->exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }

    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

// The tenants go before the test program's QApplication does (connections need it).
struct TestTenantCleanup : ::testing::Environment {
    void TearDown() override { TestTenant::tenants().clear(); }
};
inline const bool kTestTenantCleanupRegistered =
    (::testing::AddGlobalTestEnvironment(new TestTenantCleanup), true);

}  // namespace mivo::test
