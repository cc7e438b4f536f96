/*
 * Gives a database test a scratch database of the engine it runs for, with the navigator's tables,
 * and an application context that points at it. SetUp builds the parts in the order they depend on
 * each other and TearDown releases them the other way round. A suite that overrides either must
 * call the base version, first in SetUp and last in TearDown, because its own steps use the
 * database and the context.
 */
#pragma once

#include "tests/support/SchemaTables.h"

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
        createSchemaTables(*db, {QStringLiteral("feiertag"), QStringLiteral("kategorien"), QStringLiteral("katzuordnung"), QStringLiteral("seriennr"), QStringLiteral("anordnungen"), QStringLiteral("anorddf"),
                                 QStringLiteral("bestell"), QStringLiteral("bestelldetails"), QStringLiteral("feldzuordnung"), QStringLiteral("adresse"), QStringLiteral("ntabelle"), QStringLiteral("nummern"),
                                 QStringLiteral("histuser"), QStringLiteral("loeschprotokoll"), QStringLiteral("aenderung_katzuordnung")});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context receives plain pointers here and for the settings below; the fixture stays
        // the owner of both.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = QStringLiteral("mivo");
        // The tenant's settings files in its own folder: cases of both engines run at once.
        ctx.paths.cdatapath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
    }
    void TearDown() override {
        // The context goes first because it points at the database, then the connection, then the
        // scratch database it was connected to.
        context.reset();
        db.reset();
        scratch.reset();
    }
    // Each call opens a further connection to the same scratch database, which lets a test play a
    // second workstation. The catalog has to be set on each one.
    std::unique_ptr<db::Database> connect() {
        auto d = scratch->connect();
        d->setCatalog(&schema::Registry::instance());
        return d;
    }
    // A result that does not convert to a number is returned as 0.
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
