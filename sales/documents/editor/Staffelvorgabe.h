#pragma once

namespace mivo::sales {

class SalesDocument;

// After "Staffelpreise" was switched: a document whose first tier quantity is 0 gets the tiers
// 1, 2, 3, 4, 5, 10, 15, 20 and 25 in its buffer; tiers already given stay, also when the
// switch goes off. True when the tiers were set.
bool staffelnVorgeben(SalesDocument& doc);

}  // namespace mivo::sales
