// Links made when the cutting-parameter link table is created.
#include "schema/Migration.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;

namespace mivo::schema::fills {
QList<QVariantList> readRows(QSqlQuery&& query);  // purchase.cpp
}

namespace {
QString q(const char* identifier) { return Database::quote(QString::fromUtf8(identifier)); }
}  // namespace

MIVO_MIGRATION(artschneid_from_martikel) {
    // Every live parameter row gets a link to its article unless one exists, and takes the
    // article's short text as its name (empty when the article is gone).
    const QList<QVariantList> params = mivo::schema::fills::readRows(ctx.db.exec(
        QStringLiteral("SELECT m.%1, m.%2 FROM %3 m WHERE m.\"row_deleted\" = ? AND NOT EXISTS "
                       "(SELECT 1 FROM %4 a WHERE a.%5 = m.%1 AND a.%6 = m.%2 AND a.\"row_deleted\" = ?) ORDER BY m.%1")
            .arg(q("ma2_nid"), q("ma2_nartid"), q("martikel"), q("artschneid"), q("asc_nma2id"), q("asc_nartid")),
        {false, false}));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                               .arg(q("artschneid"), q("asc_nid"), q("asc_nartid"), q("asc_nma2id"));
    for (const QVariantList& row : params)
        ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("artschneid"), QStringLiteral("asc_nid")), row[1], row[0]});

    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT RTRIM(SUBSTR(a.%3, 1, 50)) FROM %4 a "
                               "WHERE a.%5 = %1.%6 AND a.\"row_deleted\" = ? LIMIT 1), ''), "
                               "\"row_version\" = \"row_version\" + 1 WHERE \"row_deleted\" = ?")
                    .arg(q("martikel"), q("ma2_cbez"), q("art_ckbez"), q("artikel"), q("art_nid"), q("ma2_nartid")),
                {false, false});
}
