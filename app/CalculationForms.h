#pragma once

namespace mivo::app {

// The pre-calculation `vorkalk` (dialog, or printed at once for a document id) and its print
// definition routine, `kalkvorgang`, the period dialog of the overrun list, and
// `copycalculation` of a document copy.
void registerCalculationForms();

}  // namespace mivo::app
