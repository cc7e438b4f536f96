// Links made when the cutting-parameter link table is created.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::schema::fills::sql;

MIVO_MIGRATION(artschneid_from_martikel) {
    // Every live parameter row gets a link to its article unless one exists, and takes the
    // article's short text as its name (empty when the article is gone).
    const QList<QVariantList> params = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT m.{ma2_nid}, m.{ma2_nartid} FROM {martikel} m WHERE m.{row_deleted} = ? AND NOT EXISTS "
                        "(SELECT 1 FROM {artschneid} a WHERE a.{asc_nma2id} = m.{ma2_nid} AND a.{asc_nartid} = m.{ma2_nartid} "
                        "AND a.{row_deleted} = ?) ORDER BY m.{ma2_nid}"),
                    {false, false}));
    const QString insert = sql("INSERT INTO {artschneid} ({asc_nid}, {asc_nartid}, {asc_nma2id}) VALUES (?, ?, ?)");
    for (const QVariantList& row : params)
        ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("artschneid"), QStringLiteral("asc_nid")), row[1], row[0]});

    ctx.db.exec(sql("UPDATE {martikel} SET {ma2_cbez} = COALESCE((SELECT RTRIM(SUBSTR(a.{art_ckbez}, 1, 50)) FROM {artikel} a "
                    "WHERE a.{art_nid} = {martikel}.{ma2_nartid} AND a.{row_deleted} = ? LIMIT 1), ''), "
                    "{row_version} = {row_version} + 1 WHERE {row_deleted} = ?"),
                {false, false});
}
