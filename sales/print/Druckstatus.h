#pragma once

namespace mivo::sales::print {

struct Druckfolge;

// The consequences at the end of a completed run, in this order: the stock wanted by the
// definition, `druckok`, the printed, sent and locked flags of sales documents (with the
// down-payment schedule after a down-payment invoice), the stock postings, the "Bearbeitet"
// mark of purchase documents, the supplied-material note, and the order and date stamps of
// purchase orders and price requests.
void druckstatusNachDruck(Druckfolge& f);

}  // namespace mivo::sales::print
