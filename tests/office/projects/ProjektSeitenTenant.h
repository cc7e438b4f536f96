/*
 * Prepares a database, an application context and helper rows for tests that run once per engine.
 * The first test on an engine creates its schema in a static map, and later ones reuse it after
 * emptying the tables, which spares them the schema creation. The insert helpers all end in one
 * keyed insert, and oeffnen loads a project from the rows they made. The database is only borrowed
 * by the fixture and lives until the global clean-up, while project, settings and session setup
 * end with each test.
 */
#pragma once

// One tenant with the full schema per engine and test binary, emptied before each test, and an
// application context with the logged-in user, a settings file and a program folder of the
// test's own. A project is opened the way the form holds it: its row as the buffered cursor
// "auftrag" of the project's private session.

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektOeffnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Zeittext.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace mivo::test {

inline QString k(const char* text) { return QString::fromUtf8(text); }
// The text has to be a valid number, because the parse result is dereferenced directly.
inline db::Decimal dez(const char* text) { return *db::Decimal::parse(k(text)); }

class ProjektSeitenTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // operator[] adds an empty entry the first time an engine is used, and the check below
        // then fills it.
        auto& slot = tenants()[GetParam()];
        if (!slot)
            slot = std::make_unique<Tenant>(GetParam());
        slot->leeren();
        db = slot->db.get();
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db;
        ctx.user.nuserlogin = kUser;
        ctx.nav.akt_nuser = kUser;
        ctx.paths.capplication = k("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(k("settings.db")));
        ctx.services.localSettings = settings.get();
        // Every session made meanwhile gets the standard commit steps, as in the program.
        db::DataSession::setSessionSetup([](db::DataSession& session) { frame::attachStandardHooks(session, kUser); });
        // leeren() has just emptied this table too, so the units are inserted anew for each test
        // and their current ids kept.
        stueck = insert("mengeneinheit", {{k("ein_cbez"), k("Stk")}, {k("ein_ntyp"), 4}});
        stunde = insert("mengeneinheit", {{k("ein_cbez"), k("Std")}, {k("ein_ntyp"), 5}});
    }
    void TearDown() override {
        // The project goes first, while the settings and the database it was opened with still
        // exist.
        projekt.reset();
        db::DataSession::setSessionSetup({});
        // Cleared before settings.reset(), so the context never points to a destroyed object.
        context.context().services.localSettings = nullptr;
        settings.reset();
    }

public:
    // The key column comes from the registry, so table has to be a name it knows.
    qint64 insert(const char* table, QVariantMap values) {
        const schema::TableSpec* spec = schema::Registry::instance().spec(k(table));
        return insertKeyedRow(*db, k(table), spec->keyField, std::move(values));
    }
    QVariant scalar(const char* sql, const QVariantList& p = {}) { return db->scalar(k(sql), p); }
    int anzahl(const char* sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // The status argument replaces an auf_nstatus given in v.
    qint64 beleg(int status, QVariantMap v = {}) {
        v[k("auf_nstatus")] = status;
        return insert("auftrag", std::move(v));
    }
    qint64 position(qint64 auf, QVariantMap v = {}) {
        v[k("adt_naufid")] = auf;
        // Only a missing quantity becomes 1; an explicit 0 is kept.
        if (!v.contains(k("adt_nmenge")))
            v[k("adt_nmenge")] = 1;
        return insert("auftragdetail", std::move(v));
    }
    qint64 person(const char* name, QVariantMap v = {}) {
        v[k("per_cnachname")] = k(name);
        v[k("per_cname")] = k(name);
        return insert("person", std::move(v));
    }
    // A finished booking of `stunden` hours on 15 March 2024.
    qint64 buchung(qint64 person, qint64 auf, double stunden, QVariantMap v = {}) {
        v[k("ist_nperid")] = person;
        v[k("ist_naufid")] = auf;
        v[k("ist_nte")] = stunden;
        v[k("ist_nart")] = 2;
        v[k("ist_tbeginn")] = time::stempel(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        v[k("ist_ddatum")] = time::stempel(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        return insert("istzeit", std::move(v));
    }

    // The project opened as the form opens it.
    office::projects::Projekt& oeffnen(qint64 id) {
        projekt = std::make_unique<office::projects::Projekt>(*db);
        office::projects::ProjektAufruf aufruf;
        aufruf.nid = id;
        EXPECT_TRUE(office::projects::projektOeffnen(*projekt, aufruf));
        return *projekt;
    }

    db::Database* db = nullptr;
    frame::ScopedAppContext context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    std::unique_ptr<office::projects::Projekt> projekt;
    qint64 stueck = 0, stunde = 0;
    static constexpr int kUser = 7;

private:
    struct Tenant {
        explicit Tenant(db::Engine engine) : scratch(engine) {
            db = scratch.connect();
            schema::createTenantSchema(*db);
            db->setCatalog(&schema::Registry::instance());
        }
        // Every table that holds rows is emptied.
        void leeren() {
            // The registry may name tables that this database does not have, and a DELETE on one
            // of those would fail.
            for (const schema::TableSpec& t : schema::Registry::instance().tables())
                if (db->tableExists(t.name))
                    db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(t.name)));
        }
        // Declared before db, so the connection is destroyed first and the scratch database after
        // it.
        ScratchDatabase scratch;
        std::unique_ptr<db::Database> db;
    };
    static std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
        static std::map<db::Engine, std::unique_ptr<Tenant>> t;
        return t;
    }
    // Drops the databases when the test run ends, without waiting for the destruction of static
    // objects.
    struct Cleanup : ::testing::Environment {
        void TearDown() override { tenants().clear(); }
    };
    // The comma expression registers the clean-up during static initialisation, and googletest
    // takes ownership of the object. Being inline, the variable exists once even if several source
    // files include the header.
    static inline const bool registered_ = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
};

}  // namespace mivo::test
