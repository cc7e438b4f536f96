#pragma once

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Decimal.h"

#include <QString>

#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// What the posting routine asks of the quantity calculator (menge_berechnen of costing) for a
// parcel: the weight of one unit of the article with the parcel's dimensions, from the
// article's own units, depth, diameters and material form, without a manual weight (lman and
// larteinheit false). The calculator reads the rest of the article itself, on `database`, inside
// the posting's transaction.
struct UnitWeightQuery {
    db::Database* database = nullptr;
    qint64 articleId = 0;          // nartid
    db::Decimal width;             // nbreit, mm (the parcel's)
    db::Decimal length;            // nhoch, mm (the parcel's)
    db::Decimal thickness;         // ndick, mm (the parcel's)
    db::Decimal depth;             // ntief = art_ntief
    db::Decimal outerDiameter;     // ndu = art_ndu
    db::Decimal innerDiameter;     // ndu2 = art_ndu2
    int materialForm = 0;          // nform = art_nform
    int priceUnit = 0;             // neinid = art_neinid
    int quantityUnit = 0;          // neinid2 = art_neinid2
    db::Decimal currentWeight;     // ngew: the parcel's weight so far (ala_ngew)
};

// Answers the unit weight (ngew after the call), or nothing when it cannot be computed.
using UnitWeight = std::function<std::optional<db::Decimal>(const UnitWeightQuery& query)>;

void setUnitWeight(UnitWeight calculator);
const UnitWeight& unitWeight();

// The error-log text while no calculator is registered; the support log names the missing hook.
inline QString unitWeightMissing() {
    return frame::nichtVerfuegbarText("unitWeight", QStringLiteral("Mengenberechnung nicht verfügbar"));
}

}  // namespace mivo::stock
