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
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

// A tenant with incoming invoices, their bookings and the tables the commit hooks and the
// archive hand-over read: a supplier "Stahl Nord" (creditor 70001), 19 % VAT and scripted
// dialogs. Bookings are read back as "kind net/gross" in id order.
class ZahlungsTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"eingangsrg", "buchungen", "adresse", "konten", "umsatzsteuer", "journal", "person", "histuser",
                                 "loeschprotokoll", "sperren", "kategorien", "katzuordnung", "auftrag", "bestell"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = QStringLiteral("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(QStringLiteral("log")), QStringLiteral("mivo"));
        ust19 = insert("umsatzsteuer", "ums_nid", {{"ums_nsatz", 19}});
        lieferant = insert("adresse", "adr_nid", {{"adr_cmatch", "Stahl Nord"}, {"adr_ckred", "70001"}});
    }
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    static QString s(const char* t) { return QString::fromUtf8(t); }

    qint64 insert(const char* table, const char* key, std::initializer_list<std::pair<const char*, QVariant>> values) {
        QVariantMap m;
        for (const auto& [k, v] : values)
            m.insert(s(k), v);
        return insertKeyedRow(*db, s(table), s(key), m);
    }
    // An incoming invoice of the supplier with its net and gross totals.
    qint64 rechnung(const char* netto, const char* brutto, std::initializer_list<std::pair<const char*, QVariant>> weitere = {}) {
        QVariantMap m{{s("erg_nart"), 0}, {s("erg_nadrid"), lieferant}, {s("erg_nust"), ust19}, {s("erg_crgnr"), s("R-100")},
                      {s("erg_nrgnetto"), s(netto)}, {s("erg_nrgbrutto"), s(brutto)}};
        for (const auto& [k, v] : weitere)
            if (v.isValid())
                m.insert(s(k), v);
        return insertKeyedRow(*db, s("eingangsrg"), s("erg_nid"), m);
    }
    qint64 buchung(qint64 erg, const char* art, const char* netto, const char* brutto, QDate datum = QDate(2026, 3, 1)) {
        return insert("buchungen", "buc_nid",
                      {{"buc_nergid", erg}, {"buc_cart", s(art)}, {"buc_nbetragnetto", s(netto)}, {"buc_nbetragbrutto", s(brutto)},
                       {"buc_ddatum", datum}});
    }
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto ses = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*ses, kUser);
        return ses;
    }
    QVariant feld(const char* table, const char* f, const char* key, qint64 id) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(s(f), s(table), s(key)), {id});
    }
    static QDate datum(const QVariant& v) {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() && d.year() > 1 ? d : QDate();
    }
    QDate bezahlt(qint64 erg) { return datum(feld("eingangsrg", "erg_dbezahlt", "erg_nid", erg)); }
    QString buchungen(qint64 erg) {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT \"buc_cart\", \"buc_nbetragnetto\", \"buc_nbetragbrutto\" FROM \"buchungen\" WHERE \"buc_nergid\" = ? "
                                 "AND \"row_deleted\" = ") +
                                   db->falseLiteral() + s(" ORDER BY \"buc_nid\""),
                               {erg});
        while (q.next())
            out << QStringLiteral("%1 %2/%3")
                       .arg(q.value(0).toString().trimmed(), QString::number(q.value(1).toDouble(), 'f', 2),
                            QString::number(q.value(2).toDouble(), 'f', 2));
        return out.join(s(", "));
    }
    int zeilen(const char* table) { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(s(table))).toInt(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 ust19 = 0, lieferant = 0;
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
