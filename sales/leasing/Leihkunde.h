#pragma once

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::leasing {

// "Kunde" left after a change (the document row holds the new customer): the address blocks,
// the newest valid VAT rate of the customer's VAT kind, the payment and delivery terms (asked
// before existing terms are overwritten), the internal marks, the blocked-customer warning and
// the credit-limit check. Everything goes into the buffer.
void kundeGewechselt(SalesDocument& doc);

}  // namespace mivo::sales::leasing
