/*
 * Builds a fresh database per test for the engine given as parameter and an application context
 * that points at it. The builders insert rows and return the new key, which the next builder takes
 * as its link: a document first, then its positions, bookings and cost lines. Code under test
 * works through session(), which carries the commit hooks. The context holds plain pointers to the
 * database and the settings, so setup creates those before use and teardown drops the context
 * first.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Zeittext.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString k(const char* text) { return QString::fromUtf8(text); }
// The text must be a number that parses, since the result is dereferenced directly.
inline db::Decimal dez(const char* text) { return *db::Decimal::parse(k(text)); }

// A tenant with what the post-costing of projects and its forms read and write: documents,
// positions, articles with their bills, units, cost types, persons with dated wages, wage
// types, bookings, cost lines, target times and work steps; the tables of the commit hooks, a
// settings folder and scripted dialogs.
class ProjektkostenTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"auftrag", "auftragdetail", "artikel", "stueckliste", "mengeneinheit", "stugrp", "person", "perlohn",
                                 "lohnart", "istzeit", "materf", "sollzeit", "arbeitsschritte", "arblohn", "adresse", "histuser",
                                 "loeschprotokoll", "sperren", "nummern", "ntabelle", "uiconfig", "formsize", "columnsort"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = k("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(k("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(k("log")), k("mivo"));
        // The units need their table, so they come after the schema. Their keys are kept because
        // kostenzeile() falls back on `stueck`.
        stueck = insert("mengeneinheit", "ein_nid", {{k("ein_cbez"), k("Stk")}, {k("ein_ntyp"), 4}});
        stunde = insert("mengeneinheit", "ein_nid", {{k("ein_cbez"), k("Std")}, {k("ein_ntyp"), 5}});
    }
    // The context goes first because it points at settings and database, and the connection goes
    // before the scratch database it belongs to. Left to the member destructors, the settings
    // would go before the context.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Each call gives a new session over the same connection. Release it before TearDown resets
    // `db`.
    std::unique_ptr<db::DataSession> session() {
        auto s = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    // Writes straight to the database, past any session and its hooks.
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, k(table), k(key), std::move(values));
    }
    QVariant scalar(const char* sql, const QVariantList& p = {}) { return db->scalar(k(sql), p); }
    int anzahl(const char* sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // The status is set last and wins over one in `v`.
    qint64 beleg(int status, QVariantMap v = {}) {
        v[k("auf_nstatus")] = status;
        return insert("auftrag", "auf_nid", std::move(v));
    }
    qint64 position(qint64 auf, double menge, QVariantMap v = {}) {
        v[k("adt_naufid")] = auf;
        v[k("adt_nmenge")] = menge;
        return insert("auftragdetail", "adt_nid", std::move(v));
    }
    qint64 kostenart(const char* name, int art) {
        return insert("stugrp", "grp_nid", {{k("grp_cbez"), k(name)}, {k("grp_nart"), art}});
    }
    qint64 person(const char* nachname, QVariantMap v = {}) {
        v[k("per_cnachname")] = k(nachname);
        v[k("per_cname")] = k(nachname);
        return insert("person", "per_nid", std::move(v));
    }
    // A booking of `stunden` hours on the 15 March 2024 (kind 2 unless told).
    qint64 buchung(qint64 person, qint64 auf, double stunden, QVariantMap v = {}) {
        v[k("ist_nperid")] = person;
        v[k("ist_naufid")] = auf;
        v[k("ist_nte")] = stunden;
        if (!v.contains(k("ist_nart")))
            v[k("ist_nart")] = 2;
        // "tag" is no column but a way to choose the day; take() removes it from the map so that
        // it is not inserted.
        const QDate tag = v.contains(k("tag")) ? v.take(k("tag")).toDate() : QDate(2024, 3, 15);
        // Start and end are fixed at 8:00 and 10:00 whatever `stunden` says: a booking of 5 hours
        // still spans two on the clock, with the 5 in ist_nte.
        v[k("ist_tbeginn")] = time::stempel(QDateTime(tag, QTime(8, 0)));
        v[k("ist_ddatum")] = time::stempel(QDateTime(tag, QTime(10, 0)));
        return insert("istzeit", "ist_nid", std::move(v));
    }
    // A cost line of `menge` at `preis` (for post-costing) on a record.
    qint64 kostenzeile(qint64 auf, qint64 grp, double menge, double preis, QVariantMap v = {}) {
        v[k("maf_naufid")] = auf;
        v[k("maf_ngrpid")] = grp;
        v[k("maf_nmenge")] = menge;
        // One price goes into both price fields, and both override entries in `v`; the unit below
        // is filled in only when the caller gave none.
        v[k("maf_npreis")] = preis;
        v[k("maf_npreisf")] = preis;
        if (!v.contains(k("maf_neinid")))
            v[k("maf_neinid")] = stueck;
        return insert("materf", "maf_nid", std::move(v));
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 stueck = 0, stunde = 0;
    // Serves both as the logged-in user of the context and as the user of the session hooks, so
    // the two agree.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
