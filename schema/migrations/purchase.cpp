// One-time fills of purchase and incoming-invoice fields, run when the update adds the field.
#include "schema/Migration.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cmath>

using mivo::db::Database;
using mivo::schema::MigrationContext;

namespace mivo::schema::areafills {
QString firstLine(const QString& memo, int width);  // tasks.cpp
}

namespace mivo::schema::fills {

// Every row of a query, read before the caller writes to the same table.
QList<QVariantList> readRows(QSqlQuery&& query) {
    QList<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

// Sets <target> of every row to the first line of <memo>.
void fillFirstLine(Database& db, const QString& table, const QString& key, const QString& memo,
                   const QString& target, int width) {
    const QList<QVariantList> rows = readRows(db.exec(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(Database::quote(key), Database::quote(memo), Database::quote(table))));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                               .arg(Database::quote(table), Database::quote(target), Database::quote(key));
    for (const QVariantList& row : rows) {
        const QString line = areafills::firstLine(row[1].toString(), width);
        if (!line.isEmpty())
            db.exec(update, {line, row[0]});
    }
}

}  // namespace mivo::schema::fills

namespace {

QString q(const char* identifier) { return Database::quote(QString::fromUtf8(identifier)); }

// Rounded half away from zero; the nudge keeps values such as 2.675, which binary doubles
// hold as 2.67499..., on the side they are written on.
double roundTo(double x, int decimals) {
    const double factor = std::pow(10.0, decimals);
    const double scaled = x * factor;
    return std::round(scaled + std::copysign(1e-6, scaled)) / factor;
}

// Cash-discount amount of one step for rows stored before the field existed: the gross
// less the credit notes set off, times the rate; deductions are not known then (K = 0).
void fillDiscountAmount(MigrationContext& ctx, const char* rateField, const char* amountField) {
    const QList<QVariantList> rows = mivo::schema::fills::readRows(ctx.db.exec(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
            .arg(q("erg_nid"), q("erg_nrgbrutto"), q("erg_ngutschrift"), q(rateField), q("eingangsrg"))));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                               .arg(q("eingangsrg"), q(amountField), q("erg_nid"));
    for (const QVariantList& row : rows) {
        const double amount = roundTo((row[1].toDouble() - row[2].toDouble()) * row[3].toDouble() / 100.0, 2);
        if (amount != 0.0)
            ctx.db.exec(update, {amount, row[0]});
    }
}

}  // namespace

MIVO_MIGRATION(bestell_fill_bes_lanhang) {
    // A memo of nothing but blanks and line breaks holds no attachment.
    const QList<QVariantList> rows = mivo::schema::fills::readRows(
        ctx.db.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(q("bes_nid"), q("bes_manhang"), q("bestell"))));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                               .arg(q("bestell"), q("bes_lanhang"), q("bes_nid"));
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
    ctx.db.exec(QStringLiteral(
                    "UPDATE %1 SET %2 = COALESCE((SELECT RTRIM(SUBSTR(a.%3, 1, 20)) FROM %4 d JOIN %5 a ON a.%6 = d.%7 "
                    "WHERE d.%8 = %9.%10 AND d.\"row_deleted\" = ? AND a.\"row_deleted\" = ? LIMIT 1), ''), "
                    "\"row_version\" = \"row_version\" + 1 WHERE %10 > 0")
                    .arg(q("bestelldetails"), q("bdt_caufnr"), q("auf_cfaufnr"), q("auftragdetail"), q("auftrag"),
                         q("auf_nid"), q("adt_naufid"), q("adt_nid"), q("bestelldetails"), q("bdt_nadtid")),
                {false, false});
}

MIVO_MIGRATION(bestelldetails_fill_bdt_ldiverse) {
    // Exactly "diverse" after trimming blanks: other spellings and longer words stay false.
    ctx.db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE TRIM(%3) = ?")
                    .arg(q("bestelldetails"), q("bdt_ldiverse"), q("bdt_caufnr")),
                {true, QStringLiteral("diverse")});
}

MIVO_MIGRATION(teillieferungen_fill_tei_nmenge3) {
    // The claimed quantity of a position is spread over its deliveries in the order they were
    // recorded, each taking at most what it delivered; what is left over is not stored.
    const QList<QVariantList> positions = mivo::schema::fills::readRows(
        ctx.db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 <> 0 AND \"row_deleted\" = ? ORDER BY %1")
                        .arg(q("bdt_nid"), q("bdt_nmenge3"), q("bestelldetails")),
                    {false}));
    const QString deliveries = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND \"row_deleted\" = ? ORDER BY %1")
                                   .arg(q("tei_nid"), q("tei_nmenge"), q("teillieferungen"), q("tei_nbdtid"));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                               .arg(q("teillieferungen"), q("tei_nmenge3"), q("tei_nid"));
    for (const QVariantList& position : positions) {
        double rest = position[1].toDouble();
        const QList<QVariantList> rows =
            mivo::schema::fills::readRows(ctx.db.exec(deliveries, {position[0], false}));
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

MIVO_MIGRATION(eingangsrg_fill_erg_nskb1) { fillDiscountAmount(ctx, "erg_nskonto1", "erg_nskb1"); }

MIVO_MIGRATION(eingangsrg_fill_erg_nskb2) { fillDiscountAmount(ctx, "erg_nskonto2", "erg_nskb2"); }
