#pragma once

#include "platform/db/Decimal.h"

namespace mivo::stock::levels {

// Exact products, quotients and commercial rounding of the stock pages; an overflow throws.
db::Decimal mal(const db::Decimal& a, const db::Decimal& b);
db::Decimal teilen(const db::Decimal& a, const db::Decimal& b);
db::Decimal runden(const db::Decimal& a, int stellen);

}  // namespace mivo::stock::levels
