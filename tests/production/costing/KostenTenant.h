/*
 * Sets up a scratch database with an application context around it and gives tests short helpers
 * to fill it and run the post-costing. A test usually inserts a document, its position and that
 * position's costing article, hangs set times and bookings on the returned ids, and then calls
 * kalk. The helpers share the one connection in db, while kalk works through a session of its own
 * with the commit hooks attached. The context only borrows the database and the settings, so the
 * fixture has to outlive whatever uses them and tears them down in a fixed order.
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
#include "platform/db/Decimal.h"
#include "platform/db/StoredValues.h"
#include "production/costing/Nachkalk.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "time/Zeittext.h"

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace mivo::db {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Decimal. Failed comparisons then show the number instead of raw bytes.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
}  // namespace mivo::db

namespace mivo::test {

inline QString t(const char* text) { return QString::fromUtf8(text); }
// The text must be a valid number, because the parse result is dereferenced without a check.
inline db::Decimal dz(const char* text) { return *db::Decimal::parse(QString::fromUtf8(text)); }

// A tenant with what the post-costing of one order reads: documents and positions, articles with
// their set times, order bills of material, work steps and persons with their dated rates, wage
// types, cost centres, day plans, bookings and day records; the tables of the commit hooks, a
// data folder for the global settings and scripted dialogs. The material and project sides are
// empty.
class KostenTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        // Only the tables named here exist. When the costing or a hook starts reading another one,
        // add it to this list.
        createSchemaTables(*db, {"auftrag", "auftragdetail", "artikel", "sollzeit", "stueckliste", "stueckliste2", "arbeitsschritte", "arblohn",
                                 "person", "perlohn", "lohnart", "kostst", "tagplan", "istzeit", "arbeitszeitist", "histuser",
                                 "loeschprotokoll", "sperren", "berechtigungen", "nummern", "ntabelle", "stugrp", "mengeneinheit", "materf", "eingangsrg",
                                 "adresse"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context gets plain pointers here and to the settings below; ownership stays with the
        // members of the fixture.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = t("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        // Settings, log and data paths all lie in the temporary folder, so runs do not affect each
        // other and nothing stays behind.
        settings = frame::LocalSettings::open(folder.filePath(t("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(t("log")), t("mivo"));
    }
    void TearDown() override {
        // The context goes first because it points to the settings and the database. The
        // connection must be closed before the scratch database behind it goes, and the settings
        // while their folder still exists.
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // A second connection to the same scratch database, for tests that need two at once. It takes
    // over the catalog already loaded by the first.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    // Null means the fixture's own connection; pass one from connect() to work on another. Changes
    // are committed under user kUser.
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto s = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) { return insertKeyedRow(*db, t(table), t(key), std::move(values)); }
    QVariant scalar(const char* sql, const QVariantList& p = {}) { return db->scalar(t(sql), p); }
    int anzahl(const char* sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    void setting(const char* key, const char* value) { frame::saveglobsetting(t(key), t(value)); }

    // Here and in the helpers below, mehr adds further columns, but a column set from a named
    // argument overwrites the same key in mehr.
    qint64 beleg(int kind, QVariantMap mehr = {}) {
        mehr[t("auf_nstatus")] = kind;
        return insert("auftrag", "auf_nid", mehr);
    }
    qint64 position(qint64 auf, const char* nr, double menge = 1, QVariantMap mehr = {}) {
        mehr[t("adt_naufid")] = auf;
        mehr[t("adt_npos")] = t(nr);
        mehr[t("adt_nmenge")] = menge;
        return insert("auftragdetail", "adt_nid", mehr);
    }
    // The position's costing article (kind 3).
    qint64 kalkulation(qint64 adt) { return insert("artikel", "art_nid", {{t("art_nadtid"), adt}, {t("art_nfert"), 3}}); }
    // art is the id returned by kalkulation(), not the position's id. The quantity is 1 unless
    // mehr brings its own.
    qint64 sollzeit(qint64 art, qint64 arb, double nte, double ntr, double satz = 0, QVariantMap mehr = {}) {
        mehr[t("sol_nartid")] = art;
        mehr[t("sol_narbid")] = arb;
        mehr[t("sol_nte")] = nte;
        mehr[t("sol_ntr")] = ntr;
        mehr[t("sol_nstdsatz")] = satz;
        if (!mehr.contains(t("sol_nmenge")))
            mehr[t("sol_nmenge")] = 1;
        return insert("sollzeit", "sol_nid", mehr);
    }
    // A work step with its charge, post-costing charge, internal and internal post-costing rates.
    qint64 schritt(const char* bez, double satz, double satza = 0, double satz2 = 0, double satz2a = 0) {
        return insert("arbeitsschritte", "arb_nid",
                      {{t("arb_cbez"), t(bez)}, {t("arb_nstdsatz"), satz}, {t("arb_nstdsatza"), satza}, {t("arb_nstdsatz2"), satz2},
                       {t("arb_nstdsatz2a"), satz2a}});
    }
    qint64 werker(const char* nachname, double kalk = 0, double stlohn = 0) {
        return insert("person", "per_nid",
                      {{t("per_cname"), t(nachname)}, {t("per_cnachname"), t(nachname)}, {t("per_nkalk"), kalk}, {t("per_nstlohn"), stlohn}});
    }
    // A booking of `stunden` hours ending on the day at 16:00 (kind 2 finished, 1 running).
    qint64 buchung(qint64 per, qint64 arb, qint64 auf, qint64 adt, const QDate& tag, double stunden, QVariantMap mehr = {}) {
        mehr[t("ist_nperid")] = per;
        mehr[t("ist_narbid")] = arb;
        mehr[t("ist_naufid")] = auf;
        mehr[t("ist_nadtid")] = adt;
        mehr[t("ist_nte")] = stunden;
        // The start is fixed at 08:00 and does not follow from stunden: a booking of 2 hours still
        // runs from 08:00 to 16:00, and the hours are carried by ist_nte alone.
        mehr[t("ist_tbeginn")] = time::stempel(QDateTime(tag, QTime(8, 0)));
        // Set only when absent, so a test can give its own end or kind through mehr; the start
        // cannot be changed that way.
        if (!mehr.contains(t("ist_ddatum")))
            mehr[t("ist_ddatum")] = time::stempel(QDateTime(tag, QTime(16, 0)));
        if (!mehr.contains(t("ist_nart")))
            mehr[t("ist_nart")] = 2;
        return insert("istzeit", "ist_nid", mehr);
    }
    qint64 tagplan(qint64 adt, qint64 arb, const QDate& tag, qint64 wer1, qint64 wer2 = 0, QVariantMap mehr = {}) {
        mehr[t("tag_nadtid")] = adt;
        mehr[t("tag_narbid")] = arb;
        mehr[t("tag_dfert")] = tag;
        mehr[t("tag_nperid1")] = wer1;
        mehr[t("tag_nperid2")] = wer2;
        return insert("tagplan", "tag_nid", mehr);
    }

    // The post-costing of the document (or position) with the call's other values left empty.
    sales::postcosting::NachkalkErgebnis kalk(qint64 nid, qint64 nadtid = 0, QString* fehler = nullptr) {
        sales::postcosting::NachkalkAufruf a;
        a.nid = nid;
        a.nadtid = nadtid;
        return kalk(a, fehler);
    }
    // A failed costing comes back as an empty result, which looks like an order without costs.
    // Pass fehler where a test has to tell the two apart.
    sales::postcosting::NachkalkErgebnis kalk(const sales::postcosting::NachkalkAufruf& a, QString* fehler = nullptr) {
        auto s = session();
        auto e = production::costing::nachkalk(*s, a, fehler);
        return e ? *e : sales::postcosting::NachkalkErgebnis{};
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    // Used both as the login in the context and as the user of the commit hooks, so the two agree.
    static constexpr int kUser = 7;
    // A fixed day keeps results independent of the current date. It is a Sunday, which matters for
    // tests that depend on weekdays.
    const QDate tag{2026, 3, 15};
};

}  // namespace mivo::test
