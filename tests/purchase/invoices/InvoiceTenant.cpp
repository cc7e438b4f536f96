/*
 * Gives the invoice tests a database per engine and short writers for the rows they need. A Tenant
 * is built at the first test of an engine, kept in tenants() and reused by the later ones; SetUp
 * empties its tables, points the application context at it and inserts two tax rates and a login
 * user. The row writers go through insert and return the new row's id, so a test links rows by
 * passing these ids on. A global test environment opens the local settings before the first test
 * and drops the tenants after the last.
 */
#include "tests/purchase/invoices/InvoiceTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace mivo::test {

namespace {
// This list drives both the creation of the schema and the emptying before each test, so a table
// used by a test has to stand here or its rows would carry over.
const char* const kTables[] = {"eingangsrg", "buchungen",  "journal",   "person",     "adresse",  "umsatzsteuer", "skonto",
                               "konten",     "materf",     "stugrp",    "kostst",     "auftrag",  "bestell",      "feiertag",
                               "histuser",   "loeschprotokoll", "schluesselmarke", "katzuordnung", "aenderung_katzuordnung",
                               "kategorien", "sperren",    "aufgaben",  "columnsort", "uiconfig", "nummern",      "mengeneinheit",
                               "artikel",    "eingangsrg_bestell"};

struct Tenant {
    explicit Tenant(db::Engine e) : scratch(e), db(scratch.connect()) {
        QStringList names;
        for (const char* n : kTables)
            names << QString::fromLatin1(n);
        createSchemaTables(*db, names);
    }
    // Must stay declared before db: members are initialised in this order and destroyed in
    // reverse, so the connection opens on an existing scratch database and closes before that
    // database goes.
    ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
};

std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<Tenant>> all;
    return all;
}

struct Umgebung : ::testing::Environment {
    QTemporaryDir data;
    void SetUp() override {
        frame::appContext().paths.cdatapath = data.path();
        frame::appContext().paths.cdefpath = data.path();
        frame::appContext().paths.cmivoglobini.clear();
        frame::appContext().paths.capplication = QStringLiteral("mivo");
        einstellungen = frame::LocalSettings::open(QDir(data.path()).filePath(QStringLiteral("arbeitsplatz.db")));
        frame::appContext().services.localSettings = einstellungen.get();
    }
    // The context's pointer is taken back before the settings object it points to is destroyed.
    void TearDown() override {
        frame::appContext().services.localSettings = nullptr;
        einstellungen.reset();
        // Without this the static map would hold the connections open until static destruction,
        // after main has returned.
        tenants().clear();
    }
    std::unique_ptr<frame::LocalSettings> einstellungen;
};
// Runs during static initialisation, before main; the comma expression only serves to give the
// bool a value. GoogleTest takes ownership of the environment.
const bool registered = (::testing::AddGlobalTestEnvironment(new Umgebung), true);
}  // namespace

void InvoiceTest::SetUp() {
    (void)registered;
    // operator[] adds an empty pointer for an engine not seen yet, so the schema is created once
    // per engine and later tests pay only for the DELETEs.
    auto& slot = tenants()[GetParam()];
    if (!slot)
        slot = std::make_unique<Tenant>(GetParam());
    for (const char* name : kTables)
        if (slot->db->tableExists(QString::fromLatin1(name)))
            slot->db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    db_ = slot->db.get();
    frame::appContext().tenant.database = db_;
    // These settings are not rows of the emptied tables, so a value changed through einstellung
    // would otherwise reach the next test.
    for (const char* key : {"fibu", "Fibu", "EingangDoppelteRechnungsnummer", "Kostenstelle und Kostenträger", "Eingangsgutschriften",
                            "Kreditor-Nr statt Kunden-Nr beim Lieferanten", "Überweisen am automatisch"})
        frame::saveglobsetting(s(key), QStringLiteral("0"));
    neunzehn = satz("19 %", "19");
    // Valid from 2019, while the 19 % rate takes the default start of 2020.
    sieben = satz("7 %", "7", 1, QDate(2019, 1, 1));
    ich = person("pruefer");
    frame::appContext().user.nuserlogin = int(ich);
    frame::appContext().user.cuserlogin = s("pruefer ");
    frame::appContext().nav.akt_nkategorie = 0;
    frame::appContext().nav.akt_ntyp = 0;
}

// Only the context lets go of the database; the tenant stays open for the next test of this
// engine.
void InvoiceTest::TearDown() {
    frame::appContext().tenant.database = nullptr;
    frame::appContext().nav.akt_nkategorie = 0;
    frame::appContext().nav.akt_ntyp = 0;
}

qint64 InvoiceTest::insert(const char* table, const char* key, QVariantMap values) {
    return insertKeyedRow(db(), s(table), s(key), std::move(values));
}

// Asks the database and not a session, so an edit that a DataSession still holds does not show
// here before it is committed.
QVariant InvoiceTest::wert(const char* table, const char* key, qint64 id, const char* field) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::Database::quote(s(field)), db::Database::quote(s(table)), db::Database::quote(s(key))),
                       {id});
}

// Counts only rows not marked deleted. The parentheses around the condition keep an OR inside it
// from bypassing that test; params fill its question marks in order.
int InvoiceTest::anzahl(const char* table, const QString& where, const QVariantList& params) {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                           .arg(db::Database::quote(s(table)), db().falseLiteral(), where),
                       params)
        .toInt();
}

void InvoiceTest::einstellung(const char* key, const char* value) { frame::saveglobsetting(s(key), s(value)); }

qint64 InvoiceTest::satz(const char* bez, const char* prozent, int art, QDate ab) {
    return insert("umsatzsteuer", "ums_nid", {{s("ums_cbez"), s(bez)}, {s("ums_nsatz"), s(prozent)}, {s("ums_nart"), art}, {s("ums_nguel"), ab}});
}

qint64 InvoiceTest::lieferant(const char* kurz, QVariantMap mehr) {
    mehr[s("adr_cmatch")] = s(kurz);
    return insert("adresse", "adr_nid", std::move(mehr));
}

qint64 InvoiceTest::zahlungsbedingung(const char* p1, int t1, const char* p2, int t2, int netto) {
    return insert("skonto", "sko_nid", {{s("sko_nsko1"), s(p1)}, {s("sko_ntag1"), t1}, {s("sko_nsko2"), s(p2)}, {s("sko_ntag2"), t2},
                                        {s("sko_ntag"), netto}});
}

// Supplier and number overwrite entries of the same name in mehr, whereas the tax rate is only a
// default. That default is the row SetUp inserted, so this works only after SetUp.
qint64 InvoiceTest::rechnung(qint64 lieferant, const char* nummer, QVariantMap mehr) {
    mehr[s("erg_nadrid")] = lieferant;
    mehr[s("erg_crgnr")] = s(nummer);
    if (!mehr.contains(s("erg_nust")))
        mehr[s("erg_nust")] = neunzehn;
    return insert("eingangsrg", "erg_nid", std::move(mehr));
}

// The amounts travel as text, so 420.17 is not rounded through a double on its way to the insert.
qint64 InvoiceTest::buchung(qint64 ergid, const char* art, const char* netto, const char* brutto) {
    return insert("buchungen", "buc_nid", {{s("buc_nergid"), ergid}, {s("buc_cart"), s(art)}, {s("buc_nbetragnetto"), s(netto)},
                                           {s("buc_nbetragbrutto"), s(brutto)}, {s("buc_ddatum"), QDate::currentDate()}});
}

qint64 InvoiceTest::person(const char* login) { return insert("person", "per_nid", {{s("per_cname"), s(login)}}); }

// A positive id opens the stored row, anything else starts a new one. A missing row is recorded as
// a failure but the session is still returned; the caller owns it and keeps it alive as long as an
// Eingangsrechnung works on it.
std::unique_ptr<db::DataSession> InvoiceTest::sitzung(qint64 ergid) {
    auto session = std::make_unique<db::DataSession>(db());
    const QString alias = s("eingangsrg");
    if (ergid > 0) {
        db::Cursor& c = session->openTable(alias, alias, db::OpenSpec::byKey(s("erg_nid"), ergid));
        EXPECT_TRUE(c.first());
    } else {
        session->openTable(alias, alias, db::OpenSpec::none());
        frame::neuer_datensatz(*session, alias, s("erg_nid"));
    }
    return session;
}

}  // namespace mivo::test
