#include "tests/purchase/orderbom/OrderBomTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "purchase/orderbom/Disposition.h"
#include "tests/support/SchemaTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace mivo::test {

namespace {
const char* const kTables[] = {"stueckliste", "stueckliste2", "artikel",   "mengeneinheit", "auftrag",    "auftragdetail", "adresse",
                               "bestell",     "bestelldetails", "auftragbestell", "stubestell", "fertauftrag", "sollzeit", "texte",
                               "person",      "katzuordnung", "aenderung_katzuordnung", "kategorien", "nummern", "ntabelle",
                               "histuser",    "loeschprotokoll", "schluesselmarke", "sperren", "arbeitsschritte",
                               // what the copy of a laser part writes
                               "masartikel", "artschneid", "merkmale", "postexte", "kalkpara", "artzusatz", "adtzusatz", "zwerte",
                               "zpositionen"};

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

std::map<db::Engine, std::unique_ptr<Tenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<Tenant>> all;
    return all;
}

struct Umgebung : ::testing::Environment {
    QTemporaryDir data;
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArray(MIVO_SHIPPED_TABLES));
        QDir(data.path()).mkpath(QStringLiteral("menu"));
        QFile::copy(QStringLiteral(MIVO_MENU_CSV), QDir(data.path()).filePath(QStringLiteral("menu/menubaum.csv")));
        frame::appContext().paths.cdatapath = data.path();
        frame::appContext().paths.cdefpath = data.path();
        frame::appContext().paths.cmivoglobini.clear();
        frame::appContext().paths.capplication = QStringLiteral("mivo");
        einstellungen = frame::LocalSettings::open(QDir(data.path()).filePath(QStringLiteral("arbeitsplatz.db")));
        frame::appContext().services.localSettings = einstellungen.get();
    }
    void TearDown() override {
        frame::appContext().services.localSettings = nullptr;
        einstellungen.reset();
        tenants().clear();
    }
    std::unique_ptr<frame::LocalSettings> einstellungen;
};
const bool registered = (::testing::AddGlobalTestEnvironment(new Umgebung), true);
}  // namespace

const ScratchDatabase& OrderBomTest::scratch() const { return tenants()[GetParam()]->scratch; }

void OrderBomTest::SetUp() {
    (void)registered;
    auto& slot = tenants()[GetParam()];
    if (!slot)
        slot = std::make_unique<Tenant>(GetParam());
    for (const char* name : kTables)
        slot->db->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    db_ = slot->db.get();
    frame::appContext().tenant.database = db_;
    meldungen = std::make_unique<frame::ScriptedMessageService>();
    ich = insert("person", "per_nid", {{s("per_cname"), s("planer")}});
    frame::appContext().user.nuserlogin = int(ich);
    frame::appContext().nav.akt_nwerid = 0;
    frame::appContext().nav.akt_ckategorie.clear();
    stueck = einheit("Stück", 4);
    for (const char* key : {"BMA", "BMN"})
        insert("nummern", "num_nid", {{s("num_ckey"), s(key)}, {s("num_cmaske"), QString(s(key) + s("-#####"))}, {s("num_nvon"), 1},
                                      {s("num_nbis"), 99999}, {s("num_ntyp"), 1}});
    frame::saveglobsetting(s("velmorawws"), QString());
    sitzung = std::make_unique<db::DataSession>(db());
}

void OrderBomTest::TearDown() {
    sitzung.reset();
    meldungen.reset();
    frame::appContext().tenant.database = nullptr;
}

qint64 OrderBomTest::insert(const char* table, const char* key, QVariantMap values) {
    return insertKeyedRow(db(), s(table), s(key), std::move(values));
}

QVariant OrderBomTest::wert(const char* table, const char* key, qint64 id, const char* field) {
    return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::Database::quote(s(field)), db::Database::quote(s(table)), db::Database::quote(s(key))),
                       {id});
}

int OrderBomTest::anzahl(const char* table, const QString& where, const QVariantList& params) {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2 AND (%3)")
                           .arg(db::Database::quote(s(table)), db().falseLiteral(), where),
                       params)
        .toInt();
}

void OrderBomTest::einstellung(const char* key, const char* value, const char* section) {
    frame::saveglobsetting(s(key), s(value), section ? s(section) : QString());
}

qint64 OrderBomTest::auftrag(const char* nummer, int art, QVariantMap mehr) {
    mehr[s("auf_cfaufnr")] = s(nummer);
    mehr[s("auf_nstatus")] = art;
    return insert("auftrag", "auf_nid", std::move(mehr));
}

qint64 OrderBomTest::position(qint64 aufid, const char* pos, QVariantMap mehr) {
    mehr[s("adt_naufid")] = aufid;
    mehr[s("adt_npos")] = s(pos);
    return insert("auftragdetail", "adt_nid", std::move(mehr));
}

qint64 OrderBomTest::kopf(qint64 aufid, qint64 adtid, QVariantMap mehr) {
    mehr[s("st2_naufid")] = aufid;
    mehr[s("st2_nadtid")] = adtid;
    return insert("stueckliste2", "st2_nid", std::move(mehr));
}

qint64 OrderBomTest::zeile(qint64 kopfId, const char* pos, QVariantMap mehr) {
    mehr[s("stu_nst2id")] = kopfId;
    mehr[s("stu_cpos")] = s(pos);
    return insert("stueckliste", "stu_nid", std::move(mehr));
}

qint64 OrderBomTest::einheit(const char* bez, int typ) {
    return insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s(bez)}, {s("ein_ntyp"), typ}});
}

qint64 OrderBomTest::artikel(const char* kurz, QVariantMap mehr) {
    mehr[s("art_ckbez")] = s(kurz);
    return insert("artikel", "art_nid", std::move(mehr));
}

std::unique_ptr<purchase::orderbom::Auftragsstueckliste> OrderBomTest::oeffnen(qint64 nid, qint64 naufid, qint64 nadtid) {
    sitzung = std::make_unique<db::DataSession>(db());
    auto bom = std::make_unique<purchase::orderbom::Auftragsstueckliste>(*sitzung);
    EXPECT_TRUE(bom->oeffnen(nid, naufid, nadtid));
    return bom;
}

purchase::orderbom::Raster OrderBomTest::raster(purchase::orderbom::Auftragsstueckliste& bom, purchase::orderbom::Rasteransicht ansicht) {
    static const std::vector<purchase::orderbom::Dispocode> codes = purchase::orderbom::dispositionen(QStringLiteral(MIVO_SHIPPED_TABLES));
    return purchase::orderbom::rasterBauen(bom, ansicht, codes);
}

purchase::orderbom::Erstelldialoge OrderBomTest::alleWaehlen(std::vector<qint64> nur) {
    purchase::orderbom::Erstelldialoge d;
    d.auswaehlen = [nur](db::DataSession& s) {
        db::Cursor* c = s.cursor(QStringLiteral("curauswahl"));
        if (!c || c->rowCount() == 0)
            return false;  // the pick list cannot be confirmed empty
        for (int r = 0; !nur.empty() && r < c->rowCount(); ++r) {
            c->go(r);
            const qint64 id = c->value(QStringLiteral("interne_id")).toInt();
            c->setValue(QStringLiteral("auswahl"), db::Value(std::find(nur.begin(), nur.end(), id) != nur.end()));
        }
        return true;
    };
    d.anhaenge = [] { return std::optional<QString>(QString()); };
    return d;
}

}  // namespace mivo::test
