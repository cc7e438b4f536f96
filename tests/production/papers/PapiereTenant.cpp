/*
 * Gives each test a database of its engine with the same starting rows, and helpers that write and
 * read order data in it. A process-wide environment first sets up paths and local settings. The
 * first test of an engine then creates that engine's database and schema, and later tests reuse
 * both after the listed tables are emptied. Order matters in the helpers too: an order comes
 * before its positions, and a position before its target times.
 */
#include "tests/production/papers/PapiereTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace mivo::test {

namespace {
// Serves both creation and emptying: a table added here is created once per engine and cleared
// before each test.
const char* const kTables[] = {"auftrag", "auftragdetail", "adresse", "artikel", "artzusatz", "stugrp", "sollzeit", "arbeitsschritte",
                               "person", "fertauftrag", "fertauftrag2", "stueckliste", "stueckliste2", "nummern", "ntabelle", "histuser", "loeschprotokoll", "schluesselmarke",
                               "sperren", "katzuordnung", "aenderung_katzuordnung", "kategorien"};

// Members are destroyed in reverse order, so the connection closes before the scratch database it
// came from goes away.
struct Tenant {
    explicit Tenant(db::Engine e) : scratch(e), db(scratch.connect()) {
        QStringList names;
        for (const char* n : kTables)
            names << QString::fromLatin1(n);
        createSchemaTables(*db, names);
    }
    ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
};

// Entries are filled on demand by SetUp, so an engine that no test uses costs no database.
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
    void TearDown() override {
        // The context holds a plain pointer, so it is cleared before the settings object it points
        // to is destroyed.
        frame::appContext().services.localSettings = nullptr;
        einstellungen.reset();
        // Databases are released here, while the test program still runs, instead of at static
        // destruction.
        tenants().clear();
    }
    std::unique_ptr<frame::LocalSettings> einstellungen;
};
// Registration happens during static initialisation, before the tests run; googletest takes
// ownership of the environment. The comma expression only supplies a value for the constant.
const bool registered = (::testing::AddGlobalTestEnvironment(new Umgebung), true);
}  // namespace

const ScratchDatabase& PapiereTest::scratch() const { return tenants()[GetParam()]->scratch; }

void PapiereTest::SetUp() {
    (void)registered;
    auto& slot = tenants()[GetParam()];
    if (!slot)
        slot = std::make_unique<Tenant>(GetParam());
    for (const char* name : kTables)
        slot->db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    db_ = slot->db.get();
    frame::appContext().tenant.database = db_;
    meldungen = std::make_unique<frame::ScriptedMessageService>();
    ich = insert("person", "per_nid", {{s("per_cname"), s("Planer")}});
    frame::appContext().user.nuserlogin = int(ich);
    stamm = insert("artikel", "art_nid", {{s("art_ckbez"), s("Tor")}});
    // Both settings go back to "0", so a value set through einstellung() in one test does not
    // reach the next.
    for (const char* k : {"Lohnschein verwenden", "Abfrage für Menge in Fertigung"})
        frame::saveglobsetting(s(k), s("0"));
}

void PapiereTest::TearDown() {
    meldungen.reset();
    frame::appContext().tenant.database = nullptr;
}

qint64 PapiereTest::insert(const char* table, const char* key, QVariantMap values) {
    return insertKeyedRow(db(), s(table), s(key), std::move(values));
}

QVariant PapiereTest::wert(const char* table, const char* key, qint64 id, const char* field) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::Database::quote(s(field)), db::Database::quote(s(table)), db::Database::quote(s(key))),
                       {id});
}

// The parentheses keep an OR in the condition from bypassing the filter on deleted rows. The false
// literal is written into the text, so the parameters belong to the condition's placeholders
// alone.
int PapiereTest::anzahl(const char* table, const QString& where, const QVariantList& params) {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                           .arg(db::Database::quote(s(table)), db().falseLiteral(), where),
                       params)
        .toInt();
}

void PapiereTest::einstellung(const char* key, const char* value) { frame::saveglobsetting(s(key), s(value)); }

qint64 PapiereTest::auftrag(const char* nummer, bool mitKunde) {
    const qint64 adr = mitKunde ? insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Kunde")}}) : 0;
    return insert("auftrag", "auf_nid", {{s("auf_cfaufnr"), s(nummer)}, {s("auf_nstatus"), 11}, {s("auf_nadrid"), adr}, {s("auf_nbearb"), ich}});
}

// Order, number and quantity overwrite entries of the same name in the extra values, while a
// master article given there is kept.
qint64 PapiereTest::position(qint64 aufid, const char* pos, double menge, QVariantMap mehr) {
    mehr[s("adt_naufid")] = aufid;
    mehr[s("adt_npos")] = s(pos);
    mehr[s("adt_nmenge")] = menge;
    if (!mehr.contains(s("adt_nartid2")))
        mehr[s("adt_nartid2")] = stamm;
    const qint64 adt = insert("auftragdetail", "adt_nid", mehr);
    const qint64 kalk = insert("artikel", "art_nid", {{s("art_nadtid"), adt}, {s("art_crev"), s("B")}});
    // Position and calculation article refer to each other, so the second link can only be written
    // once both ids exist.
    db().exec(s("UPDATE auftragdetail SET adt_nartid = ? WHERE adt_nid = ?"), {kalk, adt});
    return adt;
}

qint64 PapiereTest::schritt(const char* bez) {
    return insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s(bez)}, {s("arb_ckbez"), s(bez)}});
}

// The time hangs on the calculation article, found through its link back to the position; with te
// 6, tr 30 and menge 10 these values are stored as given.
void PapiereTest::sollzeit(qint64 adtid, double te, double tr, double menge, qint64 arbid) {
    const qint64 kalk = db().scalar(s("SELECT art_nid FROM artikel WHERE art_nadtid = ?"), {adtid}).toLongLong();
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_nte"), te}, {s("sol_ntr"), tr}, {s("sol_nmenge"), menge}, {s("sol_narbid"), arbid}});
}

}  // namespace mivo::test
