// Data steps of the article master: fills of new article and unit fields.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using namespace mivo::schema::fills;

MIVO_MIGRATION(artikel_fill_art_lbestell) {
    ctx.db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_lbestell} = ? WHERE {art_nfert} = 0"), {true});
}

MIVO_MIGRATION(artikel_fill_art_lprod) {
    ctx.db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_lprod} = NOT {art_lbestell}"));
}

// Weight kind from the kind of the article's unit (piece 1, running metre 2, kilogram 3,
// sheets 4); 1 where nothing matched; sheets (art_lform) always 4.
MIVO_MIGRATION(artikel_fill_art_ngewart) {
    Database& db = ctx.db;
    if (hasColumn(db, QStringLiteral("mengeneinheit"), QStringLiteral("ein_ntyp")))
        db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_ngewart} = COALESCE((SELECT CASE e.{ein_ntyp} WHEN 4 THEN 1 WHEN 3 THEN 3 "
                    "WHEN 1 THEN 2 ELSE 1 END FROM {mengeneinheit} e WHERE e.{ein_nid} = {artikel}.{art_neinid}), 0)"));
    db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_ngewart} = 1 WHERE {art_ngewart} = 0"));
    if (hasColumn(db, QStringLiteral("artikel"), QStringLiteral("art_lform")))
        db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_ngewart} = 4 WHERE {art_lform} = ?"), {true});
}

// Open order quantity: quantity less delivered of the live order positions of the article
// whose order is not done.
MIVO_MIGRATION(artikel_fill_art_naufbest) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("auftragdetail"), QStringLiteral("adt_ngeliefert")) ||
        !hasColumn(db, QStringLiteral("auftragdetail"), QStringLiteral("adt_nartid2")))
        return;
    db.exec(sql("UPDATE {artikel} SET {row_version} = {row_version} + 1, {art_naufbest} = COALESCE((SELECT SUM(p.{adt_nmenge} - p.{adt_ngeliefert}) "
                "FROM {auftragdetail} p JOIN {auftrag} d ON d.{auf_nid} = p.{adt_naufid} "
                "WHERE p.{adt_nartid2} = {artikel}.{art_nid} AND p.{adt_nmenge} > p.{adt_ngeliefert} "
                "AND d.{auf_nstatus} = 11 AND d.{auf_lber} = ? AND p.{row_deleted} = ? AND d.{row_deleted} = ?), 0)"),
            {false, false, false});
}

MIVO_MIGRATION(mengeneinheit_fill_ein_nvpe) {
    ctx.db.exec(sql("UPDATE {mengeneinheit} SET {row_version} = {row_version} + 1, {ein_nvpe} = 1"));
}

// Piece units get the international code for piece.
MIVO_MIGRATION(mengeneinheit_fill_ein_cunece) {
    // Compared by prefix with its case: LIKE ignores case on one engine only.
    ctx.db.exec(sql("UPDATE {mengeneinheit} SET {row_version} = {row_version} + 1, {ein_cunece} = 'H87' "
                    "WHERE SUBSTR({ein_cbez}, 1, 3) = 'St.' OR SUBSTR({ein_cbez}, 1, 4) IN ('Stk.', 'Stck') "
                    "OR SUBSTR({ein_cbez}, 1, 5) = 'Stück'"));
}
