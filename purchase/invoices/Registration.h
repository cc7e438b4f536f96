#pragma once

namespace mivo::purchase::invoices {

// Fills the hooks of the incoming invoices: the supplier payment routine and its booking list,
// and the document archive hand-over.
void registerIncomingInvoiceServices();

}  // namespace mivo::purchase::invoices
