#pragma once

namespace mivo::app {

// The commands of the sales document form's button rows: the successor buttons over the
// take-over, print, task, follow-up, stock protocol, driver service, save, extra fields, and the
// purchasing, payment and costing buttons; the print dialog and the protocol report they use.
void registerDocumentCommandForms();

}  // namespace mivo::app
