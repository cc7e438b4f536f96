// One-time fills of supplier-price and certificate fields, run when the update adds the field.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QString>
#include <QVariant>

using mivo::db::Database;

using mivo::schema::fills::sql;

namespace {

// Sets <target> of every certificate to a text of the live row its link names, cut to the
// target's width; certificates whose row is missing keep the empty value.
void fillFromLinked(mivo::schema::MigrationContext& ctx, const QString& target, int width, const QString& link,
                    const QString& table, const QString& key, const QString& text) {
    ctx.db.exec(QStringLiteral("UPDATE \"zeugnis\" SET %1 = COALESCE((SELECT RTRIM(SUBSTR(s.%2, 1, %3)) FROM %4 s "
                               "WHERE s.%5 = \"zeugnis\".%6 AND s.\"row_deleted\" = ? LIMIT 1), ''), "
                               "\"row_version\" = \"row_version\" + 1")
                    .arg(Database::quote(target), Database::quote(text), QString::number(width), Database::quote(table),
                         Database::quote(key), Database::quote(link)),
                {false});
}

}  // namespace

MIVO_MIGRATION(artlief_fill_arl_npreis2) {
    ctx.db.exec(sql("UPDATE {artlief} SET {arl_npreis2} = ROUND({arl_npreis}, 2), {row_version} = {row_version} + 1"));
}

MIVO_MIGRATION(zeugnis_fill_zeu_cartikel) {
    fillFromLinked(ctx, QStringLiteral("zeu_cartikel"), 30, QStringLiteral("zeu_nartid"), QStringLiteral("artikel"),
                   QStringLiteral("art_nid"), QStringLiteral("art_ckbez"));
}

MIVO_MIGRATION(zeugnis_fill_zeu_caussteller) {
    fillFromLinked(ctx, QStringLiteral("zeu_caussteller"), 50, QStringLiteral("zeu_nadrid2"), QStringLiteral("adresse"),
                   QStringLiteral("adr_nid"), QStringLiteral("adr_cmatch"));
}
