#pragma once

#include "tests/support/SchemaTables.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <QFile>
#include <memory>
#include <ostream>

namespace mivo::test {

// A tenant with the article, unit, supplier-price, currency, price-group and purchase-position
// tables as the schema declares them, the folder and history tables the commit hooks and the
// folder tree use, scripted dialogs and an error log of its own.
class ArticleTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {QStringLiteral("artikel"), QStringLiteral("mengeneinheit"), QStringLiteral("artlief"), QStringLiteral("waehrung"), QStringLiteral("preisgrp"), QStringLiteral("bestelldetails"),
                                 QStringLiteral("kategorien"), QStringLiteral("katzuordnung"), QStringLiteral("aenderung_katzuordnung"), QStringLiteral("nummern"), QStringLiteral("histuser"),
                                 QStringLiteral("loeschprotokoll"), QStringLiteral("sperren"), QStringLiteral("person"), QStringLiteral("formsize"), QStringLiteral("columnsort")});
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
    qint64 unit(const QString& name, int kind) {
        return insert(QStringLiteral("mengeneinheit"), QStringLiteral("ein_nid"),
                      {{QStringLiteral("ein_cbez"), name}, {QStringLiteral("ein_ntyp"), kind}});
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params); }
    QString errorLogText() const;

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    static constexpr int kUser = 7;
};

inline QString ArticleTenant::errorLogText() const {
    QFile f(frame::errorLogPath(QDate::currentDate().year()));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

inline db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

}  // namespace mivo::test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo::db {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
}  // namespace mivo::db
