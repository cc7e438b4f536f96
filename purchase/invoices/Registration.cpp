#include "purchase/invoices/Registration.h"

#include "purchase/invoices/Rechnungsdienste.h"

#include <utility>

namespace mivo::purchase::invoices {

void registerIncomingInvoiceServices() {
    Rechnungsdienste d;
    setRechnungsdienste(std::move(d));
}

}  // namespace mivo::purchase::invoices
