#pragma once

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QString>

namespace mivo::sales::followup {

// The text of each document kind as the navigator registry names it (menu/menubaum.csv of the
// definitions folder), by kind; the first row of a kind counts. Read anew on every call.
QHash<int, QString> vorgangstexte();

// A stored date as the document lists show it: the engine's empty date (year 1) as no date.
inline QDate listenDatum(const QVariant& gespeichert) {
    const QDate d = gespeichert.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace mivo::sales::followup
