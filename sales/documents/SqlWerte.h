#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/StoredValues.h"

#include <QVariant>
#include <optional>

namespace mivo::sales {

// Exact arithmetic that refuses to overflow: a DbError "Numerischer Überlauf" instead of a
// wrong amount.
db::Decimal checked(std::optional<db::Decimal> d);
db::Decimal plus(const db::Decimal& a, const db::Decimal& b);
db::Decimal minus(const db::Decimal& a, const db::Decimal& b);
db::Decimal times(const db::Decimal& a, const db::Decimal& b);
db::Decimal percentOf(const db::Decimal& a, const db::Decimal& percent);  // a × percent / 100
db::Decimal rounded(const db::Decimal& d, int decimals = 2);

// Throws the overflow error when the amount does not fit a field N(width, decimals).
void requireFits(const db::Decimal& d, int width, int decimals, const QString& caption);

}  // namespace mivo::sales
