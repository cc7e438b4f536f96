/*
 * Turns typed text into the key of an order position, turns a key back into "document/position"
 * text, and tells whether the position's document is locked for stock postings. Both searches
 * start from one join of undeleted positions and documents, add prefix conditions, take the first
 * key in a fixed order and let gefunden settle the outcome. Key 0 stands for "no position"
 * throughout. Blank input is no error: both searches answer it with key 0 and no message.
 */
#include "stock/postings/AuftragsPosition.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::stock::postings {

namespace F = mivo::fields;
namespace O = F::auftrag;
namespace D = F::auftragdetail;

namespace {

const QString kNichtGefunden = QStringLiteral("Auftrag/Position nicht gefunden");

// Live positions of live documents: "SELECT d.adt_nid ... FROM auftragdetail d JOIN auftrag o".
QString positionenVon(db::Database& db) {
    // The braces take table and column names, %1 the database's literal for false; the text ends
    // inside the WHERE clause, so callers can append AND conditions and an ORDER BY.
    return db::sqlText(u"SELECT d.{} FROM {} d JOIN {} o ON o.{} = d.{} WHERE d.\"row_deleted\" = %1 AND o.\"row_deleted\" = %1",
                       D::adt_nid, D::kTable, O::kTable, O::auf_nid, D::adt_naufid)
        .arg(db.falseLiteral());
}

// substr over an expression of the two tables: the column conditions of TextMatch quote plain
// column names, these need aliases.
QString beginntMit(const QString& ausdruck) { return QStringLiteral("substr(%1, 1, ?) = ?").arg(ausdruck); }
QString getrimmt(const char* alias, const char* feld) {
    return QStringLiteral("TRIM(%1.%2)").arg(QString::fromLatin1(alias), db::Database::quote(QString::fromLatin1(feld)));
}

const QString kArten = QStringLiteral(" AND o.%1 IN (11, 1111, 777)").arg(db::Database::quote(QString::fromLatin1(O::auf_nstatus)));

// No row and a NULL both become 0, which gefunden reads as "none".
qint64 erste(db::Database& db, const QString& sql, const QVariantList& params) {
    const QVariant v = db.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// A locked hit comes back as key 0 with the lock message, so a caller cannot go on with its key.
PositionsSuche gefunden(db::Database& db, qint64 adtid) {
    if (adtid == 0)
        return {0, kNichtGefunden};
    if (positionGesperrt(db, adtid))
        return {0, kAuftragGesperrt};
    return {adtid, {}};
}

// Stored order: documents, then their positions, by key.
QString reihenfolge() { return db::sqlText(u" ORDER BY o.{}, d.{}", O::auf_nid, D::adt_nid); }

}  // namespace

QString positionsText(db::Database& db, qint64 adtid) {
    if (adtid <= 0)
        return {};
    const auto row = db.firstRow(
        db::sqlText(u"SELECT o.{}, d.{} FROM {} d JOIN {} o ON o.{} = d.{} WHERE d.{} = ?", O::auf_cfaufnr, D::adt_npos, D::kTable,
                    O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid),
        {adtid});
    if (!row)
        return {};
    return row->value(0).toString().trimmed() + QLatin1Char('/') + row->value(1).toString().trimmed();
}

PositionsSuche quellPosition(db::Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString nummer = getrimmt("o", O::auf_cfaufnr), pos = getrimmt("d", D::adt_npos);
    // Splitting at the last slash lets a document number contain slashes itself: "A/7/3" gives
    // document "A/7" and position "3".
    const qsizetype strich = t.lastIndexOf(QLatin1Char('/'));
    if (strich >= 0) {
        const QString beleg = t.left(strich).trimmed(), position = t.mid(strich + 1).trimmed();
        const QString sql = positionenVon(db) + kArten + QStringLiteral(" AND ") + beginntMit(nummer) + QStringLiteral(" AND ") +
                            beginntMit(pos) + reihenfolge();
        // Each prefix condition takes two parameters, the length and then the text, in the order
        // of the conditions. Since both parts are prefixes, "47/1" also matches 4711/10; among
        // several hits the lowest document key wins, then the lowest position key.
        return gefunden(db, erste(db, sql, {int(beleg.size()), beleg, int(position.size()), position}));
    }
    // The position number sorts before the position key here, so a later stored position with a
    // lower number comes first.
    const QString sql = positionenVon(db) + kArten + QStringLiteral(" AND ") + beginntMit(nummer) +
                        db::sqlText(u" ORDER BY o.{}, d.{}, d.{}", O::auf_nid, D::adt_npos, D::adt_nid);
    return gefunden(db, erste(db, sql, {int(t.size()), t}));
}

PositionsSuche zielPosition(db::Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString nummer = getrimmt("o", O::auf_cfaufnr), pos = getrimmt("d", D::adt_npos);
    const QString kombiniert = nummer + QStringLiteral(" || '/' || ") + pos;
    qint64 adtid = erste(db, positionenVon(db) + QStringLiteral(" AND ") + beginntMit(kombiniert) + reihenfolge(),
                         {int(t.size()), t});
    // In standard SQL the joined text is NULL when the position number is NULL; the search by
    // document number alone can still find such a position.
    if (adtid == 0)
        adtid = erste(db, positionenVon(db) + QStringLiteral(" AND ") + beginntMit(nummer) + reihenfolge(),
                      {int(t.size()), t});
    return gefunden(db, adtid);
}

// A key of 0 or less counts as not locked, so a posting without a position passes this test.
bool positionGesperrt(db::Database& db, qint64 adtid) {
    if (adtid <= 0)
        return false;
    const QVariant v = db.scalar(db::sqlText(u"SELECT o.{} FROM {} d JOIN {} o ON o.{} = d.{} WHERE d.{} = ?", O::auf_lsperre2,
                                             D::kTable, O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid),
                                 {adtid});
    return db::fromVariant(v).toBool();
}

}  // namespace mivo::stock::postings
