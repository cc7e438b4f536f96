/*
 * Keeps one scratch database per engine alive for the whole test run and gives it, emptied and
 * with a basic set of rows, to each takeover test. A global environment first points the
 * application's paths and settings at a temporary directory. SetUp() then creates the engine's
 * database on first use, empties it on each call and publishes it in the application context,
 * where TearDown() withdraws it again. The row writers all go through insert(), and wert() and
 * anzahl() read back what the tested code stored.
 */
#include "tests/purchase/takeover/TakeoverTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "purchase/BestellTexte.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace mivo::test {

namespace {
// The list serves twice, for creating the tables and for emptying them. A table the tested code
// newly needs must be added here, or it will not exist.
const char* const kTables[] = {"bestell",  "bestelldetails", "auftragbestell", "stubestell", "stueckliste",     "teillieferungen",
                               "artikel",  "adresse",        "anschrift",      "auftrag",    "kategorien",      "katzuordnung",
                               "aenderung_katzuordnung",     "nummern",        "ntabelle",   "person",          "histuser",
                               "loeschprotokoll",            "schluesselmarke", "sperren",   "texte",           "journal",
                               "artlief", "skonto", "waehrung", "mengeneinheit", "umsatzsteuer"};

struct Tenant {
    explicit Tenant(db::Engine e) : scratch(e), db(scratch.connect()) {
        QStringList names;
        for (const char* n : kTables)
            names << QString::fromLatin1(n);
        createSchemaTables(*db, names);
    }
    // Declared before the connection, so it is built first and destroyed last: the connection
    // closes while its database still exists.
    ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
};

// A static inside the function is built on first use, which keeps it independent of the
// initialisation order of other globals.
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
        // The context holds a plain pointer and einstellungen owns the object, so TearDown()
        // clears the pointer before it frees the settings.
        frame::appContext().services.localSettings = einstellungen.get();
        // The texts of a new document are the installation's; none here, the copies keep theirs.
        purchase::setBestellTextQuelle([](db::Database&, int, const QString&, qint64) { return QString(); });
    }
    void TearDown() override {
        frame::appContext().services.localSettings = nullptr;
        einstellungen.reset();
        tenants().clear();
    }
    std::unique_ptr<frame::LocalSettings> einstellungen;
};
// Runs during static initialisation, before the tests start. The framework takes ownership of the
// environment, so nothing here deletes it.
const bool registered = (::testing::AddGlobalTestEnvironment(new Umgebung), true);
}  // namespace

// Valid only after SetUp(): for an engine not yet seen, the map would add an empty pointer.
const ScratchDatabase& TakeoverTest::scratch() const { return tenants()[GetParam()]->scratch; }

void TakeoverTest::SetUp() {
    (void)registered;
    auto& slot = tenants()[GetParam()];
    if (!slot)
        slot = std::make_unique<Tenant>(GetParam());
    // Creating the schema happens once per engine; this loop is what separates the tests, and the
    // cases that call SetUp() themselves.
    for (const char* name : kTables)
        slot->db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    db_ = slot->db.get();
    frame::appContext().tenant.database = db_;
    // A new service also drops queued answers and recorded messages of the previous case.
    meldungen = std::make_unique<frame::ScriptedMessageService>();
    ich = insert("person", "per_nid", {{s("per_cname"), s("einkauf")}});
    frame::appContext().user.nuserlogin = int(ich);
    insert("kategorien", "kat_nid", {{s("kat_ckey"), s("BES")}, {s("kat_ctext"), s("Einkauf")}, {s("kat_ntyp"), 12}});
    insert("nummern", "num_nid", {{s("num_ckey"), s("BES")}, {s("num_cmaske"), s("B-#####")}, {s("num_nvon"), 1},
                                  {s("num_nbis"), 99999}, {s("num_ntyp"), 1}});
}

void TakeoverTest::TearDown() {
    meldungen.reset();
    frame::appContext().tenant.database = nullptr;
}

qint64 TakeoverTest::insert(const char* table, const char* key, QVariantMap values) {
    return insertKeyedRow(db(), s(table), s(key), std::move(values));
}

QVariant TakeoverTest::wert(const char* table, const char* key, qint64 id, const char* field) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::Database::quote(s(field)), db::Database::quote(s(table)), db::Database::quote(s(key))),
                       {id});
}

// Rows marked as deleted are not counted, unlike in wert(). The condition is put in brackets so
// that an OR inside it cannot get round that filter.
int TakeoverTest::anzahl(const char* table, const QString& where, const QVariantList& params) {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                           .arg(db::Database::quote(s(table)), db().falseLiteral(), where),
                       params)
        .toInt();
}

// Without anschrift no address row is written, and tests expect an empty address block.
qint64 TakeoverTest::lieferant(const char* kurz, const char* anschrift) {
    const qint64 id = insert("adresse", "adr_nid", {{s("adr_cmatch"), s(kurz)}, {s("adr_cname"), s(kurz)}});
    if (anschrift)
        insert("anschrift", "ans_nid", {{s("ans_nadrid"), id}, {s("ans_nstans"), 0}, {s("ans_mans"), s(anschrift)}});
    return id;
}

// Documents written without a number share "Q-1"; give bes_nextid wherever a shared number
// matters.
qint64 TakeoverTest::beleg(int art, qint64 adrid, QVariantMap mehr) {
    mehr[s("bes_nstatus")] = art;
    mehr[s("bes_nadrid")] = adrid;
    if (!mehr.contains(s("bes_nextid")))
        mehr[s("bes_nextid")] = s("Q-1");
    return insert("bestell", "bes_nid", std::move(mehr));
}

qint64 TakeoverTest::position(qint64 besid, const char* pos, const char* menge, QVariantMap mehr) {
    mehr[s("bdt_nbesid")] = besid;
    mehr[s("bdt_npos")] = s(pos);
    mehr[s("bdt_nmenge")] = s(menge);
    return insert("bestelldetails", "bdt_nid", std::move(mehr));
}

purchase::takeover::Dialoge TakeoverTest::dialoge(std::vector<qint64> weitere) {
    purchase::takeover::Dialoge d;
    d.ordner = [](int) { return std::optional<QString>(QStringLiteral("BES")); };
    d.lieferanten = [weitere] { return std::optional<std::vector<qint64>>(weitere); };
    d.recht = [](const QString&, int) { return true; };
    return d;
}

}  // namespace mivo::test
