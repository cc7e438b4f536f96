// One-time fills of payment, turnover and cost-line fields, run when the update adds the field.
#include "schema/Migration.h"

#include <QString>
#include <QVariant>

using mivo::db::Database;

namespace mivo::schema::fills {
// Shared with the purchase fills (purchase.cpp).
void fillFirstLine(Database& db, const QString& table, const QString& key, const QString& memo,
                   const QString& target, int width);
}  // namespace mivo::schema::fills

namespace {

QString q(const char* identifier) { return Database::quote(QString::fromUtf8(identifier)); }

// Copies one price field of every cost line into another.
void copyPrice(mivo::schema::MigrationContext& ctx, const char* target) {
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, \"row_version\" = \"row_version\" + 1")
                    .arg(q("materf"), q(target), q("maf_npreis")));
}

}  // namespace

MIVO_MIGRATION(zahlungen_fill_zah_cbem) {
    mivo::schema::fills::fillFirstLine(ctx.db, QStringLiteral("zahlungen"), QStringLiteral("zah_nid"),
                                       QStringLiteral("zah_mbem"), QStringLiteral("zah_cbem"), 80);
}

MIVO_MIGRATION(umsaetze_fill_ums_cwerk) {
    // Rows stored before the area name existed carry the short name of their plant.
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT RTRIM(SUBSTR(w.%3, 1, 50)) FROM %4 w "
                               "WHERE w.%5 = %1.%6 AND w.\"row_deleted\" = ? LIMIT 1), ''), "
                               "\"row_version\" = \"row_version\" + 1")
                    .arg(q("umsaetze"), q("ums_cwerk"), q("wer_ckbez"), q("werk"), q("wer_nid"), q("ums_nwerid")),
                {false});
}

MIVO_MIGRATION(materf_fill_maf_npreiso) { copyPrice(ctx, "maf_npreiso"); }

MIVO_MIGRATION(materf_fill_maf_npreisf) { copyPrice(ctx, "maf_npreisf"); }

MIVO_MIGRATION(materf_fill_maf_nvpe) {
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = 1, \"row_version\" = \"row_version\" + 1").arg(q("materf"), q("maf_nvpe")));
}
