/*
 * Builds the extra tables a panel test needs on top of the base tenant and fills them with single
 * rows on request. SetUp points the tenant's database at one shared catalog and creates the panel
 * tables from it; the helpers then insert into those tables through the same connection, so they
 * work only after SetUp. Row ids come from nextId just before each insert.
 */
#include "PanelFixture.h"

#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "schema/Registry.h"

namespace mivo::test {

namespace {
// Used twice: to fill the catalog and to create the tables, so a name added here reaches both.
const char* const kPanelTables[] = {"kategorien", "katzuordnung", "aenderung_katzuordnung", "felder", "kdzusatz2",
                                    "kdfelder", "notizen", "nummern", "histuser", "loeschprotokoll"};

// Static because the database is handed its address; it is built on the first call and shared by
// later tests.
const db::Catalog& panelCatalog() {
    static const db::MemoryCatalog catalog = [] {
        db::MemoryCatalog c;
        // These are only described in the catalog; SetUp here does not create them.
        for (const char* name : {"zahlungen", "auftragdetail", "bestell", "sperren", "person", "formsize", "columnsort", "uiconfig"})
            c.add(*uiCatalog().table(QString::fromLatin1(name)));
        for (const char* name : kPanelTables)
            c.add(*schema::Registry::instance().table(QString::fromLatin1(name)));
        return c;
    }();
    return catalog;
}
}  // namespace

void PanelTenant::SetUp() {
    UiTenant::SetUp();
    ws1->db->setCatalog(&panelCatalog());
    for (const char* name : kPanelTables)
        db::createTableFromMeta(*ws1->db, *panelCatalog().table(QString::fromLatin1(name)));
}

// The parent is stored as the text given, without a lookup; the returned id is the new row's
// kat_nid.
qint64 PanelTenant::folder(const QString& key, const QString& parent, const QString& text, int type, qint64 plant,
                           bool lohne, bool single) {
    db::Database& d = *ws1->db;
    const qint64 id = d.nextId(QStringLiteral("kategorien"), QStringLiteral("kat_nid"));
    d.exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ckey, kat_cparent, kat_ctext, kat_ntyp, kat_nwerid, "
                          "kat_lohne, kat_lsingle) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {id, key, parent, text, type, plant, lohne, single});
    return id;
}

void PanelTenant::numberRange(const QString& key) {
    db::Database& d = *ws1->db;
    d.exec(QStringLiteral("INSERT INTO nummern (num_nid, num_ckey) VALUES (?, ?)"),
           {d.nextId(QStringLiteral("nummern"), QStringLiteral("num_nid")), key});
}

qint64 PanelTenant::field(const QString& caption, int kind, int type) {
    db::Database& d = *ws1->db;
    const qint64 id = d.nextId(QStringLiteral("felder"), QStringLiteral("fel_nid"));
    d.exec(QStringLiteral("INSERT INTO felder (fel_nid, fel_cbez, fel_nart, fel_ntype) VALUES (?, ?, ?, ?)"),
           {id, caption, kind, type});
    return id;
}

void PanelTenant::choices(qint64 fieldId, const QString& lines, bool restricted) {
    db::Database& d = *ws1->db;
    // The field id is stored negated: choices for field 7 go under kd2_nfeld -7, so pass the
    // positive id that field() returned.
    d.exec(QStringLiteral("INSERT INTO kdzusatz2 (kd2_nid, kd2_nfeld, kd2_mauswahl, kd2_lauswahl) VALUES (?, ?, ?, ?)"),
           {d.nextId(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid")), -fieldId, lines, restricted});
}

}  // namespace mivo::test
