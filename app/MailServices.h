#pragma once

namespace mivo::app {

// The mail dialogs: `smtpsettings` by name as entry form (menu) and as subsystem answering
// `labort` (the bulk sender); the compose window behind the transports' `verfassen`.
void registerMailForms();

}  // namespace mivo::app
