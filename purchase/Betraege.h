#pragma once

#include "platform/db/Decimal.h"

namespace mivo::purchase {

// Exact arithmetic of amounts and quantities; an overflow beyond 38 digits throws.
db::Decimal plus(const db::Decimal& a, const db::Decimal& b);
db::Decimal minus(const db::Decimal& a, const db::Decimal& b);
db::Decimal mal(const db::Decimal& a, const db::Decimal& b);
// a / b with `decimals` places (half away from zero); 0 when b is 0.
db::Decimal geteilt(const db::Decimal& a, const db::Decimal& b, int decimals);
db::Decimal gerundet(const db::Decimal& a, int decimals);
// a × (100 + prozent) / 100, unrounded to more than `decimals` places.
db::Decimal prozentual(const db::Decimal& a, const db::Decimal& prozent, int decimals);
db::Decimal dezimal(int number);

}  // namespace mivo::purchase
