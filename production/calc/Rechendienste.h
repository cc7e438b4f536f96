#pragma once

#include "sales/receivables/Listenmuster.h"

#include <QString>
#include <functional>
#include <optional>

namespace mivo::production::calc {

// What the costing lists ask of the desktop, filled by the forms' registration.
struct Rechendienste {
    // The period dialog `zeitraum` with the proposed dates; none when cancelled.
    std::function<std::optional<sales::listen::Zeitraum>(const sales::listen::Zeitraum& vorschlag)> zeitraum;
};
Rechendienste& rechendienste();

}  // namespace mivo::production::calc
