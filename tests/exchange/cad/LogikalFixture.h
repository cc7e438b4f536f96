/*
 * Keeps one database per engine alive for the whole test run and empties its tables before each
 * test, so the schema is built once per engine. The fixture then points process-wide state at the
 * test: the search path, the shipped data folder, and the database and program folder in the
 * application context. TearDown restores the search path and program folder and clears the
 * database pointer. Because this state is shared, tests built on it cannot run side by side in one
 * process.
 */
#pragma once
// The construction program's article export and position import on both engines: one database
// per engine with the tables the import reads and writes, the stand-in for mdb-json first on the
// search path and the program folder holding the fixture's `articles.mdb`.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace mivo::test {

inline QString u8(const char* text) { return QString::fromUtf8(text); }

class LogikalTenant {
public:
    // Creates the database on the first request for an engine and hands out the same one later.
    // Every call deletes the rows, so a second call for the same engine also empties what an
    // earlier caller still uses. Tests should work with the ids they get back, not with fixed
    // ones.
    static LogikalTenant& forEngine(db::Engine engine) {
        (void)registered;
        auto& slot = all()[engine];
        if (!slot)
            slot.reset(new LogikalTenant(engine));
        // Quoted because one of the names contains an umlaut.
        for (const char* name : tables())
            slot->db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromUtf8(name))));
        return *slot;
    }
    db::Database& db() { return *db_; }
    // One list for both creating and emptying: a table added here is also cleared between tests.
    static std::vector<const char*> tables() {
        return {"artikel", "artlief", "katzuordnung", "kategorien", "stugrp", "arbeitsschritte", "auftragdetail", "sollzeit",
                "mengeneinheit", "oberfläche", "adresse", "stueckliste", "stueckliste_logikal", "preisklassen", "kdfelder",
                "aenderung_katzuordnung", "histuser", "loeschprotokoll", "sperren", "journal", "auftrag", "aufgaben", "ntabelle", "columnsort"};
    }

private:
    // A local static is built on first use, so it does not depend on the order in which other
    // statics are initialised.
    static std::map<db::Engine, std::unique_ptr<LogikalTenant>>& all() {
        static std::map<db::Engine, std::unique_ptr<LogikalTenant>> tenants;
        return tenants;
    }
    // Drops the databases after the last test, while the process is still intact, instead of
    // during static destruction.
    struct Ende : ::testing::Environment {
        void TearDown() override { all().clear(); }
    };
    // Initialised before main, hence before the tests start. GoogleTest takes ownership of the
    // environment, so there is no delete. Being inline, it registers once however many sources
    // include this header.
    static inline const bool registered = (::testing::AddGlobalTestEnvironment(new Ende), true);
    explicit LogikalTenant(db::Engine engine) : scratch_(engine) {
        db_ = scratch_.connect();
        QStringList names;
        for (const char* name : tables())
            names << QString::fromUtf8(name);
        createSchemaTables(*db_, names);
    }
    // Declared before the connection and therefore destroyed after it: the connection closes
    // before its scratch database goes.
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

class LogikalFixture : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
        pfad = qgetenv("PATH");
        const QString fixtures = QStringLiteral(MIVO_CAD_FIXTURES);
        qputenv("PATH", QFile::encodeName(fixtures + QStringLiteral("/mdbtools:")) + pfad);
        tenant = &LogikalTenant::forEngine(GetParam());
        f = std::make_unique<StockFixture>(tenant->db());
        session = std::make_unique<db::DataSession>(tenant->db());
        frame::AppContext& ctx = frame::appContext();
        ctx.tenant.database = &tenant->db();
        vorherProgramm = ctx.paths.cdefpath;
        ctx.paths.cdefpath = programm.path();
        artikeldatenKopieren(fixtures + QStringLiteral("/logikal/articles.mdb"));
        messages = std::make_unique<frame::ScriptedMessageService>();
    }
    // Session and helper hold on to the database and go first. The tenant itself stays for the
    // next test.
    void TearDown() override {
        messages.reset();
        session.reset();
        f.reset();
        frame::appContext().paths.cdefpath = vorherProgramm;
        frame::appContext().tenant.database = nullptr;
        qputenv("PATH", pfad);
    }

    // The export and its tables into the program folder (the stand-in reads `<file>.d/`).
    void artikeldatenKopieren(const QString& von) {
        const QString nach = QDir(programm.path()).filePath(QStringLiteral("articles.mdb"));
        // A copy per test, so a test may overwrite the export without harming the fixture.
        QFile::copy(von, nach);
        QDir(nach + QStringLiteral(".d")).mkpath(QStringLiteral("."));
        for (const QString& t : QDir(von + QStringLiteral(".d")).entryList(QDir::Files))
            QFile::copy(von + QStringLiteral(".d/") + t, nach + QStringLiteral(".d/") + t);
    }

    db::Database& db() { return tenant->db(); }
    db::Value wert(const char* table, qint64 id, const char* field) { return f->value(table, id, field); }
    // The default condition is true for every row and counts the whole table.
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return f->count(table, where, params);
    }
    QVariant eins(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Not owned; the tenant lives in the static map until the test run ends.
    LogikalTenant* tenant = nullptr;
    std::unique_ptr<StockFixture> f;
    std::unique_ptr<db::DataSession> session;
    std::unique_ptr<frame::ScriptedMessageService> messages;
    // GoogleTest builds a new fixture object for each test, so this folder starts empty and is
    // removed with the object.
    QTemporaryDir programm;
    QString vorherProgramm;
    QByteArray pfad;
};

}  // namespace mivo::test
