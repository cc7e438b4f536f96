#pragma once

#include "stock/StockContext.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// The completion mark of the purchase document form, headless: the session's cursor `bestell`
// stands on the stored document. Ticking sets every position's quantity by kind and, for orders
// and stock requests that are no direct delivery, replaces the positions' stock postings (per
// link with a share, else once; a length cut of running-metre goods under "vomlagerlaenge"),
// all in one transaction; the document's delivery date and checker stay in the buffer. False:
// a posting was refused and nothing was written, or the document is not stored.
bool erledigtSetzen(db::DataSession& session, stock::StockContext& context);

enum class Ruecknahme {
    Zurueckgesetzt,
    Nein,            // the user kept the quantities
    Fehlgeschlagen,  // a reversal was refused: nothing was written, the message was shown
};

// Unticking: asks the kind's reset question and on Yes resets the quantities at once. For
// orders and stock requests the stock postings of the positions whose delivered quantity it
// clears are reversed in the same transaction, so that no stock stays that no delivery explains.
Ruecknahme erledigtZuruecknehmen(db::DataSession& session, stock::StockContext& context);

}  // namespace mivo::purchase
