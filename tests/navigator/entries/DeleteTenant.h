/*
 * Gives delete and restore tests a scratch database of the engine under test, with tables, a
 * logged-in user, record locks and stock data, and wraps both operations so that a test names
 * little more than table, list type and ids. SetUp builds the parts in the order in which they
 * need each other, and TearDown lets go of the connection and the scratch database last. Deleting
 * and restoring share one connection, one user and one set of locks; key fields come from the
 * schema registry.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "schema/Registry.h"
#include "tests/stock/StockFixture.h"
#include "tests/stock/StockTables.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Schreibfehler.h"
#include "tests/support/TestDatabases.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/entries/Papierkorb.h"
#include "navigator/entries/PapierkorbRecord.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// A tenant with the tables that deleting and restoring entries read and write, the process's
// record locks, scripted dialogs and a small stock fixture.
class DeleteTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createStockTables(*db);
        createSchemaTables(*db, {"kategorien", "katzuordnung", "papierkorb", "person", "adresse", "aufgaben", "eingangsrg", "istzeit",
                                 "arbeitszeitist", "tagplan", "invdetails", "materf", "zahlungen", "sperren", "ntabelle", "nummern"});
        db->setCatalog(&schema::Registry::instance());
        context = std::make_unique<frame::ScopedAppContext>();
        context->context().tenant.database = db.get();
        context->context().user.nuserlogin = kUser;
        // The lock service is opened from the scratch database's connection details, not from
        // `db`; RecordLocks is then handed both, so they must exist first.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        stock = std::make_unique<StockFixture>(*db);
        // The ids are fixed: kUser is the user that erase and restore act for.
        person(kUser, QStringLiteral("Eva"));
        person(1, QStringLiteral("ADMIN"));
    }
    void TearDown() override {
        // These hooks are registered outside the fixture, so one set by a test would still be
        // there for the next unless emptied here.
        navigator::registerPositionDelete({});
        navigator::registerDocumentRecheck({});
        // The locks go before the lock service and the connection they were built on.
        locks.reset();
        lockService.reset();
        stock.reset();
        context.reset();
        db.reset();
        scratch.reset();
    }

    // Returns the new row's key. The table has to be one the registry knows, because its key field
    // is looked up there.
    qint64 insert(const char* table, const QVariantMap& values) {
        const QString t = QString::fromUtf8(table);
        return insertKeyedRow(*db, t, schema::Registry::instance().table(t)->keyField, values);
    }
    // A person with a given id (the logged-in user, the administrator, a lock holder).
    void person(qint64 id, const QString& name) {
        db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {id, name});
    }
    // False both for a row that is gone and for one that is still there but marked row_deleted.
    // The engine supplies its own spelling of false, so one statement serves each engine.
    bool live(const char* table, qint64 id) {
        const QString t = QString::fromUtf8(table);
        const QString key = schema::Registry::instance().table(t)->keyField;
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND row_deleted = %3").arg(db::Database::quote(t), key, db->falseLiteral()), {id})
                   .toLongLong() == 1;
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params).toLongLong(); }
    qint64 binRows() { return count(QStringLiteral("SELECT COUNT(*) FROM papierkorb")); }

    // Builds a request a test can still change before passing it to erase. `weitere` names the
    // further tables and stays empty by default.
    navigator::DeleteRequest request(const char* table, int type, std::vector<qint64> ids, QStringList weitere = {}) {
        navigator::DeleteRequest r;
        r.listType = type;
        r.table = QString::fromLatin1(table);
        r.keyField = schema::Registry::instance().table(r.table)->keyField;
        r.rightsKey = QStringLiteral("KEY");
        r.ids = std::move(ids);
        r.weitere = std::move(weitere);
        // Grants every right, so rights do not stand in the way unless a test puts in its own
        // check.
        r.berechtigung = [](const QString&, int) { return true; };
        // A plain pointer to the fixture's locks, valid until TearDown.
        r.locks = locks.get();
        return r;
    }
    // Queues no answer, unlike restore: a test that expects questions has to script them first.
    navigator::DeleteOutcome erase(const navigator::DeleteRequest& r) { return navigator::eintragLoeschen(*db, r, kUser); }
    navigator::RestoreOutcome restore(const char* table, int type, std::vector<qint64> ids) {
        navigator::RestoreRequest r;
        r.listType = type;
        r.table = QString::fromLatin1(table);
        r.keyField = schema::Registry::instance().table(r.table)->keyField;
        r.ids = std::move(ids);
        r.locks = locks.get();
        // The Yes must be queued before the call, because the question comes up while it runs.
        messages.answerMessage(frame::ResultYes);
        return navigator::wiederherstellen(*db, r, kUser);
    }

    // One write of a step made to fail: the step's name, its table and the statement kind.
    struct FailingWrite {
        const char* step;
        QString table;
        QString operation;
    };
    // A statement of the engine that fails every write of the kind on the table.
    void failWrites(const QString& table, const QString& operation) { schreibenScheitern(*db, table, operation); }
    // Lifted for the table as a whole; no statement kind is passed.
    void stopFailing(const QString& table) { schreibenZulassen(*db, table); }

    // Declared in the order of building, so that members still set when the fixture is destroyed
    // go in reverse order, users before what they use.
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    std::unique_ptr<StockFixture> stock;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
