#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/dbf/DbfFile.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace mivo::test {

// A tenant with the address tables and their small masters as the schema declares them, the
// folder, lock and history tables the forms and commit hooks use, scripted dialogs, an error
// log of its own and a shipped-data folder of its own (empty until a test writes a file).
class MastersTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", shipped.path().toUtf8());
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"adresse", "anrede", "anschrift", "kundenstati", "auftrag", "kategorien", "katzuordnung",
                                 "aenderung_katzuordnung", "nummern", "histuser", "loeschprotokoll", "sperren", "person",
                                 "formsize", "columnsort", "uiconfig"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(QStringLiteral("log")), QStringLiteral("mivo"));
    }
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
        qunsetenv("MIVO_SHIPPED_DATA_DIR");
    }

    // A session as the program's forms get it: stamps and history on every commit.
    std::unique_ptr<db::DataSession> session() {
        auto s = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    // Inserts one row; the key is drawn and returned.
    qint64 insert(const QString& table, const QString& keyField, QVariantMap values) {
        return test::insertKeyedRow(*db, table, keyField, std::move(values));
    }
    qint64 address(QVariantMap values) { return insert(QStringLiteral("adresse"), QStringLiteral("adr_nid"), std::move(values)); }
    qint64 salutation(const QString& name, const QString& phrase) {
        return insert(QStringLiteral("anrede"), QStringLiteral("anr_nid"),
                      {{QStringLiteral("anr_cbez"), name}, {QStringLiteral("anr_cfloskel"), phrase}});
    }
    // The shipped country table with the given code and name rows.
    void shipCountries(const std::vector<std::pair<QByteArray, QByteArray>>& rows) {
        std::vector<DbfRecord> records;
        for (const auto& [code, name] : rows)
            records.push_back({false, {code, name}});
        ASSERT_TRUE(writeDbf(shipped.filePath(QStringLiteral("laender.dbf")),
                             {{"LAN_LKZ", 'C', 10}, {"LAN_CLAND", 'C', 35}}, records));
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    QTemporaryDir shipped;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
