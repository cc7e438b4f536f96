#pragma once

#include <array>

// The five representative slots of a sales document: representative (an address, 0 empty),
// commission percent of the document's net value, and when the commission was settled (empty:
// due in the next commission statement).
namespace mivo::sales::panels {

struct Vertreterplatz {
    const char* caption;   // row caption
    const char* vertreter; // `auf_nvtrid<n>`
    const char* provision; // `auf_nprv<n>`
    const char* gezahlt;   // `auf_tprv<n>`
};

const std::array<Vertreterplatz, 5>& vertreterplaetze();

// The lookup of a slot: addresses (type 1) of representatives (sub-type 3), shown by match code.
inline constexpr int kVertreterTyp = 1;
inline constexpr int kVertreterUntertyp = 3;

}  // namespace mivo::sales::panels
