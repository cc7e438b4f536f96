/*
 * Decides for a position which components of a main article are copied into it. The constructor
 * reads the position's engine, the engine's type and the delivery year once; the test of a
 * component then compares its service interval and valid engine type with them. The last service
 * is worked out from the positions that carry the same engine. Missing data mostly lets a
 * component through.
 */
#include "articles/Tourenplanung.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles {

namespace F = mivo::fields;
namespace adt = mivo::fields::auftragdetail;
namespace adz = mivo::fields::adtzusatz;
namespace auf = mivo::fields::auftrag;
namespace arz = mivo::fields::artzusatz;
namespace zwe = mivo::fields::zwerte;

namespace {
constexpr int kFeldMotortyp = 66;

// Accepts a real date or a text starting with an ISO date, so "2024-05-17 00:00:00" becomes 17 May
// 2024. A date in year 1 or earlier counts as empty.
QDate datum(const QVariant& v) {
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}
}  // namespace

TourenFilter::TourenFilter(db::Database& db, qint64 position) : db_(db) {
    const QString lebend = db::sqlText(u" AND {} = ", "row_deleted") + db.falseLiteral();
    // The lowest id decides when a position has several side rows.
    motor_ = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adz::adz_nmotorid, adz::kTable, adz::adz_nadtid) +
                           lebend + db::sqlText(u" ORDER BY {} LIMIT 1", adz::adz_nid),
                       {position})
                 .toLongLong();
    // Without an engine the other members keep their defaults, and nimmt() accepts every component
    // before using them.
    if (motor_ == 0)
        return;
    motortyp_ = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", zwe::zwe_cwert, zwe::kTable,
                                      zwe::zwe_nzpoid, zwe::zwe_nzfeid) +
                              lebend + db::sqlText(u" ORDER BY {} LIMIT 1", zwe::zwe_nid),
                          {motor_, kFeldMotortyp})
                    .toString()
                    .trimmed();
    const QDate lieferung = datum(db.scalar(db::sqlText(u"SELECT a.{} FROM {} a JOIN {} p ON p.{} = a.{} WHERE p.{} = ?",
                                                        auf::auf_dldate, auf::kTable, adt::kTable, adt::adt_naufid,
                                                        auf::auf_nid, adt::adt_nid),
                                            {position}));
    lieferjahr_ = lieferung.isValid() ? lieferung.year() : 0;
}

// The result is an invalid date when no dated position is found. The LEFT JOIN keeps positions
// without a document, whose own date can still count.
QDate TourenFilter::letzteWartung(qint64 komponente) const {
    // Each position's delivery date, else its document's; the latest over the engine's positions.
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT p.{}, a.{} FROM {} p JOIN {} z ON z.{} = p.{} LEFT JOIN {} a ON a.{} = p.{} "
                                       u"WHERE z.{} = ? AND p.{} = ? AND p.{} = ",
                                       adt::adt_dldate, auf::auf_dldate, adt::kTable, adz::kTable, adz::adz_nadtid,
                                       adt::adt_nid, auf::kTable, auf::auf_nid, adt::adt_naufid, adz::adz_nmotorid,
                                       adt::adt_nartid2, "row_deleted") +
                               db_.falseLiteral() + db::sqlText(u" AND z.{} = ", "row_deleted") + db_.falseLiteral(),
                           {motor_, komponente});
    QDate letzte;
    while (q.next()) {
        QDate d = datum(q.value(0));
        if (!d.isValid())
            d = datum(q.value(1));
        if (d.isValid() && (!letzte.isValid() || d > letzte))
            letzte = d;
    }
    return letzte;
}

bool TourenFilter::nimmt(qint64 komponente) const {
    if (motor_ == 0 || komponente == 0)
        return true;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ", arz::arz_nintervall,
                                       arz::arz_cmotortyp, arz::kTable, arz::arz_nartid, "row_deleted") +
                               db_.falseLiteral() + db::sqlText(u" ORDER BY {} LIMIT 1", arz::arz_nid),
                           {komponente});
    // A component without a side row has neither interval nor engine type and is taken.
    if (!q.next())
        return true;
    const int intervall = q.value(0).toInt();
    const QString typ = q.value(1).toString().trimmed();
    if (intervall > 0) {
        const QDate letzte = letzteWartung(komponente);
        // With interval 2 and a last service in 2023 the next one falls in 2025: the component is
        // left out for delivery year 2024 and taken for 2025. A component never serviced passes.
        if (letzte.isValid() && letzte.year() + intervall > lieferjahr_)
            return false;
    }
    // The component's type must begin with the engine's: "AB12" fits engine "AB", but "AB" does
    // not fit engine "AB12". The comparison is case-sensitive, and an empty type on either side
    // skips it.
    if (!typ.isEmpty() && !motortyp_.isEmpty() && !typ.startsWith(motortyp_))
        return false;
    return true;
}

}  // namespace mivo::articles
