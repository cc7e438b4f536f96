#include "articles/costing/Registration.h"

#include "articles/KalkDienste.h"
#include "articles/costing/Artikelpreis.h"
#include "articles/costing/Kalkulieren.h"
#include "articles/costing/Kalkzuschlaege.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "articles/costing/ZeitKalkulieren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles::costing {

namespace {
// The construction program's link is filled by its own registration above this layer; it is
// declared with this one, which every program links, so the hook catalogue sees it.
const hooks::Declaration kHooks("articles::costing",
                                {{"konstruktionsprogramm", [] { return konstruktionsprogramm() != nullptr; }}});
}  // namespace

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
