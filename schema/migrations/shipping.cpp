// Data steps of the shipping tables.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::sql;

namespace {

struct Carrier {
    QString web;  // tracking page, <<trackno>> stands for the tracking number
    int code = 0;
};

// Carrier code and tracking page by the name of a shipping method; code 0 leaves it as it is.
Carrier carrierOf(const QString& name) {
    const QString n = name.trimmed();
    if (n == QLatin1String("UPS"))
        return {QStringLiteral("https://www.ups.com/track?tracknum=<<trackno>>"), 8};
    if (n == QLatin1String("DHL") || n == QLatin1String("Post / DHL"))
        return {QStringLiteral("https://www.dhl.de/de/privatkunden/pakete-empfangen/verfolgen.html?piececode=<<trackno>>"), 7};
    if (n == QLatin1String("TNT"))
        return {QStringLiteral("https://www.tnt.com/express/de_de/site/shipping-tools/tracking.html?cons=<<trackno>>"), 6};
    if (n == QLatin1String("DPD"))
        return {QStringLiteral("https://tracking.dpd.de/status/de_DE/parcel/<<trackno>>"), 5};
    if (n.contains(QLatin1String("schenker"), Qt::CaseInsensitive))
        return {QString(), 1};
    if (n == QStringLiteral("Kühne und Nagel"))
        return {QString(), 2};
    if (n == QLatin1String("Hamacher"))
        return {QString(), 3};
    if (n == QLatin1String("Sonstige"))
        return {QString(), 4};
    return {};
}

void fillCarriers(Database& db) {
    QSqlQuery r = db.exec(sql("SELECT {vsd_nid}, {vsd_cbez} FROM {versandart}"));
    QList<QPair<QVariant, Carrier>> rows;
    while (r.next()) {
        const Carrier c = carrierOf(r.value(1).toString());
        if (c.code != 0)
            rows.append({r.value(0), c});
    }
    for (const auto& row : rows) {
        if (row.second.web.isEmpty())
            db.exec(sql("UPDATE {versandart} SET {row_version} = {row_version} + 1, {vsd_nvartid} = ? WHERE {vsd_nid} = ?"), {row.second.code, row.first});
        else
            db.exec(sql("UPDATE {versandart} SET {row_version} = {row_version} + 1, {vsd_nvartid} = ?, {vsd_mweb} = ? WHERE {vsd_nid} = ?"),
                    {row.second.code, row.second.web, row.first});
    }
}

}  // namespace

MIVO_MIGRATION(versandart_fill_vsd_mweb) { fillCarriers(ctx.db); }
MIVO_MIGRATION(versandart_fill_vsd_nvartid) { fillCarriers(ctx.db); }

// One row for each milestone field number 1 to 10; caption and short label stay empty.
MIVO_MIGRATION(meilenstein_eigenschaften_fields) {
    Database& db = ctx.db;
    for (int field = 1; field <= 10; ++field) {
        if (db.scalar(sql("SELECT 1 FROM {meilenstein_eigenschaften} WHERE {mse_nfield} = ? AND {row_deleted} = ?"), {field, false})
                .isValid())
            continue;
        db.exec(sql("INSERT INTO {meilenstein_eigenschaften} ({mse_nid}, {mse_nfield}, {mse_nsort}) VALUES (?, ?, ?)"),
                {db.nextId(QStringLiteral("meilenstein_eigenschaften"), QStringLiteral("mse_nid")), field, field});
    }
}
