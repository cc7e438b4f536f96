/*
 * Keeps one scratch database per engine alive for the whole test run and hands it, emptied, to
 * each test. The first test of an engine creates its Tenant in a static map; later ones find it
 * there and pay just for the DELETEs. A global test environment sets the application paths before
 * the tests and destroys the databases after them. The row writers all end in insert(), which
 * returns the new key, so a test can chain supplier, order, position and cost line by their ids.
 */
#include "tests/purchase/materials/MaterialTenant.h"

#include "frame/core/AppContext.h"
#include "platform/db/SqlText.h"
#include "tests/support/SchemaTables.h"

#include <QTemporaryDir>
#include <map>

namespace mivo::test {

namespace {
// The same list drives the creation of the tables and the emptying before each test. A table a
// test writes to must stand here, or it is neither created nor cleared.
const char* const kTables[] = {"materf",   "artikel",        "artlief",        "adresse",    "auftrag",   "auftragdetail",
                               "eingangsrg", "konten",       "umsatzsteuer",   "mengeneinheit", "stugrp", "bestell",
                               "bestelldetails", "auftragbestell", "person",   "histuser",   "loeschprotokoll",
                               "schluesselmarke", "katzuordnung", "aenderung_katzuordnung", "nummern", "kategorien",
                               "sperren", "stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale", "postexte",
                               "kalkpara", "artzusatz", "adtzusatz", "zwerte", "zpositionen", "waehrung", "preisgrp",
                               "kostst", "columnsort"};

// The member order matters: scratch is built before db because db connects through it, and members
// are destroyed in reverse, so the connection closes before its database goes.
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

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<Tenant>> all;
    return all;
}

// Clearing the map in TearDown closes the databases while the program is still fully running,
// instead of during static destruction. The temporary directory is a member so that it outlives
// SetUp and the path stored in the application context stays valid.
struct Cleanup : ::testing::Environment {
    QTemporaryDir data;
    void SetUp() override {
        frame::appContext().paths.cdatapath = data.path();
        frame::appContext().paths.cmivoglobini.clear();
        // The material forms the quantity calculator reads are the shipped ones.
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArray(MIVO_SOURCE_ROOT "/shipped/tables"));
    }
    void TearDown() override { tenants().clear(); }
};
// The comma expression registers the environment during static initialisation, before the tests
// start, and yields true just to have a value. GoogleTest takes ownership of the pointer, so it
// must not be deleted here.
const bool registered = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
}  // namespace

void MaterialTest::SetUp() {
    (void)registered;
    // operator[] adds an empty pointer for an engine seen for the first time; the check below then
    // fills it.
    auto& slot = tenants()[GetParam()];
    if (!slot)
        slot = std::make_unique<Tenant>(GetParam());
    // Unconditional DELETEs also remove rows that are merely marked as deleted, so nothing from an
    // earlier test remains.
    for (const char* name : kTables)
        slot->db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    // db_ has to be set before einheit() is called, since the insert goes through db(). The unit
    // "Stück" is written anew per test because the DELETEs above removed the previous one.
    db_ = slot->db.get();
    stueck = einheit("Stück", 4);
}

// at() throws if no Tenant exists for the engine, so SetUp must have run first.
const ScratchDatabase& MaterialTest::scratch() const { return tenants().at(GetParam())->scratch; }

qint64 MaterialTest::insert(const char* table, const char* key, QVariantMap values) {
    return insertKeyedRow(db(), s(table), s(key), std::move(values));
}

// Reads the row by key whether or not it is marked deleted, unlike anzahl(). Names are quoted into
// the statement and the id is bound.
QVariant MaterialTest::wert(const char* table, const char* key, qint64 id, const char* field) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::Database::quote(s(field)), db::Database::quote(s(table)), db::Database::quote(s(key))),
                       {id});
}

// Counts rows not marked deleted. The condition is inserted as raw SQL, so callers quote column
// names themselves and bind values through params; the parentheses keep an OR inside it from
// bypassing the deleted filter.
int MaterialTest::anzahl(const char* table, const QString& where, const QVariantList& params) {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                           .arg(db::Database::quote(s(table)), db().falseLiteral(), where),
                       params)
        .toInt();
}

qint64 MaterialTest::einheit(const char* name, int typ, int vpe) {
    return insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s(name)}, {s("ein_ntyp"), typ}, {s("ein_nvpe"), vpe}});
}

qint64 MaterialTest::kostenart(const char* name, int art) {
    return insert("stugrp", "grp_nid", {{s("grp_cbez"), s(name)}, {s("grp_nart"), art}});
}

qint64 MaterialTest::lieferant(const char* kurz) { return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(kurz)}}); }

// The status argument overwrites an auf_nstatus given in mehr.
qint64 MaterialTest::auftrag(int status, QVariantMap mehr) {
    mehr[s("auf_nstatus")] = status;
    return insert("auftrag", "auf_nid", std::move(mehr));
}

qint64 MaterialTest::position(qint64 auftrag, const char* pos) {
    return insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auftrag}, {s("adt_npos"), s(pos)}});
}

qint64 MaterialTest::zeile(QVariantMap werte) { return insert("materf", "maf_nid", std::move(werte)); }

// Here a bes_nstatus in mehr wins and 0 is the fallback, which lets a test make a price request
// with status 1. The supplier argument, however, replaces a bes_nadrid in mehr.
qint64 MaterialTest::bestellung(qint64 lieferant, QVariantMap mehr) {
    mehr[s("bes_nadrid")] = lieferant;
    if (!mehr.contains(s("bes_nstatus")))
        mehr[s("bes_nstatus")] = 0;
    return insert("bestell", "bes_nid", std::move(mehr));
}

// The quantity is passed as text, so a decimal amount does not go through a binary double on its
// way to the database.
qint64 MaterialTest::bestellposition(qint64 bestellung, const char* pos, const char* menge, QVariantMap mehr) {
    mehr[s("bdt_nbesid")] = bestellung;
    mehr[s("bdt_npos")] = s(pos);
    mehr[s("bdt_nmenge")] = s(menge);
    return insert("bestelldetails", "bdt_nid", std::move(mehr));
}

qint64 MaterialTest::rechnung(qint64 lieferant, const char* nummer, QVariantMap mehr) {
    mehr[s("erg_nadrid")] = lieferant;
    mehr[s("erg_crgnr")] = s(nummer);
    return insert("eingangsrg", "erg_nid", std::move(mehr));
}

}  // namespace mivo::test
