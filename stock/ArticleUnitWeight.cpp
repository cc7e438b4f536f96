#include "stock/ArticleUnitWeight.h"

#include "articles/MengeBerechnen.h"
#include "platform/db/DataSession.h"

namespace mivo::stock {

std::optional<db::Decimal> articleUnitWeight(const UnitWeightQuery& q) {
    if (!q.database)
        return std::nullopt;
    db::DataSession session(*q.database);
    articles::Kalkulation calculator(session);
    articles::MengeEingabe in;
    in.nartid = q.articleId;
    in.nbreit = q.width;
    in.nhoch = q.length;
    in.ndick = q.thickness;
    in.ntief = q.depth;
    in.ndu = q.outerDiameter;
    in.ndu2 = q.innerDiameter;
    in.nform = q.materialForm;
    in.ngew = q.currentWeight;
    in.neinid = q.priceUnit;
    in.neinid2 = q.quantityUnit;
    const articles::MengeErgebnis out = calculator.menge_berechnen(in);
    if (!out.formelfehler.isEmpty())
        return std::nullopt;
    return out.ngew;
}

}  // namespace mivo::stock
