/*
 * Gives database tests an emptied tenant and an application context to run in. forEngine builds
 * the tenant on first use, keeps it in a map for the whole process and clears its tables on each
 * later call as well, so the schema is created once per engine. A test then builds an
 * AufgabenKontext on db(), which must outlive it. A global test environment drops the tenants
 * after the last test.
 */
#pragma once

// One tenant with the full schema per engine and test binary; the tables the task tests touch
// are emptied before each test. The logged-in user, the tenant and the workstation settings
// come from an application context of the test's own.

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace mivo::test {

class AufgabenTenant {
public:
    static AufgabenTenant& forEngine(db::Engine engine) {
        auto& slot = all()[engine];
        if (!slot)
            slot.reset(new AufgabenTenant(engine));
        // A second call for the same engine within one test wipes the rows inserted so far.
        slot->clear();
        return *slot;
    }
    db::Database& db() { return *db_; }
    // A second workstation on the same database.
    std::unique_ptr<db::Database> zweiteVerbindung() {
        // The catalog is set per Database object, so the new connection needs it too. The caller
        // owns the connection.
        std::unique_ptr<db::Database> d = scratch_.connect();
        d->setCatalog(&schema::Registry::instance());
        return d;
    }

    qint64 insert(const QString& table, const QVariantMap& values) {
        db::DataSession s(*db_);
        db::Cursor& c = s.openTable(table, QStringLiteral("ins"), db::OpenSpec::none());
        const qint64 id = c.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            c.setValue(it.key(), db::fromVariant(it.value()));
        EXPECT_TRUE(s.commitAll().ok);
        // When the values name the key field, as with adr_nid 1, the row lives under that key and
        // not under the id from append.
        return values.contains(c.table()->keyField) ? values.value(c.table()->keyField).toLongLong() : id;
    }
    // Reads through a session of its own; a missing row gives a default value, not a test failure.
    db::Value value(const QString& table, qint64 id, const QString& field) {
        db::DataSession s(*db_);
        db::Cursor& c = s.openTable(table, QStringLiteral("get"), db::OpenSpec::byKey(s.tableMeta(table).keyField, id));
        return c.first() && !c.eof() ? c.value(field) : db::Value();
    }
    // Rows marked row_deleted are not counted. The condition is put in parentheses, so an OR
    // inside it cannot undo that filter.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return db_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2 AND (%3)").arg(table, db_->falseLiteral(), where),
                           params)
            .toInt();
    }

private:
    explicit AufgabenTenant(db::Engine engine) : scratch_(engine) {
        db_ = scratch_.connect();
        schema::createTenantSchema(*db_);
        db_->setCatalog(&schema::Registry::instance());
    }
    // Only the tables listed here are emptied; a test that writes to another one has to clear it
    // itself.
    void clear() {
        for (const char* t : {"aufgaben", "auferinner", "aufuser", "terminserie", "messages", "person", "katzuordnung", "kategorien",
                              "adresse", "artikel", "artikel_aufgaben", "sperren"})
            if (db_->tableExists(QString::fromLatin1(t)))
                db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(t))));
    }
    static std::map<db::Engine, std::unique_ptr<AufgabenTenant>>& all() {
        static std::map<db::Engine, std::unique_ptr<AufgabenTenant>> tenants;
        return tenants;
    }
    // Must stay above db_: members are destroyed in reverse order, so the connection closes before
    // its scratch database goes.
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;

    struct Cleanup : ::testing::Environment {
        void TearDown() override { all().clear(); }
    };
    // The comma expression registers the environment during static initialisation, before the
    // tests run; inline keeps it to one registration per binary. GoogleTest owns and deletes the
    // Cleanup object.
    static inline const bool registered_ = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
};

// The application context of one test: user, tenant and a settings file of its own.
class AufgabenKontext {
public:
    AufgabenKontext(db::Database& db, int benutzer) {
        frame::AppContext& ctx = context_.context();
        ctx.tenant.database = &db;
        ctx.user.nuserlogin = benutzer;
        ctx.nav.akt_nuser = benutzer;
        ctx.paths.capplication = QStringLiteral("mivo");
        ctx.paths.cdatapath = dir_.path();
        ctx.paths.cdefpath = dir_.path();
        settings_ = frame::LocalSettings::open(dir_.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings_.get();
    }
    // Runs before the members are destroyed, so the context never points at closed settings. Then
    // settings_ goes before dir_, which removes the folder holding the file.
    ~AufgabenKontext() { context_.context().services.localSettings = nullptr; }
    frame::LocalSettings& settings() { return *settings_; }

private:
    QTemporaryDir dir_;
    frame::ScopedAppContext context_;
    std::unique_ptr<frame::LocalSettings> settings_;
};

}  // namespace mivo::test
