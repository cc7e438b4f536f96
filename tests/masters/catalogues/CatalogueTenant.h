/*
 * Gives the catalogue tests a scratch database per test, an application context pointing at it,
 * and a temporary folder that serves as program and data directory. SetUp() builds these in order
 * of dependence and TearDown() releases them in reverse. Tests insert rows, work through session()
 * or a second connection, and read the outcome back with scalar(), count() or konten().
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

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString s(const char* text) { return QString::fromUtf8(text); }

// A tenant with the small catalogues, the ledger accounts, the folder and history tables the
// commit steps and folder trees use, the supplier prices a currency recomputes, scripted dialogs,
// the workstation's settings and a program folder with a navigator registry.
class CatalogueTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"umsatzsteuer", "konten", "steuerart", "kostst", "werk", "waehrung", "oberfläche", "kennzeichen",
                                 "feldzuordnung", "adresse", "artikel", "artlief", "mengeneinheit", "kategorien", "katzuordnung",
                                 "aenderung_katzuordnung", "nummern", "ntabelle", "histuser", "loeschprotokoll", "sperren",
                                 "person", "formsize", "columnsort"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context gets bare pointers to the database and, below, the settings, while the
        // fixture keeps ownership of both.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdefpath = folder.path();
        ctx.paths.cdatapath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
    }
    // The context goes first because it points at the settings and the database. The settings are
    // released while their folder still exists, and the connection before the scratch database it
    // came from.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Without an argument the session runs on the fixture's own connection; pass the result of
    // connect() to act as the second workstation. The hooks are given kUser, the same user as in
    // the context.
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto r = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*r, kUser);
        return r;
    }
    // A second workstation's connection.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        // Gives the new connection the same table catalogue as the first. The caller owns it and
        // must let it go before TearDown() drops the scratch database, which a local variable in a
        // test does.
        other->setCatalog(db->catalog());
        return other;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    // TRIM lets a number match even when the column pads it. Rows marked as deleted are counted
    // too, as row_deleted isn't tested.
    int konten(const char* nummer) {
        return count(s("SELECT COUNT(*) FROM \"konten\" WHERE TRIM(\"kon_ckonto\") = ?"), {s(nummer)});
    }
    // The navigator registry of the program folder: "key;nstatus" rows of document types.
    void registry(const std::vector<std::pair<const char*, int>>& types) {
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        // Truncate makes a further call replace the registry instead of adding to it. The text
        // reaches the disk at the latest when f is destroyed at the end of the method.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString text = s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n");
        text += s("VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n");
        int pos = 10;
        // Both %2 marks take the type: {"RE", 3} as first entry becomes
        // "RE;VERTRIEB;T3;;10;3;;auftrag;;auftrag;auf_nid;1111;", and the next one gets position
        // 11.
        for (const auto& [key, type] : types)
            text += s("%1;VERTRIEB;T%2;;%3;%2;;auftrag;;auftrag;auf_nid;1111;\n").arg(s(key)).arg(type).arg(pos++);
        f.write(text.toUtf8());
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
