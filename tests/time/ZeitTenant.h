/*
 * Gives the time tests a throwaway database, an application context and short helpers that write
 * the rows a case needs. SetUp runs once per test and per database engine: it opens the scratch
 * database, creates the tables, then points the shared application context at the connection and
 * the settings. The row helpers go through insert and hand back the new key where later rows have
 * to refer to it, so a test builds a model first, then a person on it, then days and bookings.
 * TearDown takes the pieces apart in the reverse of their dependence.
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
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Zeittext.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// Test sources hold umlauts in plain literals, so the text is read as UTF-8; table names such as
// "zeitübertrag" depend on it.
inline QString t(const char* text) { return QString::fromUtf8(text); }

// A tenant with the working-time tables (models, day rows, bands, overrides, holidays, working
// days, bookings, tasks, cost centres, wages, carry-overs), the tables of the commit hooks, a
// settings folder and scripted dialogs; the logged-in user is a person with no model.
class ZeitTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"person", "arbeitszeit", "arbeitszeitdetails", "zuschlag", "zmodell", "schicht", "feiertag",
                                 "ferien", "maschinen", "arbeitszeitist", "istzeit", "aufgaben", "kostst", "perlohn", "lohnart",
                                 "zeitübertrag", "nummern", "ntabelle", "kategorien", "katzuordnung", "histuser",
                                 "loeschprotokoll", "sperren", "berechtigungen", "aenderung_katzuordnung"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context receives bare pointers here and to the settings below; the fixture keeps the
        // ownership and must outlive their use.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = t("mivo");
        ctx.paths.cdatapath = folder.path();
        // Settings and error log lie in the temporary folder, so a run leaves nothing in the
        // user's own folders.
        settings = frame::LocalSettings::open(folder.filePath(t("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(t("log")), t("mivo"));
        db->exec(t("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, t("Meyer")});
    }
    void TearDown() override {
        // The context goes first because it points at the database and the settings. The
        // connection is closed before the scratch database it came from, and the settings file is
        // released while its folder still exists.
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // A second connection to the same scratch database, owned by the caller. It takes over the
    // catalogue of the first one.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    // Without an argument the session works on the fixture's own connection; pass the result of
    // connect() to act as a second client. The session refers to that connection, so it must end
    // before it.
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto s = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, t(table), t(key), std::move(values));
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }

    // A model with surcharges on or off; rows {kind, from, to, hours, break1}.
    struct Zeile {
        // Stored as azd_nwotag. The tests use 8 for Monday to Friday, 6 for Saturday and 10 for
        // the hours of Christmas Eve.
        int art;
        const char* von;
        const char* bis;
        double stunden;
        const char* pause = "";
    };
    qint64 modell(const char* name, std::initializer_list<Zeile> zeilen, bool zuschlaege = true) {
        // The model row comes first because its key goes into each detail row as azd_nazeid.
        const qint64 id = insert("arbeitszeit", "aze_nid", {{t("aze_cbez"), t(name)}, {t("aze_luebstd"), zuschlaege}});
        for (const Zeile& z : zeilen)
            insert("arbeitszeitdetails", "azd_nid",
                   {{t("azd_nazeid"), id}, {t("azd_nwotag"), z.art}, {t("azd_cvon"), t(z.von)}, {t("azd_cbis"), t(z.bis)},
                    {t("azd_nstunden"), z.stunden}, {t("azd_cpause1"), t(z.pause)}});
        return id;
    }
    qint64 person(const char* name, qint64 modellId) {
        return insert("person", "per_nid", {{t("per_cname"), t(name)}, {t("per_nazeid"), modellId}});
    }
    void feiertag(const QDate& d, const char* name = "Feiertag") {
        insert("feiertag", "fei_nid", {{t("fei_ddate"), d}, {t("fei_cbez"), t(name)}});
    }
    // A week row (no day) or a day row of the person's shift overrides.
    void schicht(qint64 personId, qint64 modellId, int woche, int jahr, const QDate& tag = QDate(1, 1, 1)) {
        insert("schicht", "sch_nid",
               {{t("sch_nperid"), personId}, {t("sch_nazeid"), modellId}, {t("sch_nkw"), woche}, {t("sch_njahr"), jahr},
                {t("sch_dtag"), tag}});
    }
    // Leaves azi_nstd unset: a test that needs the day's hours writes them with an UPDATE of its
    // own.
    qint64 arbeitstag(qint64 personId, const QDate& d, const char* von, const char* bis, double pause = 0) {
        return insert("arbeitszeitist", "azi_nid",
                      {{t("azi_nperid"), personId}, {t("azi_ddatum"), d}, {t("azi_cvon"), t(von)}, {t("azi_cbis"), t(bis)},
                       {t("azi_npause"), pause}});
    }
    // The times are fixed at 08:00 to 16:00 whatever stunden says; the hours stand in ist_nte
    // alone. No ist_naziid is written, so the booking belongs to no day row until a test links it.
    qint64 abwesenheit(qint64 personId, const QDate& d, int art, double stunden, qint64 kostid = 0) {
        return insert("istzeit", "ist_nid",
                      {{t("ist_nperid"), personId}, {t("ist_nart"), art}, {t("ist_ddatum"), time::stempel(QDateTime(d, QTime(16, 0)))},
                       {t("ist_tbeginn"), time::stempel(QDateTime(d, QTime(8, 0)))}, {t("ist_nte"), stunden}, {t("ist_nkosid2"), kostid}});
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
