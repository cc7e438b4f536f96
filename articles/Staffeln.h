#pragma once

#include "platform/db/Decimal.h"

#include <array>
#include <optional>

namespace mivo::db {
class Database;
}

// The nine quantity tiers of an article (art_nmeng<i>, art_nrab<i>, art_nvk<i>) and the rules
// that read them: which tier a quantity falls into, and a tier's net price.
namespace mivo::articles {

using db::Decimal;

inline constexpr int kStaffelAnzahl = 9;

struct Staffel {
    Decimal menge, rabatt, preis;
};
using Staffeln = std::array<Staffel, kStaffelAnzahl>;

// The tiers of the article; all 0 when it does not exist.
Staffeln artikelStaffeln(db::Database& database, qint64 artid);

// The tier (0-based) with the greatest quantity (not 0) up to `menge`, in whatever order the
// tiers are stored; none below every tier.
std::optional<int> staffelFuer(const Staffeln& staffeln, const Decimal& menge);

// Net price of a tier: round(preis × (100 − rabatt) / 100, 2).
Decimal staffelNetto(const Decimal& preis, const Decimal& rabatt);

}  // namespace mivo::articles
