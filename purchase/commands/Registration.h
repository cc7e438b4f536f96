#pragma once

namespace mivo::purchase::commands {

// Fills the after-print posting of a confirmed supplied-material note (`buchbeistell`).
void registerPurchaseCommandServices();

}  // namespace mivo::purchase::commands
