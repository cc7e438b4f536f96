/*
 * Gives a test its own scratch database on the engine named by the test parameter, with the tables
 * created, an application context pointing at it and a scripted message service. SetUp builds
 * these in order of dependence and TearDown takes them down in reverse. In between, tests store
 * rows through insert and ordner and read them back through scalar and count.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString s(const char* text) { return QString::fromUtf8(text); }

// A tenant with the tables of folder properties and text blocks; the logged-in user is person 7.
class PropertiesTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    // SetUp stores no person row for this id; a test that needs one has to insert it.
    static constexpr int kUser = 7;
    void SetUp() override {
#ifdef MIVO_SHIPPED_TABLES
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SHIPPED_TABLES);  // the rights catalogue
#endif
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"person", "kategorien", "katzuordnung", "aenderung_katzuordnung", "berechtigungen", "nummern",
                                 "ntabelle", "texte", "textelng", "sprachen", "kategorie2", "afelder", "histuser", "loeschprotokoll", "sperren"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context gets a bare pointer and does not own the database, so db has to outlive it.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.cdatapath = ordnerDaten.path();
    }
    void TearDown() override {
        // The context goes first because it points at db, and scratch goes last because it made
        // the connection.
        context.reset();
        db.reset();
        scratch.reset();
    }

public:
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        // A second connection to the same scratch database takes over the first one's catalog, so
        // a test can play two users at once.
        other->setCatalog(db->catalog());
        return other;
    }
    std::unique_ptr<db::DataSession> session() {
        auto r = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*r, kUser);
        return r;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        // The returned id is what tests use to refer to the row from other tables or to find it
        // again.
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    qint64 ordner(const QString& key, const QString& parent, int typ = 11, const QString& text = {}) {
        // Without a text the key serves as the caption.
        return insert("kategorien", "kat_nid",
                      {{s("kat_ckey"), key}, {s("kat_cparent"), parent}, {s("kat_ntyp"), typ}, {s("kat_ctext"), text.isEmpty() ? key : text}});
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // The application's data path points here; the directory is deleted together with the fixture.
    QTemporaryDir ordnerDaten;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    frame::ScriptedMessageService messages;
};

}  // namespace mivo::test
