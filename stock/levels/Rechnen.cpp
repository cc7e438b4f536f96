/*
 * Wraps the decimal operations, which report failure as an empty optional, so that a failed step
 * throws a DbError instead of passing on a wrong number.
 */
#include "stock/levels/Rechnen.h"

#include "platform/db/DbError.h"

namespace mivo::stock::levels {

namespace {
db::Decimal oderFehler(const std::optional<db::Decimal>& d) {
    if (!d)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Zahlenüberlauf in der Lagerberechnung"));
    return *d;
}
}  // namespace

db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return oderFehler(db::Decimal::mul(a, b)); }
db::Decimal teilen(const db::Decimal& a, const db::Decimal& b) {
    // A zero divisor gives 0 instead of an error.
    return b.isZero() ? db::Decimal() : oderFehler(db::Decimal::div(a, b));
}
db::Decimal runden(const db::Decimal& a, int stellen) { return oderFehler(a.rescaled(stellen)); }

}  // namespace mivo::stock::levels
