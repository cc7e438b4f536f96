/*
 * Builds a throwaway database and the global application state that the project code reads, and
 * offers short helpers to seed rows, open projects and read results back. SetUp() creates the
 * database first, then the context that points to it, then the settings and the session hook;
 * TearDown() undoes this so that no pointer outlives its target. Seeding writes rows directly,
 * while oeffnen() goes through projektOeffnen(). Results can be read from the stored row or from
 * the opened project, and the two differ until it is saved.
 */
#pragma once

// A tenant with the project form's tables, the number range "PJ1", scripted dialogs, the
// workstation's settings and a document folder, on the engine of the test's parameter. Every
// session made meanwhile gets the standard commit steps, as in the program.

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/CounterStore.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDienste.h"
#include "office/projects/ProjektOeffnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString s(const char* text) { return QString::fromUtf8(text); }

class ProjektTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"auftrag", "auftragdetail", "adresse", "anschrift", "umsatzsteuer", "nummern", "ntabelle", "notizen",
                                 "katzuordnung", "kategorien", "aufgaben", "messages", "person", "histuser", "loeschprotokoll",
                                 "sperren", "auftobit", "formsize", "columnsort", "uiconfig"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.user.cusername = s("Meyer");
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdefpath = folder.path();
        ctx.paths.cdatapath = folder.path();
        // Lies in the temporary folder, so each test begins with empty workstation settings.
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
        frame::saveglobsetting(s("documentpath"), dokumente());
        // The setup is static and serves sessions made anywhere in the program. The lambda needs
        // no capture because kUser is a static constant, so it holds no reference to the fixture.
        db::DataSession::setSessionSetup([](db::DataSession& session) { frame::attachStandardHooks(session, kUser); });
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, s("Meyer")});
    }
    // The static hooks go first. The context holds plain pointers to settings and database, so it
    // is released before them, and the connection is closed before its scratch database goes.
    void TearDown() override {
        office::projects::setProjektDienste({});
        db::DataSession::setSessionSetup({});
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Only names the folder; nothing is created here.
    QString dokumente() const { return QDir(folder.path()).filePath(s("dokumente")); }
    // A second workstation on the same database.
    std::unique_ptr<db::Database> verbinden() {
        auto other = scratch->connect();
        // The second connection is given the first one's catalog and does not build its own.
        other->setCatalog(db->catalog());
        return other;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    // The named arguments win: QVariantMap::insert() replaces a value of the same key that v
    // already holds.
    qint64 kunde(const char* kdnr, const char* kurz = "ACME", QVariantMap v = {}) {
        v.insert(s("adr_ckdnr"), s(kdnr));
        v.insert(s("adr_cmatch"), s(kurz));
        return insert("adresse", "adr_nid", v);
    }
    // Stores the row with a ready number and leaves the number range untouched, so zaehler() does
    // not move.
    qint64 projekt(const char* nummer, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), office::projects::kProjekt);
        v.insert(s("auf_cfaufnr"), s(nummer));
        return insert("auftrag", "auf_nid", v);
    }
    // The range row and its counter are stored separately, and both are needed. With
    // bereich("PJ-####", 0) the next project is PJ-0001.
    void bereich(const char* maske, qint64 zaehler) {
        db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
                   " VALUES (?, ?, ?, 1, 999999, 1)"),
                 {db->nextId(s("nummern"), s("num_nid")), s("PJ1"), s(maske)});
        // The callback ignores the former counter value and returns the one to store.
        frame::withLockedCounter(*db, s("$PJ1"), [zaehler](qint64) { return std::optional<qint64>(zaehler); });
    }
    qint64 zaehler() { return frame::counterValue(*db, s("$PJ1")); }
    // A placeholder can bind only values, so the column name is put into the text and just the id
    // is bound.
    QVariant feld(qint64 id, const char* f) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"auftrag\" WHERE \"auf_nid\" = ?").arg(s(f)), {id});
    }
    // Trims both ends, so padding does not disturb comparisons; use feld() where blanks matter.
    QString text(qint64 id, const char* f) { return feld(id, f).toString().trimmed(); }
    int count(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p).toInt(); }
    QString gezeigt() const { return messages.shownTexts().join(s(" | ")); }

    // A project opened on the tenant (or another workstation's database).
    std::unique_ptr<office::projects::Projekt> oeffnen(qint64 nid, qint64 nadrid = 0, db::Database* auf = nullptr) {
        auto p = std::make_unique<office::projects::Projekt>(auf ? *auf : *db);
        office::projects::ProjektAufruf aufruf;
        aufruf.nid = nid;
        aufruf.nadrid = nadrid;
        // Null means that opening was refused or failed. gezeigt() then tells what the user was
        // shown.
        if (!office::projects::projektOeffnen(*p, aufruf))
            return nullptr;
        return p;
    }
    // The designation every saved project needs.
    static void wertSetzen(office::projects::Projekt& p) { p.auftrag().setValue(s("auf_cbetreff"), s("Halle")); }
    // Reads the opened project with its unsaved changes, whereas text() reads the stored row.
    static QString wert(office::projects::Projekt& p, const char* f) { return p.auftrag().value(s(f)).toString().trimmed(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    // Answers have to be queued before the call that asks for them.
    frame::ScriptedMessageService messages;
    // One id for the login, the person row and the user of the session hooks.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
