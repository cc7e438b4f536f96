#pragma once

namespace mivo::sales::print {

// Fills the print run's checks with the sales document services they stand for: the
// prepayment lock of production papers, the discount limits of offers and the retention
// texts of a printed document.
void registerPrintServices();

}  // namespace mivo::sales::print
