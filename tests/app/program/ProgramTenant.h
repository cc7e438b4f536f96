#pragma once
// A tenant as the program makes one, with the program's registration and the administrator
// logged in, in a scratch home folder: the fixture of the callers tests, which add their rows.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

class ProgramTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        ASSERT_TRUE(frame::tenantDatabaseCreator());
        frame::tenantDatabaseCreator()(*db);
        frame::applySessionOptions(*db, {});  // as the login does: the tenant's catalogue
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.paths.cdefpath = home.path();
        ctx.paths.cdatapath = home.path();
        ctx.paths.ctempdir = home.path();
        ctx.paths.clocaldatapath = home.path();
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(home.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        ctx.user.nuserlogin = 1;
        ctx.user.cuserlogin = QStringLiteral("ADMIN");
        ctx.user.luseradmin = true;
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

    QTemporaryDir home;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
};

}  // namespace mivo::test
