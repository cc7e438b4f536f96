#include "articles/costing/Registration.h"

#include "articles/KalkDienste.h"
#include "articles/costing/Artikelpreis.h"
#include "articles/costing/Kalkulieren.h"
#include "articles/costing/Kalkzuschlaege.h"
#include "articles/costing/ZeitKalkulieren.h"
#include "frame/procs/ArticlePrices.h"

namespace mivo::articles::costing {

void registerCostingServices() {
    KalkDienste d = kalkDienste();
    d.zeitKalkulieren = [](db::DataSession& s, const ZeitKalkAufruf& a) { return zeitKalkulieren(s, a); };
    d.kalkulieren = [](db::DataSession& s, const KalkulierenAufruf& a) { return kalkulieren(s, a); };
    d.kalkzuschlaege = [](db::DataSession& s, qint64 artnid, const Decimal& betrag) {
        return kalkzuschlaege(s, artnid, betrag);
    };
    setKalkDienste(std::move(d));
    frame::setArticlePriceCalculator(
        [](db::DataSession& s, qint64 artnid, bool) { artikelpreisBerechnen(s, artnid); });
}

}  // namespace mivo::articles::costing
