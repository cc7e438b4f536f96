#pragma once

namespace mivo::app {

// The mail dialogs by name: `smtpsettings` as entry form (menu) and as subsystem answering
// `labort` (the bulk sender).
void registerMailForms();

}  // namespace mivo::app
