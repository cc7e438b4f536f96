// Data steps of the flex-field, custom-field and catalogue tables.
#include "schema/Migration.h"
#include "schema/UstKontenSchritt.h"
#include "schema/migrations/FillSupport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::sql;

// Flex fields from before the column number all stand in column 1, as long as no live
// definition has a column yet.
MIVO_MIGRATION(zfelder_nspalte_start) {
    const QVariant any = ctx.db.scalar(sql("SELECT 1 FROM {zfelder} WHERE {zfe_nspalte} <> 0 AND {row_deleted} = ?"), {false});
    if (any.isValid())
        return;
    ctx.db.exec(sql("UPDATE {zfelder} SET {row_version} = {row_version} + 1, {zfe_nspalte} = 1 WHERE {row_deleted} = ?"), {false});
}

// A custom field without entry type belongs to type 20.
MIVO_MIGRATION(felder_type_default) {
    ctx.db.exec(sql("UPDATE {felder} SET {row_version} = {row_version} + 1, {fel_ntype} = 20 WHERE {fel_ntype} = 0 AND {row_deleted} = ?"), {false});
}

// One ISO country per live country of the country table.
MIVO_MIGRATION(isoland_from_laender) {
    Database& db = ctx.db;
    if (!db.tableExists(QStringLiteral("laender")))
        return;
    QSqlQuery q = db.exec(sql("SELECT {lan_cland}, {lan_lkz} FROM {laender} WHERE {row_deleted} = ? ORDER BY {lan_nid}"), {false});
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0).toString().left(35), q.value(1).toString().left(10)});
    for (const QVariantList& r : rows)
        db.exec(sql("INSERT INTO {isoland} ({iso_nid}, {iso_cland}, {iso_ckz}) VALUES (?, ?, ?)"),
                {db.nextId(QStringLiteral("isoland"), QStringLiteral("iso_nid")), r.at(0), r.at(1)});
}

// The revenue account of every VAT rate exists in the ledger accounts (the accounting side's
// step; the accounts table comes with a later area, so a tenant without it is left alone).
MIVO_MIGRATION(umsatzsteuer_konto_erstellen) {
    if (!ctx.db.tableExists(QStringLiteral("konten")))
        return;
    if (const mivo::schema::UstKontenSchritt& step = mivo::schema::ustKontenSchritt())
        step(ctx.db);
}
