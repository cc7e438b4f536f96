/*
 * A fixed table ties each of the five representative rows to its caption and its three document
 * fields, so callers can loop over the slots instead of naming fifteen fields.
 */
#include "sales/panels/Vertreter.h"

#include "schema/Fields.h"

namespace mivo::sales::panels {

namespace A = mivo::fields::auftrag;

const std::array<Vertreterplatz, 5>& vertreterplaetze() {
    static const std::array<Vertreterplatz, 5> plaetze = {{
        {"Hauptvertreter", A::auf_nvtrid1, A::auf_nprv1, A::auf_tprv1},
        {"Verteter 2", A::auf_nvtrid2, A::auf_nprv2, A::auf_tprv2},
        {"Verteter 3", A::auf_nvtrid3, A::auf_nprv3, A::auf_tprv3},
        {"Verteter 4", A::auf_nvtrid4, A::auf_nprv4, A::auf_tprv4},
        {"Verteter 5", A::auf_nvtrid5, A::auf_nprv5, A::auf_tprv5},
    }};
    return plaetze;
}

}  // namespace mivo::sales::panels
