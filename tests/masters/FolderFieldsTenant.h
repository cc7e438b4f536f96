/*
 * Builds one scratch tenant per parameterised test on the database engine given as the test
 * parameter. The setup opens a connection, creates the tables, then points the application
 * context, local settings, error log and lookup types at it; teardown undoes the ownership chain
 * in reverse. Derived suites insert rows through the small helpers and read results back with
 * plain SQL over the same connection. A suite that overrides the setup has to call this one first,
 * because the helpers dereference the connection made here.
 */
#pragma once

#include "tests/support/SchemaTables.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// A tenant with the folder, number-range, custom-field, free-field and address tables, the
// tables the commit hooks and forms use, scripted dialogs, and a navigator registry of the
// types 1 ("ADR"), 2 ("ART"), 20 ("Z1") and 120 ("Z2").
class FolderFieldsTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"kategorien", "katzuordnung", "aenderung_katzuordnung", "nummern", "ntabelle", "felder",
                                 "kdfelder", "kdzusatz", "kdzusatz2", "adresse", "histuser", "loeschprotokoll",
                                 "sperren", "person", "formsize", "columnsort"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context holds a raw pointer only; the fixture keeps ownership, so the connection has
        // to outlive the context.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(scratchFolder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(scratchFolder.filePath(QStringLiteral("log")), QStringLiteral("mivo"));
        // The source captures nothing, so it holds no pointer into the fixture. Codes outside the
        // four cases give nullopt, which stands for an unknown type.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            switch (code) {
            case 1: r.key = QStringLiteral("ADR"); r.text = QStringLiteral("Adressen"); break;
            case 2: r.key = QStringLiteral("ART"); r.text = QStringLiteral("Artikel"); break;
            case 20: r.key = QStringLiteral("Z1"); r.text = QStringLiteral("Zusatzfelder Adressen"); break;
            case 120: r.key = QStringLiteral("Z2"); r.text = QStringLiteral("Technische Daten"); break;
            default: return std::nullopt;
            }
            return r;
        });
    }
    // Releases in reverse order of use: the context first, as it points at settings and database,
    // then the connection, then the scratch database under it.
    void TearDown() override {
        ui::setLookupTypeSource({});
        context.reset();
        // Has to happen here: scratchFolder is declared after settings, so member destruction
        // alone would delete the directory while the settings file in it is still open.
        settings.reset();
        db.reset();
        scratch.reset();
    }

    // The setup borrows the connection, so a form built from it must be gone before TearDown runs;
    // a local variable in the test body meets this.
    ui::FormSetup setup(const QString& form, int type = 0) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = form;
        s.typeCode = type;
        return s;
    }
    // Inserts one row; the key is drawn and returned.
    qint64 insert(const QString& table, const QString& keyField, QVariantMap values) {
        return test::insertKeyedRow(*db, table, keyField, std::move(values));
    }
    qint64 folder(const QString& key, const QString& parent, const QString& text, int type, qint64 plant = 0) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ckey"), key}, {QStringLiteral("kat_cparent"), parent},
                       {QStringLiteral("kat_ctext"), text}, {QStringLiteral("kat_ntyp"), type},
                       {QStringLiteral("kat_nwerid"), plant}});
    }
    void numberRange(const QString& key) {
        insert(QStringLiteral("nummern"), QStringLiteral("num_nid"),
               {{QStringLiteral("num_ckey"), key}, {QStringLiteral("num_cmaske"), QStringLiteral("K-####")}});
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params); }
    // An SQL null converts to 0 here, so a result of 0 does not prove that a row was found.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir scratchFolder;
    frame::ScriptedMessageService messages;
    // Shared by the context's login and by suites that attach commit hooks, so both act as the
    // same user.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
