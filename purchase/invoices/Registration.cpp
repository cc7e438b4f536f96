#include "purchase/invoices/Registration.h"

#include "purchase/invoices/Rechnungsdienste.h"

namespace mivo::purchase::invoices {

void registerIncomingInvoiceServices() {}

}  // namespace mivo::purchase::invoices
