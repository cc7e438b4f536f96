/*
 * Gives each test a fresh tenant on the database engine it is parameterised with. SetUp makes the
 * scratch database, opens a connection to it, creates the tables from the schema registry and then
 * installs an application context that points at them. Tests read and write through db, while code
 * under test finds the same connection through the context. The fixture owns all of these objects
 * and the context holds plain pointers, so the order of building and release matters.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace mivo::test {

// A tenant with the navigator's tables, the counters, number ranges and history tables as the schema declares them (indexes included),
// a workstation settings file and scripted dialogs.
class NavTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = connect();
        for (const char* name : {"feiertag", "kategorien", "katzuordnung", "seriennr", "anordnungen", "anorddf",
                                 "bestell", "bestelldetails", "feldzuordnung", "adresse", "ntabelle", "nummern",
                                 "histuser", "loeschprotokoll", "aenderung_katzuordnung"}) {
            // The result is dereferenced at once, so each name in the list must be known to the
            // registry.
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db->exec(schema::ddl::createTable(db->engine(), spec));
            for (const schema::IndexSpec& index : spec.indexes)
                db->exec(schema::ddl::createIndex(db->engine(), spec, index));
        }
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context only borrows this pointer and the settings pointer below; both objects must
        // outlive it.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
    }
    // Runs against the order of SetUp: the context goes first because it still points at db, and
    // the connection closes before the scratch database it was opened on.
    void TearDown() override {
        context.reset();
        db.reset();
        scratch.reset();
    }
    // Needs scratch to exist. A test can call it again for a second connection to the same
    // database, with the schema catalog already set.
    std::unique_ptr<db::Database> connect() {
        auto d = scratch->connect();
        d->setCatalog(&schema::Registry::instance());
        return d;
    }
    // Reads a single value; a NULL result counts as 0.
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params).toLongLong(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
