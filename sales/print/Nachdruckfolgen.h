#pragma once

namespace mivo::sales::print {

// Fills the print run's after-print hook list: mail hand-over, confirmation, filed copies,
// archive and activities after the records; the certificates after each delivery note; list
// mail and address letters after a list; flags and stock postings at the end.
void registerNachdruckfolgen();

}  // namespace mivo::sales::print
