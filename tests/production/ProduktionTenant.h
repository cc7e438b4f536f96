/*
 * Gives each test a tenant of its own: a scratch database for the engine under test, the tables,
 * an application context pointing at it, local settings and an error log in a temporary folder.
 * The helpers insert rows directly through the database, past any session, so a test can lay out
 * its data first and then open a session or form on it. Forms get their database from setup,
 * sessions get the standard hooks from session, and connect opens a second view of what is stored.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Zeittext.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString t(const char* text) { return QString::fromUtf8(text); }

// A tenant with the planning masters, persons and their folders, the day plans and the
// working-time tables the worker tree reads (models, holidays, bookings, tasks), the tables of
// the commit hooks, a settings folder and scripted dialogs.
class ProduktionTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"arbeitsschritte", "arblohn", "maschinen", "fertgrp", "fertigungsstufe", "arbeitsplatz", "kapagrp",
                                 "persontätig", "kapaman", "tagplan", "person", "kategorien", "katzuordnung", "aenderung_katzuordnung",
                                 "adresse", "bundesland", "bundesland_person", "arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht",
                                 "feiertag", "istzeit", "aufgaben", "kostst", "arbeitszeitist", "histuser", "loeschprotokoll", "sperren",
                                 "berechtigungen", "nummern", "ntabelle", "uiconfig", "formsize", "columnsort"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = t("mivo");
        ctx.paths.cdatapath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(t("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(t("log")), t("mivo"));
        // The login user gets a person row under the fixed id kUser. Its kind is 1, which the
        // worker tree leaves out unless the person is a machine, so the user does not turn up in
        // the expected lists.
        db->exec(t("INSERT INTO \"person\" (\"per_nid\", \"per_cname\", \"per_nart\") VALUES (?, ?, 1)"), {kUser, t("Meyer")});
    }
    // The context goes first because it holds plain pointers to the database and the settings. The
    // connection is closed before the scratch database it belongs to is dropped.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // A separate connection does not see what another one has left uncommitted, so it can prove
    // that a value was stored. It takes over the catalog of db.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    // The session refers to db without owning it and has to be gone before TearDown, as a local of
    // the test is.
    std::unique_ptr<db::DataSession> session() {
        auto s = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    ui::FormSetup setup(const char* name, int typ = 0) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        s.typeCode = typ;
        return s;
    }
    static ui::RightsCheck alleRechte() {
        return [](const QString&, int) { return true; };
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, t(table), t(key), std::move(values));
    }
    QVariant scalar(const char* sql, const QVariantList& p = {}) { return db->scalar(t(sql), p); }
    // toInt turns a null into 0, so a result of 0 does not tell an empty column from a stored 0.
    int anzahl(const char* sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    // A worker (kind 0 unless told) with a model of `stunden` hours on every weekday.
    qint64 werker(const char* nachname, const char* vorname, QVariantMap mehr = {}) {
        mehr[t("per_cnachname")] = t(nachname);
        mehr[t("per_cvorname")] = t(vorname);
        mehr[t("per_cname")] = t(nachname);
        if (!mehr.contains(t("per_nart")))
            mehr[t("per_nart")] = 0;
        return insert("person", "per_nid", mehr);
    }
    // Days 1 to 5 get the given hours and days 6 and 7 get 0, so modell(8) makes a week of 40
    // hours. The clock times stay the same whatever the hours.
    qint64 modell(double stunden) {
        const qint64 id = insert("arbeitszeit", "aze_nid", {{t("aze_cbez"), t("Normal")}});
        for (int tag = 1; tag <= 7; ++tag)
            insert("arbeitszeitdetails", "azd_nid",
                   {{t("azd_nazeid"), id}, {t("azd_nwotag"), tag}, {t("azd_cvon"), t("07:00")}, {t("azd_cbis"), t("16:00")},
                    {t("azd_nstunden"), tag <= 5 ? stunden : 0.0}});
        return id;
    }
    // An absence booking (9 vacation, 10 sick) of `stunden` hours.
    void abwesenheit(qint64 person, const QDate& d, int art, double stunden) {
        // The clock times are fixed at 08:00 to 16:00; the length of the absence is carried by
        // ist_nte, so 4 hours count as half of an 8-hour day.
        insert("istzeit", "ist_nid",
               {{t("ist_nperid"), person}, {t("ist_nart"), art}, {t("ist_ddatum"), time::stempel(QDateTime(d, QTime(16, 0)))},
                {t("ist_tbeginn"), time::stempel(QDateTime(d, QTime(8, 0)))}, {t("ist_nte"), stunden}});
    }
    qint64 ordner(int typ, const char* text, qint64 werk = 0, const char* key = "") {
        return insert("kategorien", "kat_nid",
                      {{t("kat_ntyp"), typ}, {t("kat_ctext"), t(text)}, {t("kat_nwerid"), werk}, {t("kat_ckey"), t(key)}});
    }
    void ablegen(qint64 kat, qint64 eintrag, int typ) {
        insert("katzuordnung", "akt_nid", {{t("akt_nkatid"), kat}, {t("akt_nzuord"), eintrag}, {t("akt_nstatus"), typ}});
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Removed with the fixture, after TearDown has released the settings file inside it.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
