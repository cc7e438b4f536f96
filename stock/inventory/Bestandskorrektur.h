#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::stock::inventory {

// One row of the levels grid `bestände`: a parcel with what the user may correct.
struct Bestandszeile {
    qint64 alaid = 0, artikel = 0;
    QString lagerort, nr, artikelname, einheit;
    db::Decimal laenge, breite, mindestbestand;
    QDate datum;               // opening-stock date
    db::Decimal anfangsbestand, bestand;
    bool geaendert = false;
};

// The rows of the parcels `alaids` names, in that order; ids without a live parcel drop out.
std::vector<Bestandszeile> bestandszeilenLaden(db::Database& db, const std::vector<qint64>& alaids);

struct Korrekturergebnis {
    bool ok = false;
    QString fehler;
    int bewegungen = 0;
};

// OK of the grid: every changed row's parcel takes its quantity, opening stock and date; a
// changed quantity writes a movement "Bestandsänderung" of new minus the parcel's quantity as
// read under the lock; the articles' stock on hand is recomputed. All in one transaction under
// the locks of the articles' rows, which the posting routine takes as well, so that a posting
// meanwhile is neither lost nor counted twice. A parcel gone meanwhile refuses the whole.
Korrekturergebnis bestaendeSpeichern(StockContext& context, const std::vector<Bestandszeile>& zeilen);

inline const QString kBestandsaenderung = QStringLiteral("Bestandsänderung");

}  // namespace mivo::stock::inventory
