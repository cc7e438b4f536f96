// Data steps of the time-recording and personnel tables.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::sql;

MIVO_MIGRATION(istzeit_fill_ist_nkosid2) {
    ctx.db.exec(sql("UPDATE {istzeit} SET {row_version} = {row_version} + 1, {ist_nkosid2} = {ist_nkosid}"));
}

// Absence kinds (above 1) start as neither vacation, overtime nor unpaid, with the first
// letter of their name as short code.
MIVO_MIGRATION(kostst_fill_kos_lubz) {
    QSqlQuery q = ctx.db.exec(sql("SELECT {kos_nid}, {kos_cbez} FROM {kostst} WHERE {kos_ntyp} > 1"));
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString().trimmed().left(1)});
    for (const QVariantList& r : rows)
        ctx.db.exec(sql("UPDATE {kostst} SET {row_version} = {row_version} + 1, {kos_lurlaub} = ?, {kos_lubstd} = ?, {kos_lubz} = ?, {kos_ckz} = ? WHERE {kos_nid} = ?"),
                    {false, false, false, r.at(1), r.at(0)});
}

MIVO_MIGRATION(person_planung_for_workers) {
    ctx.db.exec(sql("UPDATE {person} SET {row_version} = {row_version} + 1, {per_lplanung} = ? WHERE {per_nart} = 2"), {true});
}

// Working-time models whose surcharge bands have no surcharge model yet get one named after
// the model; the model and its bands point to it. Only while no surcharge model exists.
MIVO_MIGRATION(zmodell_from_bands) {
    Database& db = ctx.db;
    if (!db.tableExists(QStringLiteral("zuschlag")) || !db.tableExists(QStringLiteral("arbeitszeit")))
        return;
    if (db.scalar(sql("SELECT 1 FROM {zmodell}")).isValid())
        return;
    QSqlQuery models = db.exec(sql("SELECT DISTINCT m.{aze_nid}, m.{aze_cbez} FROM {arbeitszeit} m JOIN {zuschlag} z "
                                   "ON z.{zus_nazeid} = m.{aze_nid} WHERE z.{zus_nazeid} <> 0 AND z.{zus_nzmoid} = 0 "
                                   "AND z.{row_deleted} = ? ORDER BY m.{aze_nid}"),
                               {false});
    QList<QVariantList> rows;
    while (models.next())
        rows.append({models.value(0), models.value(1).toString().trimmed()});
    for (const QVariantList& m : rows) {
        const qint64 id = db.nextId(QStringLiteral("zmodell"), QStringLiteral("zmo_nid"));
        db.exec(sql("INSERT INTO {zmodell} ({zmo_nid}, {zmo_cbez}) VALUES (?, ?)"), {id, m.at(1)});
        db.exec(sql("UPDATE {arbeitszeit} SET {row_version} = {row_version} + 1, {aze_nzmoid} = ? WHERE {aze_nid} = ?"),
                {id, m.at(0)});
        db.exec(sql("UPDATE {zuschlag} SET {row_version} = {row_version} + 1, {zus_nzmoid} = ? WHERE {zus_nazeid} = ?"),
                {id, m.at(0)});
    }
}

MIVO_MIGRATION(lohnart_short_names) {
    if (ctx.db.scalar(sql("SELECT 1 FROM {lohnart} WHERE {loh_ckbez} <> ''")).isValid())
        return;
    ctx.db.exec(sql("UPDATE {lohnart} SET {row_version} = {row_version} + 1, {loh_ckbez} = {loh_cbez} WHERE {loh_cbez} <> ''"));
}
