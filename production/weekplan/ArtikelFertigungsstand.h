#pragma once

#include "production/weekplan/Fertigungsstand.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::weekplan {

// One open position of an article with its production status.
struct OffenePosition {
    qint64 adtid = 0, aufid = 0;
    QString auftrag, pos;
    double menge = 0, geliefert = 0;
    Fertigungsstand stand;
};

// The article's open positions, oldest order first: positions of orders (status 11) that are
// neither cancelled nor fully delivered, whether the article is their master or calculation
// article; each with the grouped production status of its day plans.
std::vector<OffenePosition> offenePositionen(db::Database& db, qint64 artid);

}  // namespace mivo::production::weekplan
