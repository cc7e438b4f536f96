// Data steps of the sales positions: fills of new position fields.
#include "schema/Migration.h"
#include "schema/PositionMaterialFill.h"
#include "schema/migrations/FillSupport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using namespace mivo::schema::fills;

namespace {

// Sums the quantities of the live positions of one document kind that name a position in
// one of their source fields.
void sumFromFollowers(Database& db, const char* target, const char* sourceField, int kind, bool add) {
    const QString text = QStringLiteral(
                             "UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {%1} = %3COALESCE((SELECT SUM(f.{adt_nmenge}) FROM {auftragdetail} f "
                             "JOIN {auftrag} d ON d.{auf_nid} = f.{adt_naufid} WHERE f.{%2} = {auftragdetail}.{adt_nid} "
                             "AND d.{auf_nstatus} = ? AND f.{row_deleted} = ?), 0)")
                             .arg(QString::fromUtf8(target), QString::fromUtf8(sourceField),
                                  add ? QStringLiteral("{") + QString::fromUtf8(target) + QStringLiteral("} + ") : QString());
    db.exec(sql(text.toUtf8().constData()), {kind, false});
}

}  // namespace

MIVO_MIGRATION(auftragdetail_fill_adt_ngeliefert) {
    sumFromFollowers(ctx.db, "adt_ngeliefert", "adt_nadtid2", 14, false);
}

// Invoiced quantities come from invoices naming the order position, then those naming the
// delivery-note position.
MIVO_MIGRATION(auftragdetail_fill_adt_nberechnet) {
    sumFromFollowers(ctx.db, "adt_nberechnet", "adt_nadtid2", 13, false);
    sumFromFollowers(ctx.db, "adt_nberechnet", "adt_nadtid3", 13, true);
}

MIVO_MIGRATION(auftragdetail_fill_adt_nvko) {
    ctx.db.exec(sql("UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {adt_nvko} = {adt_nvk}"));
}

MIVO_MIGRATION(auftragdetail_fill_adt_cprodukt) {
    Database& db = ctx.db;
    QSqlQuery r = db.exec(sql("SELECT {adt_nid}, {adt_mpos} FROM {auftragdetail} WHERE {adt_mpos} <> ''"));
    QList<QVariantList> rows;
    while (r.next())
        rows.append({r.value(0), firstLine(r.value(1).toString(), 80)});
    for (const QVariantList& row : rows)
        if (!row.at(1).toString().isEmpty())
            db.exec(sql("UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {adt_cprodukt} = ? WHERE {adt_nid} = ?"), {row.at(1), row.at(0)});
}

// A material text that is there already was typed by hand; the others are then worked out
// once from the articles behind each position by the order bill-of-material outputs.
MIVO_MIGRATION(auftragdetail_fill_adt_lmatman) {
    ctx.db.exec(sql("UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {adt_lmatman} = ? WHERE {adt_cmaterial} <> ''"), {true});
    if (const mivo::schema::PositionMaterialFill& fill = mivo::schema::positionMaterialFill())
        fill(ctx.db);
}

// Positions of credit notes without fixed price whose price equals that of their invoice
// position are deducted credits.
MIVO_MIGRATION(auftragdetail_fill_adt_lgs) {
    ctx.db.exec(sql("UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {adt_lgs} = ? WHERE {adt_nadtid4} <> 0 AND {adt_nvk} <> 0 "
                    "AND EXISTS (SELECT 1 FROM {auftrag} d WHERE d.{auf_nid} = {auftragdetail}.{adt_naufid} "
                    "AND d.{auf_nstatus} = 51 AND d.{auf_lfestpreis} = ?) "
                    "AND EXISTS (SELECT 1 FROM {auftragdetail} s WHERE s.{adt_nid} = {auftragdetail}.{adt_nadtid4} "
                    "AND s.{adt_nvk} = {auftragdetail}.{adt_nvk})"),
                {true, false});
}

// Ordered and complete from the purchase documents of kind 0 holding a purchase position of
// the sales position.
MIVO_MIGRATION(auftragdetail_fill_adt_lkomplett) {
    Database& db = ctx.db;
    if (!hasColumn(db, QStringLiteral("bestelldetails"), QStringLiteral("bdt_nadtid")) ||
        !hasColumn(db, QStringLiteral("bestell"), QStringLiteral("bes_lerledigt")) ||
        !hasColumn(db, QStringLiteral("bestell"), QStringLiteral("bes_lbestellt")))
        return;
    const char* const held = "EXISTS (SELECT 1 FROM {bestelldetails} p JOIN {bestell} b ON b.{bes_nid} = p.{bdt_nbesid} "
                             "WHERE p.{bdt_nadtid} = {auftragdetail}.{adt_nid} AND b.{bes_nstatus} = 0 "
                             "AND p.{row_deleted} = ? AND b.{row_deleted} = ?)";
    const QString open = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM {bestelldetails} p JOIN {bestell} b ON b.{bes_nid} = p.{bdt_nbesid} "
        "WHERE p.{bdt_nadtid} = {auftragdetail}.{adt_nid} AND b.{bes_nstatus} = 0 AND b.{%1} = ? "
        "AND p.{row_deleted} = ? AND b.{row_deleted} = ?)");
    const QString base = QStringLiteral("UPDATE {auftragdetail} SET {row_version} = {row_version} + 1, {%1} = ? WHERE ") + QString::fromUtf8(held) +
                         QStringLiteral(" AND ");
    db.exec(sql((base.arg(QStringLiteral("adt_lbestellt")) + open.arg(QStringLiteral("bes_lbestellt"))).toUtf8().constData()),
            {true, false, false, false, false, false});
    db.exec(sql((base.arg(QStringLiteral("adt_lkomplett")) + open.arg(QStringLiteral("bes_lerledigt"))).toUtf8().constData()),
            {true, false, false, false, false, false});
}

MIVO_MIGRATION(auftragdetail2_fill_adt_npreis2) {
    ctx.db.exec(sql("UPDATE {auftragdetail2} SET {row_version} = {row_version} + 1, {adt_npreis2} = ROUND(CAST({adt_npreis} * 0.8 AS NUMERIC), 2)"));
}
