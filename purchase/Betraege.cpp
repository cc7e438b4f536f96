/*
 * Wraps the Decimal operations, which report failure through an empty optional, so that callers
 * can chain them and a failure surfaces as an exception instead of a wrong amount.
 */
#include "purchase/Betraege.h"

#include <stdexcept>

namespace mivo::purchase {

namespace {
db::Decimal sicher(std::optional<db::Decimal> d) {
    if (!d)
        throw std::overflow_error("Betrag ausserhalb des Zahlenbereichs");
    return *d;
}
}  // namespace

db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return sicher(db::Decimal::add(a, b)); }
db::Decimal minus(const db::Decimal& a, const db::Decimal& b) { return sicher(db::Decimal::sub(a, b)); }
db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return sicher(db::Decimal::mul(a, b)); }
db::Decimal gerundet(const db::Decimal& a, int decimals) { return sicher(a.rescaled(decimals)); }

db::Decimal geteilt(const db::Decimal& a, const db::Decimal& b, int decimals) {
    if (b.isZero())
        return gerundet(db::Decimal(), decimals);
    // The quotient is checked before it is rounded, and the rounding is checked again by gerundet.
    return gerundet(sicher(db::Decimal::div(a, b)), decimals);
}

db::Decimal prozentual(const db::Decimal& a, const db::Decimal& prozent, int decimals) {
    // Multiplies before dividing, so rounding to the wanted places comes last: 7.40 with -10 gives
    // 7.40 × 90 / 100 = 6.66. A percentage of -100 gives 0.
    return geteilt(mal(a, plus(dezimal(100), prozent)), dezimal(100), decimals);
}

db::Decimal dezimal(int number) { return db::Decimal(number); }

}  // namespace mivo::purchase
