#pragma once

namespace mivo::app {

// The open-orders list `offeneauftraege(nstatus, ctitel)` and the unbilled delivery-notes list
// `offenelieferscheine` in the navigator's form registry, with the position check of the
// follow-up documents that the open-orders list reaches through its interface.
void registerOpenOrderForms();

}  // namespace mivo::app
