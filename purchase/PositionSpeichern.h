#pragma once

#include "stock/StockContext.h"

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// OK of the purchase position editor, headless: the session's cursor `bestelldetails` stands
// on the position. Checks (locked sales document, quantity 0) and the question about the
// invoiced quantity come first; then one transaction writes the session's tables, the parent's
// called-off sum, the links' shares, the ordered quantity, the document's certificate state
// and the stock postings, which replace every earlier posting of the position. False: refused
// or failed, nothing written; the buffers keep the changes (with the derived texts and marks).
// With `preisGeaendert` (the editor's price-changed flag) an order's or inquiry's price goes
// into the supplier's price row, after the checks and inside the same transaction.
bool positionSpeichern(db::DataSession& session, stock::StockContext& context, bool preisGeaendert = false);

}  // namespace mivo::purchase
