/*
 * Computes net and recalculated prices for the quantity tiers; the full recalculation runs the
 * single-tier one for each.
 */
#include "articles/pages/Staffelblock.h"

namespace mivo::articles::pages {

std::array<Decimal, kStaffelAnzahl> staffelNettopreise(const Staffeln& staffeln) {
    std::array<Decimal, kStaffelAnzahl> netto{};
    for (std::size_t i = 0; i < staffeln.size(); ++i)
        netto[i] = staffelNetto(staffeln[i].preis, staffeln[i].rabatt);
    return netto;
}

void staffelNeuKalkulieren(Staffeln& staffeln, int staffel, const NeuKalk& neuKalk) {
    // Tiers count from 1, the array from 0: tier 1 is element 0, and at throws for a number out of
    // range.
    Staffel& s = staffeln.at(std::size_t(staffel - 1));
    s.preis = s.menge.isZero() ? Decimal(0) : neuKalk(s.menge, staffel);
}

void staffelnNeuKalkulieren(Staffeln& staffeln, const NeuKalk& neuKalk) {
    for (int i = 1; i <= kStaffelAnzahl; ++i)
        staffelNeuKalkulieren(staffeln, i, neuKalk);
}

}  // namespace mivo::articles::pages
