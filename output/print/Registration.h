#pragma once

namespace mivo::output::print {

// Fills the print run's checks with the sales document services they stand for: the
// prepayment lock of production papers, the discount limits of offers and the retention
// texts of a printed document.
void registerPrintServices();

}  // namespace mivo::output::print
