#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cmath>

namespace mivo::production::capacity {

inline QString n(const char* name) { return QString::fromUtf8(name); }
// The condition on live rows, for a table alias or none.
inline QString lebt(db::Database& db, const QString& alias = {}) {
    return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("\"row_deleted\" = ") + db.falseLiteral();
}
// A stored date-time as either engine returns it.
inline QDateTime zeitpunkt(const QVariant& v) {
    QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return t;
}
inline double runden2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace mivo::production::capacity
