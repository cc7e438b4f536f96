/*
 * Turns a decimal operation without a result into a DbError, so callers can chain calculations
 * without testing each step.
 */
#include "sales/documents/SqlWerte.h"

#include "platform/db/DbError.h"

namespace mivo::sales {

using db::Decimal;

Decimal checked(std::optional<Decimal> d) {
    if (!d)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *d;
}
Decimal plus(const Decimal& a, const Decimal& b) { return checked(Decimal::add(a, b)); }
Decimal minus(const Decimal& a, const Decimal& b) { return checked(Decimal::sub(a, b)); }
Decimal times(const Decimal& a, const Decimal& b) { return checked(Decimal::mul(a, b)); }
// 19 percent of 200: 19 × 0.01 = 0.19, then 200 × 0.19 = 38. Rounding is left to the caller.
Decimal percentOf(const Decimal& a, const Decimal& percent) { return times(a, times(percent, Decimal::fromParts(1, 2))); }
Decimal rounded(const Decimal& d, int decimals) { return checked(d.rescaled(decimals)); }

void requireFits(const Decimal& d, int width, int decimals, const QString& caption) {
    // Width 10 with 2 decimals leaves 8 integer digits: 12345678.90 passes, 123456789.00 throws.
    if (d.integerDigits() > width - decimals)
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Numerischer Überlauf: %1 (%2) passt nicht in das Feld.").arg(caption, d.toString(decimals)));
}

}  // namespace mivo::sales
