// One-time fills of supplier-price and certificate fields, run when the update adds the field.
#include "schema/Migration.h"

#include <QString>
#include <QVariant>

using mivo::db::Database;

namespace {

QString q(const char* identifier) { return Database::quote(QString::fromUtf8(identifier)); }

// Sets <target> of every certificate to a text of the live row its link names, cut to the
// target's width; certificates whose row is missing keep the empty value.
void fillFromLinked(mivo::schema::MigrationContext& ctx, const char* target, int width, const char* link,
                    const char* table, const char* key, const char* text) {
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT RTRIM(SUBSTR(s.%3, 1, %4)) FROM %5 s "
                               "WHERE s.%6 = %1.%7 AND s.\"row_deleted\" = ? LIMIT 1), ''), "
                               "\"row_version\" = \"row_version\" + 1")
                    .arg(q("zeugnis"), q(target), q(text), QString::number(width), q(table), q(key), q(link)),
                {false});
}

}  // namespace

MIVO_MIGRATION(artlief_fill_arl_npreis2) {
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = ROUND(%3, 2), \"row_version\" = \"row_version\" + 1")
                    .arg(q("artlief"), q("arl_npreis2"), q("arl_npreis")));
}

MIVO_MIGRATION(zeugnis_fill_zeu_cartikel) {
    fillFromLinked(ctx, "zeu_cartikel", 30, "zeu_nartid", "artikel", "art_nid", "art_ckbez");
}

MIVO_MIGRATION(zeugnis_fill_zeu_caussteller) {
    fillFromLinked(ctx, "zeu_caussteller", 50, "zeu_nadrid2", "adresse", "adr_nid", "adr_cmatch");
}
