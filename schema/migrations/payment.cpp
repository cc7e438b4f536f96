// One-time fills of payment, turnover and cost-line fields, run when the update adds the field.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QString>
#include <QVariant>

using mivo::db::Database;

using mivo::schema::fills::sql;

MIVO_MIGRATION(zahlungen_fill_zah_cbem) {
    mivo::schema::fills::fillFirstLine(ctx.db, QStringLiteral("zahlungen"), QStringLiteral("zah_nid"),
                                       QStringLiteral("zah_mbem"), QStringLiteral("zah_cbem"), 80);
}

MIVO_MIGRATION(umsaetze_fill_ums_cwerk) {
    // Rows stored before the area name existed carry the short name of their plant.
    ctx.db.exec(sql("UPDATE {umsaetze} SET {ums_cwerk} = COALESCE((SELECT RTRIM(SUBSTR(w.{wer_ckbez}, 1, 50)) FROM {werk} w "
                    "WHERE w.{wer_nid} = {umsaetze}.{ums_nwerid} AND w.{row_deleted} = ? LIMIT 1), ''), "
                    "{row_version} = {row_version} + 1"),
                {false});
}

// The new price fields of a cost line start as its price.
MIVO_MIGRATION(materf_fill_maf_npreiso) {
    ctx.db.exec(sql("UPDATE {materf} SET {maf_npreiso} = {maf_npreis}, {row_version} = {row_version} + 1"));
}

MIVO_MIGRATION(materf_fill_maf_npreisf) {
    ctx.db.exec(sql("UPDATE {materf} SET {maf_npreisf} = {maf_npreis}, {row_version} = {row_version} + 1"));
}

MIVO_MIGRATION(materf_fill_maf_nvpe) {
    ctx.db.exec(sql("UPDATE {materf} SET {maf_nvpe} = 1, {row_version} = {row_version} + 1"));
}
