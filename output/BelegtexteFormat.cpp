/*
 * Turns amounts, dates and bank codes into the German text used on documents, and reads stored
 * dates back.
 */
#include "output/BelegtexteFormat.h"

#include "platform/expr/Functions.h"

namespace mivo::output {

QString betragEuro(const db::Decimal& betrag) {
    return expr::fn::transformNumber(betrag, QStringLiteral("###,###,###.## \u20ac")).trimmed();
}

QString betragText(const db::Decimal& betrag) {
    return expr::fn::transformNumber(betrag, QStringLiteral("###,###,###.##")).trimmed();
}

// A date in year 1 counts as empty, as it does for ISO text in gespeichertesDatum().
QString datumText(const QDate& datum) {
    return datum.isValid() && datum.year() > 1 ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// 37040044 gives "370 400 44", the shorter 1234567 "12 345 67"; more than eight digits stay
// ungrouped.
QString blzText(qint64 blz) {
    const QString digits = QString::number(blz).rightJustified(8, QLatin1Char(' '));
    if (digits.size() > 8)
        return digits;
    return (digits.left(3) + QLatin1Char(' ') + digits.mid(3, 3) + QLatin1Char(' ') + digits.mid(6, 2)).trimmed();
}

QDate gespeichertesDatum(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Ten characters cut off a time that follows the date.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace mivo::output
