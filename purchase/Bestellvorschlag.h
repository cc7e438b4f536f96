#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase {

// One row of the order proposal: per article a head row "Artikel" with the list's proposed
// quantity, then what makes it up: the open quantities of sales orders ("Auftrag") and
// production orders ("Produktion") not yet covered by linked purchase positions, and the rest
// of the proposal ("Lager", minimum stock and the like). The order takes the rows below the head.
struct Vorschlagszeile {
    qint64 artikel = 0;
    QString typ;       // "Artikel", "Auftrag", "Produktion", "Lager"
    db::Decimal menge;
    qint64 aufid = 0, adtid = 0;
    QString text;      // head: number and short name; order rows: document/position
};

struct VorschlagsArtikel {
    qint64 artikel = 0;
    db::Decimal menge;  // the list's proposed quantity
};

std::vector<Vorschlagszeile> vorschlagszeilen(db::Database& db, int userId, const std::vector<VorschlagsArtikel>& artikel);
// The rows as the purchase run reads them ("curValues": cur_nartid, typ, menge, cur_naufid, cur_nadtid).
QVariantList alsCurValues(const std::vector<Vorschlagszeile>& zeilen);

// Removes the order-driven part of the articles' proposals: their counted open positions get
// "Kein Bestellvorschlag" and the open-order quantities are recomputed. Answers the number of
// positions marked; what minimum stock asks for stays proposed.
int vorschlaegeLoeschen(db::DataSession& session, const std::vector<qint64>& artikel);

}  // namespace mivo::purchase
