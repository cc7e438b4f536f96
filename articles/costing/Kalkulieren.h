#pragma once

#include "articles/KalkDienste.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// `kalkulieren`: the sales price per price unit of `aufruf.artnid` for these dimensions and
// this quantity, written nowhere — its stored lines recomputed in a scratch buffer
// (`mat_kalkulieren`), their material and coating, the labour of its exploded set times at the
// quantity, the surcharges on the sum, divided by `art_nvpe` (0 as 1), to two places. 0 when the
// article does not exist or has neither lines nor set times. The totals (when asked for): the
// exploded unit and set-up minutes, the weight of the top-level lines r3(weight × quantity) per
// line, the weight being `stu_ngew2` when above 0, else `stu_ngew`, and the area r3(B × H / 10⁶).
Decimal kalkulieren(db::DataSession& session, const KalkulierenAufruf& aufruf);

// The material of one line as the costing counts it: the price with its overhead `stu_nkalk4`,
// times the quantity; the sales value with the factor `stu_nkalk1`; the coating.
struct ZeilenMaterial {
    Decimal ekpreis, vkpreis, beschichtung;
};
ZeilenMaterial zeilenMaterial(const Decimal& menge, const Decimal& preis, const Decimal& kalk4, const Decimal& kalk1,
                              const Decimal& bfaktor, const Decimal& beschichtung);

}  // namespace mivo::articles::costing
