#pragma once

namespace mivo::app {

// The mail dialogs: `smtpsettings` by name as entry form (menu) and as subsystem answering
// `labort` (the bulk sender); the compose window behind the transports' `verfassen`.
void registerMailForms();

// The single mail `email1` (entry form, the print run's mail step, the report preview), the fax
// number format and the fax dialog of the print dialog. Called by registerMailForms().
void registerDruckmailForms();

// The bulk mail and fax sender `email2` (also behind the toolbar's `email4`) and the follow-up
// dialog the logs of mail runs ask through.
void registerSerienversandForms();

}  // namespace mivo::app
