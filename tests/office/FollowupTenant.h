/*
 * Gives a test a fresh scratch database on the engine of its parameter, with an application
 * context, local settings and error log that all point into that setup. SetUp builds these from
 * the database upwards and TearDown takes them apart in the opposite order, because the context
 * holds plain pointers to the connection and the settings. Tests write rows through insert or
 * zeile, read them back through scalar and count, and look at the dialogs' messages through
 * gezeigt. Both the context and the sessions act for the same user, so stamps and authors in saved
 * rows can be predicted.
 */
#pragma once

// A tenant with the tables of follow-ups, notes, series, vehicles and tours, scripted dialogs,
// the workstation's settings and a program folder, on the engine of the test's parameter.

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// Inline because several test files include this header; a plain definition would be a duplicate
// at link time.
inline QString s(const char* text) { return QString::fromUtf8(text); }

class FollowupTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"aufgaben", "auferinner", "aufuser", "terminserie", "fahrzeug", "fahrbericht", "ftexte",
                                 "kategorien", "katzuordnung", "aenderung_katzuordnung", "person", "adresse", "anschrift",
                                 "auftrag", "bestell", "eingangsrg", "notizen", "nummern", "ntabelle", "histuser",
                                 "loeschprotokoll", "sperren", "formsize", "columnsort", "uiconfig"});
        // Created here and held by pointer rather than as a plain member, so that TearDown can end
        // it while the connection it refers to still exists.
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.user.cuserkz = s("MUS");
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdefpath = folder.path();
        ctx.paths.cdatapath = folder.path();
        // The settings, the log and the program paths all lie in the temporary folder, so a run
        // leaves the real workstation's files alone.
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
    }
    void TearDown() override {
        // The order matters: the context points to both the settings and the database, and the
        // connection must be closed before its scratch database goes.
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Opens a session on the shared connection with the standard hooks attached for kUser, as
    // tests need when they want to work on cursors directly.
    std::unique_ptr<db::DataSession> session() {
        auto r = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*r, kUser);
        return r;
    }
    // The key is assigned by insertKeyedRow and returned; use zeile when a test needs a fixed key.
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    // A row with the values as given, its key included.
    void zeile(const char* table, const QVariantMap& values) {
        QStringList names, marks;
        QVariantList params;
        // Names, placeholders and parameters are filled in one pass, so the n-th mark belongs to
        // the n-th column whatever order the map delivers.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names << db::Database::quote(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(db::Database::quote(s(table)), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 params);
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    // Joins the messages shown so far into one text. Earlier messages stay in it, so a search for
    // a phrase proves that it appeared, not that it came last.
    QString gezeigt() const { return messages.shownTexts().join(s(" | ")); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    // Tests compare against this number, in places as a literal 7 inside the SQL, so changing it
    // means changing those too.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
