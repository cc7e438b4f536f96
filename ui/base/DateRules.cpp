/*
 * Judges a date without showing anything itself: an error refuses it, while the past hint leaves
 * it accepted.
 */
#include "ui/base/DateRules.h"

namespace mivo::ui {

DateVerdict checkEnteredDate(const QDate& entered, const QDate& before, const QDate& today,
                             const DateCheckOptions& options) {
    DateVerdict v;
    if (!entered.isValid() || entered == QDate(1, 1, 1))
        return v;
    if (entered.year() < 1601) {
        v.accepted = false;
        v.error = QStringLiteral("Ungültiges Datum");
        return v;
    }
    // With today 10.05.2024, 10.05.2124 still passes and 11.05.2124 is refused.
    if (entered > today.addYears(100)) {
        v.accepted = false;
        v.error = QStringLiteral("Dieses Datum liegt sehr weit in der Zukunft!");
        return v;
    }
    // Only the year counts, so a date earlier in the current year gives no hint.
    v.pastHint = options.pastHintEnabled && entered != before && entered.year() < today.year();
    return v;
}

}  // namespace mivo::ui
