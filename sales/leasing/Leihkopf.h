#pragma once

#include <QString>
#include <QVector>
#include <utility>

namespace mivo::db {
class Database;
}
namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::leasing {

// A header value changed in "Bestell-Nr. (Kunde)" (`auf_ckonr`), "Kostenstelle (Kunde)"
// (`auf_ckostenstelle`) or "Arbeitsbeginn" (`auf_dldate`): with at least one sales position the
// question of its box ("Übernehmen"); on "Ja" the value goes into every position's field and is
// stored at once. The workers are not touched. True when positions were written.
bool inPositionen(SalesDocument& doc, const char* kopffeld);

// "Datum" left: the document date becomes the booking date.
void datumVerlassen(SalesDocument& doc);

// The contacts of the customer (`adresse` rows under it) for "Ansprechpartner": id and
// "salutation first-name name", at most 50 characters; none for customer 0.
QVector<std::pair<qint64, QString>> kontakte(db::Database& database, qint64 kunde);

}  // namespace mivo::sales::leasing
