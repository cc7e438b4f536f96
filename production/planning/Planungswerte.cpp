/*
 * Rounds planning times to two decimals and converts dates for binding; a tiny nudge away from
 * zero makes values just short of a half round outward.
 */
#include "production/planning/Planungswerte.h"

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <cmath>

namespace mivo::production::planning {

double runden2(double wert) { return std::round(wert * 100.0 + (wert >= 0 ? 1e-9 : -1e-9)) / 100.0; }

// The inner product is rounded first: 100 × runden2(0.333 × 1) gives 33 minutes, not 33.3.
double sollminuten(double menge, double solMenge, double te, double tr) {
    return runden2(menge * runden2(solMenge * te) + tr);
}

double stunden(double minuten) { return runden2(minuten / 60.0); }

QVariant datumWert(db::Database& db, const QDate& tag) {
    const db::FieldMeta feld{QStringLiteral("datum"), db::FieldType::Date};
    return db::toStorage(db.engine(), feld, db::Value(tag));
}

}  // namespace mivo::production::planning
