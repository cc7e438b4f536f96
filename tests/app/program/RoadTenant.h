#pragma once
// The fixture base of the road tests: on each engine a tenant made as `mivo --neuer-mandant`
// makes it (SQLite), or by the program's creator of tenant databases on an empty server
// database named in the data folder's server configuration (PostgreSQL); the program folder
// with the shipped menu/ and reports/ beside it; the administrator logged in and the main
// window standing, as after the login; every message box answered by its text.
//
//   class PurchaseRoad : public test::RoadTenant {};
//   TEST_P(PurchaseRoad, ...) { ASSERT_NO_FATAL_FAILURE(mandantAnlegen()); ... }
//   INSTANTIATE_TEST_SUITE_P(Engines, PurchaseRoad, ::testing::ValuesIn(test::engines()), test::EngineParamName());
//
// A subclass overriding SetUp/TearDown calls the base's first/last.

#include "tests/app/program/AnswersByText.h"
#include "tests/support/TestDatabases.h"

#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class QMainWindow;

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class LocalSettings;
class ScopedAppContext;
}  // namespace mivo::frame

namespace mivo::test {

class RoadTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    RoadTenant();
    ~RoadTenant() override;

    // Registers the program and lays out the program folder.
    void SetUp() override;
    // Closes the main window and every form, logs out, drops the tenant.
    void TearDown() override;

    // Step 1 of a road: the new tenant, opened as the start opens it, its first user ADMIN
    // logged in; with `hauptfenster` the main window is shown behind the forms (its lookups
    // and pickers are what the forms' boxes use). With `demo` the tenant is the demo tenant the
    // program's first start makes (a file: SQLite only). Fails fatally; call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void mandantAnlegen(bool hauptfenster = true, bool demo = false);

    // The tenant's database (after mandantAnlegen).
    db::Database& db() { return *tenant; }
    // The scratch home: programm/ (menu/, reports/), daten/, tmp/, log/, dokumente/, lokal/.
    QString programm() const;
    QString datei(const QString& name) const { return home.filePath(name); }
    QMainWindow* hauptfenster() const { return hauptfenster_.get(); }

    // Every box is recorded; messages.answer(text, ResultYes) answers the boxes beginning so.
    AnswersByText messages;
    std::unique_ptr<db::Database> tenant;

private:
    QTemporaryDir home;
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<frame::ScopedAppContext> context_;
    std::unique_ptr<frame::LocalSettings> settings_;
    std::unique_ptr<QMainWindow> hauptfenster_;
    QSet<QWidget*> vorher_;  // the top-level windows standing before this case
};

}  // namespace mivo::test
