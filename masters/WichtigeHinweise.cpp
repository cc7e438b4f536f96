/*
 * Formats one note from a query row and adds it to the text and count of the window.
 */
#include "masters/WichtigeHinweise.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace mivo::masters {

// The query must already stand on a row. The count rises only with an appended note, so the
// caption matches the text.
void hinweisAnhaengen(WichtigeHinweise& hinweise, const QSqlQuery& q) {
    const QString text = q.value(2).toString().trimmed();
    if (text.isEmpty())
        return;
    // Both engines: a date column arrives as a date or as ISO text.
    const QDate datum = q.value(0).typeId() == QMetaType::QDate ? q.value(0).toDate()
                                                                 : QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
    // The cut to ten characters drops a time part: 2024-03-05T10:00:00 shows as 05.03.2024. An
    // unreadable date leaves its place empty.
    hinweise.text += datum.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + q.value(1).toString().trimmed() +
                     QLatin1Char('\n') + text + QLatin1Char('\n') + QString(49, QLatin1Char('-')) + QLatin1Char('\n');
    ++hinweise.anzahl;
}

}  // namespace mivo::masters
