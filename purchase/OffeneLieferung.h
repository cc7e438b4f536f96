#pragma once

#include "platform/db/Decimal.h"

namespace mivo::purchase {

// A purchase position is open for delivery while it is not cancelled and its delivered less
// claimed quantity stays below the ordered quantity.
inline bool offenFuerLieferung(bool storno, const db::Decimal& bestellt, const db::Decimal& geliefert,
                               const db::Decimal& reklamiert) {
    if (storno)
        return false;
    const auto brauchbar = db::Decimal::sub(geliefert, reklamiert);
    return brauchbar && *brauchbar < bestellt;
}

}  // namespace mivo::purchase
