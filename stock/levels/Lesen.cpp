/*
 * Turns the variants of plain SQL queries into dates and decimals, so that callers get one form
 * for NULL and for the stored empty date.
 */
#include "stock/levels/Lesen.h"

#include "stock/StockRecords.h"

#include <QDateTime>

namespace mivo::stock::levels {

QDate gelesenesDatum(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    // The empty date is stored as 0001-01-01.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

db::Decimal geleseneZahl(const QVariant& v) { return v.isNull() || !v.isValid() ? db::Decimal() : toDecimal(v); }

}  // namespace mivo::stock::levels
