/*
 * Provides the test tenant for the person forms: a scratch database with its tables, an
 * application context pointing to it, and helpers to insert rows and read them back. A test
 * inserts its data, calls oeffnen to get a form with its own session and state, edits it and calls
 * speichern; scalar and count then read through the fixture's connection, outside that session.
 * The context holds plain pointers to objects the fixture owns, so setup and teardown depend on
 * their order.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "masters/persons/PersonSatz.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Registration.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// Decodes the literal as UTF-8, which names with umlauts such as zeitübertrag need.
inline QString s(const char* text) { return QString::fromUtf8(text); }

// A tenant with the person's tables and side tables, the working-time services, a personnel
// number range "P###" under the key PER and scripted dialogs; the logged-in user is person 7.
class PersonTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        // Only the tables listed here exist in the scratch database; a test that touches another
        // one has to have it created first.
        createSchemaTables(*db, {"person", "adresse", "kategorien", "katzuordnung", "aenderung_katzuordnung", "berechtigungen",
                                 "zeitübertrag", "schicht", "persarbeits", "arbeitszeit", "arbeitszeitdetails", "zuschlag",
                                 "zmodell", "feiertag", "maschinen", "istzeit", "kostst", "nummern", "ntabelle", "histuser",
                                 "loeschprotokoll", "sperren", "tb_person", "useronline"});
        // The context must exist before its fields can be filled, and the fields below take
        // addresses of objects that stay owned by the fixture.
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdatapath = folder.path();
        // Settings and error log go to the temporary folder, so a test run leaves no traces in the
        // user's own files.
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
        time::registerTimeServices();
        // The logged-in user needs the fixed id 7 and is therefore inserted directly, not through
        // the helper that returns a key.
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, s("Meyer")});
        // The range runs from 1 to 999 under the mask P###, so the first number drawn is P001.
        insert("nummern", "num_nid",
               {{s("num_ckey"), s("PER")}, {s("num_cmaske"), s("P###")}, {s("num_nvon"), 1}, {s("num_nbis"), 999}, {s("num_ntyp"), 1}});
    }
    // Releases in order of dependence: the context first, because it points to the settings and
    // the database, then these two, and the scratch database after its connection.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Opens a session on the given database or, with null, on the fixture's own. The caller owns
    // the session and must drop it before that database goes away.
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto r = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*r, kUser);
        return r;
    }
    // Gives a second connection to the same scratch database, acting as another workstation. It
    // takes over the first one's catalog, so both describe the tables alike.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    // The login argument wins: a per_cname already in the map is replaced.
    qint64 person(const char* login, QVariantMap more = {}) {
        more.insert(s("per_cname"), s(login));
        return insert("person", "per_nid", more);
    }
    // Inserts a group for persons; art goes into kat_ntyp and werk is the plant that new persons
    // opened in it receive.
    qint64 gruppe(int art = 8, int werk = 0) {
        return insert("kategorien", "kat_nid", {{s("kat_ntyp"), art}, {s("kat_ckey"), s("PER")}, {s("kat_nwerid"), werk}});
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }
    // A NULL turns into 0 here, so 0 does not tell it apart from a stored zero.
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // One opening of the person form.
    struct Formular {
        std::unique_ptr<db::DataSession> session;
        masters::persons::PersonStand stand;
        masters::persons::Oeffnen ergebnis = masters::persons::Oeffnen::Ok;
        db::Cursor& p() { return *session->cursor(s("person")); }
        void set(const char* field, const db::Value& v) { p().setValue(s(field), v); }
        bool speichern(const QDate& heute = QDate::currentDate()) {
            return masters::persons::personSpeichern(*session, stand, heute);
        }
    };
    // Opens the form as the program does: session first, then the state, then personOeffnen, which
    // reads both. Id 0 starts a new person, ordner is the group folder it is opened in. The result
    // is in ergebnis and has to be checked by tests that expect a refusal.
    Formular oeffnen(qint64 id, qint64 ordner = 0, const QDate& heute = QDate::currentDate(), db::Database* on = nullptr) {
        Formular f;
        f.session = session(on);
        f.stand.nid = id;
        f.stand.ordner = ordner;
        f.stand.akt_ckey = s("PER");
        f.ergebnis = masters::persons::personOeffnen(*f.session, f.stand, heute);
        return f;
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Deleted with the fixture object and thus after TearDown, when the settings file in it has
    // been closed.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    // Used alike for the login in the context, the person row and the session hooks, which have to
    // agree.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
