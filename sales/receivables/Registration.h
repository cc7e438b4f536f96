#pragma once

namespace mivo::sales {

// Fills the hooks the receivables serve: the bank statement shown in the archive through the
// archive bridge.
void registerReceivablesServices();

}  // namespace mivo::sales
