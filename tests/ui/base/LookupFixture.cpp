/*
 * Gives each look-up test its own scratch database on the engine named by the test parameter, with
 * tables, a registry of type codes and three units of measure already in place. Set-up goes from
 * the database through the application context to the registry, because the context and the
 * inserts both use the open connection. The type source reads the fixture's own registry map, so a
 * test can change a row there and configure a box afterwards. The helpers insert one row at a time
 * under a key from nextId. Tear-down detaches the process-wide hooks first and then releases
 * things in reverse order.
 */
#include "tests/ui/base/LookupFixture.h"

#include "schema/Ddl.h"
#include "schema/Registry.h"

namespace mivo::test {

void LookupTenant::SetUp() {
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    db = scratch->connect();
    db->setCatalog(&schema::Registry::instance());
    createSchemaTables(*db, {QStringLiteral("artikel"), QStringLiteral("mengeneinheit"), QStringLiteral("adresse"),
                             QStringLiteral("kategorien"), QStringLiteral("katzuordnung"), QStringLiteral("artschneid"),
                             QStringLiteral("martikel"), QStringLiteral("person"), QStringLiteral("auftrag"),
                             QStringLiteral("histuser"), QStringLiteral("loeschprotokoll"),
                             QStringLiteral("aenderung_katzuordnung"), QStringLiteral("schluesselmarke")});
    context = std::make_unique<frame::ScopedAppContext>();
    frame::AppContext& ctx = context->context();
    ctx.tenant.database = db.get();
    ctx.user.nuserlogin = kUser;

    // The filter comes last in the arguments so that it can default to empty, yet it is stored
    // before the form in the row.
    const auto row = [this](int code, const char* key, const char* table, const char* id, const char* form,
                            const char* filter = "") {
        registry.insert(code, {code, QString::fromUtf8(key), QString::fromUtf8(table), QString::fromUtf8(id),
                               QString::fromUtf8(filter), QString::fromUtf8(form)});
    };
    row(1, "ADR", "adresse", "adr_nid", "adresse");
    row(2, "ART", "artikel", "art_nid", "artikel");
    row(62, "PRD", "artikel", "art_nid", "artikel");
    row(8, "PER", "person", "per_nid", "person");
    row(908, "MAS", "person", "per_nid", "person", "per_lmaschine");
    row(9, "ANF", "auftrag", "auf_nid", "auftrag", "auf_nstatus = 9");
    row(11, "AUF", "auftrag", "auf_nid", "auftrag", "auf_nstatus = 11");
    // The lambda holds this and searches the map at call time, so it must not outlive the fixture.
    // An unknown code gives nullopt.
    ui::setLookupTypeSource([this](int code) -> std::optional<ui::LookupTypeRow> {
        const auto it = registry.constFind(code);
        if (it == registry.constEnd())
            return std::nullopt;
        return *it;
    });

    for (const auto& [name, kind] : {std::pair{"m", 1}, std::pair{"Stück", 4}, std::pair{"Karton", 4}}) {
        const qint64 id = db->nextId(QStringLiteral("mengeneinheit"), QStringLiteral("ein_nid"));
        db->exec(QStringLiteral("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (?, ?, ?)"),
                 {id, QString::fromUtf8(name), kind});
        // Only the first unit of kind 4 is remembered: "m" has kind 1, "Stück" sets unitPiece, and
        // "Karton" finds it already set.
        if (kind == 4 && unitPiece == 0)
            unitPiece = id;
    }
}

// The hooks go first because their lambdas may refer to the fixture or to a test's locals. The
// context holds a bare pointer to the database, so it is released before the connection, and the
// connection before its scratch database.
void LookupTenant::TearDown() {
    ui::setLookupTypeSource({});
    ui::setLookupPicker({});
    ui::setLookupEntryOpener({});
    context.reset();
    db.reset();
    scratch.reset();
}

// The kind goes into art_nfert, notUsed into art_lerledigt and forPosition into art_nadtid.
qint64 LookupTenant::article(const QString& number, const QString& name, int kind, bool notUsed, int forPosition,
                             const QString& revision) {
    const qint64 id = db->nextId(QStringLiteral("artikel"), QStringLiteral("art_nid"));
    db->exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_nfert, art_lerledigt, art_nadtid, art_crev) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, number, name, kind, notUsed, forPosition, revision});
    return id;
}

qint64 LookupTenant::address(const QString& match, bool supplierBlocked, const QString& blockText) {
    const qint64 id = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    // The number is derived from the key, so key 5 gets 70005 and two addresses don't share one.
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cdeb, adr_lsperre2, adr_msperre) VALUES (?, ?, ?, ?, ?)"),
             {id, match, QString::number(70000 + id), supplierBlocked, blockText});
    return id;
}

qint64 LookupTenant::folder(const QString& key, int type, int kind, bool visible) {
    const qint64 id = db->nextId(QStringLiteral("kategorien"), QStringLiteral("kat_nid"));
    db->exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ckey, kat_ntyp, kat_nart, kat_lsichtbar) VALUES (?, ?, ?, ?, ?)"),
             {id, key, type, kind, visible});
    return id;
}

// The assignment row links the entry through akt_nzuord to the folder. The type is kept in
// akt_nstatus and should fit the folder's own type.
void LookupTenant::file(qint64 entry, qint64 folderId, int type) {
    db->exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (?, ?, ?, ?)"),
             {db->nextId(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid")), entry, folderId, type});
}

}  // namespace mivo::test
