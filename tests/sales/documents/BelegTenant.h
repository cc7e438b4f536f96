/*
 * Builds a fresh scratch database for each parameterised test, on the engine given by the test
 * parameter, and points the application context at it. Test rows go straight to the fixture's
 * connection through insert, beleg and position, while the code under test gets a DataSession that
 * has the standard hooks attached. Results are read back over the same plain connection with
 * field, amount and count, so a test sees what was stored and not what a cursor holds. The context
 * keeps raw pointers to the connection and the settings, which fixes the order of setup and
 * teardown.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/CounterStore.h"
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

inline QString s(const char* t) { return QString::fromUtf8(t); }

// A tenant with the sales document tables as the schema declares them, the tables the commit
// hooks and number ranges use, the address tables a document print reads, a VAT rate of 19 %
// and scripted dialogs.
class BelegTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    // The tables have to exist before the person and the VAT rate are inserted. The VAT row comes
    // last and its id stays in ust19, which beleg puts into new documents.
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "preisklassen", "preisklasse_auftrag",
                                 "buchungen", "journal", "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien",
                                 "katzuordnung", "histuser", "loeschprotokoll", "sperren", "berechtigungen", "adresse",
                                 "bürgschaft", "posgruppen", "anschrift", "kommunikation", "kdzusatz", "bankvbg", "waehrung",
                                 "zahlungen"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context gets a bare pointer here and the fixture keeps ownership, so db must live
        // until the context is gone.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdatapath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, s("Meyer")});
        ust19 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 19}});
    }
    // Tears down against the order of creation: the context points to settings and db, and db is a
    // connection to the scratch database.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:

    // A second workstation on the same database.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    // Without an argument the session works on the fixture's own connection; with the result of
    // connect() it plays the second workstation. Both run under the same user, kUser.
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto session = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*session, kUser);
        return session;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    // The kind replaces an auf_nstatus the caller may have put into the map, whereas the VAT
    // reference is filled in only when the caller gave none.
    qint64 beleg(int kind, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), kind);
        if (!v.contains(s("auf_nust")))
            v.insert(s("auf_nust"), ust19);
        return insert("auftrag", "auf_nid", v);
    }
    // Price and quantity travel as text, so a quantity such as 0.333 does not pass through a
    // double on its way to the insert. The arguments win over keys of the same name in v.
    qint64 position(qint64 auf, const char* vk, const char* menge, QVariantMap v = {}) {
        v.insert(s("adt_naufid"), auf);
        v.insert(s("adt_nvk"), s(vk));
        v.insert(s("adt_nmenge"), s(menge));
        return insert("auftragdetail", "adt_nid", v);
    }
    // The names become part of the SQL text and only the id is bound, so pass literal table and
    // column names.
    QVariant field(const char* table, const char* f, const char* key, qint64 id) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(s(f), s(table), s(key)), {id});
    }
    // Formats to two places, so a stored 5 and a stored 5.00 both compare as "5.00". A null also
    // reads as "0.00".
    QString amount(const char* table, const char* f, const char* key, qint64 id) {
        return QString::number(field(table, f, key, id).toDouble(), 'f', 2);
    }
    int count(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p).toInt(); }
    void range(const QString& key, const QString& mask, qint64 von, qint64 bis, qint64 counter) {
        db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
                   " VALUES (?, ?, ?, ?, ?, 1)"),
                 {db->nextId(s("nummern"), s("num_nid")), key, mask, von, bis});
        // The counter is kept under the key with a dollar sign in front. The callback ignores the
        // current value and sets the given one, so a range starts at a known number.
        frame::withLockedCounter(*db, QLatin1Char('$') + key, [counter](qint64) { return std::optional<qint64>(counter); });
    }
    qint64 counter(const QString& key) { return frame::counterValue(*db, QLatin1Char('$') + key); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Holds the settings database and the error log. TearDown closes the settings before this
    // member removes the directory.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 ust19 = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
