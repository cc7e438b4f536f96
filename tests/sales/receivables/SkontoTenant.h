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

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString s(const char* t) { return QString::fromUtf8(t); }

// A tenant with the payment terms and their language texts, the orders with their customers,
// folders and plants, the tables the commit hooks use, German and English as languages and
// scripted dialogs. The program folder is the source tree, so the shipped report layouts are
// found.
class SkontoTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"skonto", "skontolng", "sprachen", "auftrag", "adresse", "kategorien", "katzuordnung", "aenderung_katzuordnung", "werk",
                                 "histuser", "loeschprotokoll", "sperren", "berechtigungen", "person", "nummern", "ntabelle",
                                 "uiconfig", "journal"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = QStringLiteral(MIVO_SOURCE_ROOT);
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, s("Meyer")});
        deutsch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
        englisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
    }
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }
    int count(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }

    qint64 kunde(const char* kurzname) { return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(kurzname)}}); }
    // An order (kind 11 unless given) of the customer with its net value and the given slots:
    // {slot, percentage, due date, invoiced}.
    struct Slot {
        int n;
        const char* prozent;
        QDate termin;
        bool berechnet = false;
    };
    qint64 auftrag(const char* nummer, qint64 kundeId, const char* wert, std::initializer_list<Slot> plan,
                   QVariantMap weitere = {}) {
        QVariantMap v = std::move(weitere);
        if (!v.contains(s("auf_nstatus")))
            v.insert(s("auf_nstatus"), 11);
        v.insert(s("auf_cfaufnr"), s(nummer));
        v.insert(s("auf_nadrid"), kundeId);
        v.insert(s("auf_nwert"), s(wert));
        v.insert(s("auf_cbetreff"), s("Betreff ") + s(nummer));
        for (const Slot& slot : plan) {
            v.insert(QStringLiteral("auf_nab%1").arg(slot.n), s(slot.prozent));
            v.insert(QStringLiteral("auf_dab%1").arg(slot.n), slot.termin);
            v.insert(QStringLiteral("auf_lab%1").arg(slot.n), slot.berechnet);
        }
        return insert("auftrag", "auf_nid", v);
    }
    qint64 ordner(const char* text, int typ, qint64 werk = 0) {
        return insert("kategorien", "kat_nid",
                      {{s("kat_ctext"), s(text)}, {s("kat_ntyp"), typ}, {s("kat_nwerid"), werk}, {s("kat_ckey"), s(text)}});
    }
    void ablegen(qint64 eintrag, qint64 ordnerId, int typ) {
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), eintrag}, {s("akt_nkatid"), ordnerId}, {s("akt_nstatus"), typ}});
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 deutsch = 0;
    qint64 englisch = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
