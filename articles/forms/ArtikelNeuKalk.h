#pragma once

#include "platform/db/Decimal.h"

#include <functional>
#include <optional>

namespace mivo::articles {

struct ArtikelSeitenKontext;

// `NeuKalk(nmenge, nx, lStaffelpreis)` of the article form: the article's calculated unit
// sales price for a batch of `menge`, for tier `staffel`. It needs the costing page, whose
// subsystem fills the hook; none when the article cannot be costed (it said why).
struct ArtikelPreisDienste {
    std::function<std::optional<db::Decimal>(ArtikelSeitenKontext&, const db::Decimal& menge, int staffel)> neuKalk;
};
ArtikelPreisDienste& artikelPreisDienste();

// The hook's price; 0 for the quantity 0 without asking. Without the costing the user is told
// and none is returned, so nothing is written.
std::optional<db::Decimal> artikelNeuKalk(ArtikelSeitenKontext& kontext, const db::Decimal& menge, int staffel);

}  // namespace mivo::articles
