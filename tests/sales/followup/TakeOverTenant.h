/*
 * Builds a complete small tenant in a scratch database and wires it into the global application
 * context, for tests that turn one sales document into another. SetUp creates the tables, basic
 * rows, menu registry and number ranges; the helpers then add documents and positions and read
 * results back. Much of the state is process-wide, such as context, rights, print definitions and
 * take-over services, so TearDown has to undo it in a fixed order. Tests that run two workstations
 * take an extra connection each and use the locking message service.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/CounterStore.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/rights/Rights.h"
#include "output/Druckdefinitionen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "sales/followup/TakeOver.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace mivo::test {

// Decodes as UTF-8, since the literals in the tests contain umlauts.
inline QString s(const char* t) { return QString::fromUtf8(t); }
// For literals that are valid numbers: the parse result is dereferenced without a check.
inline db::Decimal dec(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }

// Every message answered, from any thread: for two workstations running at once.
class Meldungen : public frame::HeadlessMessageService {
public:
    // The lock makes the append to the list possible from several threads at once. Every box is
    // answered with OK, so no caller waits for input.
    int messageBox(const frame::MessageBoxRequest& r) override {
        std::lock_guard lock(mutex_);
        texte << r.text;
        return frame::ResultOk;
    }
    std::mutex mutex_;
    QStringList texte;
};

// A tenant with the tables of the take-over, a customer, a VAT rate of 19 %, number ranges per
// kind (registry keys K<kind>), the invoice kinds of the print definitions and scripted dialogs.
class TakeOverTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        // The tables must exist before the first insert below and before any code under test asks
        // for them.
        createSchemaTables(*db, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "posgruppen", "poszuordnung", "posschritte",
                                 "artikel", "journal", "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien", "katzuordnung",
                                 "histuser", "loeschprotokoll", "sperren", "berechtigungen", "adresse", "anschrift",
                                 "preisklasse_auftrag", "aufgaeb", "versand", "versanddetail", "bestell", "bestelldetails",
                                 "auftragbestell", "buchungen", "zahlungen", "schluesselmarke", "aenderung_katzuordnung"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context holds plain pointers to the connection and, further down, to the settings;
        // it owns neither.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = s("mivo");
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
        // Rights may still be held from the database of an earlier test, so they are dropped
        // before this one is used.
        frame::invalidateRights();
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {kUser, s("Meyer")});
        // The ids of this VAT rate and of the customer below are the defaults that beleg fills in.
        ust19 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), s("2000-01-01")}});
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("KUNDE")}, {s("adr_ckdnr"), s("4711")}, {s("adr_numsart"), 1}});
        registry({9, 10, 11, 13, 14, 51, 114, 214, 1414, 2011});
        // Kind 13 is missing from this list because it gets its own mask below. Kind 11, for
        // example, gets the key K11 with the mask 11-####.
        for (int kind : {9, 10, 11, 14, 51, 114, 214, 1414, 2011})
            range(s("K%1").arg(kind), s("%1-####").arg(kind), 1, 9999, 0);
        range(s("K13"), s("RE-####RRRR"), 1, 9999, 0);
        // Three print definitions share kind 13, so the kind alone does not tell these invoice
        // forms apart.
        output::setzeStandarddefinitionen({{3, 13, s("Rechnung"), {}, 10, 1, 0}, {4, 13, s("Schlussrechnung"), {}, 20, 2, 0},
                                                  {5, 13, s("Abschlagsrechnung"), {}, 30, 3, 0}});
        sales::followup::setTakeOverDienste(dienste());
    }
    // Fixture neighbours: the standard texts name their kind, no calculation rows to copy.
    static sales::followup::TakeOverDienste dienste() {
        sales::followup::TakeOverDienste d;
        // The text repeats what was asked for: kind 13 with the flag A gives "Text 13 A", so a
        // test can see which text was requested.
        d.gettext = [](int kind, const QString& flag, qint64, int, int) { return QStringLiteral("Text %1 %2").arg(kind).arg(flag); };
        d.copycalculation = [](db::DataSession&, qint64, qint64, qint64, qint64, bool) { return 0; };
        return d;
    }
    // Takes the global hooks away first, then the context, which points to the settings and the
    // connection, and then those two. The scratch database goes last, when its main connection is
    // closed.
    void TearDown() override {
        sales::followup::setTakeOverDienste({});
        output::setzeStandarddefinitionen({});
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    void registry(const std::vector<int>& kinds) {
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        // Truncating means that a further call replaces the whole registry instead of adding to
        // it.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString text = s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n");
        text += s("VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n");
        int pos = 10;
        // Each kind becomes a child of VERTRIEB with its number as status. With pos starting at
        // 10, the first kind 9 gives a row with key K9, position 10 and status 9.
        for (int kind : kinds)
            text += s("K%1;VERTRIEB;Art %1;;%2;%1;;auftrag;;auftrag;auf_nid;1111;\n").arg(kind).arg(pos++);
        // The data reaches the disk at the latest when f goes out of scope and closes the file.
        f.write(text.toUtf8());
    }
    // Opens a second connection to the same scratch database and gives it the catalog of the
    // first. The caller owns it and should use it in the thread that opened it.
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        other->setCatalog(db->catalog());
        return other;
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    // Kind and number always overwrite the same keys in v, while VAT rate, customer and date are
    // filled in just where v lacks them. Passing auf_nadrid therefore creates a document of
    // another customer. Returns the new id.
    qint64 beleg(int kind, const char* nummer, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), kind);
        v.insert(s("auf_cfaufnr"), s(nummer));
        if (!v.contains(s("auf_nust")))
            v.insert(s("auf_nust"), ust19);
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), s("2026-03-01"));
        return insert("auftrag", "auf_nid", v);
    }
    // Fills in a price of 10.00 unless v brings its own. The quantity is passed on as text, so it
    // takes no detour through a floating-point number.
    qint64 position(qint64 auf, const char* pos, const char* menge, QVariantMap v = {}) {
        v.insert(s("adt_naufid"), auf);
        v.insert(s("adt_npos"), s(pos));
        v.insert(s("adt_nmenge"), s(menge));
        if (!v.contains(s("adt_nvk")))
            v.insert(s("adt_nvk"), s("10.00"));
        return insert("auftragdetail", "adt_nid", v);
    }
    // The names become part of the SQL text, and the id alone is bound as a value.
    QVariant field(const char* table, const char* f, const char* key, qint64 id) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(s(f), s(table), s(key)), {id});
    }
    // Formats to fixed decimals, so that 15.5 and 15.50 compare equal as text whatever type the
    // driver returns.
    QString amount(const char* table, const char* f, const char* key, qint64 id, int decimals = 2) {
        return QString::number(field(table, f, key, id).toDouble(), 'f', decimals);
    }
    QVariant auf(qint64 id, const char* f) { return field("auftrag", f, "auf_nid", id); }
    QVariant adt(qint64 id, const char* f) { return field("auftragdetail", f, "adt_nid", id); }
    // Engines return a logical value as true, t or 1; all three count as set.
    bool logical(const QVariant& v) { return v.toString() == u"true" || v.toString() == u"t" || v.toInt() == 1; }
    int count(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p).toInt(); }
    // Counts every row, including those marked as deleted in row_deleted.
    int rows(const char* table) { return count(s("SELECT COUNT(*) FROM \"%1\"").arg(s(table))); }
    // Creates the number range and sets its counter, which is kept under the key with a $ in
    // front, such as $K13. The lambda ignores the current value and puts the given one in its
    // place.
    void range(const QString& key, const QString& mask, qint64 von, qint64 bis, qint64 counter) {
        db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
                   " VALUES (?, ?, ?, ?, ?, 1)"),
                 {db->nextId(s("nummern"), s("num_nid")), key, mask, von, bis});
        frame::withLockedCounter(*db, QLatin1Char('$') + key, [counter](qint64) { return std::optional<qint64>(counter); });
    }
    qint64 counter(const QString& key) { return frame::counterValue(*db, QLatin1Char('$') + key); }
    // The positions of a document: number -> id, in number order.
    std::vector<std::pair<QString, qint64>> positionen(qint64 auf) {
        std::vector<std::pair<QString, qint64>> out;
        // Numbers are text, so 002 sorts before 002.1 and that before 002.1.1. The id settles the
        // order of equal numbers.
        QSqlQuery q = db->exec(s("SELECT adt_npos, adt_nid FROM auftragdetail WHERE adt_naufid = ? ORDER BY adt_npos, adt_nid"), {auf});
        while (q.next())
            out.emplace_back(q.value(0).toString().trimmed(), q.value(1).toLongLong());
        return out;
    }
    // The successor made from a document (the newest).
    qint64 nachfolger(qint64 quelle) {
        // Without a successor MAX yields NULL, which becomes 0 here.
        return db->scalar(s("SELECT MAX(auf_nid) FROM auftrag WHERE auf_ndach = ?"), {quelle}).toLongLong();
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Holds the registry, the settings file and the log, and is deleted with the fixture. Members
    // are destroyed in reverse order, so the folder would go before the settings if TearDown had
    // not closed them already.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    qint64 ust19 = 0, kunde = 0;
    // The logged-in user and the one person row; tests use kUser + 1 for somebody else.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test
