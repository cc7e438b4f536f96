/*
 * Turns database values into moments and dates; null, unreadable or year 1 values become invalid.
 */
#include "time/project/Werte.h"

namespace mivo::time::project {

QDateTime zeitpunkt(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime t = v.toDateTime();
        return t.isValid() && t.date().year() > 1 ? t : QDateTime();
    }
    // 19 characters reach to the seconds, dropping fractions; 10 are a bare date such as
    // 2024-03-05, read as midnight.
    QString text = v.toString().left(19);
    if (text.size() == 10)
        text += QStringLiteral("T00:00:00");
    const QDateTime t = QDateTime::fromString(text.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

QDate datum(const QVariant& v) { return zeitpunkt(v).date(); }

}  // namespace mivo::time::project
