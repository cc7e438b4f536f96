#pragma once

namespace mivo::production::calc {

// Fills the hooks the costing lists provide without windows: `copycalculation` of the
// take-over into a follow-up document and the print run's routine `soll_ueberschritten`.
void registerCalcServices();

}  // namespace mivo::production::calc
