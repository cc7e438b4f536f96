// One-time fills of purchase and incoming-invoice fields, run when the update adds the field.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cmath>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::sql;

namespace {

// Rounded half away from zero; the nudge keeps values such as 2.675, which binary doubles
// hold as 2.67499..., on the side they are written on.
double roundTo(double x, int decimals) {
    const double factor = std::pow(10.0, decimals);
    const double scaled = x * factor;
    return std::round(scaled + std::copysign(1e-6, scaled)) / factor;
}

// Cash-discount amount of one step for rows stored before the field existed: the gross
// less the credit notes set off, times the rate; deductions are not known then (K = 0).
void fillDiscountAmount(MigrationContext& ctx, const QString& rateField, const QString& amountField) {
    const QList<QVariantList> rows = mivo::schema::fills::readRows(
        ctx.db.exec(QStringLiteral("SELECT \"erg_nid\", \"erg_nrgbrutto\", \"erg_ngutschrift\", %1 FROM \"eingangsrg\"")
                        .arg(Database::quote(rateField))));
    const QString update =
        QStringLiteral("UPDATE \"eingangsrg\" SET %1 = ?, \"row_version\" = \"row_version\" + 1 WHERE \"erg_nid\" = ?")
            .arg(Database::quote(amountField));
    for (const QVariantList& row : rows) {
        const double amount = roundTo((row[1].toDouble() - row[2].toDouble()) * row[3].toDouble() / 100.0, 2);
        if (amount != 0.0)
            ctx.db.exec(update, {amount, row[0]});
    }
}

}  // namespace

MIVO_MIGRATION(bestell_fill_bes_lanhang) {
    // A memo of nothing but blanks and line breaks holds no attachment.
    const QList<QVariantList> rows =
        mivo::schema::fills::readRows(ctx.db.exec(sql("SELECT {bes_nid}, {bes_manhang} FROM {bestell}")));
    const QString update = sql("UPDATE {bestell} SET {bes_lanhang} = ?, {row_version} = {row_version} + 1 WHERE {bes_nid} = ?");
    for (const QVariantList& row : rows) {
        if (!row[1].toString().trimmed().isEmpty())
            ctx.db.exec(update, {true, row[0]});
    }
}

MIVO_MIGRATION(bestell_fill_bes_cvermerk) {
    mivo::schema::fills::fillFirstLine(ctx.db, QStringLiteral("bestell"), QStringLiteral("bes_nid"),
                                       QStringLiteral("bes_mvermerk"), QStringLiteral("bes_cvermerk"), 80);
}

MIVO_MIGRATION(bestelldetails_fill_bdt_caufnr) {
    // The number of the live sales document that holds the live sales position; positions
    // whose sales position is gone keep the empty value.
    ctx.db.exec(sql("UPDATE {bestelldetails} SET {bdt_caufnr} = COALESCE((SELECT RTRIM(SUBSTR(a.{auf_cfaufnr}, 1, 20)) "
                    "FROM {auftragdetail} d JOIN {auftrag} a ON a.{auf_nid} = d.{adt_naufid} "
                    "WHERE d.{adt_nid} = {bestelldetails}.{bdt_nadtid} AND d.{row_deleted} = ? AND a.{row_deleted} = ? "
                    "LIMIT 1), ''), {row_version} = {row_version} + 1 WHERE {bdt_nadtid} > 0"),
                {false, false});
}

MIVO_MIGRATION(bestelldetails_fill_bdt_ldiverse) {
    // Exactly "diverse" after trimming blanks: other spellings and longer words stay false.
    ctx.db.exec(sql("UPDATE {bestelldetails} SET {bdt_ldiverse} = ?, {row_version} = {row_version} + 1 "
                    "WHERE TRIM({bdt_caufnr}) = ?"),
                {true, QStringLiteral("diverse")});
}

MIVO_MIGRATION(teillieferungen_fill_tei_nmenge3) {
    // The claimed quantity of a position is spread over its deliveries in the order they were
    // recorded, each taking at most what it delivered; what is left over is not stored.
    const QList<QVariantList> positions = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT {bdt_nid}, {bdt_nmenge3} FROM {bestelldetails} WHERE {bdt_nmenge3} <> 0 "
                        "AND {row_deleted} = ? ORDER BY {bdt_nid}"),
                    {false}));
    const QString deliveries = sql("SELECT {tei_nid}, {tei_nmenge} FROM {teillieferungen} WHERE {tei_nbdtid} = ? "
                                   "AND {row_deleted} = ? ORDER BY {tei_nid}");
    const QString update =
        sql("UPDATE {teillieferungen} SET {tei_nmenge3} = ?, {row_version} = {row_version} + 1 WHERE {tei_nid} = ?");
    for (const QVariantList& position : positions) {
        double rest = position[1].toDouble();
        const QList<QVariantList> rows = mivo::schema::fills::readRows(ctx.db.exec(deliveries, {position[0], false}));
        for (const QVariantList& row : rows) {
            if (rest <= 0.0)
                break;
            const double share = roundTo(std::min(row[1].toDouble(), rest), 3);
            if (share <= 0.0)
                continue;
            ctx.db.exec(update, {share, row[0]});
            rest = roundTo(rest - share, 3);
        }
    }
}

MIVO_MIGRATION(eingangsrg_fill_erg_nskb1) {
    fillDiscountAmount(ctx, QStringLiteral("erg_nskonto1"), QStringLiteral("erg_nskb1"));
}

MIVO_MIGRATION(eingangsrg_fill_erg_nskb2) {
    fillDiscountAmount(ctx, QStringLiteral("erg_nskonto2"), QStringLiteral("erg_nskb2"));
}
